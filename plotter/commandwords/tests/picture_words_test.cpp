// The picture-size and cropping words run through the interpreter on the program's own frame.
#include <climits>
#include <string>

#include <winport.h>

#include "files/file_names.h"
#include "output/document_pictures.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"
#include "words_fixture.h"

namespace {

using PictureWordsTest = WordsTest;

// Bitmap sizes in pixels: both given, none negative. Metafile sizes in inches, kept as hundredths of a millimetre:
// both given, none refused. A failing word keeps the sizes.
TEST_F(PictureWordsTest, PictureSizeWordsTakeTwoSizesEach) {
  // The starting sizes are 100, 50, 7 and 8, so a row that repeats them expects that field
  // untouched. Inches become hundredths of a millimetre times 2540: 6 gives 15240 and 4.5 gives
  // 11430. Fractions are rounded, so 0.0002 (0.508) gives 1 and 1D-3 (2.54) gives 3, with D read
  // as an exponent. Values beyond 32 bits stop at the ends of the range.
  struct Case {
    const char *text;
    uint16_t result;
    int32_t bitmap_w, bitmap_h, picture_w, picture_h;
  } cases[] = {
      {"[SetBitmapDims(640,480)]", kDone, 640, 480, 7, 8},
      {"[SetBitmapDims(0,0)]", kDone, 0, 0, 7, 8},
      {"[SetBitmapDims( 1920 , 1080 )]", kDone, 1920, 1080, 7, 8},
      {"[SetBitmapDims(-1,480)]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims(640,-480)]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims(640)]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims(,480)]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims(640,)]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims(64.5,48)]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims()]", kFailed, 100, 50, 7, 8},
      {"[SetBitmapDims(640,480)", kFailed, 100, 50, 7, 8},
      {"[SetMetafileDims(6,4.5)]", kDone, 100, 50, 15240, 11430},
      {"[SetMetafileDims(1,1)]", kDone, 100, 50, 2540, 2540},  // the builders raise it, not the word
      {"[SetMetafileDims(0.0002,1D-3)]", kDone, 100, 50, 1, 3},
      {"[SetMetafileDims(-2,0)]", kDone, 100, 50, -5080, 0},
      {"[SetMetafileDims(1E300,-1E300)]", kDone, 100, 50, INT32_MAX, INT32_MIN},
      {"[SetMetafileDims(6)]", kFailed, 100, 50, 7, 8},
      {"[SetMetafileDims(,4.5)]", kFailed, 100, 50, 7, 8},
      {"[SetMetafileDims(six,4.5)]", kFailed, 100, 50, 7, 8},
      {"[SetMetafileDims()]", kFailed, 100, 50, 7, 8},
  };
  // The sizes are program-wide, so they are set again before each row; otherwise a row that should
  // keep them would see what the previous one stored.
  for (const Case &c : cases) {
    kv_PictureSizes().BitmapW = 100;
    kv_PictureSizes().BitmapH = 50;
    kv_PictureSizes().PictureW = 7;
    kv_PictureSizes().PictureH = 8;
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(kv_PictureSizes().BitmapW, c.bitmap_w) << c.text;
    EXPECT_EQ(kv_PictureSizes().BitmapH, c.bitmap_h) << c.text;
    EXPECT_EQ(kv_PictureSizes().PictureW, c.picture_w) << c.text;
    EXPECT_EQ(kv_PictureSizes().PictureH, c.picture_h) << c.text;
  }
}

// A bitmap of document 1 as the settings ask for it.
PictureRequest BitmapRequest(HDC screen) {
  // The sizes are copied when this is called, so the word under test has to run first. A size of 0
  // is passed on as it is and left for kv_CreateBitmap to resolve.
  PictureRequest request;
  request.document = 1;
  request.dc = screen;
  request.width = kv_PictureSizes().BitmapW;
  request.height = kv_PictureSizes().BitmapH;
  request.crop = kv_PictureSizes().ImageCrop != 0;
  return request;
}

// One inch is 2540, which the builder raises to 7620, three inches, and writes back to the
// settings. The frame's right and bottom are inclusive, hence 7619.
TEST_F(PictureWordsTest, AMetafileOfOneInchSquareGetsTheLeastFrameAndKeepsIt) {
  ASSERT_EQ(Run("[SetMetafileDims(1,1)]"), kDone);
  // No size is put in the request. The metafile takes its size from the settings at build time,
  // which is why the same request serves again below after the second word.
  PictureRequest request;
  request.document = 1;
  HENHMETAFILE metafile = kv_MakeEnhMetafile(request);
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(header.rclFrame.right, 7619);
  EXPECT_EQ(header.rclFrame.bottom, 7619);
  EXPECT_EQ(kv_PictureSizes().PictureW, 7620);
  EXPECT_EQ(kv_PictureSizes().PictureH, 7620);

  // Sizes above the least are used unchanged, again less one for the inclusive edge: 15240 gives
  // 15239 and 11430 gives 11429.
  ASSERT_EQ(Run("[SetMetafileDims(6,4.5)]"), kDone);
  metafile = kv_MakeEnhMetafile(request);
  ASSERT_NE(metafile, nullptr);
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(header.rclFrame.right, 15239);
  EXPECT_EQ(header.rclFrame.bottom, 11429);
}

TEST_F(PictureWordsTest, ABitmapOfTheSetSizeOrOfTheWindow) {
  ASSERT_EQ(Run("[SetBitmapDims(64,48)]"), kDone);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = kv_CreateBitmap(BitmapRequest(screen));
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  ASSERT_NE(GetObjectA(bitmap, sizeof description, &description), 0);
  DeleteObject(bitmap);
  EXPECT_EQ(description.bmWidth, 64);
  EXPECT_EQ(description.bmHeight, 48);

  // With both sizes 0 the bitmap takes the client area of document 1's window. The screen DC is
  // still needed for this second build, so it is released only afterwards.
  ASSERT_EQ(Run("[SetBitmapDims(0,0)]"), kDone);
  bitmap = kv_CreateBitmap(BitmapRequest(screen));
  ReleaseDC(nullptr, screen);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(GetObjectA(bitmap, sizeof description, &description), 0);
  DeleteObject(bitmap);
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  RECT client{};
  GetClientRect(g_DocumentWindows[1], &client);
  EXPECT_EQ(description.bmWidth, client.right);
  EXPECT_EQ(description.bmHeight, client.bottom);
}

// Whether column x (or row y, when x is negative) of the bitmap holds a pixel other than white.
bool Drawn(HDC dc, int width, int height, int x, int y) {
  // A column is walked over the height and a row over the width. GetPixel answers CLR_INVALID
  // outside the bitmap, which is not white either, so a wrong coordinate counts as drawn.
  for (int i = 0; i < (x >= 0 ? height : width); ++i)
    if (GetPixel(dc, x >= 0 ? x : i, x >= 0 ? i : y) != RGB(255, 255, 255)) return true;
  return false;
}

TEST_F(PictureWordsTest, CroppedBitmapsKeepTenPixelsAroundTheDrawing) {
  // Drawn compares with pure white, so the page background must be exactly that or the margins
  // would count as drawing.
  Document(1).bkColor = RGB(255, 255, 255);
  // A plot of a fixed 2 x 1.5 inches in a bitmap far larger.
  ASSERT_EQ(Run("[Size(1,2,1.5,0)][SetImageCrop(1)][SetBitmapDims(800,600)]"), kDone);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = kv_CreateBitmap(BitmapRequest(screen));
  ReleaseDC(nullptr, screen);
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  ASSERT_NE(GetObjectA(bitmap, sizeof description, &description), 0);
  const int w = description.bmWidth, h = description.bmHeight;
  // Both limits are three quarters of the 800 x 600 asked for, so an uncropped bitmap fails here
  // before the margins are looked at.
  EXPECT_LT(w, 600);
  EXPECT_LT(h, 450);
  // Pixels can be read only through a DC that has the bitmap selected.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Offsets 0 to 9 from each of the four sides must be blank.
  for (int edge = 0; edge < 10; ++edge) {
    EXPECT_FALSE(Drawn(dc, w, h, edge, 0)) << edge;
    EXPECT_FALSE(Drawn(dc, w, h, w - 1 - edge, 0)) << edge;
    EXPECT_FALSE(Drawn(dc, w, h, -1, edge)) << edge;
    EXPECT_FALSE(Drawn(dc, w, h, -1, h - 1 - edge)) << edge;
  }
  // The eleventh line from each side must hold drawing, so the margin is ten pixels and no more; w
  // - 11 is offset 10 counted from the right.
  EXPECT_TRUE(Drawn(dc, w, h, 10, 0));
  EXPECT_TRUE(Drawn(dc, w, h, w - 11, 0));
  EXPECT_TRUE(Drawn(dc, w, h, -1, 10));
  EXPECT_TRUE(Drawn(dc, w, h, -1, h - 11));
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(PictureWordsTest, SetPluginImageDimsReadsAsManyValuesAsItsCommasCallFor) {
  HDC screen = GetDC(nullptr);
  // Without a third value the word takes the screen's colour depth, which differs between
  // machines, so the expected value is read here.
  const int32_t depth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  // When the flags are left out they follow the depth: 1 for 8 bits, 2 for the others. A missing
  // dpi or option keeps its starting 3 or 4, a seventh value is ignored, and negative sizes become
  // 0. Failing rows keep all six starting values.
  struct Case {
    const char *text;
    uint16_t result;
    int32_t width, height, bits, flags, dpi, option;
  } cases[] = {
      {"[SetPluginImageDims(800,600,8)]", kDone, 800, 600, 8, 1, 3, 4},
      {"[SetPluginImageDims(800,600)]", kDone, 800, 600, depth, depth == 8 ? 1 : 2, 3, 4},
      {"[SetPluginImageDims(800,600,24,0)]", kDone, 800, 600, 24, 0, 3, 4},
      {"[SetPluginImageDims(800,600,8,2,300)]", kDone, 800, 600, 8, 2, 300, 4},
      {"[SetPluginImageDims(800,600,32,0,96,5)]", kDone, 800, 600, 32, 0, 96, 5},
      {"[SetPluginImageDims(800,600,32,0,96,5,7)]", kDone, 800, 600, 32, 0, 96, 5},
      {"[SetPluginImageDims(-800,-1,24)]", kDone, 0, 0, 24, 2, 3, 4},
      {"[SetPluginImageDims(800)]", kFailed, 10, 20, 24, 2, 3, 4},
      {"[SetPluginImageDims(800,x)]", kFailed, 10, 20, 24, 2, 3, 4},
      {"[SetPluginImageDims()]", kFailed, 10, 20, 24, 2, 3, 4},
  };
  for (const Case &c : cases) {
    ProgramPreferences &p = g_Preferences;
    p.ExportImageW = 10;
    p.ExportImageH = 20;
    p.ImageOptions[0] = 24;
    p.ImageOptions[1] = 2;
    p.ImageOptions[2] = 3;
    p.ImageOptions[3] = 4;
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(p.ExportImageW, c.width) << c.text;
    EXPECT_EQ(p.ExportImageH, c.height) << c.text;
    EXPECT_EQ(p.ImageOptions[0], c.bits) << c.text;
    EXPECT_EQ(p.ImageOptions[1], c.flags) << c.text;
    EXPECT_EQ(p.ImageOptions[2], c.dpi) << c.text;
    EXPECT_EQ(p.ImageOptions[3], c.option) << c.text;
  }
}

TEST_F(PictureWordsTest, CropWordsSetTheirFlags) {
  // SetImageCrop stores 1 for 7 and takes empty brackets as 0, while CropToPlotRect fails on empty
  // brackets.
  struct Case {
    const char *text;
    uint16_t result;
    int32_t crop_to_plot, crop_bitmaps;
  } cases[] = {
      {"[CropToPlotRect(1)]", kDone, 1, 1},  {"[CropToPlotRect(0)]", kDone, 0, 1},
      {"[CropToPlotRect()]", kFailed, 5, 1}, {"[CropToPlotRect(yes)]", kFailed, 5, 1},
      {"[SetImageCrop(7)]", kDone, 5, 1},    {"[SetImageCrop(0)]", kDone, 5, 0},
      {"[SetImageCrop()]", kDone, 5, 0},     {"[SetImageCrop(x)]", kFailed, 5, 1},
      {"[SetImageCrop(1)", kFailed, 5, 1},
  };
  // The 5 is a value no accepted row stores, so it shows that CropToPlotRect was left alone.
  for (const Case &c : cases) {
    kv_FileNames().CropToPlotRect = 5;
    g_Preferences.CropBitmaps = 1;
    kv_PictureSizes().ImageCrop = 1;
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(kv_FileNames().CropToPlotRect, c.crop_to_plot) << c.text;
    EXPECT_EQ(g_Preferences.CropBitmaps, c.crop_bitmaps) << c.text;
    // SetImageCrop keeps two copies of its flag, in the preferences and in the picture sizes; one
    // column checks both so that they cannot drift apart.
    EXPECT_EQ(kv_PictureSizes().ImageCrop, c.crop_bitmaps) << c.text;
  }
  // The last row leaves the flag at 1, and BitmapRequest would turn that into a request for a
  // cropped bitmap.
  kv_PictureSizes().ImageCrop = 0;
}

}  // namespace
