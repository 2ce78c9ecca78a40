/*
 * Adds the ruler's length and half: 5.0 gives 5 + 2.
 */
#include "four.h"

inline namespace kv_four {
double Marks(double to) {
  Ruler ruler;
  ruler.to = to;
  return ruler.Marks() + Half(static_cast<int>(to));
}
}  // namespace kv_four
