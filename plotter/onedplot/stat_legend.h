// The legend of a one-dimensional plot: its rows (whiskers, box, centre marker, outliers, extremes, the dot
// graph's mean and confidence bar, the grand line, the reference lines not labelled on the plot), measured for the layout and drawn into its box.
#ifndef KORVEX_ONEDPLOT_STAT_LEGEND_H
#define KORVEX_ONEDPLOT_STAT_LEGEND_H

#include <string>
#include <vector>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_onedplot {

enum class StatLegendSample { Whiskers, Box, Centre, Outliers, Extremes, Confidence, GrandLine, ReferenceLine };

struct StatLegendRow {
  StatLegendSample sample;
  std::vector<std::string> texts;  // one line each; a limit given as a confidence is one text between two lines
  int lines;                       // text lines the row takes
  bool formatted;                  // the texts hold superscript codes
  int line = 0;                    // the reference line of a ReferenceLine row
};

// The rows of the document's legend; none when the legend is off.
std::vector<StatLegendRow> kv_StatLegendRows(const PlotDocument &doc, double grandValue);

// The legend box for the rows at the document's legend position (all -1 and false without rows), measured in the
// Legend font on the drawing's reference device context.
bool kv_LayoutStatLegend(DrawContext &context, const std::vector<StatLegendRow> &rows, RECT &box);

struct StatColours;
// Draws the rows into the box, framed with framePen when the legend has a frame.
void kv_DrawStatLegend(DrawContext &context, const std::vector<StatLegendRow> &rows, const RECT &box,
                       const StatColours &colours, HPEN framePen);

}  // namespace kv_onedplot

#endif
