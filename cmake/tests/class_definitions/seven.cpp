/*
 * Gives n back: this gauge adds one, GaugeMarks subtracts it.
 */
#include "seven/gauge.h"

inline namespace kv_seven {
int Marks(int n) { return GaugeMarks(n); }
}  // namespace kv_seven
