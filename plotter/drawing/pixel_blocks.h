// Blocks of pixels painted in one call: rows top first, an entry CLR_INVALID leaving its place as it is. On a
// metafile each entry is a cell of the reference device's pixel size, so a block goes in as one image at the
// resolution the picture is shown at rather than one entry for each of the metafile's fine units.
#ifndef KORVEX_DRAWING_PIXEL_BLOCKS_H
#define KORVEX_DRAWING_PIXEL_BLOCKS_H

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_drawing {

// The side of the cell an entry covers, in device units: 1 but on metafiles.
int kv_PixelCell(const DrawContext &context);

// Paints the width x height entries with the top left one at (x, y), each cell x cell device units; on a metafile as
// one image record. False (with a log line) when the block could not be painted.
bool kv_PaintPixelBlock(HDC dc, int x, int y, int width, int height, const COLORREF *colours, int cell);

// floor(value / cell) for any sign.
inline int kv_CellOf(int value, int cell) { return value >= 0 ? value / cell : -((cell - 1 - value) / cell); }

}  // namespace kv_drawing

#endif
