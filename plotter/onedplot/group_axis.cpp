/*
 * Draws group boundaries and names for upright and rotated plots. Both entry points divide the
 * plot rectangle evenly by the number of curves, work out how far a mark reaches from the edge,
 * then walk the boundaries, drawing a mark and the name of the slot that follows. The bottom axis
 * takes its names broken into lines from kv_SetGroupNames, while the left axis draws each name
 * whole on one line. On the display, names also leave hit rectangles in the drawing's result, slot
 * 1 for the bottom and 2 for the left.
 */
#include "onedplot/group_axis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "axes/rounding.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "onedplot/group_names.h"
#include "onedplot/value_axis.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "rendering/substitute_texts.h"
#include "support/text_utils.h"

inline namespace kv_onedplot {

namespace {

// The name of group g as drawn: up to its first NUL, else without trailing blanks.
int NameLength(const DrawTexts &texts, int g) { return kv_TextLength(texts.Legend[g], sizeof texts.Legend[g]); }

// LineTo leaves out its end point, which is why the reaches computed below often go one pixel past
// the last pixel wanted. The previous pen is put back, so a caller may delete its own pen
// afterwards.
void Mark(HDC target, HPEN pen, int x1, int y1, int x2, int y2) {
  if (pen == nullptr) return;
  HGDIOBJ old = SelectObject(target, pen);
  MoveToEx(target, x1, y1, nullptr);
  LineTo(target, x2, y2);
  SelectObject(target, old);
}

// Draws a line of group g's name anchored at (x, y) in the font and, on the display, keeps its rectangle in the slot's
// hit list.
void Name(DrawContext &context, const char *text, size_t length, HFONT font, int x, int y, int hAlign, int slot) {
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  SIZE size{};
  kv_DrawFormattedText(context, context.target, context.reference, text, length, font,
                       static_cast<COLORREF>(doc.FontColor[kFontNumbers]), x, y, hAlign, kAlignTop, size, 1, 0);
  // Once the list is full the name is still drawn but gets no hit rectangle.
  if (!context.device.Display() || result.Drawn.TickLabelRectCount[slot] >= kMaxTickLabelRects) return;
  const int left = hAlign == kAlignMiddle ? x - size.cx / 2 : x - size.cx;
  // The count is raised before it is used as index, so rectangles are stored from index 1 and the
  // count is also the index of the last one.
  result.Drawn.TickLabelRects[slot][++result.Drawn.TickLabelRectCount[slot]] = {left, y, left + size.cx, y + size.cy};
}

// Start and end of a mark along its own direction; the pixel at `to` is not drawn. Equal ends mean
// that no tick is wanted on that edge.
struct Reach {
  int from, to;
};

}  // namespace

void kv_DrawGroupAxisX(DrawContext &context, const AxisOutput &axes) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target;
  const int n = doc.NumCurves;
  if (n < 1) return;
  const double left = doc.Drawn.PlotRect[kLeft], right = doc.Drawn.PlotRect[kRight];
  const double bottom = doc.Drawn.PlotRect[kBottom], top = doc.Drawn.PlotRect[kTop];
  // With three groups between 100 and 400, w is 100: the boundaries are at 200, 300 and 400, and
  // the names are centred at 150, 250 and 350.
  const double w = (right - left) / n;
  const int T = axes.majorTickLength, h = doc.Drawn.LinePixelWidths[2] / 2;
  const bool out = kv_TicksOutside(doc), in = kv_TicksInside(doc);
  const int b = kv_NearestInt(bottom), t = kv_NearestInt(top);
  const int down = bottom > top ? 1 : -1;  // from the plot outward across the bottom edge
  // With GridType 1 the mark becomes a grid line over the full plot height. Otherwise it extends h
  // + T + 1 past the edge on each side that has ticks, h being half a line width, so that the tick
  // shows its length beyond the frame line.
  const Reach low =
      doc.GridType == 1 ? Reach{t, b + down} : Reach{out ? b + down * (h + T + 1) : b, in ? b - down * (h + T + 1) : b};
  const Reach high = {out ? t - down * (h + T + 1) : t, in ? t + down * (h + T + 1) : t};
  HPEN pen = doc.GridType == 1 ? axes.grid : axes.tick;
  // This object may own a smaller font made for the names and deletes it when destroyed, so it has
  // to live until the last name is drawn.
  GroupNames names;
  kv_SetGroupNames(context, w, names);
  const int namesTop = kv_NearestInt(bottom + down * (doc.Drawn.FontLineHeight[kFontNumbers] / 2));
  for (int G = 1; G <= n + 1; ++G) {
    const int x = kv_NearestInt(left + (G - 1) * w);
    // The left edge never gets a mark; the right edge, G = n + 1, gets one only with GridType 0.
    if (G > 1 && (doc.GridType == 0 || G <= n)) Mark(target, pen, x, low.from, x, low.to);
    // The lines are indexed from 1 to the last group, so the closing boundary has no name to draw.
    if (G >= static_cast<int>(names.lines.size())) continue;
    int y = namesTop;
    for (const std::string &line : names.lines[G]) {
      Name(context, line.c_str(), line.size(), names.font, kv_NearestInt(left + (G - 1) * w + w / 2), y, kAlignMiddle,
           1);
      y += down * names.lineHeight;
    }
  }
  // GridType 2 repeats the inner boundaries as ticks on the opposite edge.
  if (doc.GridType == 2)
    for (int G = 2; G <= n; ++G) {
      const int x = kv_NearestInt(left + (G - 1) * w);
      Mark(target, axes.tick, x, high.from, x, high.to);
    }
  SelectObject(target, GetStockObject(BLACK_PEN));
}

void kv_DrawGroupAxisY(DrawContext &context, const AxisOutput &axes) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target;
  const int n = doc.NumCurves;
  if (n < 1) return;
  const double left = doc.Drawn.PlotRect[kLeft], right = doc.Drawn.PlotRect[kRight];
  const double bottom = doc.Drawn.PlotRect[kBottom], top = doc.Drawn.PlotRect[kTop];
  const double s = std::fabs(top - bottom) / n;
  const int T = axes.majorTickLength, h = doc.Drawn.LinePixelWidths[2] / 2;
  const bool out = kv_TicksOutside(doc), in = kv_TicksInside(doc);
  const int l = kv_NearestInt(left), r = kv_NearestInt(right);
  // Unlike the bottom axis, GridType 5 also draws lines across the whole plot here, but with the
  // tick pen instead of the grid pen.
  const bool across = doc.GridType == 1 || doc.GridType == 5;
  const Reach low = across ? Reach{l, r + 1} : Reach{out ? l - h - T : l, in ? l + h + T + 1 : l};
  const Reach high = {out ? r + h + T : r, in ? r - h - T - 1 : r};
  HPEN pen = doc.GridType == 1 ? axes.grid : axes.tick;
  const int lineHeight = doc.Drawn.FontLineHeight[kFontNumbers], charWidth = doc.Drawn.FontCharWidth[kFontNumbers];
  // Group 1 is the top slot, as the groups are drawn.
  for (int G = 1; G <= n + 1; ++G) {
    const double y = top + (G - 1) * s;
    if (G > 1 && (doc.GridType == 0 || G <= n)) Mark(target, pen, low.from, kv_NearestInt(y), low.to, kv_NearestInt(y));
    // The name ends one character width left of the mark's outer end and is centred on its slot by
    // half a line height. It is neither broken nor shrunk, so long names extend further left.
    if (G <= n && NameLength(context.texts, G) > 0)
      Name(context, context.texts.Legend[G], static_cast<size_t>(NameLength(context.texts, G)),
           kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNumbers]), std::min(low.from, low.to) - charWidth,
           kv_NearestInt(y + s / 2 - lineHeight / 2), kAlignEnd, 2);
  }
  if (doc.GridType == 2)
    for (int G = 2; G <= n; ++G) {
      const int y = kv_NearestInt(top + (G - 1) * s);
      Mark(target, axes.tick, high.from, y, high.to, y);
    }
  SelectObject(target, GetStockObject(BLACK_PEN));
}

}  // namespace kv_onedplot
