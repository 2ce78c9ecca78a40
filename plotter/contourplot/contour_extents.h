// The extents of the whole drawing of a contour plot on a metafile, a cropped copy or a bitmap with scaled fonts:
// the drawing moved to start at the origin of a metafile, its mapping, and the crop rectangle.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_EXTENTS_H
#define KORVEX_CONTOURPLOT_CONTOUR_EXTENTS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

void kv_RecordContourExtents(ContourContext &c);

}  // namespace kv_contourplot

#endif
