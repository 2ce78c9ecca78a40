/*
 * Keeps device contexts behind their handles and turns logical coordinates, colours and clips into
 * what drawing code needs. An API call takes a DcLock, which holds the GDI mutex, finds the DC
 * and, for drawing, readies its surface; the destructor reports the changed pixels to cairo.
 * Pixels come from a caller's surface or the selected bitmap, while a recording DC passes work to
 * its recorder. Each current or saved DcState owns references to its selected objects, so copying
 * or dropping one has to go with retainState or releaseState. The bitmap lookup and the effective
 * clip are cached until something changes them.
 */
#include "gdi/dc.h"

#include <strings.h>

#include <atomic>
#include <cmath>

#include "gdi/geom.h"
#include "gdi/recording.h"
#include "gdi/surface_dc.h"
#include "winport/base.h"

namespace wp::gdi {

HandleStore<Dc, HandleKind::DeviceContext> &dcs() {
  static HandleStore<Dc, HandleKind::DeviceContext> store;
  return store;
}

// A failed lookup is remembered too, so bitmap_ may be null while bitmapKnown_ is true.
void Dc::lookUpBitmap() const {
  bitmap_ = bitmaps().get(s.bitmap);
  bitmapKnown_ = true;
}

// Null means there is nothing to draw on, which is how DcLock turns away a drawing request on a DC
// without a bitmap.
cairo_surface_t *Dc::target() const {
  if (kind == DcKind::Surface) return surface;
  const Bitmap *bm = bitmap();
  return bm ? bm->surface : nullptr;
}

RECT Dc::visible() const {
  if (kind == DcKind::Surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // The clip is first cut to the surface, then moved so that the DC's origin becomes 0,0. With
    // origin (100,50), clip (100,50,300,200) and a surface 250 wide, x runs from 0 to 150.
    RECT r{std::max<LONG>(surfaceClip.left, 0), std::max<LONG>(surfaceClip.top, 0),
           std::min<LONG>(surfaceClip.right, w), std::min<LONG>(surfaceClip.bottom, h)};
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  }
  const Bitmap *bm = bitmap();
  return bm ? RECT{0, 0, bm->width, bm->height} : RECT{0, 0, 0, 0};
}

// Adds the given box to the bitmap's reach before handing out the pixels, so the caller must name
// the whole area it may write.
Target Dc::pixels(const RECT &within) const {
  reaches(within);
  return readPixels();
}

// A 32-bit bitmap is drawn on as it is: nothing to convert back, so nothing is recorded.
void Dc::reaches(const RECT &within) const {
  if (Bitmap *bm = bitmap(); bm && bm->bpp != 32)
    growBox(bm->reach, within.left, within.top, within.right, within.bottom);
}

// Hands out a pointer to the reach box instead of growing it here, for drawing whose extent isn't
// known beforehand.
Target Dc::trackedPixels() const {
  Target t = readPixels();
  if (Bitmap *bm = bitmap(); bm && bm->bpp != 32) t.reach = &bm->reach;
  return t;
}

// Records no reach, so it suits reading. Without a surface the default Target comes back. The
// origin applies to surface DCs, whose device point 0,0 lies inside a larger surface.
Target Dc::readPixels() const {
  Target t;
  cairo_surface_t *sf = target();
  if (!sf) return t;
  t.data = cairo_image_surface_get_data(sf);
  t.stride = cairo_image_surface_get_stride(sf);
  if (kind == DcKind::Surface) {
    t.ox = origin.x;
    t.oy = origin.y;
  }
  return t;
}

// Three limits meet here: the visible area, the system clip given at creation and the clip set by
// the application. All are in device units, and the result is reused while clipValid_ holds.
const Region &Dc::clip() {
  if (!clipValid_) {
    Region vis(visible());
    if (systemClip) vis = Region::combine(vis, *systemClip, Region::Op::And);
    clip_ = s.clip ? Region::combine(vis, *s.clip, Region::Op::And) : vis;
    clipValid_ = true;
  }
  return clip_;
}

// MM_TEXT only shifts, and a recorder that keeps just the mapping wants its coordinates unscaled.
// The origins still apply in both cases.
bool Dc::scaled() const { return s.mapMode != MM_TEXT && !(recorder && recorder->recordsMappingOnly()); }
double Dc::scaleX() const { return scaled() ? double(s.vpExt.cx) / s.winExt.cx : 1.0; }
double Dc::scaleY() const { return scaled() ? double(s.vpExt.cy) / s.winExt.cy : 1.0; }

// With a window origin of 10, a scale of 2 and a viewport origin of 5, x = 30 becomes (30 - 10) *
// 2 + 5 = 45.
PointF Dc::toDevice(double x, double y) const {
  return {(x - s.winOrg.x) * scaleX() + s.vpOrg.x, (y - s.winOrg.y) * scaleY() + s.vpOrg.y};
}

POINT Dc::toDevicePoint(int x, int y) const {
  // The sum is formed in 64 bits because it can leave the range of int: 2147483647 with a window
  // origin of -1 already does. It is brought back into range at the end.
  if (!scaled())
    return POINT{saturatedInt(int64_t{x} - s.winOrg.x + s.vpOrg.x), saturatedInt(int64_t{y} - s.winOrg.y + s.vpOrg.y)};
  const PointF p = toDevice(x, y);
  return POINT{saturatedInt(p.x), saturatedInt(p.y)};
}

PointF Dc::toLogical(double x, double y) const {
  return {(x - s.vpOrg.x) / scaleX() + s.winOrg.x, (y - s.vpOrg.y) / scaleY() + s.winOrg.y};
}

COLORREF Dc::resolve(COLORREF c) const {
  // A high byte of 1 marks a palette index in the low 16 bits, so 0x01000003 means entry 3. An
  // index past the end takes entry 0, and a missing or empty palette gives black. For other
  // colours the high byte is dropped.
  if ((c >> 24) == 1) {
    const Palette *pal = palettes().get(s.palette);
    if (!pal || pal->entries.empty()) return 0;
    const size_t i = c & 0xFFFF;
    const PALETTEENTRY &e = pal->entries[i < pal->entries.size() ? i : 0];
    return RGB(e.peRed, e.peGreen, e.peBlue);
  }
  return c & 0xFFFFFF;
}

// On a bitmap of less depth the colour becomes the nearest one it can hold, so a drawn pixel
// survives the conversion back.
uint32_t Dc::pixel(COLORREF c) const {
  const uint32_t p = pixelOf(resolve(c));
  const Bitmap *bm = bitmap();
  return bm && bm->bpp != 32 ? bm->nearest(p) : p;
}

// The mutex is held for the object's whole life, even when dc stays null. dc is set last, after
// all checks, so the destructor does nothing for a failed lock.
DcLock::DcLock(HDC hdc, Use use) : lock_(gdiMutex()) {
  Dc *d = dcs().get(hdc);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return;
  }
  if (use == Drawing) {
    if (!d->draws() || !d->target()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return;
    }
    drawing_ = d->bitmap();
    // Pairs with endDrawWithin in the destructor. The flush then completes cairo's pending drawing
    // before the pixels are touched directly.
    if (drawing_) drawing_->beginDraw();
    cairo_surface_flush(d->target());
  }
  dc = d;
}

// Runs while lock_ is still held, since members are destroyed after this body. Marking the surface
// dirty makes cairo drop what it assumed about the old pixels.
DcLock::~DcLock() {
  if (!dc || !dc->draws()) return;
  if (cairo_surface_t *sf = dc->target()) cairo_surface_mark_dirty(sf);
  if (drawing_) drawing_->endDrawWithin();
}

// Cancels a pending clear if the coming painting covers the whole bitmap. The caller must then
// overwrite every pixel of r within the clip. On a 100 by 100 bitmap, a rectangle 99 high leaves a
// row uncovered, so the clear stays due.
void spareClearUnder(Dc &dc, const RECT &r) {
  Bitmap *bm = dc.bitmap();
  if (!bm || !bm->owesClear) return;
  const Region painted = Region::combine(dc.clip(), Region(r), Region::Op::And);
  if (Region::combine(Region(dc.visible()), painted, Region::Op::Diff).empty()) bm->owesClear = false;
}

void retainState(const DcState &s) {
  for (const void *h : {(const void *)s.pen, (const void *)s.brush, (const void *)s.font, (const void *)s.palette,
                        (const void *)s.bitmap})
    retain(h);
}

void releaseState(const DcState &s) {
  for (const void *h : {(const void *)s.pen, (const void *)s.brush, (const void *)s.font, (const void *)s.palette,
                        (const void *)s.bitmap})
    release(h);
  // Frees the bitmap for selection into another DC once no state holds it any more.
  if (Bitmap *bm = bitmaps().get(s.bitmap); bm && bm->selected <= 0) bm->selectedIn = 0;
}

namespace {

DcState defaultState(DcKind kind) {
  DcState s;
  s.pen = static_cast<HPEN>(stockObject(BLACK_PEN));
  s.brush = static_cast<HBRUSH>(stockObject(WHITE_BRUSH));
  s.font = static_cast<HFONT>(stockObject(SYSTEM_FONT));
  s.palette = static_cast<HPALETTE>(stockObject(DEFAULT_PALETTE));
  if (kind == DcKind::Memory) s.bitmap = defaultBitmap();
  return s;
}

// Live recording DCs: a deleted object is announced to their recorders only while there are any.
std::atomic<int> recordingDcs{0};

HDC addDc(std::unique_ptr<Dc> dc) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  // The default state depends on the kind, so callers set that first. Only a memory DC starts out
  // with a bitmap.
  dc->s = defaultState(dc->kind);
  retainState(dc->s);
  Dc *raw = dc.get();
  HDC h = dcs().add<HDC>(std::move(dc));
  if (!h) {
    releaseState(raw->s);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The id exists once the store has given out a handle. SelectObject writes it into bitmaps to
  // tell which DC holds them.
  raw->id = handleId(h);
  if (raw->kind == DcKind::Recording) ++recordingDcs;
  return h;
}

// Callers hold the GDI mutex. The saved levels own references of their own, so each is released
// along with the current state.
void destroyDc(HDC h) {
  std::unique_ptr<Dc> dc = dcs().take(h);
  if (!dc) return;
  if (dc->kind == DcKind::Recording) --recordingDcs;
  releaseState(dc->s);
  for (const DcState &s : dc->saved) releaseState(s);
}

bool isImageSurface(cairo_surface_t *s) {
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  // Both formats use four bytes per pixel, the layout expected by code that writes the pixels
  // directly.
  const cairo_format_t f = cairo_image_surface_get_format(s);
  return f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32;
}

}  // namespace

HDC createSurfaceDC(cairo_surface_t *surface, POINT origin, const RECT &clip) {
  if (!isImageSurface(surface)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = std::make_unique<Dc>();
  dc->kind = DcKind::Surface;
  // No cairo reference is taken here, so the surface must outlive the DC.
  dc->surface = surface;
  dc->origin = origin;
  dc->surfaceClip = clip;
  return addDc(std::move(dc));
}

HDC createSurfaceDC(cairo_surface_t *surface, POINT origin, const Region &clip) {
  HDC h = createSurfaceDC(surface, origin, clip.bounds());
  // A rectangle is fully described by surfaceClip. Other shapes also need a system clip, moved
  // from surface to device units: with an origin of 100, an edge at 120 becomes 20.
  if (h && !clip.isRect()) {
    std::lock_guard<GdiMutex> lock(gdiMutex());
    Region device = clip;
    device.offset(-origin.x, -origin.y);
    dcs().get(h)->systemClip = std::move(device);
  }
  return h;
}

bool releaseSurfaceDC(HDC hdc) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Dc *dc = dcs().get(hdc);
  if (!dc || dc->kind != DcKind::Surface) return false;
  destroyDc(hdc);
  return true;
}

HDC createRecordingDC(std::unique_ptr<DcRecorder> recorder) {
  auto dc = std::make_unique<Dc>();
  dc->kind = DcKind::Recording;
  dc->recorder = std::move(recorder);
  return addDc(std::move(dc));
}

// The DC keeps ownership, so the pointer is good until the DC is destroyed or releaseRecordingDC
// takes the recorder.
DcRecorder *recorderOf(HDC hdc) {
  Dc *dc = dcs().get(hdc);
  return dc ? dc->recorder.get() : nullptr;
}

std::shared_ptr<DcRecorder> releaseRecordingDC(HDC hdc) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Dc *dc = dcs().get(hdc);
  if (!dc || !dc->recorder) return nullptr;
  // Moved out before the DC goes, so the recorder survives it. destroyDc counts by kind and
  // doesn't miss the recorder.
  std::shared_ptr<DcRecorder> recorder = std::move(dc->recorder);
  destroyDc(hdc);
  return recorder;
}

namespace {
std::atomic<PrinterDcMaker> printerDcMaker{nullptr};
}

void setPrinterDcMaker(PrinterDcMaker maker) { printerDcMaker = maker; }

void notifyObjectDeleted(const void *h) {
  if (recordingDcs == 0) return;
  handles::forEach(HandleKind::DeviceContext, [h](uint32_t, void *object) {
    if (auto *dc = static_cast<Dc *>(object); dc->recorder) dc->recorder->objectDeleted(h);
  });
}

}  // namespace wp::gdi

using namespace wp;
using namespace wp::gdi;

extern "C" {

HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const void *mode) {
  const bool display = (driver && strcasecmp(driver, "DISPLAY") == 0) || (device && strcasecmp(device, "DISPLAY") == 0);
  if (!display) {
    // The pointer is read once into a local, so the one tested is the one called. The last
    // argument tells the maker whether just an information DC is wanted.
    if (PrinterDcMaker maker = printerDcMaker) return maker(driver, device, port, mode, false);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = std::make_unique<Dc>();
  dc->kind = DcKind::Display;
  return addDc(std::move(dc));
}

HDC WINAPI CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void *mode) {
  const bool display = (driver && strcasecmp(driver, "DISPLAY") == 0) || (device && strcasecmp(device, "DISPLAY") == 0);
  if (!display) {
    if (PrinterDcMaker maker = printerDcMaker) return maker(driver, device, port, mode, true);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HDC h = CreateDCA(driver, device, port, mode);
  // The names passed the same display test, so CreateDCA has made a display DC, which is
  // relabelled here.
  if (h) dcs().get(h)->kind = DcKind::Info;
  return h;
}

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  Dc *source = hdc ? dcs().get(hdc) : nullptr;
  if (hdc && !source) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto dc = std::make_unique<Dc>();
  dc->kind = DcKind::Memory;
  // Drawing prepared off screen for a printer is measured at the printer's resolution, so both
  // values are copied for deviceCaps.
  if (source && source->recorder && source->recorder->caps(TECHNOLOGY) == DT_RASPRINTER) {
    dc->printerDpiX = source->recorder->caps(LOGPIXELSX);
    dc->printerDpiY = source->recorder->caps(LOGPIXELSY);
  }
  return addDc(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Dc *dc = dcs().get(hdc);
  // A surface DC is ended through releaseSurfaceDC by the code that made it, not here.
  if (!dc || dc->kind == DcKind::Surface) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  destroyDc(hdc);
  return TRUE;
}

int WINAPI SaveDC(HDC hdc) {
  DcLock dc(hdc);
  if (!dc) return 0;
  // The copy takes its own references, so the saved objects stay held after others are selected.
  // The result is the new depth, which RestoreDC accepts as a level.
  dc->saved.push_back(dc->s);
  retainState(dc->s);
  return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int level) {
  DcLock dc(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // At depth 3, level -1 gives 3, the latest state, and level -3 gives 1, the oldest.
  const int target = level < 0 ? depth + level + 1 : level;  // the saved state to return to, 1-based
  if (level == 0 || target < 1 || target > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DcState old = dc->s;
  // Levels above the target are discarded along with their references.
  while (static_cast<int>(dc->saved.size()) > target) {
    releaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  // The references pass from the saved copy to the current state, so this level is neither
  // retained nor released. Those of the replaced state are dropped at the end.
  dc->s = dc->saved.back();
  dc->saved.pop_back();
  // Must come before bitmap(), which would otherwise return the cached bitmap of the replaced
  // state.
  dc->bitmapChanged();
  if (Bitmap *bm = dc->bitmap()) bm->selectedIn = dc->id;
  releaseState(old);
  return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  // Metafiles are answered from the handle's kind alone, before the DC and object lookups.
  switch (handles::kindOf(handleId(h))) {
    case HandleKind::EnhMetafile: return OBJ_ENHMETAFILE;
    case HandleKind::Metafile: return OBJ_METAFILE;
    default: break;
  }
  if (Dc *dc = dcs().get(h)) {
    if (dc->recorder) return dc->recorder->objectType();
    return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  HandleKind kind;
  GdiObject *o = findObject(h, &kind);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (kind) {
    case HandleKind::Pen: return static_cast<Pen *>(o)->extended ? OBJ_EXTPEN : OBJ_PEN;
    case HandleKind::Brush: return OBJ_BRUSH;
    case HandleKind::Font: return OBJ_FONT;
    case HandleKind::Bitmap: return OBJ_BITMAP;
    case HandleKind::Palette: return OBJ_PAL;
    case HandleKind::Region: return OBJ_REGION;
    default: return 0;
  }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DcLock dc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return dc->s.pen;
    case OBJ_BRUSH: return dc->s.brush;
    case OBJ_FONT: return dc->s.font;
    case OBJ_PAL: return dc->s.palette;
    case OBJ_BITMAP: return dc->s.bitmap;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DcLock dc(hdc);
  if (!dc) return nullptr;
  HandleKind kind;
  GdiObject *o = findObject(h, &kind);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (kind == HandleKind::Region) {
    // The region is copied into the clip rather than selected, so it gains no reference and the
    // result is a region type, not a handle. The nested call locks again on the same thread, which
    // the GDI mutex has to permit.
    const int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
    return type == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(type));
  }
  HGDIOBJ *slot = nullptr;
  switch (kind) {
    case HandleKind::Pen: slot = reinterpret_cast<HGDIOBJ *>(&dc->s.pen); break;
    case HandleKind::Brush: slot = reinterpret_cast<HGDIOBJ *>(&dc->s.brush); break;
    case HandleKind::Font: slot = reinterpret_cast<HGDIOBJ *>(&dc->s.font); break;
    case HandleKind::Bitmap: {
      auto *bm = static_cast<Bitmap *>(o);
      // A bitmap goes into memory DCs only, and into one at a time unless it is a stock object.
      // Selecting it again in the same DC is allowed.
      if (dc->kind != DcKind::Memory || (!bm->stock && bm->selectedIn && bm->selectedIn != dc->id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      slot = reinterpret_cast<HGDIOBJ *>(&dc->s.bitmap);
      break;
    }
    default:  // palettes go through SelectPalette
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  HGDIOBJ previous = *slot;
  if (previous == h) return previous;
  // The new object is retained and stored before the old one is released, so the slot doesn't name
  // an object that has lost its reference.
  retain(h);
  *slot = h;
  release(previous);
  if (kind == HandleKind::Bitmap) {
    // A saved state may still hold the old bitmap; its count then stays above 0 and it remains
    // tied to this DC.
    if (Bitmap *old = bitmaps().get(previous); old && old->selected <= 0) old->selectedIn = 0;
    static_cast<Bitmap *>(o)->selectedIn = static_cast<Bitmap *>(o)->stock ? 0 : dc->id;
    dc->bitmapChanged();
  }
  return previous;
}

}  // extern "C"
