/*
 * Averages the Y values of a curve over an X range and shows the result as its baseline. The
 * dialog routine picks a curve, presets and edits the range, then passes both to the averaging
 * function and formats what comes back. The range is kept between calls, so a curve without points
 * starts from the limits used last.
 */
#include "statistics/baseline.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "commands/active_document.h"
#include "dialogkit/shared_dialogs.h"
#include "dialogs/curve_picker.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/messages.h"

inline namespace kv_statistics {

namespace {

// The range last asked for; a curve without points starts from it.
RealLimitsArgs g_BaselineRange{"Find average value from ..."};

}  // namespace

std::string kv_FormatSixDigits(double v) {
  char text[48];
  const double a = std::fabs(v);
  if (a >= 0.1 && a < 1e6) {
    // Digits before the point: 123.456 gives 3, leaving 3 decimals, and prints as " 123.456" plus
    // four blanks.
    const int before = a < 1 ? 0 : static_cast<int>(std::floor(std::log10(a))) + 1;
    std::snprintf(text, sizeof text, "%8.*f    ", 6 - before, v);
    return text;
  }
  // Scales the value to 0.1 up to 1: 0.05 gets exponent -1 and prints as 0.500000E-01. Zero is
  // kept away from log10.
  int exponent = a > 0 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
  double digits = std::round(a / std::pow(10.0, exponent) * 1e6);
  if (digits >= 1e6) digits /= 10, ++exponent;  // 0.9999995 rounds up to the next decade
  // ".dddddd" and the exponent take 11 characters: a leading 0, or the sign, fills the field.
  std::snprintf(text, sizeof text, "%c.%06.0fE%c%02d", v < 0 ? '-' : '0', digits, exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return text;
}

bool kv_CurveAverage(int k, double low, double high, double &average) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr || k < 1 || k > doc->NumCurves) return false;
  if (low > high) std::swap(low, high);
  double sum = 0;
  int count = 0;
  for (int i = 1; i <= doc->NumPoints[k]; ++i) {
    const double x = kv_X(*doc, i, k);
    if (x < low || x > high) continue;
    sum += kv_Y(*doc, i, k);
    ++count;
  }
  // With no point in range, average is left untouched and no division by zero occurs.
  if (count < 1) return false;
  average = sum / count;
  return true;
}

void kv_BaselineFromAverage(HWND owner) {
  const int k = kv_PickCurve(owner, g_ActiveDocument, "For which curve?");
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (k <= 0 || doc == nullptr) return;
  RealLimitsArgs &range = g_BaselineRange;
  if (doc->NumPoints[k] >= 1) {
    // The first and last points may run from high to low; the limits are put in order after the
    // dialog.
    range.Low = kv_X(*doc, 1, k);
    range.High = kv_X(*doc, doc->NumPoints[k], k);
  }
  if (kv_EditRealLimits(owner, range) == 0) return;
  if (range.Low > range.High) std::swap(range.Low, range.High);
  double average = 0;
  if (!kv_CurveAverage(k, range.Low, range.High, average)) {
    kv_MessageBox(owner, "No points in specified range!", g_AppTitle, MB_ICONEXCLAMATION);
    return;
  }
  kv_MessageBox(owner, ("Baseline = " + kv_FormatSixDigits(average)).c_str(), g_AppTitle, MB_ICONINFORMATION);
}

}  // namespace kv_statistics
