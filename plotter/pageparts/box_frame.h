// The frame of a 3D page drawn before the data: title lines, the walls of the box with their grid lines and tick
// labels; and the orientation key drawn last.
#ifndef KORVEX_PAGEPARTS_BOX_FRAME_H
#define KORVEX_PAGEPARTS_BOX_FRAME_H

#include <vector>

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

// Tick values of an X or Y axis over [start, end] at interval t: multiples of t, or calendar steps on a date
// format with t of 15 days or more (the last tick pulled back to end). The back wall's X axis shows its end when
// no multiple lies in the range.
std::vector<double> kv_BoxTicks(double start, double end, double t, int format, bool back_wall);
// Tick values of the Z axis: multiples of t above zmin up to zmax (with a tolerance of 0.001 t).
std::vector<double> kv_BoxZTicks(double zmin, double zmax, double t);

// The page before the data: layout, fit of the box, the notes laid out for the bounds, title lines, the box.
void kv_DrawPageFrame(Page3D &page);

// The title lines centred above the plot area.
void kv_DrawTitles3D(Page3D &page);

// The three walls with their fill, outline, grid lines and tick labels (nothing in an overlay pass).
void kv_DrawBox3D(Page3D &page);

// The X/Y/Z arrows in the lower left corner of the page rectangle.
void kv_DrawXYZKey(Page3D &page);

}  // namespace kv_pageparts

#endif
