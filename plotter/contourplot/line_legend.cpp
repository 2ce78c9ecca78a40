/*
 * Lays out the legend of contour lines and draws it one level at a time. place() has to run before
 * the first entry(): it fixes the starting corner and the end of a lane and empties the legend
 * rectangle and entry count in the result. Each entry() then draws at the current position, moves
 * it on, and starts a new lane when the next entry would pass the limit.
 */
#include "contourplot/line_legend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contourplot/contour_lines.h"
#include "contourplot/contour_texts.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"

inline namespace kv_contourplot {

namespace {
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
}

void LineLegend::place() {
  const PlotDocument &d = c_.doc;
  const ContourLegendLayout &g = c_.legend;
  const int cw6 = d.Drawn.FontCharWidth[kFontLegend], lh6 = d.Drawn.FontLineHeight[kFontLegend];
  const int cw1 = c_.numberCharWidth, lh1 = d.Drawn.FontLineHeight[kFontNumbers];
  const RECT &r = c_.rect;
  across_ = d.LegendSide == 2 || d.LegendSide == 3;
  // Side 0 is left of the plot, 2 above, 3 below and any other value right. Left and right are
  // held inside the output rectangle.
  if (d.LegendSide == 0)
    x_ = std::max(static_cast<int>(r.left),
                  static_cast<int>(d.Drawn.PlotRect[kX0] - 3 * cw1 - c_.maxYLabelWidth - c_.yTitleRoom - g.boxWidth));
  else if (d.LegendSide == 2)
    y_ = static_cast<int>(d.Drawn.PlotRect[kY1] - g.boxHeight - lh1 / 2);
  else if (d.LegendSide == 3)
    y_ = c_.xAxisBlockBottom;
  else
    x_ = std::min(static_cast<int>(r.right - g.boxWidth + cw6), static_cast<int>(d.Drawn.PlotRect[kX1] + 3 * cw6));
  if (c_.mesh && !across_) x_ = std::min(x_, static_cast<int>(r.right - g.keyTitleWidth));
  // Entries per lane, rounded up: 10 entries in 3 lanes give 9 / 3 + 1 = 4.
  int n = (g.entries - 1) / std::max(g.lanes, 1) + 1;
  // One more place per lane when the lanes would not span all levels: with every = 1, n = 4 and 2
  // lanes, 16 levels are covered, so 17 levels make n 5.
  if ((g.every + 1) * n * g.lanes < c_.levelCount) ++n;
  if (across_) {
    start_ = x_ =
        std::max(static_cast<int>(r.left),
                 static_cast<int>(0.5 * (d.Drawn.PlotRect[kX0] + d.Drawn.PlotRect[kX1] - n * (g.entryWidth + cw6))));
    limit_ = std::min(static_cast<int>(r.right), x_ + n * (g.entryWidth + cw6));
  } else {
    start_ = y_ = std::max(static_cast<int>(r.top),
                           static_cast<int>(0.5 * (d.Drawn.PlotRect[kY1] + d.Drawn.PlotRect[kY0] - n * lh6)));
    limit_ = std::min(static_cast<int>(r.bottom), y_ + n * lh6);
  }
  c_.result.Drawn.ColorKeyRect = {x_, y_, x_, y_};
  c_.result.Drawn.ColorKeyEntryCount = 0;
}

void LineLegend::entry(const LineLevel &level) {
  const PlotDocument &d = c_.doc;
  const ContourLegendLayout &g = c_.legend;
  // Counted down from the highest level, which is therefore always shown: 10 levels with every = 2
  // show 10, 7, 4 and 1.
  if ((c_.levelCount - level.k) % (g.every + 1) != 0) return;
  const int cw6 = d.Drawn.FontCharWidth[kFontLegend], lh6 = d.Drawn.FontLineHeight[kFontLegend];
  // The legend lies outside the plot, so the region that confines the lines would cut it away; the
  // end of this method selects a region for the lines again.
  if (!c_.mesh && c_.outputClipRegion != nullptr) SelectClipRgn(c_.target, c_.outputClipRegion);
  if (across_ && limit_ < x_ + g.entryWidth) x_ = start_, y_ += lh6;
  if (!across_ && limit_ < y_ + lh6) y_ = start_, x_ += g.entryWidth + cw6;
  // Slot 3 formats Z and slot 4 the fourth value, so for a mesh the number of values per node is
  // also the slot.
  const int slot = c_.mesh ? c_.valuesPerNode : 3;
  const std::string text = kv_SlotNumber(d, slot, level.value, 0.0);
  // Levels count from 1 and colours from 0; with 5 colours, level 6 takes colour 0 again.
  const COLORREF colour = c_.bandColor((level.k - 1) % c_.numPaletteColors);
  HFONT font = kv_SlotFont(d, kFontLegend);
  SIZE s;
  if (across_) {
    s = kv_DrawSlotText(c_, text.c_str(), font, colour, x_ + (g.entryWidth + cw6) / 2, y_, kAlignMiddle, kAlignTop);
    x_ += g.entryWidth + cw6;
  } else {
    s = kv_DrawSlotText(c_, text.c_str(), font, colour, x_, y_, kAlignStart, kAlignTop);
    y_ += lh6;
  }
  RECT &key = c_.result.Drawn.ColorKeyRect;
  key.right = std::max<LONG>(key.right, x_ + s.cx);
  key.bottom = std::max<LONG>(key.bottom, y_ + s.cy);
  ++c_.result.Drawn.ColorKeyEntryCount;
  if (!c_.mesh) {
    HRGN next = c_.labelHoleRegion != nullptr ? c_.labelHoleRegion : c_.plotClipRegion;
    if (next != nullptr) SelectClipRgn(c_.target, next);
  }
}

}  // namespace kv_contourplot
