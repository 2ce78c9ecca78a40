// Painting: backing surfaces of top-level windows, update regions, WM_PAINT, BeginPaint/EndPaint and window DCs.
// A top-level window owns an image surface the size of its window rectangle; its child windows draw into it at
// their place, clipped to their visible part.
#include <algorithm>
#include <cstring>

#include "gdi/objects.h"
#include "gdi/surface_dc.h"
#include "user/display_link.h"
#include "user/internal.h"
#include "user/surface.h"
#include "winport/base.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

using gdi::Region;

// Sizes are raised to at least 1, so an empty window still has a surface to draw on. The format
// takes four bytes a pixel, which the row copy in resizeSurface depends on.
cairo_surface_t *newSurface(int w, int h) {
  return cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, w), std::max(1, h));
}

void createSurface(Window *w) {
  if (!w->surface) w->surface = newSurface(width(w->rect), height(w->rect));
}

// The screen DC's surface, made on first use.
cairo_surface_t *screenSurface() {
  Window *d = desktop();
  if (!d->surface) d->surface = newSurface(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return d->surface;
}

// `internalPaint` asks for a WM_PAINT even with an empty update region.
bool needsPaint(const Window *w) {
  return !w->redrawOff && (!w->update.empty() || w->internalPaint) && visibleChain(w);
}

// Windows whose frame alone needs drawing get WM_NCPAINT at once instead of a WM_PAINT.
void collectFrameOnly(Window *w, std::vector<HWND> &out) {
  // A hidden window ends the walk for its whole subtree; the desktop is passed through whatever
  // its style says.
  if (w != desktop() && !(w->style & WS_VISIBLE)) return;
  // Windows with an update region or a pending internal paint are left out because BeginPaint
  // sends them WM_NCPAINT itself.
  if (w->frameInvalid && !w->redrawOff && w->update.empty() && !w->internalPaint) out.push_back(w->handle);
  for (Window *c : w->children) collectFrameOnly(c, out);
}

void paintFrames(Window *root) {
  // Handles are collected before anything is sent, because a WM_NCPAINT handler can destroy
  // windows or change the child lists. Each one is looked up again before use.
  std::vector<HWND> frames;
  collectFrameOnly(root, frames);
  for (HWND h : frames)
    if (Window *w = findWindow(h); w && w->frameInvalid) {
      // Cleared before the message, so a frame invalidated by the handler stays marked for the
      // next round.
      w->frameInvalid = false;
      sendTo(w, WM_NCPAINT, 1, 0);
    }
}

Window *findNeedingPaint(Window *w) {
  // A parent comes before its children, so that they draw over what it painted on the shared
  // surface.
  if (needsPaint(w)) return w;
  if (!(w->style & WS_VISIBLE) && w != desktop()) return nullptr;
  for (Window *c : w->children)
    if (Window *found = findNeedingPaint(c)) return found;
  return nullptr;
}

// A DC on the window's surface; drawing keeps to the window's visible region and, for painting, to the part of
// `update` (client coordinates) in it.
HDC makeDc(Window *w, bool whole, const Region *update) {
  if (w == desktop()) {
    cairo_surface_t *s = screenSurface();
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HDC dc = gdi::createSurfaceDC(s, POINT{0, 0}, screen);
    if (dc) {
      // Each DC holds its own reference to the surface. If resizeSurface replaces the surface
      // meanwhile, the DC goes on drawing into the old one, which lives until releaseDc.
      cairo_surface_reference(s);
      w->dcs.push_back(WindowDc{dc, s, screen});
    }
    return dc;
  }
  Window *top = topLevelOf(w);
  if (!top->surface) createSurface(top);
  const POINT t = windowOrigin(top);
  const POINT o = whole ? windowOrigin(w) : clientOrigin(w);
  // The DC's origin is its place on the top-level surface: with the top-level window at (100, 100)
  // and a client area at (120, 150), it is (20, 50).
  const POINT origin{o.x - t.x, o.y - t.y};
  Region clip = visibleRegion(w, whole);
  if (update) {
    // The update region is in client coordinates and must be moved to surface coordinates before
    // it meets the clip. This fits only DCs on the client area, so callers passing `update` pass
    // false for `whole`.
    Region part = *update;
    part.offset(origin.x, origin.y);
    clip = Region::combine(clip, part, Region::Op::And);
  }
  HDC dc = gdi::createSurfaceDC(top->surface, origin, clip);
  if (dc) {
    cairo_surface_reference(top->surface);
    // The recorded area is the bounds of the clip, thus the most the DC can touch and not what it
    // actually drew. It is what gets reported as damage.
    w->dcs.push_back(WindowDc{dc, top->surface, clip.empty() ? RECT{0, 0, 0, 0} : clip.bounds()});
  }
  return dc;
}

// What a DC drew on a top-level window's surface goes to the screen.
void reportDamage(Window *w, const RECT &area) {
  if (w == desktop() || emptyRect(area) || !displayLink().surfaceDamaged) return;
  displayLink().surfaceDamaged(topLevelOf(w)->handle, area);
}

bool releaseDc(Window *w, HDC dc) {
  for (auto it = w->dcs.begin(); it != w->dcs.end(); ++it)
    if (it->dc == dc) {
      // The damage is reported first, while the entry still exists, and the surface reference goes
      // only after the DC that draws on it. Erasing invalidates the iterator, hence the immediate
      // return.
      reportDamage(w, it->area);
      gdi::releaseSurfaceDC(dc);
      cairo_surface_destroy(it->surface);
      w->dcs.erase(it);
      return true;
    }
  return false;
}

void reportHeldDcsOf(Window *w) {
  // Reports without releasing, so drawing through a DC that is kept for long can still reach the
  // screen.
  for (const WindowDc &held : w->dcs) reportDamage(w, held.area);
  for (Window *c : w->children) reportHeldDcsOf(c);
}

void invalidateTree(Window *w) {
  w->frameInvalid = true;
  w->erasePending = true;
  // Replaces the update region with the whole client area. Visible children are included even
  // under WS_CLIPCHILDREN, unlike in invalidateClient.
  w->update = Region(RECT{0, 0, width(w->client), height(w->client)});
  for (Window *c : w->children)
    if (c->style & WS_VISIBLE) invalidateTree(c);
}

void paintNow(Window *w) {
  // The tree is flattened to handles first, since the handlers called below may destroy windows.
  // Children are pushed in reverse, so a window with children A and B gives itself, A, A's
  // descendants, then B.
  std::vector<HWND> order;
  std::vector<Window *> stack{w};
  while (!stack.empty()) {
    Window *c = stack.back();
    stack.pop_back();
    order.push_back(c->handle);
    for (auto it = c->children.rbegin(); it != c->children.rend(); ++it) stack.push_back(*it);
  }
  for (HWND o : order) {
    Window *c = findWindow(o);
    if (!c || c->redrawOff || !visibleChain(c)) continue;
    // Each window gets at most one message here, so a handler that leaves its update region in
    // place cannot cause an endless loop. With a region pending, the frame is left to BeginPaint.
    if (!c->update.empty()) {
      sendTo(c, WM_PAINT, 0, 0);
    } else if (c->frameInvalid) {
      c->frameInvalid = false;
      sendTo(c, WM_NCPAINT, 1, 0);
    }
  }
}

}  // namespace

void resizeSurface(Window *w) {
  cairo_surface_t *old = w->surface;
  // Without a surface there is nothing to keep; the first drawing will create one at the size of
  // that moment.
  if (!old) return;
  w->surface = newSurface(width(w->rect), height(w->rect));
  // The part both sizes cover keeps its pixels; the rest of a new surface starts black. Rows are copied directly:
  // both surfaces have the same pixel format.
  cairo_surface_flush(old);
  cairo_surface_flush(w->surface);
  // Going from 300 by 200 to 400 by 150 copies 150 rows of 300 pixels, 1200 bytes each. Rows are
  // addressed by each surface's own stride, as cairo may pad them.
  const int rows = std::min(cairo_image_surface_get_height(old), cairo_image_surface_get_height(w->surface));
  const int columns = std::min(cairo_image_surface_get_width(old), cairo_image_surface_get_width(w->surface));
  const int from = cairo_image_surface_get_stride(old), to = cairo_image_surface_get_stride(w->surface);
  const unsigned char *src = cairo_image_surface_get_data(old);
  unsigned char *dst = cairo_image_surface_get_data(w->surface);
  for (int y = 0; y < rows; ++y) std::memcpy(dst + size_t(y) * to, src + size_t(y) * from, size_t(columns) * 4);
  // Cairo must be told about pixels written behind its back before it draws on the surface again.
  cairo_surface_mark_dirty(w->surface);
  cairo_surface_destroy(old);
}

void releaseSurface(Window *w) {
  while (!w->dcs.empty()) releaseDc(w, w->dcs.front().dc);
  // Drops the window's own reference. The pointer is then cleared, so later drawing would create a
  // new surface.
  if (w->surface) cairo_surface_destroy(w->surface);
  w->surface = nullptr;
}

void invalidateClient(Window *w, const RECT *rect, bool erase, bool validate, bool children) {
  // Invalidating a window that is not visible does nothing, but validating goes ahead, so stale
  // regions can still be cleared.
  if (!validate && !visibleChain(w)) return;
  const RECT client{0, 0, width(w->client), height(w->client)};
  const RECT r = rect ? intersect(*rect, client) : client;
  if (emptyRect(r)) return;
  if (validate) {
    w->update = Region::combine(w->update, Region(r), Region::Op::Diff);
    // The background needs no erasing once nothing is left to paint; after a partial validation
    // the request stays.
    if (w->update.empty()) w->erasePending = false;
  } else {
    w->update = Region::combine(w->update, Region(r), Region::Op::Or);
    // Erasing can only be added here: a later call without `erase` does not cancel an earlier
    // request.
    if (erase) w->erasePending = true;
  }
  if (!children || (w->style & WS_CLIPCHILDREN)) return;
  for (Window *c : w->children) {
    // A child's client rectangle is in its parent's client coordinates. If 0 to 100 is invalid and
    // the child spans 40 to 160, the common part is 40 to 100, which is 0 to 60 in the child.
    const RECT part = intersect(r, c->client);
    if (emptyRect(part)) continue;
    const RECT local = offsetRect(part, -c->client.left, -c->client.top);
    invalidateClient(c, &local, erase, validate, true);
  }
}

void invalidateAll(Window *w) {
  if (visibleChain(w)) invalidateTree(w);
}

void exposeScreenArea(Window *w, const RECT &area) {
  if (!(w->style & WS_VISIBLE)) return;
  const RECT shown = intersect(area, screenRect(w));
  if (emptyRect(shown)) return;
  const RECT client = screenClientRect(w);
  const RECT inside = intersect(shown, client);
  // Any exposed part outside the client area belongs to the frame, so the frame is redrawn as
  // well.
  if (inside.left != shown.left || inside.top != shown.top || inside.right != shown.right ||
      inside.bottom != shown.bottom)
    w->frameInvalid = true;
  if (emptyRect(inside)) return;
  const RECT local = offsetRect(inside, -client.left, -client.top);
  // Children are not included here because the loop below visits them itself: that way their
  // frames are checked too, and WS_CLIPCHILDREN does not stop the walk.
  invalidateClient(w, &local, true, false, false);
  for (Window *c : w->children) exposeScreenArea(c, inside);
}

Window *windowNeedingPaint(Window *filter) {
  Window *root = filter ? filter : desktop();
  // The root is kept as a handle across paintFrames, whose WM_NCPAINT handlers may destroy it.
  const HWND h = root->handle;
  paintFrames(root);
  root = findWindow(h);
  return root ? findNeedingPaint(root) : nullptr;
}

void reportHeldDcs() {
  if (!displayLink().surfaceDamaged) return;
  for (Window *top : desktop()->children) reportHeldDcsOf(top);
}

cairo_surface_t *windowSurface(HWND hwnd, POINT &offset) {
  Window *w = findWindow(hwnd);
  if (!w || w == desktop()) return nullptr;
  Window *top = topLevelOf(w);
  if (!top->surface) createSurface(top);
  const POINT t = windowOrigin(top), o = clientOrigin(w);
  // `offset` is where the window's client area starts on the surface; it is left untouched when
  // nullptr is returned. The caller gets no reference of its own, and the flush makes the pixels
  // readable directly.
  offset = POINT{o.x - t.x, o.y - t.y};
  cairo_surface_flush(top->surface);
  return top->surface;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase) {
  if (!hwnd) {
    // With no window given, every top-level window is invalidated whole and erased, whatever
    // `rect` and `erase` say.
    for (Window *t : desktop()->children) invalidateClient(t, nullptr, true, false, true);
    return TRUE;
  }
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  invalidateClient(w, rect, erase != FALSE, false, true);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT *rect) {
  if (!hwnd) {
    for (Window *t : desktop()->children) invalidateClient(t, nullptr, false, true, true);
    return TRUE;
  }
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  invalidateClient(w, rect, false, true, true);
  return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT *rect, HRGN region, UINT flags) {
  Window *w = hwnd ? checkWindow(hwnd) : desktop();
  if (!w) return FALSE;
  RECT box;
  if (region) {
    wp::gdi::RegionObject *r = wp::gdi::regions().get(region);
    if (!r) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Only the bounding box of the region is used, so an L-shaped region affects the full
    // rectangle around it. A region takes precedence over `rect`.
    box = r->region.bounds();
    rect = &box;
  }
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  std::vector<Window *> targets{w};
  // For the desktop, the work goes to a copy of the list of top-level windows, and each is treated
  // as a whole, without `rect`.
  if (w == desktop()) targets = w->children;
  for (Window *t : targets) {
    if (flags & RDW_INVALIDATE) {
      invalidateClient(t, w == desktop() ? nullptr : rect, (flags & RDW_ERASE) != 0, false, children);
      if (flags & RDW_FRAME) t->frameInvalid = true;
      if (flags & RDW_INTERNALPAINT) t->internalPaint = true;
    }
    if (flags & RDW_VALIDATE) {
      invalidateClient(t, w == desktop() ? nullptr : rect, false, true, children);
      if (flags & RDW_NOFRAME) t->frameInvalid = false;
      if (flags & RDW_NOINTERNALPAINT) t->internalPaint = false;
      if (flags & RDW_NOERASE) t->erasePending = false;
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (Window *t : targets) paintNow(t);
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  paintNow(w);
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  // The update region is only read and stays pending; the optional erase draws through a DC
  // clipped to it.
  const bool any = !w->update.empty();
  if (rect) *rect = any ? w->update.bounds() : RECT{0, 0, 0, 0};
  if (any && erase && w->erasePending) {
    HDC dc = makeDc(w, false, &w->update);
    w->erasePending = !sendTo(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if ((w = findWindow(hwnd))) releaseDc(w, dc);
  }
  return any;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window *w = checkWindow(hwnd);
  if (!w || !ps) return nullptr;
  // The frame comes first, while no DC or paint state is held, because its handler may destroy the
  // window.
  if (w->frameInvalid) {
    w->frameInvalid = false;
    sendTo(w, WM_NCPAINT, 1, 0);
    if (!(w = findWindow(hwnd))) return nullptr;
  }
  // The pending state is taken over and reset before WM_ERASEBKGND is sent. Anything invalidated
  // from then on collects in a fresh region and leads to another WM_PAINT instead of being lost.
  const wp::gdi::Region update = std::move(w->update);
  const RECT bounds = update.empty() ? RECT{0, 0, 0, 0} : update.bounds();
  const bool erase = w->erasePending;
  w->update = wp::gdi::Region();
  w->erasePending = false;
  w->internalPaint = false;
  std::memset(ps, 0, sizeof *ps);
  HDC dc = makeDc(w, false, &update);
  if (!dc) return nullptr;
  ps->hdc = dc;
  ps->rcPaint = bounds;
  // `fErase` is TRUE only if an erase was pending and the handler returned 0, which leaves the
  // background to the caller.
  ps->fErase = erase ? !sendTo(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : FALSE;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT *ps) {
  Window *w = checkWindow(hwnd);
  if (!w || !ps) return FALSE;
  // The release is what reports the painted area to the display.
  releaseDc(w, ps->hdc);
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  Window *w = hwnd ? checkWindow(hwnd) : desktop();
  // Every call makes a new DC that stays on the window's list until it is released or the surface
  // is.
  return w ? makeDc(w, false, nullptr) : nullptr;
}

HDC WINAPI GetWindowDC(HWND hwnd) {
  Window *w = hwnd ? checkWindow(hwnd) : desktop();
  return w ? makeDc(w, true, nullptr) : nullptr;
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
  Window *w = hwnd ? findWindow(hwnd) : desktop();
  if (w && releaseDc(w, dc)) return 1;
  // As on Windows, a common DC is released even when the window named is not the one it was taken from.
  std::vector<Window *> stack{desktop()};
  // Searches the whole window tree, the desktop included, for the window whose list holds this DC.
  while (!stack.empty()) {
    Window *c = stack.back();
    stack.pop_back();
    if (releaseDc(c, dc)) return 1;
    for (Window *k : c->children) stack.push_back(k);
  }
  return 0;
}

}  // extern "C"
