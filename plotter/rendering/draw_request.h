// One drawing of one document: what the painter is asked to draw and on what device, and the sizes it derives for
// that device. Every renderer of a plot kind takes these two values.
#ifndef KORVEX_RENDERING_DRAW_REQUEST_H
#define KORVEX_RENDERING_DRAW_REQUEST_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/line_state.h"

// What the picture is for. The document window's picture keeps in the record what the mouse needs afterwards
// (metrics, hit rectangles, the plot rectangle); every other picture leaves the record as it was.
enum class DrawPurpose { Window, Picture };

// The device drawn on: its kind (GDI technology, kOutputEnhMetafile for enhanced metafiles) and measurements.
struct DrawDevice {
  int32_t kind = 0;
  DeviceMetrics metrics{};
  int printerScale = 1;         // a printer's scaling factor, 1 elsewhere
  int32_t hiDpiResolution = 0;  // above 100: a bitmap drawn at this resolution, sizes scaled by resolution / 100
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
};

// What a drawing derives from the record for its device, kept out of the record.
struct DrawLayout {
  double plotWidth = 0, plotHeight = 0;  // the fixed plot size in inches, scaled for high-resolution bitmaps
};

#endif
