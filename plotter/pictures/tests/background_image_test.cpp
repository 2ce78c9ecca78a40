// The plot proportions a background image forces, and the layer it is drawn in.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pictures/background_image.h"
#include "heldpictures/held_pictures.h"
#include "pictures/image_library.h"
#include "pixel_canvas.h"
#include "program_fixture.h"
#include "test_images.h"
#include "files/picture_files.h"

namespace {

// One row of a table: the image, the record before the rule and what the rule must leave. Crop
// corners are inclusive, so 0..99 is 100 pixels wide.
struct SizeCase {
  int image[2];
  int flags;
  int crop[4];
  int userSize;
  double size[2];  // width, height before
  double want[2];  // after
  int wantCrop[4];
};

void Arrange(PlotDocument &d, const SizeCase &c) {
  d.Background.ImageFlags = c.flags;
  d.Background.CropX1 = c.crop[0], d.Background.CropY1 = c.crop[1];
  d.Background.CropX2 = c.crop[2], d.Background.CropY2 = c.crop[3];
  d.UserSize = c.userSize;
  d.PlotWidth = c.size[0], d.PlotHeight = c.size[1];
}

void ExpectSize(const PlotDocument &d, const SizeCase &c) {
  // Expected whatever the case started with: the rule turns the plot into one of a fixed size.
  EXPECT_EQ(d.UserSize, 1);
  EXPECT_DOUBLE_EQ(d.PlotWidth, c.want[0]);
  EXPECT_DOUBLE_EQ(d.PlotHeight, c.want[1]);
  const BackgroundImage &b = d.Background;
  EXPECT_EQ((std::vector<int>{b.CropX1, b.CropY1, b.CropX2, b.CropY2}),
            (std::vector<int>{c.wantCrop[0], c.wantCrop[1], c.wantCrop[2], c.wantCrop[3]}));
}

class BackgroundImageTest : public ProgramTest {
 protected:
  // The previous image is released first, so a test can load one per case. A failed ASSERT leaves
  // only this function, not the test that called it.
  void Load(int width, int height) {
    const std::string path = home_ + "/picture.png";
    ASSERT_TRUE(WriteTestImage(path, {width, height, 24}));
    kv_DeleteDIB_(doc_->Background.ImageHandle);
    kv_GetDIB_(nullptr, doc_->Background.ImageHandle, path.c_str());
    ASSERT_NE(doc_->Background.ImageHandle, 0u);
  }
  void TearDown() override {
    // Released before the base class takes the program down.
    kv_DeleteDIB_(doc_->Background.ImageHandle);
    ProgramTest::TearDown();
  }
  // Case i: the image loaded, the record arranged, the rule applied, the size and crop it leaves compared.
  void Check(const SizeCase &c, size_t i, void (*rule)(PlotDocument &)) {
    // Adds the index of the table row to failure messages.
    SCOPED_TRACE(i);
    Load(c.image[0], c.image[1]);
    Arrange(*doc_, c);
    rule(*doc_);
    ExpectSize(*doc_, c);
  }
  std::unique_ptr<PlotDocument> doc_ = std::make_unique<PlotDocument>();
};

TEST_F(BackgroundImageTest, TheDialogForcesThePlotToTheImagesProportions) {
  // With userSize 0 the longer side comes out at 8: 400 x 300 gives 8 x 6, and the 100 x 200 crop
  // gives 4 x 8. With userSize 1 the larger given side stays: 2 x 7 becomes 5.25 x 7, as 7 * 300 /
  // 400 is 5.25.
  const SizeCase cases[] = {
      {{400, 300}, 3, {0, 0, 0, 0}, 0, {5, 5}, {8, 6}, {0, 0, 0, 0}},
      {{400, 300}, 3, {0, 0, 0, 0}, 1, {5, 5}, {5, 3.75}, {0, 0, 0, 0}},
      {{300, 400}, 3, {0, 0, 0, 0}, 1, {2, 7}, {5.25, 7}, {0, 0, 0, 0}},
      {{400, 300}, 3, {0, 0, 0, 0}, 1, {4, 3}, {4, 3}, {0, 0, 0, 0}},        // already in proportion
      {{400, 300}, 2, {0, 0, 99, 199}, 0, {5, 5}, {4, 8}, {0, 0, 99, 199}},  // the crop rectangle's proportions
  };
  for (size_t i = 0; i < std::size(cases); ++i) Check(cases[i], i, kv_ForceBackgroundProportions);
}

TEST_F(BackgroundImageTest, TheCommandFitsTheFixedSizeAfterBringingTheCropInside) {
  // The fourth row shows both steps: the crop's far corner 2000, 900 is cut to 999, 799, leaving
  // 10 x 795 pixels, so the height is 8 and the width 8 * 10 / 795. The empty crop of the third
  // row grows to 2 x 2 pixels and gives a square.
  const SizeCase cases[] = {
      {{1000, 800}, 2, {10, 20, 409, 219}, 0, {1, 1}, {8, 4}, {10, 20, 409, 219}},
      {{1000, 800}, 2, {10, 20, 409, 219}, 1, {5, 6}, {6, 3}, {10, 20, 409, 219}},
      {{1000, 800}, 2, {0, 0, 0, 0}, 0, {1, 1}, {8, 8}, {0, 0, 1, 1}},
      {{1000, 800}, 2, {990, 5, 2000, 900}, 0, {1, 1}, {8 * 10.0 / 795, 8}, {990, 5, 999, 799}},
      {{1000, 800}, 3, {0, 0, 0, 0}, 1, {3, 2}, {3, 2.4}, {0, 0, 0, 0}},  // full extents: the crop stays
  };
  for (size_t i = 0; i < std::size(cases); ++i) Check(cases[i], i, kv_FitPlotToBackground);
}

// The image covers the plot rectangle rounded to whole pixels, halves away from zero, in its own layer only.
TEST_F(BackgroundImageTest, TheImageIsDrawnOverThePlotRectangleInItsLayer) {
  Load(4, 3);
  PlotDocument &d = *doc_;
  d.Background.Opacity = 255;
  d.Background.TransparentColor = -1;
  // Rounded, the columns are 3..6 and the rows 2..4, both ends included: 4 x 3 places for 4 x 3
  // pixels. The image is thus drawn unscaled, which is why 12 inked pixels and exact corner
  // colours can be expected.
  d.Drawn.PlotRect[0] = 2.5, d.Drawn.PlotRect[1] = 4.4, d.Drawn.PlotRect[2] = 5.5,
  d.Drawn.PlotRect[3] = 1.5;  // left, bottom, right, top
  const TestImage shape{4, 3, 24};
  // Four combinations of flag and layer; the two that do not match must leave the canvas blank.
  for (int flags : {1, 1 | kBgForeground})
    for (bool foreground : {false, true}) {
      SCOPED_TRACE(flags * 10 + foreground);
      d.Background.ImageFlags = flags;
      PixelCanvas canvas(10, 8);
      kv_DrawBackgroundLayer(canvas.dc(), d, foreground);
      if (((flags & kBgForeground) != 0) != foreground) {
        EXPECT_EQ(canvas.inked(), 0);
        continue;
      }
      EXPECT_EQ(canvas.inked(), 12);
      EXPECT_EQ(canvas.at(3, 2), TestPixel(shape, 0, 0));
      EXPECT_EQ(canvas.at(6, 4), TestPixel(shape, 3, 2));
    }
}

}  // namespace
