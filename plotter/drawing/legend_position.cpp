/*
 * Turns the legend's stored position into a device point by the plot rectangle drawn last, then
 * hangs a box of given size on it. The rectangle and font sizes must already be measured.
 */
#include "drawing/legend_position.h"

#include <cmath>

#include "drawing/document_fonts.h"
#include "support/device_coordinates.h"

inline namespace kv_drawing {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

}  // namespace

POINT kv_LegendPosToDevice(const PlotDocument &doc) {
  const double x0 = doc.Drawn.PlotRect[kX0], x1 = doc.Drawn.PlotRect[kX1], y0 = doc.Drawn.PlotRect[kY0],
               y1 = doc.Drawn.PlotRect[kY1];
  const int cw = doc.Drawn.FontCharWidth[kFontNumbers], lh = doc.Drawn.FontLineHeight[kFontNumbers];
  const double px = doc.LegendLocation[0], py = doc.LegendLocation[1];
  // A little slack, so that a rounding error at 0 or 1 still counts as inside.
  const double low = static_cast<float>(-0.00001), high = static_cast<float>(1.00001);
  double x, y;
  if (px < low)
    x = std::round(x0) + cw * px;
  else if (px > high)
    x = std::round(x1) + (px - 1) * cw;
  else
    x = std::round(x0) + (x1 - x0) * px;
  // Counts from PlotRect's second y: with 100 there, 400 in the first and py 0.25, y is 175.
  if (py < low)
    y = std::round(y1) + lh * py;
  else if (py > high)
    y = std::round(y0) + (py - 1) * lh;
  else
    y = std::round(y1) + (y0 - y1) * py;
  return {kv_TruncatedPlotCoordinate(x), kv_TruncatedPlotCoordinate(y)};
}

RECT kv_LegendBoxAt(const PlotDocument &doc, int width, int height) {
  const POINT at = kv_LegendPosToDevice(doc);
  RECT box{at.x, at.y, 0, 0};
  const int horizontal = doc.LegendAlignment & 0x3, vertical = doc.LegendAlignment & 0xC;
  // Integer halving: a width of 81 moves the box 40 left.
  if (horizontal == 1) box.left -= width / 2;
  if (horizontal == 2) box.left -= width;
  if (vertical == 4) box.top -= height / 2;
  if (vertical == 8) box.top -= height;
  box.right = box.left + width;
  box.bottom = box.top + height;
  return box;
}

}  // namespace kv_drawing
