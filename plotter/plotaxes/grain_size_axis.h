// The grain-size scale: sieve names at their openings above the plot under a sieve and hydrometer header, and a
// band of soil classes below it.
#ifndef KORVEX_PLOTAXES_GRAIN_SIZE_AXIS_H
#define KORVEX_PLOTAXES_GRAIN_SIZE_AXIS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

// Draws the sieve labels and ticks, the header, the class boundaries and the class band of the context's document
// into its target with the axis pens of axes.
void kv_DrawGrainSizeAxis(DrawContext &context, const AxisOutput &axes);

}  // namespace kv_plotaxes

#endif
