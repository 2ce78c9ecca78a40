// The nice contour interval: a simple step (1, 1.5, 2, 2.5, 3, 4 or 5 times a power of ten) for laying out levels.
#ifndef KORVEX_SURFACE4D_NICE_INTERVAL_H
#define KORVEX_SURFACE4D_NICE_INTERVAL_H

inline namespace kv_surface4d {

// The step for about `count` intervals between low and high: negative when high < low, 0 when they are equal
// (or either is not a number), and also 0 when the range cannot be measured (an infinite end) or its step lies beyond the double range. A count below 1
// counts as 1.
double kv_NiceContourInterval(double low, double high, int count);

}  // namespace kv_surface4d

#endif
