/*
 * Turns the plot's levels, fonts and legend sizes into a filled-in ColourKey and hands it to
 * kv_DrawColourKey, which gets the label texts and band boxes through two callbacks. Place fixes
 * the position from the plot rectangle and the room KeyRoom allows. The layout sizes must be known
 * by then, and for a key below the plot also xAxisBlockBottom, which the axis titles set while
 * being drawn.
 */
#include "contourplot/color_key.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contourplot/contour_texts.h"
#include "drawing/document_fonts.h"
#include "pageparts/colour_key.h"
#include "plotaxes/tick_labels.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr int kFormatNone = 12;

// The rectangle the key keeps within: the output rectangle, inside the bitmap drawn on (the drawn extents of a
// magnified or cropped picture may reach beyond it, and a label there would be cut).
RECT KeyRoom(const ContourContext &c) {
  // A metafile has no bitmap edge to cut at, so the output rectangle stands as it is.
  if (c.context.device.Metafile()) return c.rect;
  const RECT &bitmap = c.context.rect;
  return RECT{std::max(c.rect.left, bitmap.left), std::max(c.rect.top, bitmap.top),
              std::min(c.rect.right, bitmap.right), std::min(c.rect.bottom, bitmap.bottom)};
}

// The key beside the plot (left or right, centred on its height) or above or below it (centred on its width),
// within its room.
void Place(const ContourContext &c, ColourKey &key) {
  const PlotDocument &d = c.doc;
  const RECT out = KeyRoom(c);
  const int cw = key.charWidth, lh = key.lineHeight, R = key.perLane;
  if (key.vertical) {
    // On the left the key clears the tick marks, the widest Y label and the Y title. On the right
    // it starts five character widths from the plot, but moves back left when the box would pass
    // the output edge.
    key.left = d.LegendSide == 0 ? kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0] - 3 * c.numberCharWidth -
                                                              c.maxYLabelWidth - c.yTitleRoom - c.legend.boxWidth)
                                 : std::min(kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX1] + 5 * cw),
                                            static_cast<int>(out.right - c.legend.boxWidth + 3 * cw));
    if (c.mesh && d.LegendSide != 0)
      key.left = std::min(key.left, static_cast<int>(out.right - c.legend.keyTitleWidth));
    // The rows are 1.5 line heights apart. With 10 rows, a line height of 20 and a plot from 100
    // to 500, top is (600 - 300) / 2 - 10 = 140 and end is 20 * 17 + 140 + 10 = 490.
    key.top = std::max(
        static_cast<int>(out.top),
        kv_TruncatedPlotCoordinate((d.Drawn.PlotRect[kY0] + d.Drawn.PlotRect[kY1] - 1.5 * R * lh) * 0.5 - lh / 2));
    key.end = std::min(static_cast<int>(out.bottom), kv_TruncatedPlotCoordinate(lh * (1.5 * R + 2) + key.top + lh / 2));
  } else {
    key.top = d.LegendSide == 2
                  ? kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY1] - 2 * std::max(c.legend.lanes, 1) * lh)
                  : c.xAxisBlockBottom;
    // Each label takes its width plus one character: five labels of 50 + 10 need 300, so on a plot
    // from 100 to 700 the key runs from 250 to 550.
    key.left = std::max(
        static_cast<int>(out.left),
        kv_TruncatedPlotCoordinate((d.Drawn.PlotRect[kX1] + d.Drawn.PlotRect[kX0] - (key.labelWidth + cw) * R) * 0.5));
    key.end = std::min(static_cast<int>(out.right), key.left + (key.labelWidth + cw) * R);
  }
}

}  // namespace

void kv_DrawColorKey(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.ShowLegend <= 0) return;
  HFONT legend = kv_SlotFont(d, kFontLegend);
  SelectObject(c.target, legend);
  if (c.reference != c.target) SelectObject(c.reference, legend);
  const int L = c.levelCount, slot = c.mesh ? c.valuesPerNode : 3;
  ColourKey key;
  key.target = c.target, key.reference = c.reference, key.font = legend;
  key.charWidth = d.Drawn.FontCharWidth[kFontLegend], key.lineHeight = d.Drawn.FontLineHeight[kFontLegend];
  key.vertical = !(d.LegendSide == 2 || d.LegendSide == 3);
  key.bands = L, key.every = c.legend.every + 1, key.labelWidth = c.legend.entryWidth;
  key.perLane = kv_KeyLabelsPerLane(c.legend.entries, c.legend.lanes, key.every, L);
  Place(c, key);
  key.label = [&c, &d, L, slot](int i) {
    if (kv_SlotFormat(d, slot) == kFormatNone) return std::string();
    return kv_KeyLabelPrefix(d, c.levelLow, c.levelHigh, i, L, c.contourInterval) +
           kv_SlotNumber(d, slot, kv_KeyLabelValue(d, slot, d.CustomLevels != 0, c.levelLow, i, c.contourInterval),
                         0.0);
  };
  // With the null pen selected, Rectangle leaves out its last two columns and rows, so adding 2
  // fills up to and including xb and yb. The brush is deselected before it is deleted, because GDI
  // cannot delete an object in use.
  key.fill = [&c](int band, int xa, int ya, int xb, int yb) {
    HBRUSH brush = CreateSolidBrush(c.bandColor(band));
    SelectObject(c.target, brush);
    Rectangle(c.target, xa, ya, xb + 2, yb + 2);
    SelectObject(c.target, GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
  };
  if (c.mesh && c.valuesPerNode == 4 && c.legend.keyTitleWidth > 0) key.title = c.context.texts.YAxis[3];
  // Must precede the drawing call: the fill callback relies on this pen for boxes without
  // outlines.
  SelectObject(c.target, c.nullPen);
  kv_DrawColourKey(c.context, key);
}

}  // namespace kv_contourplot
