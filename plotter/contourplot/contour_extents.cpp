/*
 * Works out how far the whole drawing reaches beyond the plot rectangle. The rectangle grows step
 * by step for axes, legend, titles and notes, and kv_FinishDrawnExtents turns it into the output
 * rectangle that replaces c.rect. The label sizes and legend box of the layout must be known
 * before, and code that places things by c.rect should run after.
 */
#include "contourplot/contour_extents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contourplot/contour_texts.h"
#include "drawing/document_fonts.h"
#include "rendering/substitute_texts.h"
#include "rendering/drawn_extents.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// A title measured whole, escapes included, widens the extents about the plot's middle.
void CentredText(const ContourContext &c, const char *text, int slot, RECT &e) {
  const std::string whole(text, static_cast<size_t>(kv_DrawTextLength(text)));
  const int w = kv_MeasureSlotText(c, whole.c_str(), slot).cx;
  const int xm = kv_TruncatedPlotCoordinate((c.doc.Drawn.PlotRect[kX0] + c.doc.Drawn.PlotRect[kX1]) * 0.5);
  // The extents can only grow here: with the middle at 300, a title 500 wide reaches from 50 to
  // 550, so a left edge of 80 moves to 50 and one of 20 stays.
  e.left = std::min<LONG>(e.left, xm - w / 2), e.right = std::max<LONG>(e.right, xm + w / 2);
}

int Lines(const char *text) { return static_cast<int>(kv_TitleLines(text).size()); }

void AddAxes(const ContourContext &c, RECT &e) {
  const PlotDocument &d = c.doc;
  if (d.Contour3DAxes == 0) return;
  const int cw = c.numberCharWidth;
  // Three character widths cover the tick mark and the gaps around the labels. With a width of 8
  // and labels of 40 the left edge moves out by 64.
  e.left = kv_TruncatedPlotCoordinate(e.left - 3 * cw - c.maxYLabelWidth);
  // The topmost Y label is centred on its tick and so rises above the plot.
  e.top -= c.numberLineHeight;
  e.bottom = kv_TruncatedPlotCoordinate(e.bottom + 3 * cw + c.maxXLabelHeight);
}

void AddLegend(const ContourContext &c, RECT &e) {
  const PlotDocument &d = c.doc;
  if (d.ShowLegend <= 0 || d.ContourMethod == 3) {
    // Without a key at the side, the right edge still needs half an X label, as a label centred on
    // the last tick hangs over by that much.
    e.right += c.maxXLabelWidth / 2;
    return;
  }
  const int room = c.legend.boxWidth + d.Drawn.FontCharWidth[kFontLegend];
  switch (d.LegendSide) {
    case 0: e.left -= room; break;
    case 1: e.right += room; break;
    case 2: e.top -= c.legend.boxHeight; break;
    case 3: e.bottom += c.legend.boxHeight; break;
    default: break;
  }
}

void AddTitles(const ContourContext &c, RECT &e) {
  const PlotDocument &d = c.doc;
  if (d.Contour3DAxes != 0 && kv_TextPresent(c.context.texts.XAxis)) {
    e.bottom += c.numberCharWidth + Lines(c.context.texts.XAxis) * d.Drawn.FontLineHeight[kFontXAxis];
    CentredText(c, c.context.texts.XAxis, kFontXAxis, e);
  }
  if (d.Contour3DAxes != 0 && kv_TextPresent(c.context.texts.YAxis[1])) {
    const int lh5 = d.Drawn.FontLineHeight[kFontYAxis];
    if (d.HorzYAxis != 0) {
      int w = 0;
      for (const std::string &line : kv_TitleLines(c.context.texts.YAxis[1]))
        w = std::max<int>(w, kv_MeasureSlotText(c, line.c_str(), kFontYAxis).cx);
      // A horizontal Y title takes the width of its widest line; a turned one, below, takes one
      // line height for each of its lines.
      e.left -= w + lh5;
    } else {
      e.left -= Lines(c.context.texts.YAxis[1]) * lh5 + c.numberCharWidth;
    }
  }
  for (int k = 1; k <= 4; ++k) {
    if (!kv_TextPresent(c.context.texts.Title[k])) continue;
    const int slot = k == 1 ? kFontTitle1 : kFontTitle2;
    e.top -= Lines(c.context.texts.Title[k]) * d.Drawn.FontLineHeight[slot];
    CentredText(c, c.context.texts.Title[k], slot, e);
  }
}

}  // namespace

void kv_RecordContourExtents(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const ExtentsWork work = kv_DrawnExtentsWork(c.context);
  // In the other cases c.rect stays as it was.
  if (work != ExtentsWork::kMeasure) return;
  // Pixel Y grows downward, so kY1 is the top of the plot and kY0 its bottom.
  RECT e{kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0]), kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY1]),
         kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX1]), kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY0])};
  AddAxes(c, e);
  AddLegend(c, e);
  // Titles follow axes and legend because CentredText takes a minimum and maximum while the others
  // add: widening for a long title first and adding the legend's room afterwards would make the
  // result too wide.
  AddTitles(c, e);
  kv_AddNotesToExtents(c.context, e);
  c.rect = kv_FinishDrawnExtents(c.context, e, c.numberCharWidth);
}

}  // namespace kv_contourplot
