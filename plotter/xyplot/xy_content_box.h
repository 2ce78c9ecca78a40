// The last stage of an XY layout: the curve labels measured once more against the final plot rectangle, and the
// box that holds everything the drawing puts on its output, to which a metafile is sized, a trimmed bitmap cut and
// the drawing moved; or, for a picture cropped to the plot, the plot rectangle alone.
#ifndef KORVEX_XYPLOT_XY_CONTENT_BOX_H
#define KORVEX_XYPLOT_XY_CONTENT_BOX_H

#include "xyplot/xy_drawing.h"

inline namespace kv_xyplot {

// Runs after the notes and the colour keys are laid out; the context's rectangle becomes the box where the output takes one.
void kv_FixXYContentBox(XYDrawing &drawing);

}  // namespace kv_xyplot

#endif
