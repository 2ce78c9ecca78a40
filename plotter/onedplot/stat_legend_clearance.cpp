#include "onedplot/stat_legend_clearance.h"

#include <algorithm>

#include "axes/rounding.h"
#include "drawing/document_fonts.h"
#include "onedplot/group_drawing.h"
#include "onedplot/stat_strokes.h"
#include "onedplot/value_axis.h"
#include "xyplot/legend_clearance.h"

inline namespace kv_onedplot {

namespace {

bool Rotated(const PlotDocument &doc) { return doc.stat_rotated != 0; }

bool Meet(const RECT &a, const RECT &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The rectangle a group's figure takes: `reach` units either side of its place across the value axis, from its
// least to its greatest value along it, with half a symbol beyond them for the symbols drawn at those values.
RECT Figure(const PlotDocument &doc, const GroupValues &g, int place, int from, int to, int symbol) {
  const auto [low, high] = std::minmax_element(g.begin(), g.end());
  const int a = kv_StatValueToDevice(doc, *low), b = kv_StatValueToDevice(doc, *high);
  const int first = std::min(a, b) - symbol, last = std::max(a, b) + symbol + 1;
  from = std::min(from, -symbol), to = std::max(to, symbol + 1);
  if (Rotated(doc)) return RECT{first, place + from, last, place + to};
  return RECT{place + from, first, place + to, last};
}

// Where the group figures and the group names lie, in device units.
std::vector<RECT> Taken(DrawContext &context, const std::vector<GroupValues> &groups, RECT &names) {
  const PlotDocument &doc = context.doc;
  int from = 0, to = 0;
  if (doc.stat_plottype == 0) {
    to = kv_StatMils(context, doc.BoxWidth) / 2 + 1;
    from = -to;
  } else {
    // The dots pile up from the confidence bar, half the stack's width past the group's place, towards the place.
    const DotSizes sizes = kv_DotSizes(context, kv_DotStacking(doc, groups));
    from = -sizes.halfWidth - sizes.dot;
    to = sizes.halfWidth + sizes.gap;
  }
  const int symbol = kv_StatMils(context, kv_MeanSymbolMils(doc)) / 2 + 1;
  std::vector<RECT> taken;
  for (size_t t = 1; t < groups.size(); ++t)
    if (!groups[t].empty())
      taken.push_back(Figure(doc, groups[t], kv_GroupPosition(doc, static_cast<double>(t)), from, to, symbol));
  const double *r = doc.Drawn.PlotRect;
  const int left = kv_NearestInt(r[kLeft]), top = kv_NearestInt(r[kTop]), right = kv_NearestInt(r[kRight]),
            bottom = kv_NearestInt(r[kBottom]), line = doc.Drawn.FontLineHeight[kFontNumbers];
  names = Rotated(doc) ? RECT{context.rect.left, top, left, bottom} : RECT{left, bottom, right, bottom + 2 * line};
  taken.push_back(names);
  return taken;
}

// The place inside the plot nearest the box's own where the box meets none of the taken rectangles, in steps of
// `step`; false when there is none.
bool PlaceInsidePlot(RECT &box, const std::vector<RECT> &taken, const RECT &plot, int step) {
  const LONG width = box.right - box.left, height = box.bottom - box.top;
  bool found = false;
  double best = 0;
  RECT chosen{};
  for (LONG y = plot.top; y + height <= plot.bottom; y += step)
    for (LONG x = plot.left; x + width <= plot.right; x += step) {
      const RECT moved{x, y, x + width, y + height};
      const double dx = x - box.left, dy = y - box.top, distance = dx * dx + dy * dy;
      if (found && distance >= best) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const RECT &t) { return Meet(moved, t); })) continue;
      found = true, best = distance, chosen = moved;
    }
  if (found) box = chosen;
  return found;
}

}  // namespace

void kv_KeepStatLegendOffGroups(DrawContext &context, const std::vector<GroupValues> &groups, RECT &box) {
  const PlotDocument &doc = context.doc;
  if ((doc.LegendFlags & kLegendPlacedByUser) != 0) return;
  RECT names{};
  const std::vector<RECT> taken = Taken(context, groups, names);
  if (std::none_of(taken.begin(), taken.end(), [&](const RECT &t) { return Meet(box, t); })) return;
  const double *r = doc.Drawn.PlotRect;
  const LONG left = kv_NearestInt(r[kLeft]), top = kv_NearestInt(r[kTop]), right = kv_NearestInt(r[kRight]),
             bottom = kv_NearestInt(r[kBottom]);
  // The plot with its axis labels and titles, which stand left of it and below it.
  const LONG edge = context.rect.left, foot = std::max<LONG>(bottom, names.bottom);
  const int w6 = doc.Drawn.FontCharWidth[kFontLegend];
  const Outline plot = kv_OutlineAround({{edge, top}, {right, top}, {right, foot}, {edge, foot}}, w6);
  const RECT inside{left + 1, top + 1, right, bottom};
  const int step = std::max(1, w6 / 2);
  if (context.layout.fixed) {
    // A page of fixed size is one figure: the legend stands inside the plot clear of every figure, and where there is
    // no such place, beside the plot in the same room about it on every output.
    if (!PlaceInsidePlot(box, taken, inside, step)) kv_SlideBoxClear(box, plot, kv_RoomAbout(plot, box), edge, top);
    return;
  }
  if (kv_SlideBoxClear(box, plot, context.rect, (left + right) / 2, top)) return;
  // No room beside the plot: the nearest place inside it that leaves every figure seen.
  PlaceInsidePlot(box, taken, inside, step);
}

}  // namespace kv_onedplot
