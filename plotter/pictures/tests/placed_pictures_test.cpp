#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <winport.h>

#include <FreeImage.h>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "pictures/image_library.h"
#include "pictures/placed_pictures.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"
#include "files/picture_files.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

constexpr COLORREF kWhite = RGB(255, 255, 255);

class PlacedPicturesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    PlotDocument &d = Doc();
    drawing_ = std::make_unique<DrawContext>(kv_ScreenRequest(nullptr), d);
    drawing_->device.metrics.PixelsPerInchX = drawing_->device.metrics.PixelsPerInchY = 96;
    drawing_->device.kind = 0;  // a bitmap, not the display
    d.ScaleType = 1;
    d.Drawn.DrawScale = 1.0;
    d.Drawn.PlotRect[kX0] = 100, d.Drawn.PlotRect[kX1] = 300, d.Drawn.PlotRect[kY0] = 250, d.Drawn.PlotRect[kY1] = 50;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 20;
  }
  void TearDown() override {
    PlotDocument &d = Doc();
    for (PlacedImage &p : d.Settled.PlacedImages) {
      if (p.ImageFlags & kImgMetafile)
        DeleteEnhMetaFile(kv_HandleFrom<HENHMETAFILE>(p.ImageHandle));
      else
        kv_DeleteDIB_(p.ImageHandle);
      p.ImageHandle = 0;
    }
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }

  // Picture n with the given anchor, size and flags; the handle is given so that drawing looks at the entry.
  static PlacedImage &Place(int n, int32_t flags, double x, double y, double width, double height) {
    PlacedImage &p = Doc().Settled.PlacedImages[n];
    p.ImageFlags = flags;
    p.ImageX = x, p.ImageY = y, p.ImageWidth = width, p.ImageHeight = height;
    p.Opacity = 255;
    Doc().NumPlacedImages = std::max(Doc().NumPlacedImages, n);
    return p;
  }

  // A picture file of one colour, w x h pixels, written with FreeImage.
  std::string PictureFile(const char *name, int w, int h, RGBQUAD color) const {
    const std::string path = home_ + "/" + name;
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    FreeImage_FillBackground(bitmap, &color);
    EXPECT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str()));
    FreeImage_Unload(bitmap);
    return path;
  }

  // An enhanced metafile whose frame is w x h hundredths of a millimetre, filled with one colour.
  static uint32_t SolidMetafile(COLORREF color) {
    const RECT frame{0, 0, 2540, 2540};
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    return kv_HandleId(CloseEnhMetaFile(dc));
  }

  struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0, visible = 0;
  };
  Rect RectOf(int n) const {
    Rect r;
    kv_PlacedImageRect(*drawing_, n, r.x, r.y, r.w, r.h, r.visible);
    return r;
  }

  std::unique_ptr<DrawContext> drawing_;
};

// A 2 x 1 inch picture page-anchored at (1, 1) inch: the anchor is the named edge or the centre of the picture.
TEST_F(PlacedPicturesTest, PageAnchorsAlignThePictureToTheAnchor) {
  struct Case {
    int32_t flags;
    int dx, dy;  // anchor minus the picture's left and top, in pixels
  } cases[] = {
      {0, 0, 0},
      {kImgAlignCenter, 96, 0},
      {kImgAlignRight, 192, 0},
      {kImgAlignMiddle, 0, 48},
      {kImgAlignBottom, 0, 96},
      {kImgAlignCenter | kImgAlignMiddle, 96, 48},
      {kImgAlignRight | kImgAlignBottom, 192, 96},
      {kImgAlignCenter | kImgAlignBottom, 96, 96},
      {kImgAlignRight | kImgAlignMiddle, 192, 48},
  };
  for (const Case &c : cases) {
    Place(1, c.flags, 1, 1, 2, 1);
    const Rect r = RectOf(1);
    EXPECT_EQ(r.visible, 1) << c.flags;
    EXPECT_EQ(r.x, 100 + 96 - c.dx) << c.flags;
    EXPECT_EQ(r.y, 50 + 96 - c.dy) << c.flags;
    EXPECT_EQ(r.w, 192) << c.flags;
    EXPECT_EQ(r.h, 96) << c.flags;
  }
}

// Places and sizes no picture can have stop at the device coordinate bound (+/-1048576 pixels), NaN at -1: the
// alignment then moves the picture by half or all of that without leaving the int range.
TEST_F(PlacedPicturesTest, ExtremePlacesAndSizesStayDeviceCoordinates) {
  const double nan = std::nan("");
  struct Case {
    int32_t flags;
    double x, y, width, height;
    Rect want;
  } cases[] = {
      {0, 1, 1, 1e300, 1, {196, 146, 1048576, 96, 1}},
      {kImgAlignCenter | kImgAlignMiddle, 1, 1, 1e300, -1e300, {196 - 524288, 146 + 524288, 1048576, -1048576, 1}},
      {kImgAlignRight | kImgAlignBottom, 1e300, -1e300, 1e300, 1e300, {0, -2097152, 1048576, 1048576, 1}},
      {0, nan, 1, nan, 1, {-1, 146, -1, 96, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.x << "," << c.y << " " << c.width << "x" << c.height);
    Place(1, c.flags, c.x, c.y, c.width, c.height);
    const Rect r = RectOf(1);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
    EXPECT_EQ(r.visible, c.want.visible);
  }
}

// The drawing scale moves the anchor and leaves the picture its size, whatever the record's stored ImageScale holds;
// sizes use the horizontal resolution.
TEST_F(PlacedPicturesTest, TheDrawingScaleMovesTheAnchorAndLeavesTheSize) {
  drawing_->device.metrics.PixelsPerInchY = 300;
  drawing_->layout.scale = 2.0;
  Doc().ImageScale = 0.5;
  Place(1, kImgAlignCenter, 0.5, 0.25, 1.5, 1);
  const Rect r = RectOf(1);
  EXPECT_EQ(r.w, 144);  // 1.5 inches at 96 per inch
  EXPECT_EQ(r.h, 96);
  EXPECT_EQ(r.x, 100 + 96 - 72);
  EXPECT_EQ(r.y, 50 + 48);
}

TEST_F(PlacedPicturesTest, DataAnchorsOutsideThePlottedRangeHideThePicture) {
  struct Case {
    int scale;
    double x, y;
    int visible;
  } cases[] = {
      {14, 60, 50, 0}, {14, 30, 30, 1}, {14, -1, 10, 0}, {14, 10, 101, 0}, {1, 5, 10, 1},
      {1, 11, 10, 0},  {1, 5, -0.5, 0}, {1, 10, 20, 1},  {8, 5, 21, 0},
  };
  for (const Case &c : cases) {
    Doc().ScaleType = c.scale;
    Place(1, kImgDataAnchor, c.x, c.y, 1, 1);
    EXPECT_EQ(RectOf(1).visible, c.visible) << c.scale << " " << c.x << "," << c.y;
  }
}

// The screen rectangle of a picture as drawn gives its anchor back, for every alignment and both kinds of anchor.
TEST_F(PlacedPicturesTest, AnAnchorComesBackFromTheRectangleItGave) {
  const int32_t alignments[] = {0,
                                kImgAlignCenter,
                                kImgAlignRight,
                                kImgAlignMiddle,
                                kImgAlignBottom,
                                kImgAlignRight | kImgAlignBottom,
                                kImgAlignCenter | kImgAlignMiddle};
  for (int32_t align : alignments)
    for (bool data : {false, true}) {
      const double x = data ? 5 : 1.25, y = data ? 10 : 0.5;
      PlacedImage &p = Place(1, align | (data ? kImgDataAnchor : 0), x, y, 1.5, 0.75);
      const Rect r = RectOf(1);
      ASSERT_EQ(r.visible, 1);
      p.ScreenRect = {r.x, r.y, r.x + r.w - 1, r.y + r.h - 1};
      kv_UpdateImageAnchor(Doc(), drawing_->device.metrics.PixelsPerInchX, p);
      const double tolerance = data ? 0.1 : 1e-12;
      EXPECT_NEAR(p.ImageX, x, tolerance) << align << " " << data;
      EXPECT_NEAR(p.ImageY, y, tolerance) << align << " " << data;
    }
}

TEST_F(PlacedPicturesTest, ADraggedPictureTakesItsNewPlace) {
  PlacedImage &page = Place(1, kImgAlignRight, 1, 1, 1, 1);
  page.ScreenRect = {196, 98, 291, 193};  // right edge 48 pixels right of 1 inch, top at 0.5 inch
  kv_UpdateImageAnchor(Doc(), drawing_->device.metrics.PixelsPerInchX, page);
  EXPECT_DOUBLE_EQ(page.ImageX, 2.0);
  EXPECT_DOUBLE_EQ(page.ImageY, 0.5);

  // A data anchor keeps the coordinate that comes from an edge off the top left of the output.
  PlacedImage &data = Place(2, kImgDataAnchor, 3, 4, 1, 1);
  data.ScreenRect = {-20, 150, 75, 245};
  kv_UpdateImageAnchor(Doc(), drawing_->device.metrics.PixelsPerInchX, data);
  EXPECT_EQ(kv_PackedValue(data.ImageX), 3);
  EXPECT_NE(kv_PackedValue(data.ImageY), 4);
  EXPECT_GE(kv_PackedValue(data.ImageY), 0);
}

// Pixels of an image and of a metafile at their computed places, on bitmaps of two sizes and resolutions.
TEST_F(PlacedPicturesTest, PicturesAreDrawnAtTheirPlaces) {
  const std::string red = PictureFile("red.png", 4, 3, RGBQUAD{0, 0, 255, 0});
  for (int dpi : {48, 96}) {
    drawing_->device.metrics.PixelsPerInchX = drawing_->device.metrics.PixelsPerInchY = dpi;
    PixelCanvas canvas(4 * dpi, 3 * dpi);
    Doc().Drawn.PlotRect[kX0] = dpi / 2.0, Doc().Drawn.PlotRect[kY1] = dpi / 4.0;
    PlacedImage &image = Place(1, kImgBehind, 0.5, 0.5, 1, 0.75);
    kv_GetDIB_(nullptr, image.ImageHandle, red.c_str());
    ASSERT_NE(image.ImageHandle, 0u);
    PlacedImage &metafile = Place(2, kImgMetafile | kImgAlignRight | kImgAlignBottom, 3, 2.5, 1, 1);
    metafile.ImageHandle = SolidMetafile(RGB(0, 0, 255));

    kv_DrawPlotImages(*drawing_, canvas.dc(), 0);  // the front layer: the metafile only
    const Rect a = RectOf(1), b = RectOf(2);
    EXPECT_EQ(canvas.at(a.x + 1, a.y + 1), kWhite) << dpi;
    EXPECT_EQ(canvas.at(b.x + 2, b.y + 2), RGB(0, 0, 255)) << dpi;
    EXPECT_EQ(canvas.at(b.x + b.w - 3, b.y + b.h - 3), RGB(0, 0, 255)) << dpi;
    EXPECT_EQ(canvas.at(b.x - 2, b.y + 2), kWhite) << dpi;
    EXPECT_EQ(canvas.at(b.x + 2, b.y - 2), kWhite) << dpi;

    kv_DrawPlotImages(*drawing_, canvas.dc(), 1);
    EXPECT_EQ(canvas.at(a.x + 1, a.y + 1), RGB(255, 0, 0)) << dpi;
    EXPECT_EQ(canvas.at(a.x + a.w - 1, a.y + a.h - 1), RGB(255, 0, 0)) << dpi;
    EXPECT_EQ(canvas.at(a.x + a.w, a.y + 1), kWhite) << dpi;
    EXPECT_EQ(canvas.at(a.x + 1, a.y + a.h), kWhite) << dpi;
    EXPECT_EQ(canvas.at(a.x - 1, a.y + 1), kWhite) << dpi;
    kv_DeleteDIB_(image.ImageHandle);
    DeleteEnhMetaFile(kv_HandleFrom<HENHMETAFILE>(metafile.ImageHandle));
    metafile.ImageHandle = 0;
  }
}

// Drawn into a metafile and played back, the picture lands where it is drawn on a bitmap.
TEST_F(PlacedPicturesTest, PicturesInAMetafilePlayBackAtTheirPlaces) {
  const std::string green = PictureFile("green.png", 5, 5, RGBQUAD{0, 160, 0, 0});
  PlacedImage &image = Place(1, kImgAlignCenter | kImgAlignMiddle, 1.5, 1, 1, 1);
  kv_GetDIB_(nullptr, image.ImageHandle, green.c_str());
  ASSERT_NE(image.ImageHandle, 0u);
  PixelCanvas direct(400, 300), played(400, 300);
  kv_DrawPlotImages(*drawing_, direct.dc(), 0);
  const RECT frame{0, 0, 400 * 2540 / 96, 300 * 2540 / 96};
  HDC recorder = CreateEnhMetaFileA(direct.dc(), nullptr, &frame, nullptr);
  kv_DrawPlotImages(*drawing_, recorder, 0);
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  const RECT all{0, 0, 400, 300};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &all));
  DeleteEnhMetaFile(metafile);
  const Rect r = RectOf(1);
  EXPECT_EQ(direct.at(r.x + r.w / 2, r.y + r.h / 2), RGB(0, 160, 0));
  EXPECT_EQ(played.at(r.x + r.w / 2, r.y + r.h / 2), RGB(0, 160, 0));
  EXPECT_EQ(played.at(r.x + 3, r.y + 3), RGB(0, 160, 0));
  EXPECT_EQ(played.at(r.x - 3, r.y + 3), kWhite);
  EXPECT_EQ(played.at(r.x + r.w + 2, r.y + r.h + 2), kWhite);
}

// Opacity blends a picture without alpha of its own over what is drawn; 300 draws it opaque.
TEST_F(PlacedPicturesTest, OpacityBlendsAndValuesAbove255DrawOpaque) {
  const std::string black = PictureFile("black.png", 2, 2, RGBQUAD{0, 0, 0, 0});
  struct Case {
    int opacity;
    int red;  // expected red channel over white
  } cases[] = {{255, 0}, {300, 0}, {128, 255 - 128}, {0, 255}};
  for (const Case &c : cases) {
    PixelCanvas canvas(200, 200);
    PlacedImage &p = Place(1, 0, 0.1, 0.1, 1, 1);
    kv_GetDIB_(nullptr, p.ImageHandle, black.c_str());
    p.Opacity = c.opacity;
    kv_DrawPlotImages(*drawing_, canvas.dc(), 0);
    const Rect r = RectOf(1);
    EXPECT_NEAR(canvas.red(r.x + 10, r.y + 10), c.red, 1) << c.opacity;
    kv_DeleteDIB_(p.ImageHandle);
  }
}

// Only a drawing on the display keeps the rectangle in the entry; a hidden or empty entry is skipped.
TEST_F(PlacedPicturesTest, TheDisplayKeepsTheDrawnRectangle) {
  const std::string red = PictureFile("red.png", 2, 2, RGBQUAD{0, 0, 255, 0});
  PixelCanvas canvas(300, 300);
  PlacedImage &p = Place(1, 0, 0.5, 0.5, 1, 1);
  Place(2, 0, 0.5, 0.5, 1, 1);  // no picture loaded
  kv_GetDIB_(nullptr, p.ImageHandle, red.c_str());
  p.ScreenRect = {-1, -1, -1, -1};
  kv_DrawPlotImages(*drawing_, canvas.dc(), 0);
  EXPECT_EQ(p.ScreenRect.left, -1);
  drawing_->device.kind = kOutputDisplay;
  kv_DrawPlotImages(*drawing_, canvas.dc(), 0);
  const Rect r = RectOf(1);
  EXPECT_EQ(p.ScreenRect.left, r.x);
  EXPECT_EQ(p.ScreenRect.top, r.y);
  EXPECT_EQ(p.ScreenRect.right, r.x + r.w - 1);
  EXPECT_EQ(p.ScreenRect.bottom, r.y + r.h - 1);
  EXPECT_EQ(Doc().Settled.PlacedImages[2].ScreenRect.right, 0);
}

TEST_F(PlacedPicturesTest, MetafileFrameSizes) {
  const uint32_t metafile = SolidMetafile(RGB(1, 2, 3));
  int32_t w = 0, h = 0;
  kv_GetEmfFrameSize(metafile, w, h);
  EXPECT_EQ(w, 2541);
  EXPECT_EQ(h, 2541);
  DeleteEnhMetaFile(kv_HandleFrom<HENHMETAFILE>(metafile));
  kv_GetEmfFrameSize(0, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

}  // namespace
