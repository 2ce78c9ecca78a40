/*
 * Turns a z value into a fractional position among the custom contour levels by binary search and
 * linear interpolation.
 */
#include "view3d/level_index.h"

#include <algorithm>

inline namespace kv_view3d {

double kv_LevelIndexOfValue(const PlotDocument &doc, double z) {
  const double *level = doc.ContourLevelValue;  // [1..n]
  const int n = std::clamp(doc.NumLevels, 1, kMaxContourLevels);
  if (doc.ManualScaleFlags != 0 && !(z >= doc.Settled.ExtentZLow && z <= doc.Settled.ExtentZHigh)) {
    if (n < 2) return 0;
    // With levels 10, 20, 30 and extents 10 to 30, z = 5 gives -1.5 and z = 35 gives 3.5.
    if (!(z >= doc.Settled.ExtentZLow)) return (z - level[2]) / (level[2] - level[1]);
    return (n - 1) + (z - level[n - 1]) / (level[n] - level[n - 1]);
  }
  if (!(z > level[1])) return 0;
  if (z >= level[n]) return n - 1;
  const double *upper = std::upper_bound(level + 1, level + n + 1, z);  // first level above z
  // Holds even for repeated levels, so the divisor below is never 0.
  const int k = static_cast<int>(upper - level) - 1;                    // level[k] <= z < level[k + 1]
  return std::clamp((k - 1) + (z - level[k]) / (level[k + 1] - level[k]), 0.0, n - 1.0);
}

}  // namespace kv_view3d
