// Device context records. A DC has a kind (which fixes its capabilities table), a drawing surface (a memory
// DC's selected bitmap, or a surface the window manager owns), the attribute state SaveDC copies, and a path.
// Printer and metafile DCs join as further kinds with their own surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/objects.h"
#include "gdi/raster.h"
#include "gdi/region.h"

namespace wp::gdi {

enum class DcKind {
  Display,    // CreateDCA("DISPLAY"): the fixed screen, which has no pixels of its own
  Info,       // CreateICA: attributes and measuring only
  Memory,     // CreateCompatibleDC: draws on its selected bitmap
  Surface,    // a window's DC on a surface owned by the window manager
  Recording,  // a metafile or printer DC: drawing calls go to its recorder (gdi/recording.h)
};

class DcRecorder;

struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HPALETTE palette = nullptr;
  HBITMAP bitmap = nullptr;  // memory DCs
  COLORREF textColor = 0, bkColor = 0xFFFFFF;
  COLORREF dcBrushColor = 0xFFFFFF, dcPenColor = 0;
  int bkMode = 2;  // OPAQUE
  int rop2 = 13;   // R2_COPYPEN
  int polyFillMode = 1, stretchMode = 1, arcDirection = 1;
  UINT textAlign = 0;
  int charExtra = 0;
  POINT brushOrg{0, 0};
  POINT cp{0, 0};
  int mapMode = 1;  // MM_TEXT
  POINT winOrg{0, 0}, vpOrg{0, 0};
  SIZE winExt{1, 1}, vpExt{1, 1};
  std::optional<Region> clip;  // device coordinates
  uint64_t clipSerial = 0;     // a number no other clip had, given as the clip changes; 0 with no clip set yet
};

// A number no clip had before: the clip's serial after it changed.
uint64_t nextClipSerial();

struct PathFigure {
  Contour points;  // device coordinates
  bool closed = false;
};

struct Path {
  bool recording = false;  // between BeginPath and EndPath
  bool complete = false;   // after EndPath, until used
  std::vector<PathFigure> figures;
  bool figureOpen = false;  // the last figure takes further line segments
  void clear() {
    recording = complete = figureOpen = false;
    figures.clear();
  }
};

struct Dc {
  DcKind kind = DcKind::Memory;
  uint32_t id = 0;
  DcState s;
  std::vector<DcState> saved;
  Path path;

  // Surface DCs
  cairo_surface_t *surface = nullptr;
  POINT origin{0, 0};
  RECT surfaceClip{0, 0, 0, 0};
  std::optional<Region> systemClip;  // device coordinates, when the surface clip is not one rectangle

  // Recording DCs
  std::shared_ptr<DcRecorder> recorder;

  // Memory DCs made compatible with a printer: its resolution (0: the screen's)
  int printerDpiX = 0, printerDpiY = 0;

  bool draws() const { return kind == DcKind::Memory || kind == DcKind::Surface; }
  Bitmap *bitmap() const {
    if (kind != DcKind::Memory) return nullptr;
    if (!bitmapKnown_) lookUpBitmap();
    return bitmap_;
  }
  cairo_surface_t *target() const;  // the surface drawing goes to, or nullptr
  RECT visible() const;             // device rectangle that has pixels
  // Pixels to write, so that a bitmap converts back after the call only what the call set: pixels(within) sets
  // only those of device rectangle `within`; trackedPixels() those its writers (Painter, solidLine) record in its
  // reach; reaches(within) tells of pixels set through Cairo. readPixels() is for reading only.
  Target pixels(const RECT &within) const;
  Target trackedPixels() const;
  void reaches(const RECT &within) const;
  Target readPixels() const;
  const Region &clip();  // visible area within the clip region
  void clipChanged() { clipValid_ = false; }
  // Every change of s.bitmap calls this: the visible area and the cached bitmap record follow it.
  void bitmapChanged() {
    clipValid_ = false;
    bitmapKnown_ = false;
  }

  // Logical to device coordinates: scaled by the mapping when the mode has one and the DC applies it.
  bool scaled() const;
  PointF toDevice(double x, double y) const;
  POINT toDevicePoint(int x, int y) const;
  PointF toLogical(double x, double y) const;
  double scaleX() const;  // device units per logical unit
  double scaleY() const;
  // A colour reference as the pixel value the surface receives (palette indices resolved, nearest colour of
  // low-depth bitmaps).
  uint32_t pixel(COLORREF c) const;
  COLORREF resolve(COLORREF c) const;  // palette indices resolved, flags dropped

 private:
  Region clip_;
  bool clipValid_ = false;
  // The record of s.bitmap, looked up once per selection (a selected bitmap cannot be deleted).
  void lookUpBitmap() const;
  mutable bool bitmapKnown_ = false;
  mutable Bitmap *bitmap_ = nullptr;
};

HandleStore<Dc, HandleKind::DeviceContext> &dcs();

// Holds the GDI lock and a DC for one call; for drawing calls brings the bitmap up to date before and writes it
// back after. `dc` is nullptr (with the error set) when the handle is not a DC, or not one that draws.
class DcLock {
 public:
  enum Use { Attributes, Drawing };
  DcLock(HDC hdc, Use use = Attributes);
  ~DcLock();
  DcLock(const DcLock &) = delete;
  DcLock &operator=(const DcLock &) = delete;
  Dc *dc = nullptr;
  explicit operator bool() const { return dc != nullptr; }
  Dc *operator->() const { return dc; }

 private:
  std::lock_guard<GdiMutex> lock_;
  Bitmap *drawing_ = nullptr;
};

// Before a drawing call that paints every pixel of device rectangle `r` opaquely, under the GDI lock and before
// its DcLock: when that is all the DC shows of a bitmap owing the clearing of reused memory, the clearing is
// dropped, as nothing of the old pixels would remain.
void spareClearUnder(Dc &dc, const RECT &r);

// GetDeviceCaps of a DC.
int deviceCaps(const Dc &dc, int index);

// Takes or gives up a DC state's hold on its objects.
void retainState(const DcState &s);
void releaseState(const DcState &s);

}  // namespace wp::gdi
