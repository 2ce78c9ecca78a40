// Copying one curve slot of a document into another: the curve's values, its settings and its point
// labels. The spare slot after the last curve is the parking place of every swap.
#ifndef KORVEX_CURVEEDIT_CURVE_SLOTS_H
#define KORVEX_CURVEEDIT_CURVE_SLOTS_H

#include "documents/plot_document.h"

inline namespace kv_curveedit {

// Copies curve slot source over slot destination (1..CurveCapacity): the values, every setting that travels with a
// curve (a destination slot 1 is always drawn on the main Y axis) and the point labels of the source, which are
// renumbered to the destination. References held by other curves are not changed.
void kv_CopyCurveSlot(PlotDocument &doc, int source, int destination);

// As kv_CopyCurveSlot, and the settings that belong to the slot number are copied too.
void kv_CopyCurve(PlotDocument &doc, int source, int destination);

}  // namespace kv_curveedit

#endif
