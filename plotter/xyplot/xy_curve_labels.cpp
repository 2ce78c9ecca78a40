/*
 * Finds the stretch of a curve that its label belongs to, then writes the text beside the far end
 * of that stretch. LabelSegment walks the points to the end of the first run inside the plot area
 * and has OntoEdge pull the exit point back to the border. kv_DrawCurveLabel chooses the side of
 * the text from where that end lies and from the slope. The segment is settled before any clip
 * region is selected, so a curve without one leaves the target untouched.
 */
#include "xyplot/xy_curve_labels.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "xyplot/xy_point_map.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

// B moved along A-B onto each edge of the area it passed, the edges tried left, top, right, bottom.
POINT OntoEdge(POINT a, POINT b, const RECT &area) {
  // A must lie inside the area, which keeps each divisor nonzero. With left = 100, A (110, 50) and
  // B (90, 70), y becomes 50 + 10 * 20 / 20 = 60 and B lands on (100, 60).
  const double l = area.left, t = area.top, r = area.right, u = area.bottom;
  if (b.x < l) b = {area.left, a.y + kv_ClampedPlotCoordinate((a.x - l) * (b.y - a.y) / double(a.x - b.x))};
  if (b.y < t) b = {a.x + kv_ClampedPlotCoordinate((a.y - t) * (b.x - a.x) / double(a.y - b.y)), area.top};
  if (b.x > r) b = {area.right, a.y + kv_ClampedPlotCoordinate((a.x - r) * (b.y - a.y) / double(a.x - b.x))};
  if (b.y > u) b = {a.x + kv_ClampedPlotCoordinate((a.y - u) * (b.x - a.x) / double(a.y - b.y)), area.bottom};
  return b;
}

// The segment A-B the label is placed at: false when the curve gives none (its first run inside the area ends
// before point 2).
bool LabelSegment(const PlotDocument &doc, int curve, int first, POINT &a, POINT &b) {
  const CurvePointMap map(doc, curve);
  const RECT &area = doc.Drawn.PlotArea;
  const auto at = [&](int p, POINT &pt) { return p >= 1 && map.Map(p, pt) == PointFate::kDrawn; };
  int lastInside = 0, firstOutside = 0;
  for (int p = first; p <= doc.NumPoints[curve]; ++p) {
    POINT pt{};
    const bool inside = at(p, pt) && pt.x >= area.left && pt.x < area.right && pt.y >= area.top && pt.y < area.bottom;
    if (inside) {
      lastInside = p;
    } else if (lastInside != 0) {
      firstOutside = p;
      break;
    }
  }
  if (lastInside < 2) return false;
  const int scale = doc.ScaleType;
  // Without an exit to cut at, and on polar and triangle plots, the last point of the run and its
  // predecessor give the direction.
  if (scale == kPolarScale || scale == kTriangleScale || firstOutside == 0)
    return at(lastInside - 1, a) && at(lastInside, b);
  // A point that is not drawn also ends the run; it gives no exit position, so there is no label.
  if (!at(lastInside, a) || !at(firstOutside, b)) return false;
  b = OntoEdge(a, b, area);
  return true;
}

}  // namespace

void kv_DrawCurveLabel(DrawContext &context, int curve, int first, const PlotClipRegions &regions) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  const int length = kv_TextLength(doc.CurveLabel[curve]);
  POINT a{}, b{};
  if (length <= 0 || !LabelSegment(doc, curve, first, a, b)) return;
  if (regions.device != nullptr) SelectClipRgn(target, regions.device);
  const std::string text(doc.CurveLabel[curve], static_cast<size_t>(length));
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontLegend]);
  SIZE extent{0, 0};
  GetTextExtentPoint32A(reference, text.c_str(), length, &extent);
  TEXTMETRICA metrics{};
  GetTextMetricsA(target, &metrics);
  const int W = extent.cx, H = metrics.tmHeight, g = metrics.tmAveCharWidth / 2, leading = metrics.tmExternalLeading;
  const int dx = b.x - a.x, dy = b.y - a.y;
  const RECT &area = doc.Drawn.PlotArea;
  int x = b.x - W / 2, y = 0;
  if (b.x >= area.right - 1) {
    x = b.x + g, y = b.y - H / 2;
  } else if (b.x <= area.left) {
    x = b.x - W - g, y = b.y - H / 2;
  } else if (b.y <= area.top) {
    y = b.y - H;
  } else if (b.y >= area.bottom - 1) {
    y = b.y + leading;
  } else {
    // B lies inside here and the slope decides: dx 10, dy -10 puts the text beside B and above it,
    // dx 2, dy -10 centres it above, and dx 30, dy 10 sets it beside B at mid-height.
    if (std::abs(dy) <= 2.5 * std::abs(dx)) x = dx < 0 ? b.x - W - g : b.x + g;
    y = std::abs(dx) >= 2.5 * std::abs(dy) ? b.y - H / 2 : dy <= 0 ? b.y - H : b.y + leading;
  }
  SIZE size{};
  kv_DrawFormattedText(context, target, reference, text.c_str(), font, context.CurveColour(curve), x, y, kAlignStart,
                       kAlignTop, size, 1, 0);
  if (regions.plot != nullptr) SelectClipRgn(target, regions.plot);
}

}  // namespace kv_xyplot
