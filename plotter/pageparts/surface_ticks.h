// The X or Y values at which lines are laid across a 3D surface: the floor's tick sequence in data units.
#ifndef KORVEX_PAGEPARTS_SURFACE_TICKS_H
#define KORVEX_PAGEPARTS_SURFACE_TICKS_H

#include <cstdint>
#include <vector>

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

// The next value of a calendar step whose code (days) none of the named steps takes.
using OtherDateStep = int32_t (*)(double step, int32_t serial);

// Lines of constant X (axis 0) or Y (axis 1) over the floor of the box: multiples of the floor's tick step from its
// low corner to its high corner, or on a date axis with a step of 15 days or more calendar steps from the low
// corner itself. Empty without a usable step.
std::vector<double> kv_SurfaceLineTicks(const Page3D &page, int axis, OtherDateStep other);

}  // namespace kv_pageparts

#endif
