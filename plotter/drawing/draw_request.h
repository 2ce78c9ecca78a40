// One drawing of one document: what the painter is asked to draw, on what device, and for what.
#ifndef KORVEX_DRAWING_DRAW_REQUEST_H
#define KORVEX_DRAWING_DRAW_REQUEST_H

#include <algorithm>
#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/line_state.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"

inline namespace kv_drawing {

// What the picture is for. The document window's picture keeps in the record what the mouse needs afterwards
// (metrics, hit rectangles, the plot rectangle); every other picture leaves the record as it was.
enum class DrawPurpose { Window, Picture };

// The device drawn on: its kind (GDI technology, kOutputEnhMetafile for enhanced metafiles), its measurements, and
// the rules every drawing follows on it.
struct DrawDevice {
  int32_t kind = kOutputDisplay;
  DeviceMetrics metrics{1920, 508.0, 96, 96};
  int printerScale = 1;         // a printer's scaling factor, 1 elsewhere
  int32_t hiDpiResolution = 0;  // above 100: a bitmap drawn at this resolution, sizes scaled by resolution / 100

  bool Display() const { return kind == kOutputDisplay; }
  bool Metafile() const { return kind == kOutputMetafile || kind == kOutputEnhMetafile; }
  bool HiDpi() const { return hiDpiResolution > 100; }
  double HiDpiFactor() const { return HiDpi() ? hiDpiResolution / 100.0 : 1.0; }
  // Device units in a thousandth of an inch (0 on a device without a size).
  double PixelsPerMil() const {
    return metrics.WidthMM > 0 ? metrics.WidthPixels / (metrics.WidthMM * kMilsPerMM) : 0.0;
  }
  // A length in thousandths of an inch, times the drawing's scale, in device units: unrounded, and rounded to the
  // nearest unit (halves away from zero). Every length, pen, symbol size and margin of a drawing reaches its device
  // through these.
  double Mils(double mils, double scale = 1.0) const {
    return metrics.WidthMM > 0 ? mils * scale * metrics.WidthPixels / (metrics.WidthMM * kMilsPerMM) : 0.0;
  }
  int32_t Length(double mils, double scale = 1.0) const { return kv_ClampedPlotCoordinate(Mils(mils, scale)); }
  // A pen's width in device units, the one rule for every pen of every kind: its thousandths of an inch times the
  // drawing's scale, never thinner than a pixel of the screen (kLeastPenMils, in inches of the picture whatever the
  // drawing's scale), so that a hairline keeps its inches on a printer, a metafile and a magnified bitmap, and never
  // below one device unit.
  int32_t PenWidth(double mils, double scale = 1.0) const {
    return std::max({1, Length(mils, scale), Length(kLeastPenMils, HiDpiFactor())});
  }
  // The colour as the device takes it: metafiles hold palette-relative colours.
  COLORREF Colour(COLORREF colour) const { return Metafile() ? colour | kPaletteRelative : colour; }

  static constexpr double kMilsPerMM = 39.37;
  static constexpr double kLeastPenMils = 1000.0 / 96;
  static constexpr COLORREF kPaletteRelative = 0x02000000;
};

struct DrawRequest {
  int document = 0;  // its number in the document table
  HDC target = nullptr;
  HDC reference = nullptr;  // the device context the measurements come from
  RECT rect{};
  int pass = 0;  // 0 the document itself, 1 the document drawn over another
  DrawPurpose purpose = DrawPurpose::Window;
  DrawDevice device;
  const PlotDocument *overlayBase = nullptr;  // in pass 1: the final record of the document drawn under it
  // Every pixel the background or an ink, never a mix of them: no font smoothing and no antialiased lines or
  // symbols (an image whose background is to become transparent).
  bool plainEdges = false;
  bool cropToPlot = false;  // the picture shows the plot rectangle alone
  // A Windows metafile whose maker set its window to the picture's frame in the metafile's units: the drawing keeps
  // that window, so that every reader shows the picture at the frame's size.
  bool frameWindow = false;

  // A bitmap of the display's kind drawn for a picture request, not for the document window.
  bool BitmapPicture() const { return purpose == DrawPurpose::Picture && device.kind == kOutputDisplay; }
};

}  // namespace kv_drawing

#endif
