/*
 * Decides which legend entries exist, counts them, and measures their texts into columns and a
 * box. The entry flags are set first, since measuring reads them; sizes follow with the document's
 * own Legend font, and if the box is too wide for its room the whole measurement runs once more
 * with a smaller font. Nothing is painted here, but the column rule, row height and text scale
 * left in the layout are what the drawing follows later.
 */
#include "xyplot/legend_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "documents/symbol_units.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "xyplot/xy_curve_symbols.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

// Indices into PlotRect. In device units y1 is the top edge and y0 the bottom one, as
// kv_LegendPosToDevice uses them.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

int LineCount(const char *text, int length) { return kv_CountLineBreaks(length, text) + 1; }

// True for hidden curves, for those whose values serve as errors, bubbles or vector parts of
// another, and for curves with both vector parts set. Of an open-high-low-close chart the curve
// with role 1 can stand for the whole; roles above 1 are left out.
bool HasNoEntry(const PlotDocument &doc, int n) {
  const VectorSettings &v = doc.Vectors[n];
  return doc.CurveHidden[n] != 0 || doc.HoldsErrorValues[n] != 0 || doc.HoldsBubbleValues[n] != 0 ||
         doc.HoldsVectorAngles[n] != 0 || doc.HoldsVectorMagnitudes[n] != 0 || doc.HideLegendEntry[n] != 0 ||
         (v.AngleCurve != 0 && v.MagnitudeCurve != 0) || doc.OHLCRole[n] > 1;
}

// Needs bit 0x2 set, bits 0x4 and 0x80 clear, and a text that is not empty.
bool ShowsRefLine(DrawContext &context, int r) {
  const int flags = context.doc.RefLines[r].RefLineFlags;
  return (flags & 0x2) != 0 && (flags & 0x4) == 0 && (flags & 0x80) == 0 && kv_TextLength(context.texts.RefLine[r]) > 0;
}

}  // namespace

int kv_LegendSymbolSize(DrawContext &context, int n) {
  const PlotDocument &doc = context.doc;
  const int rowHeight = doc.Drawn.FontLineHeight[kFontLegend];
  // A line height of 16 gives 12 - 2 = 10. The height is the document's unscaled one, so symbols
  // keep their size when the texts are set smaller.
  if (kv_SymbolSizesInYUnits(doc) && kv_ReadSymbolSize(doc, n) != 0) return 3 * rowHeight / 4 - 2;
  // The curve's own size: the symbol rows grow to hold it.
  return kv_CurveSymbolSize(context, n);
}

namespace {

// Measures with kv_DrawFormattedText, the routine that also draws the texts, and keeps the width
// it reports, so that formatting counts alike in layout and drawing.
class Measure {
 public:
  Measure(DrawContext &context, HFONT font)
      : context_(context),
        dc_(context.target),
        ref_(context.reference),
        font_(font),
        colour_(static_cast<COLORREF>(context.doc.FontColor[kFontLegend])) {}

  // The widest line of a text cut at its line breaks, each line measured centred.
  int WidestLine(const char *text, int length) const {
    int widest = 0;
    while (length > 0) {
      // The break takes two characters: a cut of 6 gives a line of 5, and the next line starts 7
      // further on.
      const int cut = kv_FindLineBreak(length, text);
      const int n = cut > 0 ? cut - 1 : length;
      widest = std::max(widest, Width(text, n, kAlignMiddle));
      if (cut <= 0) break;
      text += cut + 1;
      length -= cut + 1;
    }
    return widest;
  }
  // The width of a text measured in one piece.
  int Width(const char *text, int length, int align = kAlignStart) const {
    SIZE size{0, 0};
    kv_DrawFormattedText(context_, dc_, ref_, text, static_cast<size_t>(length), font_, colour_, 0, 0, align, kAlignTop,
                         size, 0, 0);
    return size.cx;
  }

 private:
  DrawContext &context_;
  HDC dc_, ref_;
  HFONT font_;
  COLORREF colour_;
};

// The column walk: a new column whenever the current one holds MaxLegendRows rows.
struct Columns {
  LegendLayout &layout;
  int maxRows;
  int column = 1;

  // Tests the limit before adding, so an entry of several lines stays whole and may carry its
  // column past maxRows. A closing column enters its height here; the last one is left for the
  // caller to add. RowHeight must be set before the first call.
  void Place(int lines, int width) {
    if (layout.Rows >= maxRows) {
      layout.ColumnHeight = std::max(layout.ColumnHeight, layout.Rows * layout.RowHeight);
      ++column;
      layout.Rows = 0;
    }
    layout.Rows += lines;
    // Keeps the index inside ColumnWidths, whose element 0 is not used for a column.
    if (column < kLegendEntries) layout.ColumnWidths[column] = std::max(layout.ColumnWidths[column], width);
  }
};

// The smallest the legend's texts are set, in points.
constexpr double kLeastLegendPoints = 6;

// The rows, columns and box of the legend's entries, measured in the font.
void MeasureEntries(DrawContext &context, LegendLayout &layout, const LegendFont &legendFont) {
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  const int scale = doc.ScaleType;
  const int first = kv_ShownCurves(doc).first, last = kv_ShownCurves(doc).last;
  auto passedOver = [&](int n) { return n >= 1 && n < first; };
  const int sampleWidth = layout.SampleWidth;
  // Cleared on each run, because a second run with a smaller font would otherwise keep the larger
  // widths of the first.
  std::fill(std::begin(layout.ColumnWidths), std::end(layout.ColumnWidths), 0);
  layout.ColumnHeight = layout.Rows = layout.HeadingWidth = layout.ColumnCount = 0;
  // A row holds a line of the Legend font and the tallest sample symbol with a unit above and below it.
  layout.SymbolRowHeight = legendFont.lineSpan();
  // The row height has to be final before any entry is placed. A font span of 16 and a symbol of
  // 20 make it 22, for rows without symbols too.
  for (int n = 1; n <= last; ++n)
    if (!passedOver(n) && layout.Entries[n] != 0 && doc.SymbolType[n] > 0)
      layout.SymbolRowHeight = std::max(layout.SymbolRowHeight, kv_LegendSymbolSize(context, n) + 2.0);
  layout.RowHeight = layout.SymbolRowHeight;
  const Measure measure(context, legendFont.font());
  Columns columns{layout, kv_LegendRows(doc)};
  for (int n = 0; n <= last; ++n) {
    if (passedOver(n) || layout.Entries[n] == 0) continue;
    const char *text = texts.Legend[n];
    const int length = kv_TextLength(texts.Legend[n]);
    const int width = measure.WidestLine(text, length);
    // The heading stands above the columns, so it takes no row in them; its width can still widen
    // the box.
    if (n == 0) {
      layout.HeadingWidth = width;
      continue;
    }
    columns.Place(LineCount(text, length), width);
  }
  if (scale != kBarChartScale)
    for (int i = 1; i <= kMaxFillRegions; ++i)
      for (int t = 1; t <= 2; ++t) {
        if (layout.Entries[LegendFillEntry(i, t)] == 0) continue;
        const char *text = doc.FillLabel[i][t];
        const int length = kv_TextLength(doc.FillLabel[i][t]);
        columns.Place(LineCount(text, length), measure.Width(text, length));
      }
  if (scale != kTriangleScale)
    for (int r = 1; r <= kMaxRefLines; ++r) {
      if (layout.Entries[LegendRefLineEntry(r)] == 0 || (doc.RefLines[r].RefLineFlags & 0x80) != 0) continue;
      const char *text = texts.RefLine[r];
      const int length = kv_TextLength(texts.RefLine[r]);
      columns.Place(LineCount(text, length), measure.Width(text, length));
    }
  // Without entries the column count stays 0 and the box keeps its cleared state.
  if (doc.Drawn.NumLegendEntries == 0) return;

  // Adds the last column, which no further call of Place has closed.
  layout.ColumnHeight = std::max(layout.ColumnHeight, layout.Rows * layout.RowHeight);
  layout.ColumnCount = columns.column;
  const POINT at = kv_LegendPosToDevice(doc);
  const int cw = legendFont.charWidth();
  const int headingLines = layout.Entries[0] != 0 ? LineCount(texts.Legend[0], kv_TextLength(texts.Legend[0])) : 0;
  int width;
  if (layout.ColumnCount > 1) {
    width = (layout.ColumnCount - 1) * cw;
    for (int c = 1; c <= std::min(layout.ColumnCount, kLegendEntries - 1); ++c)
      width += sampleWidth + cw + layout.ColumnWidths[c];
    // Character 8, sample 30 and texts of 50 and 40 make 174 for two columns and 198 with the
    // margins. The drawing works out the same 174 and centres it, leaving 12 on either side.
    width = std::max(width, layout.HeadingWidth) + 3 * cw;
  } else {
    width = 2 * cw + std::max(sampleWidth + cw + layout.ColumnWidths[1], layout.HeadingWidth);
  }
  // The heading lines, one spare row shared by top and bottom, and the tallest column: one heading
  // line, rows of 16 and five entries of one line give 32 + 80 = 112.
  const int height = static_cast<int>(std::lround((headingLines + 1) * layout.RowHeight + layout.ColumnHeight));
  RECT &box = layout.Box;
  box.left = at.x;
  box.top = at.y;
  // The low two bits choose the side: 0 puts the position at the left edge, 1 at the centre, 2 at
  // the right. The next two do the same downwards with 0, 4 and 8.
  const int horizontal = doc.LegendAlignment & 0x3, vertical = doc.LegendAlignment & 0xC;
  if (horizontal == 1) box.left -= width / 2;
  if (horizontal == 2) box.left -= width;
  if (vertical == 4) box.top -= height / 2;
  if (vertical == 8) box.top -= height;
  box.right = box.left + width;
  box.bottom = box.top + height;
}

// The width the legend may take from its place on a page of the output's size: up to a character inside the output's
// side. A page of fixed size, which is one figure on every output, keeps its legend whole: none.
double LegendRoom(const DrawContext &context) {
  const PlotDocument &doc = context.doc;
  // A room of 0 fails the caller's test against the sample width, so the texts keep their size.
  if (context.layout.fixed) return 0;
  const double at = kv_LegendPosToDevice(doc).x;
  const double left = context.rect.left + doc.Drawn.FontCharWidth[kFontNumbers];
  const double right = context.rect.right - doc.Drawn.FontCharWidth[kFontNumbers];
  switch (doc.LegendAlignment & 0x3) {
    // A centred box grows both ways, so the nearer side sets the limit: at 200 between 10 and 610
    // the room is 2 * 190 = 380.
    case 1: return 2 * std::min(at - left, right - at);
    case 2: return at - left;
    default: return right - at;
  }
}

}  // namespace

// Starts from the document's font and its sizes and changes them only once a smaller font exists.
// If the scale is not below 1, or the font cannot be read or made, font and sizes still belong
// together.
LegendFont::LegendFont(const DrawContext &context, double scale)
    : context_(context),
      own_(kv_HandleFrom<HFONT>(context.doc.Drawn.FontHandle[kFontLegend])),
      charWidth_(context.doc.Drawn.FontCharWidth[kFontLegend]),
      lineHeight_(context.doc.Drawn.FontLineHeight[kFontLegend]),
      lineSpan_(context.doc.Drawn.FontLineSpan[kFontLegend]) {
  LOGFONTA lf{};
  if (!(scale < 1) || GetObjectA(own_, sizeof lf, &lf) == 0) return;
  // Rounded towards smaller letters: the texts must fit.
  const long height = std::max(1L, static_cast<long>(std::floor(std::labs(lf.lfHeight) * scale)));
  // The sign is kept because GDI reads a negative height as letter height and a positive one as
  // cell height: -13 at 0.8 becomes -10. A width of 0 stays 0, which leaves the choice to GDI.
  lf.lfHeight = lf.lfHeight < 0 ? -height : height;
  lf.lfWidth = std::lround(lf.lfWidth * scale);
  made_ = CreateFontIndirectA(&lf);
  if (made_ == nullptr) return;
  charWidth_ = std::max(1, static_cast<int>(std::lround(charWidth_ * scale)));
  lineHeight_ = std::max(1, static_cast<int>(std::lround(lineHeight_ * scale)));
  lineSpan_ *= scale;
}

// Measuring or drawing may have left the made font selected in either context, and GDI must not be
// asked to delete a selected font, so the document's font goes back into both. The context must
// outlive this object.
LegendFont::~LegendFont() {
  if (made_ == nullptr) return;
  SelectObject(context_.target, own_);
  SelectObject(context_.reference, own_);
  DeleteObject(made_);
}

// With plot edges 100 and 500 and a character width of 8, px 0.25 gives 200, px -2 gives 84 and px
// 1.5 gives 504. Downwards, 0 is the top edge and line heights take the place of characters.
POINT kv_LegendPosToDevice(const PlotDocument &doc) {
  const double x0 = doc.Drawn.PlotRect[kX0], x1 = doc.Drawn.PlotRect[kX1], y0 = doc.Drawn.PlotRect[kY0],
               y1 = doc.Drawn.PlotRect[kY1];
  const int cw = doc.Drawn.FontCharWidth[kFontNumbers], lh = doc.Drawn.FontLineHeight[kFontNumbers];
  const double px = doc.LegendLocation[0], py = doc.LegendLocation[1];
  // A small tolerance, so that a fraction off 0 or 1 by a rounding error still counts as inside
  // the plot.
  const double low = static_cast<float>(-0.00001), high = static_cast<float>(1.00001);
  double x, y;
  if (px < low)
    x = std::round(x0) + cw * px;
  else if (px > high)
    x = std::round(x1) + (px - 1) * cw;
  else
    x = std::round(x0) + (x1 - x0) * px;
  if (py < low)
    y = std::round(y1) + lh * py;
  else if (py > high)
    y = std::round(y0) + (py - 1) * lh;
  else
    y = std::round(y1) + (y0 - y1) * py;
  return {kv_TruncatedPlotCoordinate(x), kv_TruncatedPlotCoordinate(y)};
}

// The result is at least 1, so a new column has room for at least one entry in both the layout and
// the drawing.
int kv_LegendRows(const PlotDocument &doc) { return doc.MaxLegendRows > 0 ? doc.MaxLegendRows : 10; }

void kv_LayoutLegend(DrawContext &context, int sampleWidth, LegendLayout &layout) {
  const PlotDocument &doc = context.doc;
  int32_t &entries = context.result.Drawn.NumLegendEntries;
  const DrawTexts &texts = context.texts;
  // Cleared before the first return, so a switched-off legend leaves no old entries or box behind.
  layout = {};
  layout.SampleWidth = sampleWidth;
  layout.TextScale = 1;
  entries = 0;
  if ((doc.LegendFlags & 0x4) != 0) return;
  const int scale = doc.ScaleType;
  const int first = kv_ShownCurves(doc).first, last = kv_ShownCurves(doc).last;
  auto passedOver = [&](int n) { return n >= 1 && n < first; };

  for (int n = 0; n <= last; ++n) {
    if (passedOver(n) || (n >= 1 && HasNoEntry(doc, n))) continue;
    // Index 0 is the heading and is counted like the others, so a heading alone still makes a
    // legend.
    if (kv_TextLength(texts.Legend[n]) > 0) layout.Entries[n] = 1, ++entries;
  }
  const int fills = std::clamp(doc.NumFillRegions, 0, kMaxFillRegions);
  if (scale != kBarChartScale)
    for (int i = 1; i <= fills; ++i) {
      const FillRegion &f = doc.FillRegions[i];
      if (f.FirstCurve < first || f.FirstCurve > last) continue;
      if (kv_TextLength(doc.FillLabel[i][1]) > 0) layout.Entries[LegendFillEntry(i, 1)] = 1, ++entries;
      // The second text counts only where SecondCurve is -2; for other regions it is passed over
      // even when it is set.
      if (f.SecondCurve == -2 && kv_TextLength(doc.FillLabel[i][2]) > 0)
        layout.Entries[LegendFillEntry(i, 2)] = 1, ++entries;
    }
  const int lines = std::clamp(doc.NumRefLines, 0, kMaxRefLines);
  if (scale != kTriangleScale)
    for (int r = 1; r <= lines; ++r)
      if (ShowsRefLine(context, r)) layout.Entries[LegendRefLineEntry(r)] = 1, ++entries;

  const LegendFont own(context, 1);
  MeasureEntries(context, layout, own);
  if (entries == 0) return;
  // Texts wider than their room are set smaller to it, down to six points.
  const int samples = layout.ColumnCount * sampleWidth, width = layout.Box.right - layout.Box.left;
  const double room = LegendRoom(context);
  LOGFONTA lf{};
  const int ppi = context.device.metrics.PixelsPerInchY;
  // Past this test width > room > samples holds, so the division below has a positive divisor and
  // a share between 0 and 1.
  if (!(room > samples) || width <= room || ppi <= 0 || GetObjectA(own.font(), sizeof lf, &lf) == 0 || lf.lfHeight == 0)
    return;
  const double points = std::abs(lf.lfHeight) * 72.0 / ppi, least = std::min(1.0, kLeastLegendPoints / points);
  // Samples do not shrink, so only the rest is scaled: width 400, samples 40 and room 220 give 180
  // / 360 = 0.5. A font of 12 points may go down to 0.5, while one of 6 or less has a least share
  // of 1 and stays as it is.
  const double share = std::max(least, (room - samples) / (width - samples));
  if (share >= 1) return;
  layout.TextScale = share;
  const LegendFont smaller(context, share);
  // Replaces all sizes and places the box anew. The columns break at the same entries as before,
  // since they depend on line counts and not on widths.
  MeasureEntries(context, layout, smaller);
}

}  // namespace kv_xyplot
