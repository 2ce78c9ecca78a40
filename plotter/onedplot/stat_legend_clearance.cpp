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
// least to its greatest value along it.
RECT Figure(const PlotDocument &doc, const GroupValues &g, int place, int from, int to) {
  const auto [low, high] = std::minmax_element(g.begin(), g.end());
  const int a = kv_StatValueToDevice(doc, *low), b = kv_StatValueToDevice(doc, *high);
  if (Rotated(doc)) return RECT{std::min(a, b), place + from, std::max(a, b) + 1, place + to};
  return RECT{place + from, std::min(a, b), place + to, std::max(a, b) + 1};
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
    const int gap = kv_StatMils(context, 250), D = kv_StatMils(context, kv_DotSymbolMils(doc));
    const int halfWidth = (kv_DotStacking(doc, groups).maxStack * kv_NearestInt(D * 1.25) + gap) / 2;
    from = -halfWidth - D;
    to = halfWidth + gap;
  }
  std::vector<RECT> taken;
  for (size_t t = 1; t < groups.size(); ++t)
    if (!groups[t].empty())
      taken.push_back(Figure(doc, groups[t], kv_GroupPosition(doc, static_cast<double>(t)), from, to));
  const double *r = doc.PlotRect;
  const int left = kv_NearestInt(r[kLeft]), top = kv_NearestInt(r[kTop]), right = kv_NearestInt(r[kRight]),
            bottom = kv_NearestInt(r[kBottom]), line = doc.FontLineHeight[kFontNumbers];
  names = Rotated(doc) ? RECT{context.rect.left, top, left, bottom} : RECT{left, bottom, right, bottom + 2 * line};
  taken.push_back(names);
  return taken;
}

}  // namespace

void kv_KeepStatLegendOffGroups(DrawContext &context, const std::vector<GroupValues> &groups, RECT &box) {
  const PlotDocument &doc = context.doc;
  if ((doc.LegendFlags & kLegendPlacedByUser) != 0) return;
  RECT names{};
  const std::vector<RECT> taken = Taken(context, groups, names);
  if (std::none_of(taken.begin(), taken.end(), [&](const RECT &t) { return Meet(box, t); })) return;
  const double *r = doc.PlotRect;
  const LONG left = kv_NearestInt(r[kLeft]), top = kv_NearestInt(r[kTop]), right = kv_NearestInt(r[kRight]),
             bottom = kv_NearestInt(r[kBottom]);
  // The plot with its axis labels and titles, which stand left of it and below it.
  const LONG edge = context.rect.left, foot = std::max<LONG>(bottom, names.bottom);
  const Outline plot =
      kv_OutlineAround({{edge, top}, {right, top}, {right, foot}, {edge, foot}}, doc.FontCharWidth[kFontLegend]);
  kv_SlideBoxClear(box, plot, context.rect, (left + right) / 2, top);
}

}  // namespace kv_onedplot
