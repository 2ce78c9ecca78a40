/*
 * Changes the pictures a document holds and the plot size that goes with them. Placed pictures sit
 * in slots numbered from 1 and are kept without gaps, while the two background functions work out
 * an image or crop size in pixels and pass its proportions to FitSides. Both leave the plot alone
 * when that size is not positive, which also keeps FitSides from dividing by zero.
 */
#include "heldpictures/held_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pictures/background_image.h"
#include "pictures/image_library.h"
#include "pictures/pictures.h"

inline namespace kv_heldpictures {

namespace {

// The longer side becomes `side`, the other follows w:h.
void FitSides(PlotDocument &doc, double side, double w, double h) {
  // With side 8, an image of 1600 by 400 gives a plot of 8 by 2; a square one takes the second
  // branch and gives 8 by 8.
  if (w > h) {
    doc.PlotWidth = side;
    doc.PlotHeight = h * side / w;
  } else {
    doc.PlotHeight = side;
    doc.PlotWidth = w * side / h;
  }
}

}  // namespace

void kv_RemovePlacedImage(PlotDocument &doc, int n) {
  const int count = std::min(doc.NumPlacedImages, kMaxPlacedImages);
  if (n < 1 || n > count) return;
  kv_ReleasePlacedPicture(doc.Settled.PlacedImages[n]);
  // Removing 2 of 4 moves entry 3 to 2 and 4 to 3. Slot 4 is then cleared so that its picture is
  // not held by two entries.
  for (int i = n; i < count; ++i) doc.Settled.PlacedImages[i] = doc.Settled.PlacedImages[i + 1];
  std::memset(&doc.Settled.PlacedImages[count], 0, sizeof doc.Settled.PlacedImages[count]);
  doc.NumPlacedImages = count - 1;
}

void kv_DeleteDocumentPictures(PlotDocument &doc) {
  kv_DeleteDIB_(doc.Background.ImageHandle);
  for (int i = 1; i <= doc.NumPlacedImages && i <= kMaxPlacedImages; ++i)
    kv_ReleasePlacedPicture(doc.Settled.PlacedImages[i]);
}

void kv_ForceBackgroundProportions(PlotDocument &doc) {
  const BackgroundImage &bg = doc.Background;
  int w = 0, h = 0;
  kv_GetDIBDims_(bg.ImageHandle, w, h);
  if ((bg.ImageFlags & kBgFullExtents) == 0) {
    // Both crop edges belong to the picture: 10 to 109 is 100 columns.
    w = bg.CropX2 - bg.CropX1 + 1;
    h = bg.CropY2 - bg.CropY1 + 1;
  }
  if (w <= 0 || h <= 0) return;
  const double r = static_cast<double>(w) / h;
  if (doc.UserSize == 0) {
    doc.UserSize = 1;
    return FitSides(doc, 8.0, w, h);
  }
  // Proportions within a millionth of the wanted ratio count as equal, so rounding does not alter
  // a size that already fits. The test for zero height guards the division.
  if (doc.PlotHeight != 0 && std::fabs(doc.PlotWidth / doc.PlotHeight - r) <= r * 0.000001) return;
  FitSides(doc, std::max(doc.PlotWidth, doc.PlotHeight), w, h);
}

void kv_FitPlotToBackground(PlotDocument &doc) {
  BackgroundImage &bg = doc.Background;
  int w = 0, h = 0;
  kv_GetDIBDims_(bg.ImageHandle, w, h);
  if ((bg.ImageFlags & kBgFullExtents) == 0) {
    // For an image 100 wide, the left edge ends up within 0 to 98 and the right within left + 1 to
    // 99. The left edge must be settled first, as the right one is measured from it.
    bg.CropX1 = std::max(std::min(bg.CropX1, w - 2), 0);
    bg.CropX2 = std::max(std::min(bg.CropX2, w - 1), bg.CropX1 + 1);
    bg.CropY1 = std::max(std::min(bg.CropY1, h - 2), 0);
    bg.CropY2 = std::max(std::min(bg.CropY2, h - 1), bg.CropY1 + 1);
    w = std::max(bg.CropX2 - bg.CropX1 + 1, 1);
    h = std::max(bg.CropY2 - bg.CropY1 + 1, 1);
  }
  if (w <= 0 || h <= 0) return;
  if (doc.UserSize == 0) {
    doc.UserSize = 1;
    return FitSides(doc, 8.0, w, h);
  }
  FitSides(doc, std::max(doc.PlotWidth, doc.PlotHeight), w, h);
}

}  // namespace kv_heldpictures
