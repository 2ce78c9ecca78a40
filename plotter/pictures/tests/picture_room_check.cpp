/*
 * Checks the room a layout makes by painting one document three times with a single placed picture
 * and comparing the plot's left and right edges with those read before the first paint. The
 * picture is an empty metafile, and both the entry and the count are cleared at the end.
 */
#include "picture_room_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "pictures/placed_pictures.h"

void ExpectRoomForPagePictures(PlotDocument &d, int outputRight, const std::function<bool()> &paint) {
  enum { kX0 = 0, kX1 = 2 };
  const double left = d.Drawn.PlotRect[kX0], right = d.Drawn.PlotRect[kX1],
               dpi = kv_ScreenDevice().metrics.PixelsPerInchX;
  // With left 100, 96 dots per inch and outputRight 800, the picture spans 1060 to 1156, so beyond
  // is 356; at -3 inches it starts at -188 and wantLeft is 188.
  const int beyond = static_cast<int>(std::trunc(left + 10 * dpi)) + static_cast<int>(dpi) - outputRight;
  struct Case {
    int32_t flags;
    double anchorX, wantLeft, wantRight;
  } cases[] = {
      {kImgMetafile, -3, -std::trunc(left - 3 * dpi), right},
      {kImgMetafile, 10, left, right - beyond},
      {kImgMetafile | kImgDataAnchor, -3, left, right},
  };
  HENHMETAFILE metafile = CloseEnhMetaFile(CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.anchorX);
    PlacedImage &p = d.Settled.PlacedImages[1];
    p.ImageHandle = kv_HandleId(metafile);
    p.ImageFlags = c.flags;
    p.ImageX = c.anchorX, p.ImageY = 0, p.ImageWidth = p.ImageHeight = 1;
    d.NumPlacedImages = 1;
    ASSERT_TRUE(paint());
    EXPECT_EQ(d.Drawn.PlotRect[kX0], c.wantLeft);
    EXPECT_EQ(d.Drawn.PlotRect[kX1], c.wantRight);
  }
  d.Settled.PlacedImages[1].ImageHandle = 0;
  d.NumPlacedImages = 0;
  DeleteEnhMetaFile(metafile);
}
