// The box of a 3D page: its tick steps and walls from the displayed limits, and the projected bounds of the walls.
#ifndef KORVEX_PAGEPARTS_BOX_SETUP_H
#define KORVEX_PAGEPARTS_BOX_SETUP_H

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

// The tick method in force and the drawing's intervals and counts made usable for the spans of the window: zero
// intervals become 1, more than 1000 ticks on an axis turn automatic ticks on for this drawing, counts below 1
// become 8. The record keeps the user's settings.
void kv_CheckTicks(Page3D &page, double xspan, double yspan, double zspan);

// Stores the drawing's tick intervals and counts of the three axes in the result (kv_StoreTicks).
void kv_StoreBoxTicks(Page3D &page);

// The tick steps and walls of the box from the displayed limits (bar cells for 3D bars, else 0) and its
// projected bounds; the walls are hidden when the box is off.
void kv_SetUpBox(Page3D &page, double cellX, double cellY);
// The same within the given bounds, which receive what the tick steps move.
void kv_SetUpBoxWithin(Page3D &page, BoxBounds &bounds);

}  // namespace kv_pageparts

#endif
