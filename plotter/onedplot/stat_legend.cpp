/*
 * Turns the document's settings into legend rows, measures the rows into a box and paints them, in
 * three separate calls. The same rows must go to the second and third call, because the box height
 * comes from the sum of their line counts and the painting advances by those counts. Measuring and
 * painting share the Legend font, its unrounded line span and one sample column, so the text
 * starts where the measured width left room for it. The box may be moved between the two calls,
 * but its size must stay as measured.
 */
#include "onedplot/stat_legend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "axes/rounding.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "onedplot/group_statistics.h"
#include "onedplot/stat_colours.h"
#include "onedplot/stat_reference_lines.h"
#include "onedplot/stat_strokes.h"
#include "plotaxes/axis_output.h"
#include "support/number_utils.h"
#include "xyplot/legend_drawing.h"
#include "xyplot/legend_layout.h"

inline namespace kv_onedplot {

namespace {

// Width of the column that holds the samples. kv_DrawStatLegend centres them at 250, half of this,
// so the two numbers must change together.
constexpr int kSampleMils = 500;

// The format must take exactly one double, and the result is cut at 63 characters. The decimal
// sign is localized in the finished text, so the fixed words of the format pass through that step
// too.
std::string Printed(const char *format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  kv_LocalizeDecimal(text, sizeof text);
  return text;
}

// A percentage in kv_FormatReal's form followed by "%".
std::string Percent(double value, int digits) {
  char text[64];
  kv_FormatReal(value, digits, text, sizeof text);
  return std::string(text) + "%";
}

// The two texts of mean-based limits k standard deviations or errors from the mean.
StatLegendRow MeanLimits(const PlotDocument &doc, StatLegendSample sample, double k) {
  const bool errors = doc.LimitFunction != 0;
  // A confidence stands for both limits at once, so there is one text, yet the row still takes two
  // lines. That mismatch is what kv_DrawStatLegend tests to centre the text between the limits.
  if (doc.stat_LimitsAsCL != 0 && errors) return {sample, {Percent(kv_ConfidencePercent(k), 4)}, 2, false};
  const char *unit = errors ? "Std Err" : "Std Dev";
  // Tested before the log scale, so a factor of exactly 1 is left out in both notations: "Mean+Std
  // Err", never "Mean+1*Std Err".
  if (k == 1) return {sample, {std::string("Mean+") + unit, std::string("Mean-") + unit}, 2, false};
  if (doc.Settled.stat_logscale != 0) {
    const std::string power = Printed("{\\u%.4g}", k);
    return {sample, {std::string("Mean+") + unit + power, std::string("Mean-") + unit + power}, 2, true};
  }
  const std::string times = Printed("%.4g", k) + "*" + unit;
  return {sample, {"Mean+" + times, "Mean-" + times}, 2, false};
}

void BoxAndWhiskerRows(const PlotDocument &doc, std::vector<StatLegendRow> &rows) {
  const bool median = doc.BoxBasis == 0;
  if (doc.DrawWhiskers != 0) {
    // Percentile whiskers span the middle share of the values: 80 gives 50 + 40 and 50 - 40, so
    // "90%" and "10%". A share of 100 or more reaches the last case and is named by the maximum
    // and minimum instead.
    if (!median)
      rows.push_back(MeanLimits(doc, StatLegendSample::Whiskers, doc.WhiskerLimitSD));
    else if (doc.WhiskerLimitKind == 0 && doc.WhiskerLimitPercent < 100)
      rows.push_back({StatLegendSample::Whiskers,
                      {Percent(50 + doc.WhiskerLimitPercent * 0.5, 0), Percent(50 - doc.WhiskerLimitPercent * 0.5, 0)},
                      2,
                      false});
    else if (doc.WhiskerLimitKind == 1)
      rows.push_back({StatLegendSample::Whiskers, {"Non-outlier Max", "Non-outlier Min"}, 2, false});
    else
      rows.push_back({StatLegendSample::Whiskers, {"Maximum", "Minimum"}, 2, false});
  }
  // A median box of 50 percent is labelled "75%" and "25%". A mean box takes its factor from
  // BoxLimitSE, but MeanLimits picks the unit from LimitFunction, for the box and the whiskers
  // alike.
  if (doc.DrawBox != 0) {
    if (median)
      rows.push_back({StatLegendSample::Box,
                      {Percent(50 + doc.BoxLimitPercent * 0.5, 0), Percent(50 - doc.BoxLimitPercent * 0.5, 0)},
                      2,
                      false});
    else
      rows.push_back(MeanLimits(doc, StatLegendSample::Box, doc.BoxLimitSE));
  }
  rows.push_back({StatLegendSample::Centre, {median ? "Median" : "Mean"}, 1, false});
  if (doc.OutlierFlags & 1) rows.push_back({StatLegendSample::Outliers, {"Outliers"}, 1, false});
  if (doc.OutlierFlags & 2) rows.push_back({StatLegendSample::Extremes, {"Extremes"}, 1, false});
}

HFONT LegendFont(const PlotDocument &doc) { return kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontLegend]); }

// The Legend font must already be selected on the reference context, because the plain branch
// measures with whatever font is there. Formatted text is measured by the routine that later draws
// it, so that superscripts count at their real width.
int TextWidth(DrawContext &context, const StatLegendRow &row, const std::string &text) {
  HDC reference = context.reference;
  SIZE size{};
  if (row.formatted) {
    kv_DrawFormattedText(context, reference, reference, text.c_str(), LegendFont(context.doc), 0, 0, 0, kAlignStart,
                         kAlignTop, size, 0, 0);
    return size.cx;
  }
  GetTextExtentPoint32A(reference, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

std::vector<StatLegendRow> kv_StatLegendRows(const PlotDocument &doc, double grandValue) {
  std::vector<StatLegendRow> rows;
  if (doc.stat_drawlegend == 0) return rows;
  if (doc.stat_plottype == 0) {
    BoxAndWhiskerRows(doc, rows);
  } else {
    rows.push_back({StatLegendSample::Centre, {"Mean"}, 1, false});
    char text[32];
    // The percentage is rounded to a whole number here, so 94.6 reads "95% confidence", while
    // MeanLimits keeps up to four digits.
    std::snprintf(text, sizeof text, "%d%% confidence", kv_NearestInt(kv_ConfidencePercent(doc.DotVariability)));
    rows.push_back({StatLegendSample::Confidence, {text}, 1, false});
  }
  if (doc.GrandMeanFlags & 1) {
    // The dot graph marks means only, so its grand line is a mean whatever BoxBasis holds. The
    // value itself is printed only with bit 2 set; otherwise grandValue is not read.
    const bool mean = doc.stat_plottype != 0 || doc.BoxBasis != 0;
    const std::string name = mean ? "Grand mean" : "Grand median";
    rows.push_back({StatLegendSample::GrandLine,
                    {(doc.GrandMeanFlags & 2) ? name + Printed(" (%.4g)", grandValue) : name},
                    1,
                    false});
  }
  // Reference lines count from 1. The row keeps the index r, not a copy of the line, and the
  // drawing looks up width, colour and type through it. A line with an empty label gets no row.
  for (int r = 1; r <= std::min(doc.NumRefLines, kMaxRefLines); ++r) {
    if (doc.RefLines[r].RefLineFlags & kRefLineLabelOnPlot) continue;
    const std::string label = kv_StatRefLineLabel(doc, r);
    if (!label.empty()) rows.push_back({StatLegendSample::ReferenceLine, {label}, 1, false, r});
  }
  return rows;
}

bool kv_LayoutStatLegend(DrawContext &context, const std::vector<StatLegendRow> &rows, RECT &box) {
  box = {-1, -1, -1, -1};
  if (rows.empty()) return false;
  const PlotDocument &doc = context.doc;
  HDC reference = context.reference;
  // TextWidth relies on this selection for plain rows; the former font is put back once all rows
  // are measured.
  HGDIOBJ old = SelectObject(reference, LegendFont(doc));
  int lines = 0, widest = 0;
  for (const StatLegendRow &row : rows) {
    lines += row.lines;
    for (const std::string &text : row.texts) widest = std::max(widest, TextWidth(context, row, text));
  }
  SelectObject(reference, old);
  const double span = doc.Drawn.FontLineSpan[kFontLegend];
  const int w6 = doc.Drawn.FontCharWidth[kFontLegend];
  // The extra line is shared as half a line above the first row and half below the last: 3 lines
  // at a span of 12.5 give a height of 50. The width likewise holds three characters of space:
  // before the sample, between sample and text, and after the text.
  const int height = static_cast<int>(std::lround((lines + 1) * span));
  const int width = 3 * w6 + widest + kv_StatMils(context, kSampleMils);
  POINT corner = kv_LegendPosToDevice(doc);
  // Bit 1 centres the box across the position and bit 2 puts its right edge there; bits 4 and 8 do
  // the same downwards. A box 120 wide at x = 300 with bit 1 starts at 240. With no bits the
  // position is the top left corner.
  const int align = doc.LegendAlignment;
  if (align & 1) corner.x -= width / 2;
  if (align & 2) corner.x -= width;
  if (align & 4) corner.y -= height / 2;
  if (align & 8) corner.y -= height;
  box = {corner.x, corner.y, corner.x + width, corner.y + height};
  return true;
}

void kv_DrawStatLegend(DrawContext &context, const std::vector<StatLegendRow> &rows, const RECT &box,
                       const StatColours &colours, HPEN framePen) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target, reference = context.reference;
  // Replaces the plot's background colour that kv_DrawStatPlot set for the symbols, so it must
  // come after the groups are drawn and before the first sample.
  context.lines.symbolBackColour = kv_LegendBackground(doc);
  kv_DrawLegendBox(context, target, doc, framePen, box);
  HFONT font = LegendFont(doc);
  SelectObject(target, font);
  if (reference != target) SelectObject(reference, font);
  const COLORREF textColour = static_cast<COLORREF>(doc.FontColor[kFontLegend]);
  SetTextColor(target, textColour);
  SetTextAlign(target, TA_LEFT | TA_TOP);
  const int h = doc.Drawn.FontLineHeight[kFontLegend], w6 = doc.Drawn.FontCharWidth[kFontLegend];
  const int xs = box.left + w6 + kv_StatMils(context, 250), xt = box.left + 2 * w6 + kv_StatMils(context, kSampleMils);
  // Capped at the sample column, so that a wide box on the plot does not run into the legend's
  // text.
  const int B = std::min(kv_StatMils(context, doc.BoxWidth), kv_StatMils(context, kSampleMils));
  const int symbolSize = kv_StatMils(context, kv_MeanSymbolMils(doc));
  // Rows stand the font's unrounded line apart: one share of the page on every device.
  const double span = doc.Drawn.FontLineSpan[kFontLegend];
  double top = box.top + span / 2;
  for (const StatLegendRow &row : rows) {
    // Only the drawn position is rounded, never the running sum. With a span of 12.4 one-line rows
    // start 6, 19 and 31 below the box's top, and the error does not grow with the number of rows.
    const int y = static_cast<int>(std::lround(top));
    // For two-line samples lo and hi stay a quarter line inside the row: h = 16 gives y + 4 and y
    // + 28. One-line samples are centred on mid, y + 8.
    const int lo = y + h / 4, hi = y + 7 * h / 4, mid = y + h / 2;
    const POINT at{xs, mid};
    switch (row.sample) {
      case StatLegendSample::Whiskers: {
        const int width = kv_StatMils(context, doc.WhiskerWidth);
        kv_StatLine(context, xs, lo, xs, hi, width, colours.whisker);
        kv_StatLine(context, xs - B / 2, lo, xs + B / 2, lo, width, colours.whisker);
        kv_StatLine(context, xs - B / 2, hi, xs + B / 2, hi, width, colours.whisker);
        break;
      }
      case StatLegendSample::Box: {
        HBRUSH brush = CreateSolidBrush(colours.box);
        HPEN pen = doc.BoxBorderWidth >= 1
                       ? CreatePen(PS_INSIDEFRAME, kv_StatMils(context, doc.BoxBorderWidth), colours.boxBorder)
                       : static_cast<HPEN>(GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(target, brush), oldPen = SelectObject(target, pen);
        // Rectangle leaves out its right and bottom edges, so one is added to end the box on the
        // same units as the whisker caps.
        Rectangle(target, xs - B / 2, lo, xs + B / 2 + 1, hi + 1);
        // The old objects go back first, since a brush or pen still selected must not be deleted.
        // The stock pen is not created here and is left alone.
        SelectObject(target, oldBrush);
        SelectObject(target, oldPen);
        DeleteObject(brush);
        if (doc.BoxBorderWidth >= 1) DeleteObject(pen);
        break;
      }
      case StatLegendSample::Centre:
        if (doc.MeanAsLine != 0)
          kv_StatStyledLine(context, xs - B / 2, mid, xs + B / 2, mid, kv_StatMils(context, doc.MeanLineWidth),
                            colours.mean, doc.MeanLineType);
        else
          kv_StatSymbols(context, &at, 1, doc.MeanSymbol, symbolSize, colours.mean, nullptr);
        break;
      case StatLegendSample::Outliers:
        kv_StatSymbols(context, &at, 1, doc.OutlierSymbol, symbolSize, colours.outlier, nullptr);
        break;
      case StatLegendSample::Extremes:
        kv_StatSymbols(context, &at, 1, doc.ExtremeSymbol, symbolSize, colours.extreme, nullptr);
        break;
      case StatLegendSample::Confidence: {
        const int width = std::max(1, kv_StatMils(context, doc.CLLineWidth));
        // The bar runs along the value axis as on the plot: level when rotated, otherwise upright
        // over one text line.
        if (doc.stat_rotated != 0)
          kv_StatStyledLine(context, xs - B / 2, mid, xs + B / 2, mid, width, colours.confidence, doc.CLLineType);
        else
          kv_StatStyledLine(context, xs, y, xs, y + h, width, colours.confidence, doc.CLLineType);
        break;
      }
      case StatLegendSample::GrandLine:
        // Unlike the other samples this line fills the sample column, less half a line height at
        // each end, and is at least one unit wide so that it stays visible on coarse devices.
        kv_StatLine(context, box.left + h / 2, mid, xt - h / 2, mid,
                    std::max(1, kv_StatMils(context, doc.GrandMeanWidth)), colours.grandMean);
        break;
      case StatLegendSample::ReferenceLine: {
        const ReferenceLine &line = doc.RefLines[row.line];
        kv_StatStyledLine(context, box.left + h / 2, mid, xt - h / 2, mid,
                          std::max(1, kv_StatMils(context, line.RefLineWidth)),
                          static_cast<COLORREF>(line.RefLineColor), line.RefLineType);
        break;
      }
    }
    // A confidence given for a pair of limits stands between the pair's two lines.
    const bool between = row.lines == 2 && row.texts.size() == 1;
    // With h = 16 the single text starts at y + 8 and ends at y + 24, the middle of the two lines.
    int ty = between ? mid : y;
    for (const std::string &text : row.texts) {
      if (row.formatted) {
        SIZE size{};
        kv_DrawFormattedText(context, target, reference, text.c_str(), font, textColour, xt, ty, kAlignStart, kAlignTop,
                             size, 1, 0);
      } else {
        TextOutA(target, xt, ty, text.c_str(), static_cast<int>(text.size()));
      }
      ty += h;
    }
    // Advances by the row's line count, not by its number of texts, as kv_LayoutStatLegend counted
    // them; a lone confidence text would otherwise pull the following rows up.
    top += row.lines * span;
  }
}

}  // namespace kv_onedplot
