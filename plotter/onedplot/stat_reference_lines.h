// Reference lines of a one-dimensional plot: lines across the plot at values of the value axis, their labels on
// the plot, and the label of a line listed in the legend.
#ifndef KORVEX_ONEDPLOT_STAT_REFERENCE_LINES_H
#define KORVEX_ONEDPLOT_STAT_REFERENCE_LINES_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_onedplot {

constexpr int32_t kRefLineLabelled = 2, kRefLineLabelOnPlot = 4;

// The label of line r: up to its first NUL, or, without one, without trailing blanks.
std::string kv_StatRefLineLabel(const PlotDocument &doc, int r);

// The document's reference lines across the plot rectangle, each labelled on the line when its flags ask for it.
void kv_DrawStatReferenceLines(DrawContext &context);

}  // namespace kv_onedplot

#endif
