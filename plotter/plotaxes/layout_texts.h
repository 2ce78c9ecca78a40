// The room the tick labels of an XY document need around its plot area, measured before the plot area is fixed.
#ifndef KORVEX_PLOTAXES_LAYOUT_TEXTS_H
#define KORVEX_PLOTAXES_LAYOUT_TEXTS_H

#include <functional>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

struct LayoutMargins {
  int32_t left;           // Y labels
  int32_t right;          // second Y labels
  int32_t leftOverhang;   // how far the first X label reaches left of the plot area
  int32_t rightOverhang;  // how far the last X label reaches right of it
  int32_t bottom;         // X labels
  int32_t top;            // second X labels
};

// The size of a text in font slot `slot` of the output.
using LayoutMeasure = std::function<SIZE(const char *text, int slot)>;

// Measures the labels of the Y ticks yFirst by yStep (entry 0 Y axis 1, entry 1 the second Y axis; yLast only
// for logarithmic Y axes) and of the X ticks xFirst by xStep in the context's reference, in the fonts of its
// document; outside ticks add the major tick length of axes.
void kv_MeasureLayoutTexts(DrawContext &context, const AxisOutput &axes, const double (&yFirst)[2],
                           const double (&yLast)[2], int yCount, const double (&yStep)[2], double xFirst, int xCount,
                           double xStep, LayoutMargins &margins);
// The same for the document with another measure of texts; the names of a rotated one-dimensional page's groups,
// measured in the reference's current font, take no room.
void kv_MeasureLayoutTextsBy(const PlotDocument &doc, int majorTickLength, LayoutMeasure measure,
                             const double (&yFirst)[2], const double (&yLast)[2], int yCount, const double (&yStep)[2],
                             double xFirst, int xCount, double xStep, LayoutMargins &margins);

}  // namespace kv_plotaxes

#endif
