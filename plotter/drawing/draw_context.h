// One drawing of one document: the request (which document, on what device, for what), the record the drawing
// works in, and what the painter settles for the whole drawing: the fixed plot size, the texts with their variables
// replaced, the colours of the curves on this device, clipping and anti-aliasing, and the content rectangle the
// drawing records. The painter makes one for every drawing and hands it down every call; what a drawing derives
// goes into it, never into program-wide values.
#ifndef KORVEX_DRAWING_DRAW_CONTEXT_H
#define KORVEX_DRAWING_DRAW_CONTEXT_H

#include <optional>
#include <string>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_layout.h"
#include "drawing/draw_request.h"
#include "drawing/draw_result.h"
#include "drawing/draw_texts.h"

inline namespace kv_drawing {

struct DrawContext : DrawRequest {
  DrawContext(const DrawRequest &request, PlotDocument &work) : DrawRequest(request), doc(work), result(work) {}
  DrawContext(const DrawContext &) = delete;
  DrawContext &operator=(const DrawContext &) = delete;

  const PlotDocument &doc;  // the document window's record, or a copy for every other output
  DrawResult result;        // what the drawing derives, kept in that record
  DrawLayout layout;
  DrawTexts texts{};
  COLORREF curveColors[kMaxCurves + 1]{};  // [1..100] the colour of curve k on this device
  COLORREF gridColour = 0;                 // the grid colour on this device
  bool clip = false;                       // the line primitives clip to the clip rectangle themselves
  bool antiAlias = false;                  // lines and symbols are anti-aliased
  LineState lines;                         // the state of the line primitives
  std::optional<RECT> crop;                // the content of the drawing, recorded for a cropped copy or a metafile
  std::string failure;         // why the drawing could not be made, for whoever asked for it to say (never shown here)
  bool failureLogged = false;  // the failure goes to the error log, and its caller shows nothing more

  // The colour of curve k on this device; curves past the last colour take the colours again from the first.
  COLORREF CurveColour(int curve) const {
    return curveColors[((curve - 1) % kMaxCurves + kMaxCurves) % kMaxCurves + 1];
  }
};

// Records why the drawing fails (the first reason counts); the renderer then returns false, and the painter's caller
// says it.
void kv_DrawFailure(DrawContext &context, const char *text);
// Records why the drawing fails (unless a failure came first) as a reason for the error log alone, as a record that
// holds nothing to draw gives: the renderer returns false, the painter logs it and the caller shows nothing more.
void kv_LoggedDrawFailure(DrawContext &context, const char *text);
// Writes what a long step of the drawing does to the program's log (nullptr: the step is done, nothing written). It
// shows nothing and calls nothing a caller hands in, so no drawing reaches a box through it.
void kv_DrawStatus(const DrawContext &context, const char *text);

// A pen of the width in device units and the style (PS_SOLID, PS_DASH... with end-cap and join bits): a geometric
// pen, or on a Windows metafile or a plotter, which keep no geometric pens, a cosmetic one of that style and width.
HPEN kv_DevicePen(const DrawDevice &device, DWORD style, int width, COLORREF colour);

// The screen as a device: the display's kind and the screen's measurements, asked for at each call (never the
// device a drawing last drew on).
DrawDevice kv_ScreenDevice();

// A request to draw on the display into hdc outside any document's picture (dialog samples, rubber bands): the
// display's measurements, no clipping, no anti-aliasing.
DrawRequest kv_ScreenRequest(HDC hdc);

}  // namespace kv_drawing

#endif
