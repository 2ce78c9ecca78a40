/*
 * Adds a ruler's doubled marks to Half(n): n = 5 gives 10 + 2 = 12.
 */
#include "three.h"

inline namespace kv_three {
int Marks(int n) {
  Ruler ruler;
  ruler.marks = n;
  return ruler.Marks() + Half(n);
}
}  // namespace kv_three
