// The outlines of a region: its boundary as closed polygons, their pixel steps straightened, which filled even-odd
// give the region back. A clip with slanted holes goes to the page as a few corners a hole instead of a box for every
// row of pixels, and no two outlines share an edge (a reader's renderer leaves a faint line along a shared edge).
#pragma once

#include <vector>

#include "gdi/geom.h"
#include "gdi/region.h"
#include "winport/types.h"

namespace wp::print {

struct Outline {
  RECT box;  // the page pixels it spans
  gdi::Contour corners;
};

// Each side of an outline keeps within `tolerance` page pixels of the pixel edges it follows.
std::vector<Outline> regionOutlines(const gdi::Region &region, double tolerance);

}  // namespace wp::print
