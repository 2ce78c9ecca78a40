#include "onedplot/stat_layout.h"

#include <algorithm>
#include <cmath>

#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/formatted_text.h"
#include "onedplot/group_names.h"
#include "onedplot/stat_strokes.h"
#include "onedplot/value_axis.h"
#include "pictures/placed_pictures.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/layout_texts.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "drawing/line_state.h"

inline namespace kv_onedplot {

namespace {

constexpr size_t kField = sizeof(DrawTexts::XAxis);
constexpr int kMaxFontShrinks = 10;

int Length(const char *text) { return kv_TextLength(text, kField); }
int Lines(const char *text) { return Length(text) == 0 ? 0 : kv_CountLineBreaks(Length(text), text) + 1; }

// The widest line of a text in a font slot.
int WidestLine(DrawContext &context, const char *text, int slot) {
  HDC reference = context.reference;
  int left = Length(text), widest = 0;
  while (left > 0) {
    const int cut = kv_FindLineBreak(left, text);
    const int n = cut > 0 ? cut - 1 : left;
    SIZE size{};
    kv_DrawFormattedText(context, reference, reference, text, static_cast<size_t>(n),
                         kv_HandleFrom<HFONT>(context.doc.Drawn.FontHandle[slot]), 0, 0, 0, kAlignStart, kAlignTop,
                         size, 0, 0);
    widest = std::max<int>(widest, size.cx);
    if (cut <= 0) break;
    text += cut + 1;
    left -= cut + 1;
  }
  return widest;
}

void MeasureTickLabels(DrawContext &context, const AxisOutput &axes, const ValueAxis &axis, LayoutMargins &margins) {
  SelectObject(context.reference, kv_HandleFrom<HFONT>(context.doc.Drawn.FontHandle[kFontNumbers]));
  const double first[2] = {axis.low, axis.low}, last[2] = {axis.high, axis.high};
  const double step[2] = {axis.interval, axis.interval};
  kv_MeasureLayoutTexts(context, axes, first, last, axis.ticks, step, 0.5, context.doc.NumCurves + 1, 1.0, margins);
}

// The plot rectangle of the page by the room its surroundings take.
void Edges(DrawContext &context, LayoutMargins &M) {
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  const RECT &page = context.rect;
  const int lh1 = doc.Drawn.FontLineHeight[kFontNumbers], aw1 = doc.Drawn.FontCharWidth[kFontNumbers];
  const bool rotated = doc.stat_rotated != 0;
  const char *leftTitle = rotated ? texts.XAxis : texts.YAxis[1];
  const char *bottomTitle = rotated ? texts.YAxis[1] : texts.XAxis;
  double left = page.left + std::max(M.left, M.leftOverhang) + 3 * aw1;
  if (Length(leftTitle) > 0) {
    const int lh5 = doc.Drawn.FontLineHeight[kFontYAxis];
    left += doc.HorzYAxis != 0 ? WidestLine(context, leftTitle, kFontYAxis) + lh5 : Lines(leftTitle) * lh5;
  }
  const double right = page.right - std::max(M.right, M.rightOverhang) - 3 * aw1;
  double bottom = page.bottom - 2 * lh1 - doc.Drawn.FontLineHeight[kFontXAxis];
  if (!rotated && doc.NumCurves > 0) {
    // Group names broken into lines, or set smaller, take the room of their lines, and the bottom title goes below.
    double width = right - left;
    if (context.layout.fixed) width = std::min(width, context.layout.deviceWidth);
    GroupNames names;
    kv_SetGroupNames(context, width / doc.NumCurves, names);
    const int more = std::max(0, names.mostLines * names.lineHeight - M.bottom);
    bottom -= more;
    M.bottom += more;
  }
  if (doc.Caption != 0 && kv_TextLength(doc.FileTitle) > 0) bottom -= lh1;
  if (doc.stat_plottype == 1)
    bottom -= doc.Drawn.FontLineHeight[kFontLegend];  // the dot graph's note, below the titles
  if (Lines(bottomTitle) > 1) bottom -= (Lines(bottomTitle) - 1) * doc.Drawn.FontLineHeight[kFontXAxis];
  double top = page.top + lh1 + Lines(texts.Title[1]) * doc.Drawn.FontLineHeight[kFontTitle1];
  for (int t = 2; t <= 4; ++t) top += Lines(texts.Title[t]) * doc.Drawn.FontLineHeight[kFontTitle2];
  double *r = context.result.Drawn.PlotRect;
  r[kLeft] = left;
  r[kRight] = right;
  r[kBottom] = bottom;
  r[kTop] = top;
}

// How far the plot of the pass lies from each side of the page, grown for the placed pictures.
struct PageMargins {
  int left, top, right, bottom;
};

// One lay-out pass at the present fonts: the tick labels measured, the plot rectangle set by the room its
// surroundings take, room made for the placed pictures.
PageMargins Pass(DrawContext &context, const ValueAxis &axis, const AxisOutput &axes, LayoutMargins &margins) {
  MeasureTickLabels(context, axes, axis, margins);
  Edges(context, margins);
  const RECT &page = context.rect;
  const double *r = context.doc.Drawn.PlotRect;
  PageMargins m{kv_ClampedPlotCoordinate(r[kLeft]) - page.left, kv_ClampedPlotCoordinate(r[kTop]) - page.top,
                page.right - kv_ClampedPlotCoordinate(r[kRight]), page.bottom - kv_ClampedPlotCoordinate(r[kBottom])};
  kv_MakeRoomForPlacedImages(context, page, context.layout.deviceWidth, context.layout.deviceHeight, m.left, m.top,
                             m.right, m.bottom);
  return m;
}

// A plot of fixed size that the pass leaves no room for, or whose surroundings reach off the page, is scaled down,
// never up, to fit; it is centred on the room the pass left. Returns the share of its wanted size the plot keeps.
double FixedSize(DrawContext &context, const PageMargins &m) {
  const DrawLayout &sizes = context.layout;
  const RECT &page = context.rect;
  double *r = context.result.Drawn.PlotRect;
  const double width = r[kRight] - r[kLeft], height = r[kBottom] - r[kTop];
  const double left = r[kLeft] - std::max(m.left, 0), top = r[kTop] - std::max(m.top, 0);
  const double right = r[kRight] + std::max(m.right, 0), bottom = r[kBottom] + std::max(m.bottom, 0);
  const double pageWidth = page.right - page.left, pageHeight = page.bottom - page.top;
  double kept = 1;
  if (width < sizes.deviceWidth || height < sizes.deviceHeight || right - left > pageWidth ||
      bottom - top > pageHeight || left < page.left || top < page.top || right > page.right || bottom > page.bottom)
    kept = std::min({1.0, width / sizes.deviceWidth, height / sizes.deviceHeight, pageWidth / (right - left),
                     pageHeight / (bottom - top)});
  const double W = kept * sizes.deviceWidth, H = kept * sizes.deviceHeight;
  const double cx = (r[kLeft] + r[kRight]) / 2, cy = (r[kTop] + r[kBottom]) / 2;
  r[kLeft] = cx - W / 2;
  r[kTop] = cy - H / 2;
  r[kRight] = r[kLeft] + W;
  r[kBottom] = r[kTop] + H;
  return kept;
}

}  // namespace

void kv_LayoutStatPlot(DrawContext &context, const ValueAxis &axis, AxisOutput &axes, LayoutMargins &margins) {
  const PlotDocument &doc = context.doc;
  const DrawLayout &sizes = context.layout;
  // Lengths, pens and symbols grow with a high-resolution bitmap as its fonts and its plot size do.
  const double magnification = context.device.HiDpiFactor();
  context.layout.scale = magnification;
  axes.majorTickLength = kv_StatMils(context, doc.TickLength);
  axes.minorTickLength = kv_StatMils(context, doc.MinorTickLength);
  // A page that cannot hold the fixed plot with its surroundings makes its fonts smaller by the ratio of the page to
  // what they take, and is laid out again.
  const bool refits = sizes.fixed && kv_FixedPageShrinksFonts(context.device);
  PageMargins m = Pass(context, axis, axes, margins);
  for (int shrinks = 0; refits && shrinks < kMaxFontShrinks; ++shrinks) {
    const double *r = doc.Drawn.PlotRect;
    const double s = kv_FixedSizeFontScale(context.rect, sizes.deviceWidth, sizes.deviceHeight, r[kRight] - r[kLeft],
                                           r[kBottom] - r[kTop]);
    if (!(s > 0 && s < 0.995)) break;
    kv_CreateFontSlots(context, context.target, context.reference, s);
    m = Pass(context, axis, axes, margins);
  }
  if (sizes.fixed) {
    context.layout.scale = magnification * FixedSize(context, m);
    axes.majorTickLength = kv_StatMils(context, doc.TickLength);
    axes.minorTickLength = kv_StatMils(context, doc.MinorTickLength);
  }
  context.result.Drawn.FontScale = context.result.Drawn.SizeScale = context.layout.scale;
}

}  // namespace kv_onedplot
