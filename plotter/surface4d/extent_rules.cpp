/*
 * Settles the contour levels and 3D scale factors once the data extents are known. kv_SettleLevels
 * picks the path: a missing level count leads to the default levels, a count whose two contour
 * ends are both 0 to the fitted ones. Both paths get a step from kv_NiceContourInterval, move the
 * ends onto multiples of it and derive NumLevels from the span. DataMin and DataMax must therefore
 * be final before it is called.
 */
#include "surface4d/extent_rules.h"

#include <algorithm>

#include "dialogs/date_format_check.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "surface4d/nice_interval.h"
#include "view3d/scale_factors.h"
#include "support/frame_link.h"

inline namespace kv_surface4d {

namespace {

// Level counts index a table of kMaxContourLevels values.
// trunc((high - low) / step - 0.5) + 1, measured in steps when the span itself is beyond the double range.
double LevelCount(double low, double high, double step) {
  double steps = (high - low) / step;
  if (!std::isfinite(steps)) steps = high / step - low / step;
  // Rounds to the nearest whole number of steps, so a quotient of 4.9999 or 5.0001 still gives 5;
  // a zero span gives 1.
  return std::trunc(steps - 0.5) + 1;
}

int BoundedLevelCount(double count) {
  // Clamped while still a double, because converting a value beyond the int range is undefined.
  return static_cast<int>(std::clamp(count, 1.0, static_cast<double>(kMaxContourLevels)));
}

}  // namespace

void kv_DefaultLevels(PlotDocument &doc, bool add_one_for_lines) {
  // A LegendFreq of 2 asks for 60 intervals; from 12 on (260) the cap of 256 applies.
  long long n = doc.LegendFreq > 0 ? 20LL * (static_cast<long long>(doc.LegendFreq) + 1) : 20;
  n = std::min<long long>(n, 256);
  double step = kv_NiceContourInterval(doc.DataMin, doc.DataMax, static_cast<int>(n));
  if (step == 0 || !std::isfinite(step)) {  // no range to divide: one level, low and high kept
    doc.NumLevels = 1;
    return;
  }
  // The quotient is cut toward zero, so only a positive minimum can land outside the data: with
  // step 0.5, 0.7 gives 0.5 and moves up to 1.0, while -0.7 gives -0.5, already inside. The
  // maximum mirrors this.
  double low = kv_TruncQuotient(doc.DataMin, step) * step;
  if (low < doc.DataMin) low += step;
  double high = kv_TruncQuotient(doc.DataMax, step) * step;
  if (high > doc.DataMax) high -= step;
  doc.Settled.ContourLow = low;
  doc.Settled.ContourHigh = high;
  double k = LevelCount(low, high, step);
  if (add_one_for_lines && doc.ContourMethod == 1) k += 1;
  doc.NumLevels = BoundedLevelCount(k);
}

void kv_FittedLevels(PlotDocument &doc) {
  doc.CustomLevels = 0;
  double step = kv_NiceContourInterval(doc.DataMin, doc.DataMax, doc.NumLevels);
  double low, high;
  if (step == 0 || !std::isfinite(step)) {
    if (doc.DataMin == 0) {
      low = -1;
      high = 1;
    } else {
      // A single value of 8 gets the ends 4 and 12; the absolute size keeps low below high for
      // negative values too.
      low = doc.DataMin - std::fabs(doc.DataMin) / 2;
      high = doc.DataMax + std::fabs(doc.DataMin) / 2;
    }
    doc.NumLevels = 1;
  } else {
    // With data 0.7 to 4.3 and step 0.5, lines run from 1.0 to 4.0, 6 steps and so 7 lines; bands
    // run from 0.5 to 4.5, 8 steps and 8 bands.
    bool lines = doc.ContourMethod == 1;  // contour lines lie inside the data range; bands enclose it
    low = kv_TruncQuotient(doc.DataMin, step) * step;
    if (lines && low < doc.DataMin) low += step;
    if (!lines && low > doc.DataMin) low -= step;
    high = kv_TruncQuotient(doc.DataMax, step) * step;
    if (lines && high > doc.DataMax) high -= step;
    if (!lines && high < doc.DataMax) high += step;
    double k = LevelCount(low, high, step);
    doc.NumLevels = BoundedLevelCount(lines ? k + 1 : k);
  }
  doc.Settled.ContourLow = low;
  doc.Settled.ContourHigh = high;
}

void kv_LevelsWhenMissing(PlotDocument &doc, bool add_one_for_lines) {
  if (doc.DataMax != doc.DataMin)
    kv_DefaultLevels(doc, add_one_for_lines);
  else
    doc.NumLevels = 1;
}

void kv_SettleLevels(PlotDocument &doc) {
  // The negated test also catches a NaN at either end; -1 then forces the count to be made anew
  // below.
  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) {
    doc.CustomLevels = 0;
    kv_LevelsWhenMissing(doc, true);
  } else if (doc.Settled.ContourLow == 0 && doc.Settled.ContourHigh == 0) {
    kv_FittedLevels(doc);
  }
}

void kv_ScaleFactorStep(PlotDocument &doc, double z_low, double z_high) {
  // Each axis takes its manual range when its flag bit is set, and zooming does so for all three:
  // flags 5 without zoom give manual X and Z but Y from the data.
  if (g_3DSquareExtents != 0 && doc.FixedScaleFactors < 7) {
    bool zoomed = doc.ZoomState != 0;
    bool manual_x = (doc.ManualScaleFlags & 1) != 0 || zoomed;
    bool manual_y = (doc.ManualScaleFlags & 2) != 0 || zoomed;
    bool manual_z = (doc.ManualScaleFlags & 4) != 0 || zoomed;
    kv_Set3DScaleFactors(doc, manual_x ? doc.ManualXLow : doc.DataXMin, manual_x ? doc.ManualXHigh : doc.DataXMax,
                         manual_y ? doc.ManualYLow[1] : doc.Settled.YDataLow[1],
                         manual_y ? doc.ManualYHigh[1] : doc.Settled.YDataHigh[1], manual_z ? doc.ManualZLow : z_low,
                         manual_z ? doc.ManualZHigh : z_high);
  } else if (doc.ScaleFactorX == 0) {
    doc.ScaleFactorX = doc.ScaleFactorY = doc.ScaleFactorZ = 1.0;
  }
}

void kv_FinishExtents(const PlotDocument &doc) {
  // Replaces the status text that kv_Compute3DDataRanges put up.
  kv_ShowStatusString(0);
  kv_CheckDateFormatExtents(kv_ActiveOwner(), kv_DocumentNumber(doc), kDateCheckResetXY);
}

}  // namespace kv_surface4d
