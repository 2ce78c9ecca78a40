// The legend of a 3D scatter plot: a row per data set with a legend text (its symbol and the text) in columns of
// MaxLegendRows rows under an optional heading, at the document's legend position.
#ifndef KORVEX_SCATTER4D_SCATTER_LEGEND_H
#define KORVEX_SCATTER4D_SCATTER_LEGEND_H

#include <vector>

#include "pageparts/page3d.h"

inline namespace kv_scatter4d {

struct ScatterLegend {
  bool heading = false;     // the heading (legend text 0) is shown
  int entries = 0;          // shown data sets
  std::vector<int> widths;  // [1..columns] the widest text of each column
  int rowHeight = 0;        // the Legend line, or the largest symbol + 2
  int headingWidth = 0;
  int sample = 0;  // a quarter inch: the room of a symbol
  RECT box{};
};

// Lays out the legend of the page's document; sets NumLegendEntries (0: no legend, the heading counted).
ScatterLegend kv_LayOutScatterLegend(Page3D &page);

// Draws the laid-out legend: its box, heading, symbols and texts. On the display records LegendBox; records the
// data sets' entry rectangles (LegendHitRects).
void kv_DrawScatterLegend(Page3D &page, const ScatterLegend &legend);

}  // namespace kv_scatter4d

#endif
