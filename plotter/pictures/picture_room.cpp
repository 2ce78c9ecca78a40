// The room page layouts make for the pictures anchored on the page.
#include <algorithm>
#include <cmath>

#include "pictures/placed_pictures.h"
#include "support/device_coordinates.h"

inline namespace kv_pictures {

namespace {

// Indexes of PlotRect: left, bottom, right, top. Device y grows downwards, so the bottom is the
// larger value and the height is [kY0] - [kY1].
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

}  // namespace

void kv_MakeRoomForPlacedImages(DrawContext &context, const RECT &out, double fixedWidth, double fixedHeight,
                                int &marginLeft, int &marginTop, int &marginRight, int &marginBottom) {
  const PlotDocument &d = context.doc;
  if (d.NumPlacedImages <= 0) return;
  double *r = context.result.Drawn.PlotRect;
  double W = r[kX1] - r[kX0], H = r[kY0] - r[kY1];
  if (d.UserSize != 0) {
    W = fixedWidth;
    H = fixedHeight;
    // The maxima and minima let this only narrow the rectangle: 100..900 with W 400 on an output
    // centred at 500 becomes 300..700, while one already inside that span keeps its edges.
    const int cx = (out.left + out.right) / 2, cy = (out.top + out.bottom) / 2;
    r[kX0] = std::max(r[kX0], cx - std::trunc(W / 2));
    r[kY1] = std::max(r[kY1], cy - std::trunc(H / 2));
    r[kX1] = std::min(r[kX1], r[kX0] + W);
    r[kY0] = std::min(r[kY0], r[kY1] + H);
  }
  // The pictures are placed on the rectangle as it stands here; the edges move only after all are measured.
  double x0 = r[kX0], y1 = r[kY1], x1 = r[kX1], y0 = r[kY0];
  for (int k = 1; k <= std::min(d.NumPlacedImages, kMaxPlacedImages); ++k) {
    const PlacedImage &p = d.Settled.PlacedImages[k];
    int32_t x = 0, y = 0, w = 0, h = 0, visible = 0;
    if (p.ImageHandle == 0 || (p.ImageFlags & kImgDataAnchor) != 0) continue;
    kv_PlacedImageRect(context, k, x, y, w, h, visible);
    // A position off the plot is scaled by the width left over the width asked for: with 800 asked
    // and 600 left, x 900 becomes 675.
    if ((x < x0 || x > x1) && W > 0) x = kv_TruncatedPlotCoordinate((x1 - x0) * x / W);
    if ((y < y1 || y > y0) && H > 0) y = kv_TruncatedPlotCoordinate((y0 - y1) * y / H);
    // Margins only grow: with the plot's left edge at 100 and a picture at 40, the left margin
    // becomes at least 60.
    marginLeft = std::max(marginLeft, kv_ClampedPlotCoordinate(x0) - x);
    marginTop = std::max(marginTop, kv_ClampedPlotCoordinate(y1) - y);
    marginRight = std::max(marginRight, x + w - kv_ClampedPlotCoordinate(x1));
    marginBottom = std::max(marginBottom, y + h - kv_ClampedPlotCoordinate(y0));
    // At the top and left the farthest picture decides; at the bottom and right the overlaps of
    // successive pictures add up.
    if (y < 0) y1 = std::max<double>(y1, -y);
    if (x < 0) x0 = std::max<double>(x0, -x);
    if (y + h > out.bottom) y0 -= y + h - out.bottom;
    if (x + w > out.right) x1 -= x + w - out.right;
  }
  r[kX0] = x0, r[kY1] = y1, r[kX1] = x1, r[kY0] = y0;
}

}  // namespace kv_pictures
