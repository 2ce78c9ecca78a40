/*
 * Paints a laid-out legend: the box, then the heading, then for each entry a sample with its text
 * beside it. The layout holds no place for an entry, so the drawing walks the entries again with
 * the layout's column widths, row height and text scale, and both walks must open new columns at
 * the same entries. The layout must therefore be finished, for the same document, before the
 * drawing starts. Samples hand their colours, widths and symbol settings to the shared line and
 * symbol routines through context.lines.
 */
#include "xyplot/legend_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "documents/drawing_settings.h"
#include "plotaxes/line_switches.h"
#include "xyplot/xy_curves.h"
#include "support/text_utils.h"
#include "documents/curve_visibility.h"

inline namespace kv_xyplot {

namespace {

// A sample line from a to b in the pen's colour and width with the dash mask of the line type.
void SampleStroke(DrawContext &context, int lineType, int width, COLORREF colour, POINT a, POINT b) {
  HDC target = context.target;
  HPEN pen = kv_DevicePen(context.device, static_cast<DWORD>(kv_CurvePenStyle(context.device)) | PS_ENDCAP_SQUARE,
                          std::max(1, width), colour);
  // When no pen could be made the stock black pen stands in; it belongs to the system, so only a
  // pen made here is deleted below.
  HGDIOBJ old = SelectObject(target, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  context.lines.penColour = colour;
  context.lines.penWidth = std::max(1, width);
  {
    const ScopedAntiAlias plain(context, false);
    // A negative line type takes the mask of its absolute value, so -3 is dashed like 3.
    kv_SelectDashMask(context, lineType < 0 ? -lineType : lineType);
    kv_PatternMoveTo(context, target, a.x, a.y);
    kv_PatternLineTo(context, target, b.x, b.y);
  }
  // The old pen goes back first, because GDI does not delete a pen that is still selected.
  SelectObject(target, old);
  if (pen != nullptr) DeleteObject(pen);
}

// A horizontal sample line from xa to xb at y.
void SampleLine(DrawContext &context, int lineType, int width, COLORREF colour, int xa, int xb, int y) {
  SampleStroke(context, lineType, width, colour, POINT{xa, y}, POINT{xb, y});
}

// The colour of a curve's entry: an open-high-low-close chart coloured by its closes shows its up colour.
COLORREF EntryColour(const DrawContext &context, int n) {
  const PlotDocument &doc = context.doc;
  const OhlcSettings &ohlc = doc.OHLCGroup[n];
  // Either of the two lowest flag bits is enough; with both clear the chart takes its curve colour
  // like a plain curve.
  if (doc.OHLCRole[n] == 1 && (ohlc.Flags & 3) != 0) return static_cast<COLORREF>(ohlc.UpColor);
  return context.CurveColour(n);
}

// Draws the line first and the symbols over it. Line type 0 leaves out the line but not the
// symbols, so a curve of symbols alone still gets its sample.
void CurveSample(DrawContext &context, int n, int xs, int xe, int y) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  const COLORREF colour = EntryColour(context, n);
  const int width = doc.Drawn.LinePixelWidths[n + 3];
  // An open-high-low-close chart draws its bars and candles solid whatever its curves' line type: so does its sample.
  const OhlcSettings &group = doc.OHLCGroup[n];
  // All three partner curves must be set; with one missing, the entry keeps its own line type and
  // gets no ticks.
  const bool ohlc = doc.OHLCRole[n] == 1 && group.HighCurve != 0 && group.LowCurve != 0 && group.CloseCurve != 0;
  const int lineType = ohlc ? 1 : doc.LineType[n];
  if (lineType != 0) {
    // Square caps reach past the end points, so the line is drawn in by its width: 3 wide between
    // 100 and 130, it runs from 103 to 127.
    SampleLine(context, lineType, width, colour, xs + width, xe - width, y);
    // An open-high-low-close chart of bars shows its open tick rising and its close tick falling.
    if (ohlc && (group.Flags & 0x10) == 0) {
      // With xs 100 and xe 130 the open tick stands at 110 and the close tick at 120. Device y
      // grows downwards, so y - h / 2 lies above the line.
      const int h = doc.Drawn.FontLineHeight[kFontLegend], open = xs + (xe - xs) / 3, close = xe - (xe - xs) / 3;
      SampleStroke(context, lineType, width, colour, POINT{open, y}, POINT{open, y - h / 2});
      SampleStroke(context, lineType, width, colour, POINT{close, y}, POINT{close, y + h / 2});
    }
  }
  // The count is tested here because kv_LegendSymbolPositions returns one position even for 0.
  if (doc.SymbolType[n] <= 0 || doc.NumLegendSymbols <= 0) return;
  int x[3];
  const int count = kv_LegendSymbolPositions(doc.NumLegendSymbols, xs, xe, x);
  POINT points[3];
  for (int i = 0; i < count; ++i) points[i] = {x[i], y};
  context.lines.symbolCode = doc.SymbolType[n];
  context.lines.symbolSize = kv_LegendSymbolSize(context, n);
  context.lines.symbolColour = colour;
  context.lines.symbolOpacity = doc.SymbolOpacity[n] > 0 ? doc.SymbolOpacity[n] : 100;
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, std::max(1, width), colour);
  HGDIOBJ oldBrush = SelectObject(target, brush), oldPen = SelectObject(target, pen);
  SetTextColor(target, colour);
  kv_DrawPlotSymbol(context, target, reference, points, count, 0);
  SetTextColor(target, 0);
  // Back to 100, so that this curve's opacity does not carry over to symbols drawn later.
  context.lines.symbolOpacity = 100;
  SelectObject(target, oldBrush);
  SelectObject(target, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// The swatch of a fill region's entry: its brush over the upper two thirds of the row.
void FillSample(HDC target, const FillRegion &fill, bool below, int xs, int s, int yb, int h) {
  const int colour = below ? fill.ColorBelow : fill.FillColor;
  HBRUSH brush = nullptr;
  // A negative colour means no fill: the null brush and null pen then leave the swatch blank.
  if (colour >= 0)
    brush = fill.BrushStyle == 2 ? CreateHatchBrush(fill.HatchStyle, static_cast<COLORREF>(colour))
                                 : CreateSolidBrush(static_cast<COLORREF>(colour));
  HGDIOBJ oldBrush = SelectObject(target, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(target, GetStockObject(NULL_PEN));
  // Hatches repeat every 8 pixels from the brush origin. Taking the origin from the swatch's
  // corner starts the pattern at that corner wherever the legend stands.
  SetBrushOrgEx(target, xs % 8, (yb - 5 * h / 6) % 8, nullptr);
  // With yb 100 and h 12 the swatch is set from 90 to 98, which leaves a gap to the swatches of
  // neighbouring rows.
  Rectangle(target, xs, yb - 5 * h / 6, xs + s, yb - h / 6);
  SetBrushOrgEx(target, 0, 0, nullptr);
  SelectObject(target, oldPen);
  SelectObject(target, oldBrush);
  if (brush != nullptr) DeleteObject(brush);
}

}  // namespace

// Puts the symbols in the middle of equal parts of the sample: from 0 to 60, three stand at 10, 30
// and 50, two at 15 and 45, one at 30. Elements of x beyond the returned count stay unset.
int kv_LegendSymbolPositions(int symbols, int xs, int xe, int (&x)[3]) {
  if (symbols >= 3) {
    x[0] = (5 * xs + xe) / 6, x[1] = (xs + xe) / 2, x[2] = (5 * xe + xs) / 6;
    return 3;
  }
  if (symbols == 2) {
    x[0] = (3 * xs + xe) / 4, x[1] = (3 * xe + xs) / 4;
    return 2;
  }
  x[0] = (xs + xe) / 2;
  return 1;
}

// Zero is black and counts as a colour; a negative value passes the choice on to the next one.
COLORREF kv_LegendBackground(const PlotDocument &doc) {
  if (doc.Legend_bkColor >= 0 && (doc.LegendFlags & 2) != 0) return static_cast<COLORREF>(doc.Legend_bkColor);
  if (doc.bkPlotColor >= 0) return static_cast<COLORREF>(doc.bkPlotColor);
  if (doc.bkColor >= 0) return static_cast<COLORREF>(doc.bkColor);
  return GetSysColor(COLOR_WINDOW);
}

// The fill comes before the frame so that it cannot cover it, and the frame is drawn with the null
// brush so that it keeps the fill.
void kv_DrawLegendBox(DrawContext &context, HDC target, const PlotDocument &doc, HPEN framePen, const RECT &box) {
  if ((doc.LegendFlags & 2) != 0) {
    HBRUSH brush = CreateSolidBrush(kv_LegendBackground(doc));
    HGDIOBJ oldBrush = SelectObject(target, brush), oldPen = SelectObject(target, GetStockObject(NULL_PEN));
    // With the null pen Rectangle ends a pixel short at the right and bottom; the added 1 makes up
    // for it.
    Rectangle(target, box.left, box.top, box.right + 1, box.bottom + 1);
    SelectObject(target, oldPen);
    SelectObject(target, oldBrush);
    DeleteObject(brush);
  }
  if ((doc.LegendFlags & 1) != 0) {
    HGDIOBJ oldPen =
        SelectObject(target, framePen != nullptr ? static_cast<HGDIOBJ>(framePen) : GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(target, GetStockObject(NULL_BRUSH));
    kv_StrokeRectangle(context, target, box.left, box.top, box.right, box.bottom);
    SelectObject(target, oldBrush);
    SelectObject(target, oldPen);
  }
}

void kv_DrawLegend(DrawContext &context, HPEN framePen, const LegendLayout &layout) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  if (doc.Drawn.NumLegendEntries <= 0) return;
  const bool display = context.device.Display();
  // Cleared before drawing, so that a curve without an entry keeps no rectangle from an earlier
  // legend.
  if (display)
    for (int k = 1; k <= std::min(doc.NumCurves, kMaxCurves); ++k)
      context.result.Drawn.LegendHitRects[k] = {-1, -1, -1, -1};
  const RECT box = layout.Box;
  const COLORREF back = kv_LegendBackground(doc);
  context.lines.symbolBackColour = back;
  SetBkMode(target, TRANSPARENT);
  const RECT savedClip = context.lines.clipRect;
  context.lines.clipRect = box;
  // This must be the share the layout measured with, or the texts would not fit the column widths.
  const LegendFont legendFont(context, layout.TextScale);
  HFONT font = legendFont.font();
  const COLORREF textColour = static_cast<COLORREF>(doc.FontColor[kFontLegend]);
  SelectObject(target, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(target, &tm);
  SetTextColor(target, textColour);
  kv_DrawLegendBox(context, target, doc, framePen, box);

  const int a = legendFont.charWidth(), s = layout.SampleWidth, h = legendFont.lineHeight();
  // Rows are laid at the font's unrounded line span so that they take one share of the page on every device.
  const double span = legendFont.lineSpan(), r = layout.RowHeight;
  // The width of all columns with one character between them. Character 8, sample 30 and texts of
  // 50 and 40 give 8 + 88 + 78 = 174, which is then centred in the box, also when a wide heading
  // has widened it.
  int total = (layout.ColumnCount - 1) * a;
  for (int c = 1; c <= std::min(layout.ColumnCount, kLegendEntries - 1); ++c) total += s + a + layout.ColumnWidths[c];
  int column = 1, x = (box.left + box.right - total) / 2, rows = 0;
  const int headingLines =
      layout.Entries[0] != 0 ? kv_CountLineBreaks(kv_TextLength(texts.Legend[0]), texts.Legend[0]) + 1 : 0;
  const double B = box.top + headingLines * span + span / 2;
  // The top of the next row, kept as a double and rounded where it is used, so that rounding
  // errors do not add up down a column.
  double running = B;
  const int maxRows = kv_LegendRows(doc);
  const int pitch = tm.tmHeight - tm.tmInternalLeading;

  if (layout.Entries[0] != 0) {
    const char *heading = texts.Legend[0];
    SIZE size{0, 0};
    const int y = static_cast<int>(std::lround(box.top + 3 * span / 2));
    kv_DrawFormattedText(context, target, reference, heading, static_cast<size_t>(kv_TextLength(heading, 80)), font,
                         textColour, (box.left + box.right) / 2, y, kAlignMiddle, kAlignBottom, size, 1, 0);
  }
  // Index order is also the order in which MeasureEntries placed the entries: curves, fill texts,
  // reference lines. Changing one order without the other would put texts into columns measured
  // for different ones.
  for (int e = 1; e < kLegendEntries; ++e) {
    if (layout.Entries[e] == 0) continue;
    const bool curve = e <= kMaxCurves, fill = e > 100 && e <= 300;
    if (curve && (e < kv_ShownCurves(doc).first || e > kv_ShownCurves(doc).last)) continue;
    if (e > 300 && (doc.RefLines[e - 300].RefLineFlags & 6) != 2) continue;
    // Undoes LegendFillEntry: entry 104 gives region (104 - 99) / 2 = 2 and text 2, entry 103
    // gives region 2 and text 1.
    const char *text = curve  ? texts.Legend[e]
                       : fill ? doc.FillLabel[(e - 99) / 2][2 - (e % 2)]
                              : texts.RefLine[e - 300];
    const int length = kv_TextLength(text, 80);
    const int lines = kv_CountLineBreaks(length, text) + 1;
    bool first = false;
    // The same rule as Columns::Place: a column closes once it is full, and an entry is not split.
    // With a limit of 10 and 9 rows used, an entry of three lines still goes in and makes 12.
    if (rows > 0 && rows >= maxRows) {
      x += s + a + layout.ColumnWidths[std::min(column, kLegendEntries - 1)] + a;
      ++column;
      rows = 0;
      first = true;
    }
    rows += lines;
    if (first) running = B;
    const int centre = static_cast<int>(std::lround(running + r / 2));
    // The bottom of a text line centred in the row: running 100, row height 24 and span 16 give
    // centre 112 and yb 120, so the text stands from 104 to 120.
    const int yb = static_cast<int>(std::lround(running + r / 2 + span / 2));
    const int xs = x, xe = x + s;
    if (curve) {
      CurveSample(context, e, xs, xe, centre);
    } else if (fill) {
      const int region = (e - 99) / 2;
      FillSample(target, doc.FillRegions[region], e % 2 == 0, xs, s, yb, h);
    } else {
      const ReferenceLine &line = doc.RefLines[e - 300];
      const int w = context.device.Length(line.RefLineWidth, context.layout.scale);
      if (line.RefLineType != 0)
        SampleLine(context, line.RefLineType, std::max(1, w), static_cast<COLORREF>(line.RefLineColor), xs + w, xe - w,
                   centre);
    }
    SelectObject(target, font);
    int widest = 0, height = 0, lastHeight = 0;
    const char *rest = text;
    int left = length;
    for (int i = 0; left > 0; ++i) {
      const int cut = kv_FindLineBreak(left, rest);
      // A cut of 6 means a line of 5 characters followed by a break of two, so the next line
      // starts 7 characters on; 0 or less marks the last line.
      const int n = cut > 0 ? cut - 1 : left;
      SIZE size{0, 0};
      kv_DrawFormattedText(context, target, reference, rest, static_cast<size_t>(n), font, textColour, xs + s + a,
                           yb + i * pitch, kAlignStart, kAlignBottom, size, 1, 0);
      widest = std::max<int>(widest, size.cx);
      height += size.cy;
      lastHeight = size.cy;
      if (cut <= 0) break;
      rest += cut + 1;
      left -= cut + 1;
    }
    if (display && curve)
      context.result.Drawn.LegendHitRects[e] = {xs, yb - lastHeight, xs + s + a + widest, yb - lastHeight + height};
    // Further lines add a font span, which is at most the row height the layout allowed for them,
    // so the rows stay within the box.
    running += r + (lines - 1) * span;
  }
  context.lines.clipRect = savedClip;
}

}  // namespace kv_xyplot
