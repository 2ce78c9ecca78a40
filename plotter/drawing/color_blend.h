// The blend of two colours that the drawing of a document uses.
#ifndef KORVEX_DRAWING_COLOR_BLEND_H
#define KORVEX_DRAWING_COLOR_BLEND_H

#include <cstdint>

inline namespace kv_drawing {

// The colour at fraction t between c1 and c2 (0x00BBGGRR), brought to the brightness between theirs.
int32_t kv_BlendColors(int32_t c1, int32_t c2, double t);

}  // namespace kv_drawing

#endif
