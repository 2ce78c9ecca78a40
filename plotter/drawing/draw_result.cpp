/*
 * Ties a drawing's results to the record it works in.
 */
#include "drawing/draw_result.h"

inline namespace kv_drawing {

DrawResult::DrawResult(PlotDocument &r) : Drawn(r.Drawn), Boxes(kv_DrawnBoxes(r)), Settled(r.Settled) {}

void kv_StoreTicks(const PlotDocument &doc, DrawResult &result, int a, double interval, int32_t count) {
  // Method 1 stores the interval alone, method 2 the count alone, other values both.
  if (doc.TickMethod != 2) result.Settled.TickInterval[a] = interval;
  if (doc.TickMethod != 1) result.Settled.NumTicks[a] = count;
}

}  // namespace kv_drawing
