// Figures recorded while a DC's path is open, and the clip region a DC draws through.
#pragma once

#include "gdi/dc.h"

namespace wp::gdi {

// Adds a figure (device coordinates) to the open path.
void pathAdd(Dc &dc, const Contour &points, bool closed);
// Continues the open figure (or starts one) with a line to p.
void pathLineTo(Dc &dc, PointF p);
// Combines a device region into the DC's clip region (RGN_* mode; nullptr resets with RGN_COPY); returns the
// complexity of the result or ERROR.
int selectClip(Dc &dc, const Region *r, int mode);

}  // namespace wp::gdi
