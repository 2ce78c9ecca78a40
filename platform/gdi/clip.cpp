// Region objects, clip regions of DCs, and painting regions.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "gdi/ink.h"
#include "gdi/path.h"
#include "gdi/recording.h"
#include "winport/base.h"

namespace wp::gdi {

// The first serial is 1, because the increment comes before the value is returned. The atomic
// counter keeps two threads from drawing the same number.
uint64_t nextClipSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

// Takes a region already in device units. A null region is accepted with RGN_COPY alone, where it
// removes the clip; the other modes need something to combine.
int selectClip(Dc &dc, const Region *r, int mode) {
  if (mode == RGN_COPY) {
    if (r)
      dc.s.clip = *r;
    else
      dc.s.clip.reset();
  } else {
    if (!r) return ERROR;
    // With no clip set, the whole visible area stands in for it. Excluding (0,0,10,100) on a 100
    // by 100 bitmap therefore leaves x from 10 to 100.
    const Region current = dc.s.clip ? *dc.s.clip : Region(dc.visible());
    // Indexed by mode - RGN_AND, so the entries must keep the order RGN_AND, RGN_OR, RGN_XOR,
    // RGN_DIFF. The caller has to rule out other modes first.
    static constexpr Region::Op ops[] = {Region::Op::And, Region::Op::Or, Region::Op::Xor, Region::Op::Diff};
    dc.s.clip = Region::combine(current, *r, ops[mode - RGN_AND]);
  }
  // Both steps belong to every change of clip: the serial marks the new clip as a different one,
  // and Dc::clip() holds a cached result that the old clip went into.
  dc.s.clipSerial = nextClipSerial();
  dc.clipChanged();
  // An empty clip is a success, so the result is kept at NULLREGION or above and can't be taken
  // for ERROR, which is 0.
  return dc.s.clip ? std::max(dc.s.clip->complexity(), int(NULLREGION)) : SIMPLEREGION;
}

}  // namespace wp::gdi

namespace {

using namespace wp::gdi;

// A region given in logical units, in device units.
Region toDevice(const Dc &dc, const Region &r) {
  // Without scaling the mapping is a pure shift, so the region keeps its exact shape. A window
  // origin of 10 and a viewport origin of 0 move it left by 10.
  if (!dc.scaled()) {
    Region out = r;
    out.offset(dc.s.vpOrg.x - dc.s.winOrg.x, dc.s.vpOrg.y - dc.s.winOrg.y);
    return out;
  }
  Shape shape;
  // With scaling, each rectangle is mapped by its corners and sorted again, since a negative scale
  // swaps left with right or top with bottom. The winding rule below makes rectangles that come to
  // overlap add up instead of cancelling out.
  for (const RECT &rc : r.rects()) {
    const POINT a = dc.toDevicePoint(rc.left, rc.top), b = dc.toDevicePoint(rc.right, rc.bottom);
    const double l = std::min(a.x, b.x), t = std::min(a.y, b.y), rr = std::max(a.x, b.x), bb = std::max(a.y, b.y);
    shape.push_back({{l, t}, {rr, t}, {rr, bb}, {l, bb}});
  }
  return Region::fromShape(shape, true);
}

}  // namespace

using namespace wp;

namespace {

HRGN addRegion(Region r) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  auto obj = std::make_unique<RegionObject>();
  obj->region = std::move(r);
  HRGN h = regions().add<HRGN>(std::move(obj));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

// Callers may name the corners in any order: (10,20,0,5) becomes (0,5,10,20).
RECT ordered(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// The pointer leads into the stored object, so the caller must hold the GDI mutex for as long as
// it uses it. A bad handle sets the last error here, which is why callers mostly just return.
Region *regionOf(HRGN h) {
  RegionObject *o = regions().get(h);
  if (!o) SetLastError(ERROR_INVALID_HANDLE);
  return o ? &o->region : nullptr;
}

RECT logicalRect(const Dc &dc, int l, int t, int r, int b) {
  const POINT a = dc.toDevicePoint(l, t), c = dc.toDevicePoint(r, b);
  return ordered(a.x, a.y, c.x, c.y);
}

// Passes the region to the recorder in device units. A missing brush matters for FillRgn and
// FrameRgn alone; PaintRgn and InvertRgn pass null on purpose.
BOOL recordRegion(RecordingLock &rec, RecOp op, HRGN h, HBRUSH brush, int w, int ht) {
  Region *r = regionOf(h);
  if (!r || ((op == RecOp::FillRgn || op == RecOp::FrameRgn) && !brush)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return rec->region(*rec.dc, op, toDevice(*rec.dc, *r), brush, w, ht);
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int l, int t, int r, int b) { return addRegion(Region(ordered(l, t, r, b))); }
HRGN WINAPI CreateRectRgnIndirect(const RECT *r) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

// The points of all polygons lie one after another in pts, and counts tells how many belong to
// each. The polygons form one shape, so the fill mode also decides what happens where they
// overlap.
HRGN WINAPI CreatePolyPolygonRgn(const POINT *pts, const INT *counts, int n, int mode) {
  if (!pts || !counts || n <= 0 || (mode != ALTERNATE && mode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Shape shape;
  for (int i = 0; i < n; ++i) {
    // Checked before pts moves on, as a negative count would step it backwards.
    if (counts[i] < 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    Contour c;
    for (int k = 0; k < counts[i]; ++k) c.push_back({double(pts[k].x), double(pts[k].y)});
    // With counts {3, 4} the second polygon starts at the fourth point.
    pts += counts[i];
    shape.push_back(std::move(c));
  }
  return addRegion(Region::fromShape(shape, mode == WINDING));
}

HRGN WINAPI CreatePolygonRgn(const POINT *pts, int n, int mode) {
  const INT counts[1] = {n};
  return CreatePolyPolygonRgn(pts, counts, 1, mode);
}

HRGN WINAPI CreateEllipticRgn(int l, int t, int r, int b) {
  const RECT box = ordered(l, t, r, b);
  return addRegion(Region::fromShape({ellipseContour(box.left, box.top, box.right, box.bottom)}, false));
}

HRGN WINAPI CreateEllipticRgnIndirect(const RECT *r) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

HRGN WINAPI CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  const RECT box = ordered(l, t, r, b);
  return addRegion(Region::fromShape({roundRectContour(box.left, box.top, box.right, box.bottom, w, h)}, false));
}

BOOL WINAPI SetRectRgn(HRGN h, int l, int t, int r, int b) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *rgn = regionOf(h);
  if (!rgn) return FALSE;
  *rgn = Region(ordered(l, t, r, b));
  return TRUE;
}

// The destination must be an existing region and may also be one of the sources, because the
// combined region is complete before it is assigned.
int WINAPI CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *d = regionOf(dst), *ra = regionOf(a);
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) {
    // For a bad handle regionOf has already set the error, which stays as it is.
    if (d && ra) SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  // A copy leaves b unread, so it may be null or invalid here.
  if (mode == RGN_COPY) {
    *d = *ra;
    return d->complexity();
  }
  Region *rb = regionOf(b);
  if (!rb) return ERROR;
  static constexpr Region::Op ops[] = {Region::Op::And, Region::Op::Or, Region::Op::Xor, Region::Op::Diff};
  *d = Region::combine(*ra, *rb, ops[mode - RGN_AND]);
  return d->complexity();
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *ra = regionOf(a), *rb = regionOf(b);
  // ERROR is 0, so a bad handle looks like two unequal regions; the last error tells them apart.
  if (!ra || !rb) return static_cast<BOOL>(ERROR);
  return *ra == *rb;
}

int WINAPI OffsetRgn(HRGN h, int x, int y) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *r = regionOf(h);
  if (!r) return ERROR;
  r->offset(x, y);
  return r->complexity();
}

int WINAPI GetRgnBox(HRGN h, LPRECT rc) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *r = regionOf(h);
  if (!r || !rc) return ERROR;
  *rc = r->bounds();
  return r->complexity();
}

BOOL WINAPI PtInRegion(HRGN h, int x, int y) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *r = regionOf(h);
  return r && r->contains(x, y);
}

BOOL WINAPI RectInRegion(HRGN h, const RECT *rc) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Region *r = regionOf(h);
  if (!r || !rc) return FALSE;
  // True as soon as part of the rectangle lies inside, not just when all of it does.
  return !Region::combine(*r, Region(ordered(rc->left, rc->top, rc->right, rc->bottom)), Region::Op::And).empty();
}

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN h, int mode) {
  DcLock dc(hdc);
  if (!dc) return ERROR;
  Region *r = h ? regionOf(h) : nullptr;
  // A null region means "no clip" and so goes with RGN_COPY alone. The region is used in device
  // units, unlike the rectangles of IntersectClipRect and ExcludeClipRect, which are mapped first.
  if ((h && !r) || mode < RGN_AND || mode > RGN_COPY || (!h && mode != RGN_COPY)) {
    if (!h || r) SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  return selectClip(*dc.dc, r, mode);
}

int WINAPI SelectClipRgn(HDC hdc, HRGN h) { return ExtSelectClipRgn(hdc, h, RGN_COPY); }

int WINAPI IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  DcLock dc(hdc);
  if (!dc) return ERROR;
  const Region rgn(logicalRect(*dc.dc, l, t, r, b));
  return selectClip(*dc.dc, &rgn, RGN_AND);
}

int WINAPI ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  DcLock dc(hdc);
  if (!dc) return ERROR;
  const Region rgn(logicalRect(*dc.dc, l, t, r, b));
  return selectClip(*dc.dc, &rgn, RGN_DIFF);
}

int WINAPI OffsetClipRgn(HDC hdc, int x, int y) {
  DcLock dc(hdc);
  if (!dc) return ERROR;
  // An absent clip has nothing to move and stays absent.
  if (!dc->s.clip) return SIMPLEREGION;
  // The offsets are distances, so the scale applies but the origins don't: at scale 2, an x of 3
  // moves the clip by 6 pixels.
  dc->s.clip->offset(static_cast<int>(std::lround(x * dc->scaleX())), static_cast<int>(std::lround(y * dc->scaleY())));
  dc->s.clipSerial = nextClipSerial();
  dc->clipChanged();
  return std::max(dc->s.clip->complexity(), int(NULLREGION));
}

// Uses the effective clip, which includes the visible area and any system clip, and maps its
// bounds back to logical units. They are sorted afterwards because the mapping may flip an axis.
int WINAPI GetClipBox(HDC hdc, LPRECT rc) {
  DcLock dc(hdc);
  if (!dc || !rc) return ERROR;
  const Region &clip = dc->clip();
  const RECT b = clip.bounds();
  const PointF a = dc->toLogical(b.left, b.top), c = dc->toLogical(b.right, b.bottom);
  *rc = ordered(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
  return clip.complexity();
}

int WINAPI GetClipRgn(HDC hdc, HRGN h) {
  DcLock dc(hdc);
  if (!dc) return -1;
  Region *r = regionOf(h);
  if (!r) return -1;
  // Reports just the clip set on the DC, not the effective one. Without such a clip the caller's
  // region is left untouched.
  if (!dc->s.clip) return 0;
  *r = *dc->s.clip;
  return 1;
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
  DcLock dc(hdc);
  if (!dc) return -1;
  const POINT p = dc->toDevicePoint(x, y);
  return dc->clip().contains(p.x, p.y);
}

BOOL WINAPI RectVisible(HDC hdc, const RECT *rc) {
  DcLock dc(hdc);
  if (!dc || !rc) return FALSE;
  const Region r(logicalRect(*dc.dc, rc->left, rc->top, rc->right, rc->bottom));
  return !Region::combine(dc->clip(), r, Region::Op::And).empty();
}

BOOL WINAPI FillRgn(HDC hdc, HRGN h, HBRUSH brush) {
  // Recording is tried first: a recording DC has no pixels, and the drawing lock below would
  // reject it.
  if (RecordingLock rec{hdc}) return recordRegion(rec, RecOp::FillRgn, h, brush, 0, 0);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  Region *r = regionOf(h);
  if (!r || !brush) return FALSE;
  BrushInk ink(*dc.dc, brush, R2_COPYPEN);
  fillRegion(*dc.dc, toDevice(*dc.dc, *r), ink);
  return TRUE;
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN h) {
  if (RecordingLock rec{hdc}) return recordRegion(rec, RecOp::PaintRgn, h, nullptr, 0, 0);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  Region *r = regionOf(h);
  if (!r) return FALSE;
  // Painting follows the DC's own brush and raster operation, whereas FillRgn and FrameRgn take a
  // given brush and copy it.
  BrushInk ink(*dc.dc, dc->s.brush, dc->s.rop2);
  fillRegion(*dc.dc, toDevice(*dc.dc, *r), ink);
  return TRUE;
}

BOOL WINAPI InvertRgn(HDC hdc, HRGN h) {
  if (RecordingLock rec{hdc}) return recordRegion(rec, RecOp::InvertRgn, h, nullptr, 0, 0);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  Region *r = regionOf(h);
  if (!r) return FALSE;
  // R2_NOT inverts the destination whatever the source colour, so the brush merely fills the
  // parameter.
  BrushInk ink(*dc.dc, static_cast<HBRUSH>(stockObject(BLACK_BRUSH)), R2_NOT);
  fillRegion(*dc.dc, toDevice(*dc.dc, *r), ink);
  return TRUE;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN h, HBRUSH brush, int w, int ht) {
  if (RecordingLock rec{hdc}) return recordRegion(rec, RecOp::FrameRgn, h, brush, w, ht);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  Region *r = regionOf(h);
  if (!r || !brush || w <= 0 || ht <= 0) {
    if (r) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The frame is the region minus the region shrunk: a pixel stays inside when the pixels up to w across and
  // h up and down from it are inside too.
  const Region dev = toDevice(*dc.dc, *r);
  Region inner = dev;
  auto erode = [&](int dx, int dy) {
    // Shifts the original region each time, not the shrunken one, so k measures the distance from
    // the starting pixel.
    Region moved = dev;
    moved.offset(dx, dy);
    inner = Region::combine(inner, moved, Region::Op::And);
  };
  // Every distance up to w is tested, not just w itself. With a one-pixel hole at x = 5 and w = 3,
  // a single shift by 3 would frame x = 2 and 8 but miss the pixels between them and the hole.
  for (int k = 1; k <= w; ++k) erode(k, 0), erode(-k, 0);
  for (int k = 1; k <= ht; ++k) erode(0, k), erode(0, -k);
  BrushInk ink(*dc.dc, brush, R2_COPYPEN);
  fillRegion(*dc.dc, Region::combine(dev, inner, Region::Op::Diff), ink);
  return TRUE;
}

}  // extern "C"
