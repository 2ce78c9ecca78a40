// The holes of a clip region as outlines: the parts of its bounds the region leaves out, each a polygon whose pixel
// steps are straightened, so that a clip with slanted holes goes to the page as its bounds and a few corners a hole
// (filled even-odd) instead of a box for every row of pixels.
#pragma once

#include <vector>

#include "gdi/geom.h"
#include "gdi/region.h"
#include "winport/types.h"

namespace wp::print {

struct HoleOutline {
  RECT box;  // the page pixels it spans
  gdi::Contour corners;
};

// The region's bounds less the region, as outlines that do not overlap one another; each side keeps within
// `tolerance` page pixels of the pixel edges it follows.
std::vector<HoleOutline> holeOutlines(const gdi::Region &region, double tolerance);

}  // namespace wp::print
