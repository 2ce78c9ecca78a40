// Axis titles and custom axis text labels beside the 3D box: turned along their projected edge, beyond the tick
// labels.
#ifndef KORVEX_PAGEPARTS_AXIS_TITLES3D_H
#define KORVEX_PAGEPARTS_AXIS_TITLES3D_H

#include "pageparts/wall_frame.h"

inline namespace kv_pageparts {

// The X (axis 0) or Y (axis 1) title beside the floor's front edge.
void kv_DrawFloorTitle3D(Page3D &page, const WallFrame &floor, int axis);
// The custom labels of the X (axis 0) or Y (axis 1) axis beside the floor's front edge.
void kv_DrawFloorTextLabels3D(Page3D &page, const WallFrame &floor, int axis);
// The Z labels and the Z title at the vertical edge `end` (0 low, 1 high) of the wall whose other axis is `other`,
// on the side the Z tick labels take (alignment kAlignStart: right, kAlignEnd: left).
void kv_DrawZTextLabels3D(Page3D &page, const WallFrame &wall, int other, int end, int align);
void kv_DrawZTitle3D(Page3D &page, const WallFrame &wall, int other, int end, int align);

}  // namespace kv_pageparts

#endif
