// Find Baseline: the average Y of one curve over an X range the user chooses.
#ifndef KORVEX_STATISTICS_BASELINE_H
#define KORVEX_STATISTICS_BASELINE_H

#include <string>

#include <winport.h>

inline namespace kv_statistics {

// A value in a field of 12 characters with 6 significant digits: fixed point in 8 characters and 4 blanks for
// 0.1 <= |v| < 1e6, else ".dddddd" with a two-digit exponent (a leading 0 where there is room).
std::string kv_FormatSixDigits(double v);

// The average Y of curve k of document n over X in low..high (both included, in either order); false when
// no point lies there.
bool kv_CurveAverage(int n, int k, double low, double high, double &average);

// Asks for the curve of document n and the range (REALLIMITS over the owner, preset to the whole curve) and tells the
// average in a box, or that no point lies in the range.
void kv_BaselineFromAverage(int n, HWND owner);

}  // namespace kv_statistics

#endif
