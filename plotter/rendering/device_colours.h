// The colours of a drawing on its device: the curve colours and the grid colour every kind draws with.
#ifndef KORVEX_RENDERING_DEVICE_COLOURS_H
#define KORVEX_RENDERING_DEVICE_COLOURS_H

#include "drawing/draw_context.h"

inline namespace kv_rendering {

// Fills the context's curve colours 1..100 and its grid colour for the target: palette-relative colours on
// metafiles, palette indices on a palette device, black on a printer printing black and white ("PrintBW"), else the
// document's own colours.
void kv_SetDeviceColours(DrawContext &context);

}  // namespace kv_rendering

#endif
