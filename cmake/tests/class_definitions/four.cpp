#include "four.h"

inline namespace kv_four {
double Marks(double to) {
  Ruler ruler;
  ruler.to = to;
  return ruler.Marks();
}
}  // namespace kv_four
