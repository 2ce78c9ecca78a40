// The logical extents of a metafile target for the rectangle a drawing fills.
#ifndef KORVEX_RENDERING_MAPPING_EXTENTS_H
#define KORVEX_RENDERING_MAPPING_EXTENTS_H

#include "drawing/draw_context.h"

inline namespace kv_rendering {

// Sets the logical extents of the request's target for drawing into its rectangle (hundredths of a millimetre on
// enhanced metafiles); a target whose maker set its window to the picture's frame (`frameWindow`) keeps it.
void kv_SetMappingExtents(const DrawRequest &request);

}  // namespace kv_rendering

#endif
