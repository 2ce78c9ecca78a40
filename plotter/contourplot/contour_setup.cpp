/*
 * Settles the values that the rest of a contour drawing reads from the context: levels, palette,
 * colours, extents and tick steps. The order is fixed by need: the palette takes the level count,
 * the label arrays are sized by it, the tick ranges start from the shown extents, and the level
 * bands take the number of palette colours. A step that can't go on logs the reason and returns
 * false, leaving what was already made for the caller to release. Results that belong to the
 * document are also stored in the draw result.
 */
#include "contourplot/contour_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "axes/calendar_steps.h"
#include "axes/tick_spacing.h"
#include "contour/contour_levels.h"
#include "contour/contour_palette.h"
#include "drawing/draw_result.h"
#include "drawing/document_fonts.h"
#include "support/output_kind.h"

inline namespace kv_contourplot {

namespace {

bool Fail(ContourContext &c, const char *text) {
  kv_LoggedDrawFailure(c.context, text);
  return false;
}

// Bands over a range that spans nothing are drawn over the range widened by 1 each way. A range found from the data
// (ResetExtents on) is kept in the record as drawn; a range the user gave stays as given.
void SettleLevelRange(ContourContext &c) {
  const PlotDocument &d = c.doc;
  c.levelLow = d.Settled.ContourLow, c.levelHigh = d.Settled.ContourHigh;
  // A range of 5 to 5 becomes 4 to 6. This applies to methods 0 and 6; with others an empty range
  // stays as it is.
  if ((d.ContourMethod == 0 || d.ContourMethod == 6) && c.levelHigh == c.levelLow) c.levelHigh += 1, c.levelLow -= 1;
  if (d.ResetExtents != 0) c.result.Settled.ContourLow = c.levelLow, c.result.Settled.ContourHigh = c.levelHigh;
}

bool LevelCountUsable(ContourContext &c) {
  const PlotDocument &d = c.doc;
  c.levelCount = d.NumLevels;
  // Custom levels are the edges of the bands, so there is one band fewer than levels: 5 levels
  // give 4 bands, and a single level gives none.
  if (d.CustomLevels != 0 && (d.ContourMethod == 0 || d.ContourMethod == 6)) --c.levelCount;
  if (d.ResetExtents != 0)
    kv_ContourLevelRange(d, c.levelCount, c.result.Settled.ContourLow, c.result.Settled.ContourHigh);
  // The cap comes after the level range was worked out, so that call sees the uncapped count.
  c.levelCount = std::min(c.levelCount, kMaxContourLevels);
  SettleLevelRange(c);
  if (c.levelCount >= 1) return true;
  // An empty level list (or one custom level for bands) leaves nothing to colour.
  char text[96];
  std::snprintf(text, sizeof text, "No contour levels to draw (%d) in document %d", c.levelCount, c.context.document);
  return Fail(c, text);
}

bool MakePalette(ContourContext &c) {
  const PlotDocument &d = c.doc;
  // Frees the palette still named in the record from an earlier drawing before its handle is
  // overwritten, or it would leak.
  kv_DeleteContourPalette(c.result.Drawn.ContourPaletteHandle);
  c.palette = kv_ContourPalette(d, c.levelCount);
  if (c.palette == nullptr) return Fail(c, "kv_ContourPalette failed in kv_DrawContourPlot");
  c.result.Drawn.ContourPaletteHandle = kv_HandleId(c.palette);
  // A metafile doesn't get the palette selected. The flag tells the clean-up whether there is an
  // earlier palette to put back.
  if (!c.metafile()) {
    c.savedPalette = SelectPalette(c.target, c.palette, FALSE);
    c.paletteSelected = true;
    RealizePalette(c.target);
  }
  // For a palette GetObject returns the number of entries as a WORD. If the call fails the count
  // stays 0, and the test below ends the set-up.
  WORD count = 0;
  GetObjectA(c.palette, sizeof count, &count);
  c.numPaletteColors = count;
  if (c.numPaletteColors < 1) return Fail(c, "Failed to create palette in kv_DrawContourPlot");
  try {
    // One entry more than there are colours, as entry 0 is for the black pens. They start as null
    // so that a release before the pens are made finds nothing to delete.
    c.levelPens.assign(static_cast<size_t>(c.numPaletteColors) + 1, {nullptr, nullptr});
  } catch (const std::bad_alloc &) { return Fail(c, "Allocation for pens failed in kv_DrawContourPlot"); }
  try {
    // The colours are read back from the palette itself, so its real size and entries decide them
    // and not the level count.
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(c.numPaletteColors));
    GetPaletteEntries(c.palette, 0, static_cast<UINT>(c.numPaletteColors), entries.data());
    c.levelColors.resize(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
      c.levelColors[k] = RGB(entries[k].peRed, entries[k].peGreen, entries[k].peBlue);
  } catch (const std::bad_alloc &) { return Fail(c, "Allocation for colors failed in kv_DrawContourPlot"); }
  return true;
}

// A decade end of a logarithmic mesh axis: the low end the largest 1, 2 or 5 times a power of ten not above v,
// the high end the smallest not below it, within 0.1 per cent.
double LogEnd(double v, bool low) {
  // The result is the exponent, not the value, and v must be above zero. For v = 30 the low end is
  // 20, returned as 1.301, and the high end 50, returned as 1.699. The factor 1.001 lets a value
  // that is a hair off a round number, such as 99.95 for a low end, settle on 100.
  double e = std::round(std::log10(v));
  if (low) {
    if (std::pow(10, e) > 1.001 * v) e -= 1;
    if (5 * std::pow(10, e) < 1.001 * v) e += std::log10(5.0);
    if (2 * std::pow(10, e) < 1.001 * v) e += std::log10(2.0);
    return e;
  }
  if (std::pow(10, e) < v / 1.001) e += 1;
  if (2 * std::pow(10, e - 1) > v / 1.001) e = e - 1 + std::log10(2.0);
  if (5 * std::pow(10, e - 1) > v / 1.001) e = e - 1 + std::log10(5.0);
  return e;
}

void ResetExtents(ContourContext &c) {
  const PlotDocument &d = c.doc;
  DrawResult &r = c.result;
  // Later passes keep the extents that pass 0 settled.
  if (c.context.pass != 0) return;
  // A zoom or a manual scale keeps the stored x and y extents. The z extents below depend on the
  // manual scale alone, so they follow the data even while zoomed.
  if (d.Zoomed == 0 && d.ManualScaleFlags == 0) {
    if (c.mesh) {
      r.Settled.ExtentXLow = d.DataXMin, r.Settled.ExtentXHigh = d.DataXMax;
      r.Settled.ExtentYLow[1] = d.Settled.YDataLow[1], r.Settled.ExtentYHigh[1] = d.Settled.YDataHigh[1];
    } else {
      r.Settled.ExtentXLow = d.GridXMin, r.Settled.ExtentXHigh = d.GridXMax;
      r.Settled.ExtentYLow[1] = d.GridYMin, r.Settled.ExtentYHigh[1] = d.GridYMax;
    }
  }
  if (d.ManualScaleFlags == 0) {
    r.Settled.ExtentZLow = d.DataMin - 1;
    r.Settled.ExtentZHigh = d.DataMax + 1;
    // With four values per node the z extents are the data's own, without the margin of 1.
    // valuesPerNode must therefore be set before this runs.
    if (c.valuesPerNode == 4) r.Settled.ExtentZLow = d.DataMin, r.Settled.ExtentZHigh = d.DataMax;
  }
}

}  // namespace

// Finds the tick step of one axis and moves the axis ends inwards to the first and last tick. The
// ends must hold the shown extents in ascending order on entry; low, high and step are references,
// so the context is changed in place.
void kv_ContourTickRange(ContourContext &c, bool x) {
  const PlotDocument &d = c.doc;
  const int slot = x ? 1 : 2;
  const int format = x ? d.NumberFormatX : d.NumberFormatY;
  double &low = x ? c.axisXLow : c.axisYLow;
  double &high = x ? c.axisXHigh : c.axisYHigh;
  double &step = x ? c.xTickStep : c.yTickStep;
  const double shownLow = x ? std::min(c.shownXMin, c.shownXMax) : std::min(c.shownYMin, c.shownYMax);
  const double shownHigh = x ? std::max(c.shownXMin, c.shownXMax) : std::max(c.shownYMin, c.shownYMax);
  const int logBit = x ? 0x100 : 0x200;
  if (c.mesh && (d.LogFlags3D & logBit) != 0) {
    // The extents of a logarithmic mesh axis are already exponents, so a step of 1 is one decade,
    // and the ends stay where they are.
    step = 1;
    return;
  }
  const double given = d.Settled.TickInterval[slot];
  int mode = d.TickMethod;
  // A stored step that is not positive, or one that would give more than a thousand ticks, falls back to automatic
  // for this drawing.
  if (mode == 2 && !(given > 0 && (high - low) / given <= 1000)) mode = 0;
  // These two formats take calendar steps once the axis spans more than 30, and return before the
  // ends are rounded to multiples of the step.
  const bool date = (format == 6 || format == 13) && high - low > 30;
  if (date) {
    if (mode == 2) {
      step = kv_SnapDateStep(given, false);
    } else {
      int32_t count = 10;
      step = kv_ChooseTickSpacing(d.TickMethod, low, high, count, format);
    }
    kv_StoreTicks(d, c.result, slot, step, d.Settled.NumTicks[slot]);
    return;
  }
  if (mode == 1) {
    int32_t count = d.Settled.NumTicks[slot];
    step = kv_ChooseTickSpacing(d.TickMethod, low, high, count, format);
    kv_StoreTicks(d, c.result, slot, step, d.Settled.NumTicks[slot]);
  } else if (mode == 2) {
    step = given;
    // Low becomes the first multiple of the step inside the range and high the last: with step 2,
    // 3 to 9 becomes 4 to 8. trunc rounds towards zero, so the tests correct the cases where it
    // lands outside. A tick within a thousandth of a step of the end still counts as inside.
    double n = std::trunc(low / step);
    if (n * step < low - 0.001 * step) n += 1;
    low = n * step;
    double m = std::trunc(high / step);
    if (m * step > high + 0.001 * step) m -= 1;
    high = m * step;
  } else {
    int32_t count = 8;
    step = kv_ChooseTickSpacing(d.TickMethod, low, high, count, format, true);
    kv_StoreTicks(d, c.result, slot, step, d.Settled.NumTicks[slot]);
  }
  if (!(step > 0)) {
    step = high > low ? high - low : 1;  // equal or unusable extents: one step over the axis
    return;
  }
  // The multiples are compared with the shown extents, and one that falls outside is moved in by a
  // step. With step 2 and a shown high of 9, rounding gives 10, which drops back to 8. The factor
  // just above 1 keeps a tick at the very end from being lost to rounding error.
  low = std::trunc(low / step) * step;
  if (low < shownLow) low += step;
  high = std::trunc(high / step + 0.5) * step;
  if (shownHigh * 1.000000000000001 < high) high -= step;
}

bool kv_SetUpContourDrawing(ContourContext &c) {
  const PlotDocument &d = c.doc;
  kv_DrawStatus(c.context, "Drawing surface");
  if (!LevelCountUsable(c)) return false;
  c.valuesPerNode = d.DocumentKind == kKindXYZV ? 4 : 3;
  c.grid = d.GridData;
  c.labelsOn = (d.LabelLines & 1) != 0;
  if (c.labelsOn) {
    try {
      // One entry per level, so the level count must be final by now.
      c.labelSlots.assign(static_cast<size_t>(c.levelCount), {});
      c.labelSlotCounts.assign(static_cast<size_t>(c.levelCount), 0);
    } catch (const std::bad_alloc &) { return Fail(c, "Allocation for labels failed in kv_DrawContourPlot"); }
  }
  // LabelLines packs two settings: bit 0 turns labels on, and the upper 16 bits, read as signed,
  // hold the major line interval. 0x00050001 means labels on and an interval of 5; zero or a
  // negative interval becomes 1.
  c.majorLineInterval = std::max(1, static_cast<int>(static_cast<int16_t>(static_cast<uint32_t>(d.LabelLines) >> 16)));
  c.result.Drawn.ColorKeyEntryCount = 0;
  c.nullPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
  if (!MakePalette(c)) return false;
  // front and back need a colour to exist, which MakePalette has checked. Custom levels, a single
  // level, or scheme 2 with fewer than two user colours rule the flag out even when the end
  // colours match.
  c.equalEndColors = c.levelColors.front() == c.levelColors.back() && c.levelCount > 1 && d.CustomLevels == 0 &&
                     !(d.ContourColorScheme == 2 && d.NumUserColors < 2);
  SetBkMode(c.target, TRANSPARENT);
  if (!c.mesh) kv_MakeFonts(c.context, c.target, c.reference, c.rect);
  c.xDirection = d.ScaleFactorX < 0 ? -1 : 1;
  c.yDirection = d.ScaleFactorY < 0 ? -1 : 1;
  ResetExtents(c);
  c.shownXMin = d.Settled.ExtentXLow, c.shownXMax = d.Settled.ExtentXHigh;
  c.shownYMin = d.Settled.ExtentYLow[1], c.shownYMax = d.Settled.ExtentYHigh[1];
  c.shownZMin = d.Settled.ExtentZLow, c.shownZMax = d.Settled.ExtentZHigh;
  if (c.mesh && (d.LogFlags3D & 0x100) != 0)
    c.shownXMin = LogEnd(c.shownXMin, true), c.shownXMax = LogEnd(c.shownXMax, false);
  if (c.mesh && (d.LogFlags3D & 0x200) != 0)
    c.shownYMin = LogEnd(c.shownYMin, true), c.shownYMax = LogEnd(c.shownYMax, false);
  // The shown extents may run backwards, but the axis ends are put in ascending order, since the
  // tick search works with high minus low.
  c.axisXLow = std::min(c.shownXMin, c.shownXMax), c.axisXHigh = std::max(c.shownXMin, c.shownXMax);
  c.axisYLow = std::min(c.shownYMin, c.shownYMax), c.axisYHigh = std::max(c.shownYMin, c.shownYMax);
  kv_ContourTickRange(c, true);
  kv_ContourTickRange(c, false);
  c.levelBands.Build(d, c.numPaletteColors);
  return true;
}

}  // namespace kv_contourplot
