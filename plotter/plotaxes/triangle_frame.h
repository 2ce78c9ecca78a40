// The frame of a triangle plot: the three sides with ticks, grid lines parallel to the sides, tick labels turned
// along the sides, and the outline.
#ifndef KORVEX_PLOTAXES_TRIANGLE_FRAME_H
#define KORVEX_PLOTAXES_TRIANGLE_FRAME_H

#include <winport.h>

// n: the tick intervals of each side; below 1 it becomes 5, written back.
void kv_DrawTriangleFrame(HDC dc, HDC refDc, int &n);

#endif
