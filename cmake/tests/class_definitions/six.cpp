/*
 * Gives 2n + 1 by this gauge, so 3 becomes 7.
 */
#include "six/gauge.h"

inline namespace kv_six {
int Marks(int n) { return GaugeMarks(n); }
}  // namespace kv_six
