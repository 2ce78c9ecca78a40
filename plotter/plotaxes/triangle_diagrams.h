// The classification diagrams of triangle plots: soil texture (with its soil-group variant), mafic and ultramafic
// rocks and feldspars, drawn as boundary lines, field names and leader arrows over the triangle frame.
#ifndef KORVEX_PLOTAXES_TRIANGLE_DIAGRAMS_H
#define KORVEX_PLOTAXES_TRIANGLE_DIAGRAMS_H

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_plotaxes {

// The triangle option of values given as fractions (else percentages).
constexpr int32_t kTriangleFractions = 4096;

// Draws into the context's target the first diagram that the options (bit values 1, 8, 16, 32; 4 with 1 the soil groups; 2 mirrored)
// ask for. Diagram points are percentages, whatever the record's triangle values are.
void kv_DrawTriangleDiagram(DrawContext &context, int32_t options);

}  // namespace kv_plotaxes

#endif
