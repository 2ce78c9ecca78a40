/*
 * Turns the anchor of a placed picture into a device rectangle and back. Drawing goes through
 * kv_PlacedImageRect, and on the display the rectangle is kept in the entry's ScreenRect, which
 * kv_PlacedPictureAt tests against the mouse and kv_UpdateImageAnchor turns into an anchor again.
 * The two directions must therefore treat alignment, anchor kinds and swapped axes alike. Entries
 * count from 1, and the loops pass over those without a picture handle.
 */
#include "pictures/placed_pictures.h"

#include <algorithm>
#include <cmath>

#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "drawing/line_state.h"
#include "pictures/image_library.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "documents/scale_type_names.h"

inline namespace kv_pictures {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// The bounds may come in either order, as on a reversed axis; both ends count as inside.
bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The device point of a data anchor; false when the plotted range does not hold it.
bool DataAnchorPoint(const PlotDocument &d, const PlacedImage &p, int32_t &x, int32_t &y) {
  const double ax = p.ImageX, ay = p.ImageY;
  if (d.ScaleType == kTriangleScale) {
    // Both coordinates run from 0 to 100 and their sum may not pass 100: 60 and 50 is refused.
    if (ax < 0 || ax > 100 || ay < 0 || ay > 100 || ax + ay > 100) return false;
    kv_TriangleToPlot(d, ax, ay, x, y);
    return true;
  }
  if (!Within(ax, d.Settled.ExtentXLow, d.Settled.ExtentXHigh) ||
      !Within(ay, d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1]))
    return false;
  if (d.ScaleType == kPolarScale) {
    kv_PolarToPlot(d, ax, ay, x, y);
    return true;
  }
  x = kv_DataToPlotX(d, ax);
  y = kv_DataToPlotY(d, 1, ay);
  // With swapped axes the X value gives the vertical position, so the converted coordinates change
  // places.
  if (d.Drawn.AxesSwapped != 0) std::swap(x, y);
  return true;
}

}  // namespace

void kv_GetEmfFrameSize(uint32_t metafile, int32_t &width, int32_t &height) {
  ENHMETAHEADER header{};
  if (metafile == 0 || GetEnhMetaFileHeader(kv_HandleFrom<HENHMETAFILE>(metafile), sizeof header, &header) == 0) {
    width = height = 0;
    return;
  }
  // The frame includes its right and bottom edges, hence the 1: 0..2539 is 2540 units, or 25.4 mm.
  width = header.rclFrame.right - header.rclFrame.left + 1;
  height = header.rclFrame.bottom - header.rclFrame.top + 1;
}

void kv_PlacedImageRect(const DrawContext &context, int n, int32_t &x, int32_t &y, int32_t &width, int32_t &height,
                        int32_t &visible) {
  visible = 0;
  if (n < 1 || n > kMaxPlacedImages) return;
  const PlotDocument &d = context.doc;
  const PlacedImage &p = d.Settled.PlacedImages[n];
  const double dpi = context.device.metrics.PixelsPerInchX;
  if ((p.ImageFlags & kImgDataAnchor) != 0) {
    if (!DataAnchorPoint(d, p, x, y)) return;
  } else {
    // A page anchor is in inches from the plot's top-left corner: 1 inch at scale 0.5 and 96 dots
    // per inch, with the plot's left edge at 100, gives x 148.
    x = kv_TruncatedPlotCoordinate(context.layout.scale * p.ImageX * dpi + d.Drawn.PlotRect[kX0]);
    y = kv_TruncatedPlotCoordinate(context.layout.scale * p.ImageY * dpi + d.Drawn.PlotRect[kY1]);
  }
  // The drawing scale of the anchor carries a magnified bitmap's resolution; the size takes it from the device.
  const double inch = dpi * context.device.HiDpiFactor();
  width = kv_TruncatedPlotCoordinate(p.ImageWidth * inch);
  height = kv_TruncatedPlotCoordinate(p.ImageHeight * inch);
  // The anchor marks the point the flags name, so the corner is found by stepping back: a width of
  // 101 centred on 200 starts at 150.
  if (p.ImageFlags & kImgAlignCenter)
    x -= width / 2;
  else if (p.ImageFlags & kImgAlignRight)
    x -= width;
  if (p.ImageFlags & kImgAlignMiddle)
    y -= height / 2;
  else if (p.ImageFlags & kImgAlignBottom)
    y -= height;
  visible = 1;
}

void kv_DrawPlotImages(DrawContext &context, HDC dc, int layer) {
  const PlotDocument &doc = context.doc;
  for (int n = 1; n <= std::min(doc.NumPlacedImages, kMaxPlacedImages); ++n) {
    const PlacedImage &p = doc.Settled.PlacedImages[n];
    // An entry belongs to one layer, so drawing both layers draws it once.
    if (p.ImageHandle == 0 || ((p.ImageFlags & kImgBehind) != 0) != (layer != 0)) continue;
    int32_t x = 0, y = 0, w = 0, h = 0, visible = 0;
    kv_PlacedImageRect(context, n, x, y, w, h, visible);
    if (visible == 0) continue;
    if (p.ImageFlags & kImgMetafile) {
      const RECT frame{x, y, x + w - 1, y + h - 1};
      if (!PlayEnhMetaFile(dc, kv_HandleFrom<HENHMETAFILE>(p.ImageHandle), &frame))
        winport_log("Placed picture %d: its metafile could not be played", n);
    } else {
      kv_DrawImageDIB_(dc, p.ImageHandle, x, y, w, h, p.Opacity);
    }
    // Other outputs leave ScreenRect alone, so printing or exporting does not disturb what the
    // mouse finds on the screen.
    if (context.device.Display()) context.result.Settled.PlacedImages[n].ScreenRect = {x, y, x + w - 1, y + h - 1};
  }
}

int kv_PlacedPictureAt(const PlotDocument &d, POINT p) {
  // Where rectangles overlap, the lowest number is returned.
  for (int k = 1; k <= std::min(d.NumPlacedImages, kMaxPlacedImages); ++k) {
    const RECT &r = d.Settled.PlacedImages[k].ScreenRect;  // right and bottom inclusive
    if (d.Settled.PlacedImages[k].ImageHandle != 0 && p.x >= r.left && p.x <= r.right && p.y >= r.top &&
        p.y <= r.bottom)
      return k;
  }
  return 0;
}

void kv_UpdateImageAnchor(const PlotDocument &d, int pixelsPerInch, PlacedImage &entry) {
  const RECT &r = entry.ScreenRect;
  // ScreenRect includes its last column and row, so the 1 restores the size it was drawn at;
  // halving that same size below cancels the centring of kv_PlacedImageRect exactly.
  const int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
  int x = r.left, y = r.top;
  if (entry.ImageFlags & kImgAlignRight)
    x += width;
  else if (entry.ImageFlags & kImgAlignCenter)
    x += width / 2;
  if (entry.ImageFlags & kImgAlignBottom)
    y += height;
  else if (entry.ImageFlags & kImgAlignMiddle)
    y += height / 2;
  if ((entry.ImageFlags & kImgDataAnchor) == 0) {
    // The page formula reversed: x 148 with the plot at 100, 96 dots per inch and scale 0.5 gives
    // 1 inch. A scale of 0 leaves the old anchor in place.
    const double scale = pixelsPerInch * d.Drawn.DrawScale;
    if (scale == 0) return;
    entry.ImageX = (x - d.Drawn.PlotRect[kX0]) / scale;
    entry.ImageY = (y - d.Drawn.PlotRect[kY1]) / scale;
    return;
  }
  double ax = entry.ImageX, ay = entry.ImageY;
  if (d.ScaleType == kPolarScale || d.ScaleType == kTriangleScale) {
    // These scales need both device coordinates for either value, so one negative coordinate keeps
    // the whole old anchor.
    if (r.left < 0 || r.top < 0) return;
    if (d.ScaleType == kPolarScale)
      kv_PlotToPolar(d, x, y, ax, ay);
    else
      kv_PlotToTriangle(d, x, y, ax, ay);
  } else {
    const bool swapped = d.Drawn.AxesSwapped != 0;
    // Here each direction stands alone: a negative left or top keeps just the old value that
    // belongs to it. With swapped axes the horizontal position gives the Y value.
    if (r.left >= 0) (swapped ? ay : ax) = swapped ? kv_PlotToDataY(d, 1, x) : kv_PlotToDataX(d, x);
    if (r.top >= 0) (swapped ? ax : ay) = swapped ? kv_PlotToDataX(d, y) : kv_PlotToDataY(d, 1, y);
  }
  entry.ImageX = ax;
  entry.ImageY = ay;
}

void kv_AddPlacedPicturesToBox(const DrawContext &context, RECT &box) {
  const PlotDocument &d = context.doc;
  for (int k = 1; k <= std::min(d.NumPlacedImages, kMaxPlacedImages); ++k) {
    const PlacedImage &p = d.Settled.PlacedImages[k];
    if (p.ImageHandle == 0 || (p.ImageFlags & kImgDataAnchor) != 0) continue;
    int32_t x = 0, y = 0, w = 0, h = 0, visible = 0;
    // No test of visible is needed: only a data anchor can fail here, and those are skipped above.
    kv_PlacedImageRect(context, k, x, y, w, h, visible);
    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + w),
               std::max<LONG>(box.bottom, y + h)};
  }
}

}  // namespace kv_pictures
