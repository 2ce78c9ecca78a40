#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "pictures/image_library.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class DocumentPicturesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(PlotLine(0, 0, 10, 10));
    PlotDocument &d = doc();
    d.LineWidth[1] = 10;
    d.CurveColor[1] = static_cast<int32_t>(kRed);
    d.bkColor = static_cast<int32_t>(RGB(255, 255, 255));
    std::snprintf(d.Title1, sizeof d.Title1, "Picture");
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  PictureRequest Bitmap(int width, int height, int resolution = 0) {
    PictureRequest request;
    request.document = 1;
    request.dc = screen_;
    request.width = width;
    request.height = height;
    request.resolution = resolution;
    return request;
  }
  // How many pixels of the bitmap are of the colour.
  int Pixels(HBITMAP bitmap, COLORREF colour = kRed) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int n = 0;
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x) n += GetPixel(dc, x, y) == colour;
    SelectObject(dc, old);
    DeleteDC(dc);
    return n;
  }
  int RedPixels(HBITMAP bitmap) { return Pixels(bitmap); }
  void TearDown() override {
    ReleaseDC(nullptr, screen_);
    DocumentTest::TearDown();
  }
  HDC screen_ = GetDC(nullptr);
};

TEST_F(DocumentPicturesTest, ABitmapOfAnXYDocumentIsDrawnAndTheRecordStaysAsItWas) {
  const std::vector<char> before(reinterpret_cast<const char *>(&doc()),
                                 reinterpret_cast<const char *>(&doc()) + sizeof(PlotDocument));
  for (int resolution : {0, 300}) {
    SCOPED_TRACE(resolution);
    HBITMAP bitmap = kv_CreateBitmap(Bitmap(600, 400, resolution));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(RedPixels(bitmap), 100);
    DeleteObject(bitmap);
    EXPECT_EQ(std::memcmp(before.data(), &doc(), before.size()), 0);
  }
}

// Bitmaps, metafiles and enhanced metafiles of a document that cannot be drawn fail with the reason in the log,
// instead of a blank picture.
TEST_F(DocumentPicturesTest, PicturesOfADocumentThatCannotBeDrawnFail) {
  doc().DocumentKind = kKindXYZSets;  // data sets in 3D, without a node
  doc().NumNodes = 0;
  EXPECT_EQ(kv_CreateBitmap(Bitmap(120, 90)), nullptr);
  PictureRequest request;
  request.document = 1;
  EXPECT_EQ(kv_MakeMetafile(request), nullptr);
  EXPECT_EQ(kv_MakeEnhMetafile(request), nullptr);
  RECT frame{};
  EXPECT_FALSE(kv_RecordMetafileFile(1, (home_ + "/patches.wmf").c_str(), frame));
  const std::string log = LayerLog(), errors = ReadFileText(home_ + "/errlog.txt");
  EXPECT_NE(errors.find("Document 1 has no data sets to draw in 3D"), std::string::npos);
  for (const char *line :
       {"kv_CreateBitmap: document 1 was not drawn", "kv_MakeMetafile: document 1 was not drawn",
        "kv_RecordEnhMetafile: document 1 was not drawn", "kv_RecordMetafileFile: document 1 was not drawn"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  doc().DocumentKind = kKindXY;
  HBITMAP bitmap = kv_CreateBitmap(Bitmap(120, 90));
  EXPECT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
}

// Sides below 300 pixels on the 32-bit screen: drawn at twice, four times ... the size and resampled to the size
// asked, so the red curve blends into the black plot area (dark red pixels, which no direct drawing makes). A cropped
// one is half the cut of the bitmap drawn at twice its size.
TEST_F(DocumentPicturesTest, SmallBitmapsAreDrawnLargeAndResampledToTheSizeAsked) {
  const auto darkRed = [](COLORREF c) {
    return GetRValue(c) > 20 && GetRValue(c) < 230 && GetGValue(c) < 20 && GetBValue(c) < 20;
  };
  struct Case {
    int width, height;
    bool blended;
  } cases[] = {{200, 150, true}, {80, 60, true}, {1000, 200, true}, {600, 400, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    HBITMAP bitmap = kv_CreateBitmap(Bitmap(c.width, c.height));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    int blends = 0;
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x) blends += darkRed(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(blends > 0, c.blended) << blends;
    DeleteObject(bitmap);
  }
  doc().UserSize = 1;  // a plot of 1 x 0.75 inches, smaller than the bitmap
  doc().PlotWidth = 1;
  doc().PlotHeight = 0.75;
  PictureRequest twice = Bitmap(400, 300), small = Bitmap(200, 150);
  twice.crop = small.crop = true;
  HBITMAP large = kv_CreateBitmap(twice), cut = kv_CreateBitmap(small);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(cut, nullptr);
  BITMAP big{}, half{};
  GetObjectA(large, sizeof big, &big);
  GetObjectA(cut, sizeof half, &half);
  EXPECT_LT(big.bmWidth, 400);
  EXPECT_NEAR(half.bmWidth, big.bmWidth / 2, 1);
  EXPECT_NEAR(half.bmHeight, big.bmHeight / 2, 1);
  DeleteObject(large);
  DeleteObject(cut);
}

// Device-independent pictures of one size made one after another lie on reused memory: each shows its own
// background and nothing of the one before.
TEST_F(DocumentPicturesTest, DibPicturesOnReusedMemoryKeepNoStalePixels) {
  const COLORREF backgrounds[] = {RGB(200, 0, 0), RGB(0, 0, 200)};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    doc().bkColor = static_cast<int32_t>(backgrounds[i]);
    PictureRequest request = Bitmap(400, 300);
    request.dib = true;
    HBITMAP bitmap = kv_CreateBitmap(request);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(Pixels(bitmap, backgrounds[i]), 0);
    EXPECT_EQ(Pixels(bitmap, backgrounds[1 - i]), 0);  // the other picture's background, before or after
    DeleteObject(bitmap);
  }
}

// A background image over the plot rectangle, behind the curve or in front of it, in a bitmap and in a metafile
// played back.
TEST_F(DocumentPicturesTest, TheBackgroundImageCoversThePlotInItsLayer) {
  constexpr COLORREF kGreen = RGB(0, 200, 0);
  const std::string path = home_ + "/green.png";
  FIBITMAP *image = FreeImage_Allocate(40, 30, 24);
  ASSERT_NE(image, nullptr);
  RGBQUAD green{0, 200, 0, 0};
  FreeImage_FillBackground(image, &green, 0);
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, image, path.c_str(), 0));
  FreeImage_Unload(image);
  BackgroundImage &bg = doc().Background;
  kv_GetDIB_(nullptr, bg.ImageHandle, path.c_str());
  ASSERT_NE(bg.ImageHandle, 0u);
  bg.Opacity = 255;
  bg.TransparentColor = -1;
  doc().bkPlotColor = -1;  // no plot colour over the image
  for (int flags : {1, 1 | 4}) {
    SCOPED_TRACE(flags);
    bg.ImageFlags = flags;
    const bool front = (flags & 4) != 0;
    HBITMAP bitmap = kv_CreateBitmap(Bitmap(600, 400));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(Pixels(bitmap, kGreen), 600 * 400 / 4);
    EXPECT_EQ(Pixels(bitmap) > 100, !front);  // the curve shows only over an image behind it
    DeleteObject(bitmap);

    PictureRequest request;
    request.document = 1;
    HENHMETAFILE metafile = kv_MakeEnhMetafile(request);
    ASSERT_NE(metafile, nullptr);
    bitmap = CreateCompatibleBitmap(screen_, 300, 200);
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 300, 200};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(PlayEnhMetaFile(dc, metafile, &all));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteEnhMetaFile(metafile);
    EXPECT_GT(Pixels(bitmap, kGreen), 300 * 200 / 4);
    DeleteObject(bitmap);
  }
  kv_DeleteDIB_(bg.ImageHandle);
}

}  // namespace
