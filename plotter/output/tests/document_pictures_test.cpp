#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "pictures/image_library.h"
#include "pictures/placed_pictures.h"
#include "files/picture_files.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);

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
  // A 600 by 400 bitmap of document 1 trimmed to its content: less than three quarters of each side is left.
  HBITMAP Trimmed() {
    HBITMAP bitmap = kv_CreateBitmap(Bitmap(600, 400));
    BITMAP info{};
    EXPECT_TRUE(bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info) != 0);
    EXPECT_LT(info.bmWidth, 600 * 3 / 4);
    EXPECT_LT(info.bmHeight, 400 * 3 / 4);
    return bitmap;
  }
  // The enhanced metafile played into a white w x h bitmap.
  HBITMAP Played(HENHMETAFILE metafile, int w, int h) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen_, w, h);
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    PlayEnhMetaFile(dc, metafile, &all);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
  }
  // The smallest rectangle that holds the pixels of the colour, or with `other` the pixels of any other colour;
  // right below left when there is none.
  RECT Bounds(HBITMAP bitmap, COLORREF colour, bool other = false) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r{info.bmWidth, info.bmHeight, -1, -1};
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x)
        if ((GetPixel(dc, x, y) == colour) != other)
          r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x),
                   std::max<LONG>(r.bottom, y)};
    SelectObject(dc, old);
    DeleteDC(dc);
    return r;
  }
  // A w x h picture file all of kGreen; empty when it cannot be written.
  std::string GreenImageFile(int w, int h) {
    const std::string path = home_ + "/green.png";
    FIBITMAP *image = FreeImage_Allocate(w, h, 24);
    RGBQUAD green{GetBValue(kGreen), GetGValue(kGreen), GetRValue(kGreen), 0};
    const bool saved = image != nullptr && FreeImage_FillBackground(image, &green, 0) &&
                       FreeImage_Save(FIF_PNG, image, path.c_str(), 0);
    if (image != nullptr) FreeImage_Unload(image);
    return saved ? path : std::string();
  }
  void TearDown() override {
    ReleaseDC(nullptr, screen_);
    DocumentTest::TearDown();
  }
  HDC screen_ = GetDC(nullptr);
};

// Only the plot metrics change: they describe the bitmap just made. A scale of 300 percent makes the bitmap three
// times as large with the same drawing in it.
TEST_F(DocumentPicturesTest, ABitmapOfAnXYDocumentIsDrawnAndTheRecordKeepsAllButItsMetrics) {
  const auto bytes = [](const PlotDocument &d) {
    std::vector<char> b(reinterpret_cast<const char *>(&d), reinterpret_cast<const char *>(&d) + sizeof d);
    std::fill_n(b.begin() + offsetof(PlotDocument, Drawn.Metrics), sizeof d.Drawn.Metrics, 0);
    return b;
  };
  // The first bitmap of a document that was never painted settles its extents, as a paint would.
  ASSERT_EQ(doc().ExtentsState, 0);
  DeleteObject(kv_CreateBitmap(Bitmap(600, 400)));
  EXPECT_EQ(doc().ExtentsState, 1);
  const std::vector<char> before = bytes(doc());
  KORVEX_METRICS plain{};
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    doc().Drawn.Metrics = KORVEX_METRICS{};
    HBITMAP bitmap = kv_CreateBitmap(Bitmap(600, 400, scale > 1 ? scale * 100 : 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 600 * scale);
    EXPECT_EQ(info.bmHeight, 400 * scale);
    EXPECT_GT(RedPixels(bitmap), 100 * scale);
    DeleteObject(bitmap);
    EXPECT_TRUE(bytes(doc()) == before);
    const KORVEX_METRICS &m = doc().Drawn.Metrics;
    if (scale == 1) plain = m;
    EXPECT_LT(m.PlotX0, m.PlotX1);
    EXPECT_GT(m.PlotY0, m.PlotY1);
    EXPECT_NEAR(m.PlotX0, plain.PlotX0 * scale, 3 * scale);
    EXPECT_NEAR(m.PlotY0, plain.PlotY0 * scale, 3 * scale);
    EXPECT_NEAR(m.PlotX1, plain.PlotX1 * scale, 3 * scale);
    EXPECT_NEAR(m.PlotY1, plain.PlotY1 * scale, 3 * scale);
    EXPECT_LT(m.XLow, m.XHigh);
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
  const std::string path = GreenImageFile(40, 30);
  ASSERT_FALSE(path.empty());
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

// The sizes bitmaps are drawn at: small ones on deep devices at a power of two of at least 300 pixels a side, none
// of 100 pixels or less on shallow ones (the window's size instead), documents with placed pictures half as large
// again.
TEST_F(DocumentPicturesTest, BitmapsAreDrawnAtTheSizesOfTheirRules) {
  HWND window =
      CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 10, 10, 500, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  const int cw = client.right, ch = client.bottom;
  ASSERT_LT(cw, 500);
  struct Case {
    int bpp, width, height, percent, pictures;
    bool minimised;
    BitmapSize expected;
  } cases[] = {
      {32, 299, 400, 0, 0, false, {598, 800, 2}},
      {32, 80, 60, 0, 0, false, {640, 480, 8}},
      {32, 600, 400, 0, 0, false, {600, 400, 1}},
      {32, 600, 400, 0, 1, false, {900, 600, 1}},
      {24, 200, 150, 0, 2, false, {600, 450, 2}},
      {32, 1, 0x10000000, 0, 0, false, {4, 0x40000000, 4}},  // stops doubling before a side would overflow
      {8, 101, 101, 0, 0, false, {101, 101, 1}},
      {8, 100, 500, 0, 0, false, {cw, ch, 1}},
      {16, 80, 60, 0, 1, false, {cw * 3 / 2, ch * 3 / 2, 1}},
      {32, 0, 0, 0, 0, false, {cw, ch, 1}},
      {32, -5, 200, 0, 0, false, {cw, ch, 1}},
      {32, 0, 0, 0, 0, true, {500, 300, 1}},
      {32, 200, 150, 150, 0, false, {600, 450, 2}},  // doubled, then scaled
      {32, 333, 301, 150, 1, false, {750, 678, 1}},  // 499.5 and 451.5 to the nearest pixel, half as large again
      {32, 600, 400, 100, 0, false, {600, 400, 1}},
      {32, 0, 0, 200, 0, true, {1000, 600, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bits, " << c.width << " x " << c.height);
    doc().NumPlacedImages = c.pictures;
    ShowWindow(window, c.minimised ? SW_MINIMIZE : SW_RESTORE);
    const BitmapSize s = kv_BitmapDrawingSize(doc(), c.bpp, c.width, c.height, c.percent, window);
    EXPECT_EQ(s.width, c.expected.width);
    EXPECT_EQ(s.height, c.expected.height);
    EXPECT_EQ(s.factor, c.expected.factor);
  }
  doc().NumPlacedImages = 0;
  DestroyWindow(window);
}

// A bitmap asked for at a small size is drawn large and reduced: its plot metrics are those of the bitmap drawn at
// the large size directly, their pixel coordinates divided by the factor.
TEST_F(DocumentPicturesTest, TheMetricsOfAReducedBitmapAreDividedByItsFactor) {
  struct Case {
    int width, height, factor;
  } cases[] = {{200, 150, 2}, {80, 60, 8}, {299, 400, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    HBITMAP large = kv_CreateBitmap(Bitmap(c.width * c.factor, c.height * c.factor));
    ASSERT_NE(large, nullptr);
    DeleteObject(large);
    const KORVEX_METRICS drawn = doc().Drawn.Metrics;
    HBITMAP small = kv_CreateBitmap(Bitmap(c.width, c.height));
    ASSERT_NE(small, nullptr);
    DeleteObject(small);
    const KORVEX_METRICS &m = doc().Drawn.Metrics;
    EXPECT_EQ(m.PlotX0, std::lround(drawn.PlotX0 / static_cast<double>(c.factor)));
    EXPECT_EQ(m.PlotY0, std::lround(drawn.PlotY0 / static_cast<double>(c.factor)));
    EXPECT_EQ(m.PlotX1, std::lround(drawn.PlotX1 / static_cast<double>(c.factor)));
    EXPECT_EQ(m.PlotY1, std::lround(drawn.PlotY1 / static_cast<double>(c.factor)));
    EXPECT_EQ(m.XLow, drawn.XLow);
    EXPECT_EQ(m.YHigh, drawn.YHigh);
    EXPECT_GT(drawn.PlotX1 - drawn.PlotX0, c.factor);
  }
}

// A document with a placed picture is drawn half as large again: a green 1 x 0.5 inch picture whose top-left corner
// is anchored at the data point (5, 5) stands there in the bitmap by the plot metrics, at the device's pixels per
// inch divided by the factor the drawing was reduced by.
TEST_F(DocumentPicturesTest, APlacedPictureStandsAtItsAnchorInABitmapHalfAsLargeAgain) {
  const std::string path = GreenImageFile(40, 20);
  ASSERT_FALSE(path.empty());
  PlacedImage &p = doc().Settled.PlacedImages[1];
  kv_GetDIB_(nullptr, p.ImageHandle, path.c_str());
  ASSERT_NE(p.ImageHandle, 0u);
  p.ImageFlags = kImgDataAnchor;
  p.ImageX = p.ImageY = 5;
  p.ImageWidth = 1, p.ImageHeight = 0.5;
  p.Opacity = 255;
  doc().NumPlacedImages = 1;
  const double dpi = GetDeviceCaps(screen_, LOGPIXELSX);
  struct Case {
    int width, height, factor;
  } cases[] = {{600, 400, 1}, {200, 150, 2}, {80, 60, 8}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    HBITMAP bitmap = kv_CreateBitmap(Bitmap(c.width, c.height));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.width * 3 / 2);
    EXPECT_EQ(info.bmHeight, c.height * 3 / 2);
    RECT box{info.bmWidth, info.bmHeight, -1, -1};
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x) {
        const COLORREF v = GetPixel(dc, x, y);
        if (GetGValue(v) < 100 || GetRValue(v) > 60 || GetBValue(v) > 60) continue;
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
      }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    const KORVEX_METRICS &m = doc().Drawn.Metrics;
    const double x = m.PlotX0 + (5 - m.XLow) / (m.XHigh - m.XLow) * (m.PlotX1 - m.PlotX0);
    const double y = m.PlotY0 + (5 - m.YLow) / (m.YHigh - m.YLow) * (m.PlotY1 - m.PlotY0);
    EXPECT_NEAR(box.left, x, 2);
    EXPECT_NEAR(box.top, y, 2);
    EXPECT_NEAR(box.right - box.left + 1, dpi / c.factor, 2);
    EXPECT_NEAR(box.bottom - box.top + 1, dpi / 2 / c.factor, 2);
  }
  kv_DeleteDIB_(p.ImageHandle);
  p.ImageHandle = 0;
  doc().NumPlacedImages = 0;
}

// The METAFILEPICT's extents are the metafile frame's size: three inches at least (stored back), sides above 32767
// brought to it in proportion, a plot of the user's size in the largest square. Shaded contour plots get none.
TEST_F(DocumentPicturesTest, MetafilePicturesTakeTheSizesOfTheFrameRules) {
  struct Case {
    int32_t w, h, userSize;
    LONG xExt, yExt;
    int32_t storedW;
  } cases[] = {
      {15240, 11430, 0, 15240, 11430, 15240},
      {5000, 9000, 0, 7620, 9000, 7620},
      {40000, 30000, 0, 32768, 24576, 40000},  // 39999 x 29999 brought to 32767 x 24575
      {15240, 11430, 1, 32768, 32768, 15240},
  };
  PictureRequest request;
  request.document = 1;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.w);
    kv_PictureSizes().PictureW = c.w, kv_PictureSizes().PictureH = c.h;
    doc().UserSize = c.userSize;
    HGLOBAL block = kv_MakeMetafile(request);
    ASSERT_NE(block, nullptr);
    const auto *picture = static_cast<const METAFILEPICT *>(GlobalLock(block));
    EXPECT_EQ(picture->mm, MM_ANISOTROPIC);
    EXPECT_EQ(picture->xExt, c.xExt);
    EXPECT_EQ(picture->yExt, c.yExt);
    DeleteMetaFile(kv_HandleFrom<HMETAFILE>(picture->hMF));
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_EQ(kv_PictureSizes().PictureW, c.storedW);
  }
  kv_PictureSizes().PictureW = 15240, kv_PictureSizes().PictureH = 11430;
  doc().UserSize = 0;
  doc().DocumentKind = kKindGrid;
  doc().ContourMethod = 0;
  EXPECT_EQ(kv_MakeMetafile(request), nullptr);
}

// An enhanced metafile cropped to the plot rectangle starts with the plot area: played into a picture, the area's
// colour reaches its top-left corner, with nothing of the title, the numbers or the margins before it.
TEST_F(DocumentPicturesTest, AMetafileCroppedToThePlotStartsWithThePlotArea) {
  PlotDocument &d = doc();
  d.bkPlotColor = static_cast<int32_t>(kGreen);
  d.NumberFormatX = d.NumberFormatY = 0;
  for (bool crop : {false, true}) {
    SCOPED_TRACE(crop);
    HENHMETAFILE metafile = kv_RecordEnhMetafile(1, "cropped", crop);
    ASSERT_NE(metafile, nullptr);
    HBITMAP bitmap = Played(metafile, 300, 200);
    DeleteEnhMetaFile(metafile);
    const RECT area = Bounds(bitmap, kGreen);
    DeleteObject(bitmap);
    ASSERT_GE(area.right, area.left);
    EXPECT_EQ(area.left <= 2 && area.top <= 2, crop);
  }
}

// A metafile begins where its content does: a plot of a fixed size, 2 by 1.5 inches, with its numbers and title,
// moves from the middle of a 6 by 4.5 inch picture to its top-left corner, one average character of the numbers
// inside it.
TEST_F(DocumentPicturesTest, AMetafileBeginsAtItsContent) {
  PlotDocument &d = doc();
  d.NumberFormatX = d.NumberFormatY = 0;
  d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
  kv_PictureSizes().PictureW = 15240, kv_PictureSizes().PictureH = 11430;
  HENHMETAFILE metafile = kv_RecordEnhMetafile(1, "content");
  ASSERT_NE(metafile, nullptr);
  HBITMAP bitmap = Played(metafile, 600, 450);
  DeleteEnhMetaFile(metafile);
  const RECT ink = Bounds(bitmap, RGB(255, 255, 255), true);
  DeleteObject(bitmap);
  ASSERT_GE(ink.right, ink.left);
  EXPECT_GT(ink.left, 0);
  EXPECT_GT(ink.top, 0);
  EXPECT_LT(ink.left, 600 / 20);
  EXPECT_LT(ink.top, 450 / 20);
}

// A bitmap of a document trimmed to its content is cut to what the drawing put on it: a plot of a fixed size, 2 by
// 1.5 inches, in a 600 by 400 bitmap comes back smaller, its curve and title kept whole.
TEST_F(DocumentPicturesTest, ABitmapTrimmedToItsContentIsCutAroundIt) {
  PlotDocument &d = doc();
  d.NumberFormatX = d.NumberFormatY = 0;
  d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
  HBITMAP whole = kv_CreateBitmap(Bitmap(600, 400));
  ASSERT_NE(whole, nullptr);
  const int curve = RedPixels(whole), title = Pixels(whole, 0);
  DeleteObject(whole);
  d.CropPicture = 1;
  HBITMAP trimmed = Trimmed();
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(RedPixels(trimmed), curve);
  EXPECT_EQ(Pixels(trimmed, 0), title);
  DeleteObject(trimmed);
}

// A document drawn over the trimmed one, itself not trimmed, leaves the trim: the bitmap is cut to the content of
// the document it is made of, with the overlay's curve in it.
TEST_F(DocumentPicturesTest, ABitmapTrimmedToItsContentStaysTrimmedUnderAnOverlay) {
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  int result = 0;
  kv_AllocateCurves(second, 1, 2, result);
  ASSERT_NE(result, 0);
  PlotDocument &over = *g_DocTable[second];
  kv_X(over, 1, 1) = 0, kv_Y(over, 1, 1) = 10;
  kv_X(over, 2, 1) = 10, kv_Y(over, 2, 1) = 0;
  over.ScaleType = 1;
  over.NumCurves = over.FirstCurveShown = over.LastCurveShown = 1;
  over.NumPoints[1] = 2;
  over.DataXMax = over.Settled.YDataHigh[1] = 10;
  over.LineType[1] = 1, over.LineWidth[1] = 10;
  over.CurveColor[1] = static_cast<int32_t>(kGreen);
  PlotDocument &d = doc();
  d.NumberFormatX = d.NumberFormatY = 0;
  d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
  d.CropPicture = 1;
  d.OverlayDocument = second, d.OverlayOpacity = 0;
  HBITMAP trimmed = Trimmed();
  ASSERT_NE(trimmed, nullptr);
  EXPECT_GT(Pixels(trimmed, kGreen), 100);
  DeleteObject(trimmed);
}

// A bitmap the platform cannot make (a side beyond its limit) is given to the caller with the call and the size, for
// it to say; no box, no bitmap, and the document's metrics are left.
TEST_F(DocumentPicturesTest, ABitmapThatCannotBeMadeIsGivenToTheCaller) {
  struct Case {
    bool dib;
    const char *call;
  } cases[] = {{false, "CreateCompatibleBitmap"}, {true, "CreateDIBSection"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.call);
    boxes_.clear();
    doc().Drawn.Metrics.PlotX1 = 12345;
    PictureRequest request = Bitmap(40000, 400);
    request.dib = c.dib;
    std::string failure;
    EXPECT_EQ(kv_CreateBitmap(request, &failure), nullptr);
    char text[128];
    std::snprintf(text, sizeof text, "Error in %s=0x%08x, size=40000w x 400h", c.call,
                  static_cast<unsigned>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(failure, text);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(doc().Drawn.Metrics.PlotX1, 12345);
  }
}

}  // namespace
