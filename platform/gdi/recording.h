// Recording DCs: metafile and printer DCs keep the attribute state every DC keeps, and hand each drawing call to
// the recorder a higher area attached to the DC instead of drawing it. The recorder compares the DC state with the
// state it last wrote before each record, so attribute calls need no hook of their own.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gdi/dc.h"

namespace wp::gdi {

enum class RecOp {
  // points(): coordinates are logical, as the caller gave them
  LineTo,
  Polyline,
  PolylineTo,
  PolyBezier,
  PolyBezierTo,
  PolyPolyline,
  PolyPolygon,
  // box(): extra holds the corner ellipse (RoundRect) or the radial end points (arcs)
  Rectangle,
  RoundRect,
  Ellipse,
  Arc,
  ArcTo,
  Pie,
  Chord,
  // rect(): FillRect and FrameRect with their brush, InvertRect
  FillRect,
  FrameRect,
  InvertRect,
  // path()
  BeginPath,
  EndPath,
  CloseFigure,
  AbortPath,
  StrokePath,
  FillPath,
  StrokeAndFillPath,
  SelectClipPath,
  // region(): device-coordinate region with a brush
  FillRgn,
  PaintRgn,
  FrameRgn,
  InvertRgn,
  // blit()
  BitBlt,
  StretchBlt,
  PatBlt,
  StretchDIBits,
  AlphaBlend,
  TransparentBlt,
};

struct Pixels32;

struct RecBlit {
  RecOp op;
  int x, y, w, h;                      // destination, logical
  int xs = 0, ys = 0, ws = 0, hs = 0;  // source
  HDC src = nullptr;                   // BitBlt, StretchBlt, AlphaBlend, TransparentBlt
  const void *bits = nullptr;          // StretchDIBits
  const BITMAPINFO *info = nullptr;
  UINT usage = 0;
  Pixels32 *dibConverted = nullptr;  // StretchDIBits to a recorder that converts DIBs: the DIB, converted already
  DWORD rop = 0;  // raster operation; the BLENDFUNCTION bytes for AlphaBlend; the key colour for TransparentBlt
};

class DcRecorder {
 public:
  virtual ~DcRecorder() = default;
  virtual int caps(int index) const = 0;
  virtual DWORD objectType() const = 0;
  // Drawing calls; each returns the call's result. The DC's state is that of the call (current position before
  // it); calls that move the current position have it moved by the caller afterwards.
  virtual BOOL points(Dc &dc, RecOp op, const POINT *pts, const INT *counts, int polys) = 0;
  virtual BOOL box(Dc &dc, RecOp op, const RECT &r, const POINT *extra) = 0;
  virtual BOOL rect(Dc &dc, RecOp op, const RECT &r, HBRUSH brush) = 0;
  virtual BOOL pixel(Dc &dc, int x, int y, COLORREF c) = 0;
  virtual BOOL text(Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) = 0;
  virtual BOOL path(Dc &dc, RecOp op, int mode) = 0;
  virtual BOOL region(Dc &dc, RecOp op, const Region &rgn, HBRUSH brush, int w, int h) = 0;
  virtual BOOL blit(Dc &dc, const RecBlit &b) = 0;
  // An object the recorder may have written was deleted.
  virtual void objectDeleted(const void *h) = 0;
  // Whether the DC's mapping mode, window and viewport are recorded for the player alone, as on a device that has
  // none: the calls' logical coordinates and sizes are recorded unscaled.
  virtual bool recordsMappingOnly() const { return false; }
  // Whether the recorder draws a DIB as 32-bit pixels: StretchDIBits then converts it before taking the GDI lock.
  virtual bool convertsDibs() const { return false; }
};

// A recording DC owning `recorder`, with the attributes of a fresh DC; nullptr when out of handles.
HDC createRecordingDC(std::unique_ptr<DcRecorder> recorder);
// The recorder of a recording DC (nullptr for any other handle); the caller holds gdiMutex().
DcRecorder *recorderOf(HDC hdc);
// Ends a recording DC and hands its recorder back; nullptr when `hdc` is not a recording DC.
std::shared_ptr<DcRecorder> releaseRecordingDC(HDC hdc);
// Tells every recording DC that an object is going away.
void notifyObjectDeleted(const void *h);

// 32-bit pixels (0xAARRGGBB, top row first) a recorder copies out of a blit's source.
struct Pixels32 {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
// A rectangle of a drawing DC (logical units of that DC), alpha bytes kept; false (error set) when it is not
// inside the DC's pixels.
bool sourcePixels(HDC src, int xs, int ys, int ws, int hs, Pixels32 &out);
// A whole DIB of any format GDI reads, converted; false (error set) when the DIB is invalid or too large.
bool dibPixels(const BITMAPINFO *info, const void *bits, UINT usage, Pixels32 &out);

// Printer DCs come from the printing area, which registers their maker; CreateDCA and CreateICA hand it every
// device but the display. `devmode` is a DEVMODEA or null; the port "FILE:" prints to a file asked for at StartDoc.
using PrinterDcMaker = HDC (*)(LPCSTR driver, LPCSTR device, LPCSTR port, const void *devmode, bool infoOnly);
void setPrinterDcMaker(PrinterDcMaker maker);

// Holds the GDI lock and, when `hdc` is a recording DC, the DC and its recorder.
struct RecordingLock {
  explicit RecordingLock(HDC hdc) : lock(gdiMutex()), dc(dcs().get(hdc)) {
    if (dc && !dc->recorder) dc = nullptr;
  }
  std::lock_guard<GdiMutex> lock;
  Dc *dc;
  explicit operator bool() const { return dc != nullptr; }
  DcRecorder *operator->() const { return dc->recorder.get(); }
};

}  // namespace wp::gdi
