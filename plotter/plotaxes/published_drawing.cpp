/*
 * Lets callers that hold only device contexts use the axis routines that take a DrawContext. Each
 * old form builds a temporary context from the drawing under way, calls the overload of the same
 * name with it, and lets the PublishedContext end. Its deleter then hands the line state back, so
 * consecutive calls continue from one another.
 */
#include "plotaxes/published_drawing.h"

#include <algorithm>
#include <iterator>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/layout_texts.h"
#include "plotaxes/linear_axes.h"
#include "plotaxes/log_axes.h"

// Documents are compared by address. For another document the line state is dropped with the
// context, leaving that of the drawing under way as it was. The copy must come before the delete.
void PublishedEnd::operator()(DrawContext *context) const {
  DrawContext &underWay = kv_DrawingUnderWay();
  if (&underWay.doc == &context->doc) underWay.lines = context->lines;
  delete context;
}

PublishedContext kv_PublishedContext(HDC target, HDC reference, PlotDocument *doc) {
  // The document of the drawing under way; outside any drawing, the active document.
  DrawContext &underWay = kv_DrawingUnderWay();
  // A document number of 0 means that no drawing is under way.
  const bool drawing = underWay.document != 0;
  if (doc == nullptr) doc = drawing ? &underWay.doc : kv_Document(g_ActiveDocument);
  if (doc == nullptr) return nullptr;
  DrawRequest request = underWay;
  request.document = drawing ? underWay.document : g_ActiveDocument;
  request.target = target;
  request.reference = reference;
  // The copied request still holds the rectangle of the drawing under way, so it is emptied here.
  request.rect = {};
  PublishedContext context(new DrawContext(request, *doc));
  context->clip = underWay.clip;
  context->antiAlias = underWay.antiAlias;
  context->lines = underWay.lines;
  // Layout, texts and colours belong to one document, so a context for another keeps those its
  // constructor gave it.
  if (&underWay.doc == doc) {
    context->layout = underWay.layout;
    context->texts = underWay.texts;
    std::copy(std::begin(underWay.curveColors), std::end(underWay.curveColors), context->curveColors);
    context->gridColour = underWay.gridColour;
  }
  return context;
}

// The old forms of the axis routines: the active document with the published device and axis pens.

void kv_DrawLinearXAxis(HDC dc, HDC refDc, double start, double step, int n, const double (&yStart)[2],
                        const double (&yStep)[2], int m) {
  // The context lives until the end of the if statement, so the line state goes back after the
  // axis is drawn. Without a document nothing is drawn.
  if (auto context = kv_PublishedContext(dc, refDc))
    kv_DrawLinearXAxis(*context, kv_PublishedAxisOutput(), start, step, n, yStart, yStep, m);
}

void kv_DrawLinearYAxis(HDC dc, HDC refDc, const double (&start)[2], const double (&step)[2], int m, double xStart,
                        double xStep, int n) {
  if (auto context = kv_PublishedContext(dc, refDc))
    kv_DrawLinearYAxis(*context, kv_PublishedAxisOutput(), start, step, m, xStart, xStep, n);
}

void kv_DrawLogXAxis(HDC dc, HDC refDc, double a, double b, double step) {
  if (auto context = kv_PublishedContext(dc, refDc)) kv_DrawLogXAxis(*context, kv_PublishedAxisOutput(), a, b, step);
}

void kv_DrawLogYAxis(HDC dc, HDC refDc, const double (&a)[2], const double (&b)[2], const double (&step)[2]) {
  if (auto context = kv_PublishedContext(dc, refDc)) kv_DrawLogYAxis(*context, kv_PublishedAxisOutput(), a, b, step);
}

void kv_MeasureLayoutTexts(HDC refDc, const double (&yFirst)[2], const double (&yLast)[2], int yCount,
                           const double (&yStep)[2], double xFirst, int xCount, double xStep, LayoutMargins &margins) {
  // Resetting first gives the caller defined margins even when there is no document to measure.
  margins = {};
  if (auto context = kv_PublishedContext(refDc, refDc))
    kv_MeasureLayoutTexts(*context, kv_PublishedAxisOutput(), yFirst, yLast, yCount, yStep, xFirst, xCount, xStep,
                          margins);
}
