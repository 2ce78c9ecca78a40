// Pictures placed on a plot by command words from a client of a headless korvexondo: drawn at their places in the
// bitmaps the client gets, kept in the saved document, removed again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <korvexlib.h>

#include "bitmap_pixels.h"
#include "korvexlib_fixture.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 200, 0);

// The bounding box of the pixels of one colour; right < left when there is none.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box BoxOf(const Pixels &p, COLORREF color) {
  Box b;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) == color) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using KorvexlibPlacedImagesTest = KorvexlibProgramTest;

TEST_F(KorvexlibPlacedImagesTest, InsertedPicturesAreDrawnSavedAndDeleted) {
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  const std::string picture = run_.home() + "/green.bmp";
  WriteBitmapFile(picture, 8, 4, kGreen);

  // Two inches by one, its centre at the middle of the data: a picture twice as wide as high around (5, 5), in a
  // bitmap half as large again as asked, as every bitmap of a document with placed pictures.
  ASSERT_EQ(Korvex_Command(document, ("[InsertImage(\"" + picture + "\",11,5,5,2,1,255)]").c_str()), 1);
  for (int width : {640, 960}) {
    Pixels pixels = ReadBack(Korvex_GetBitmap(document, width, width * 3 / 4));
    ASSERT_EQ(pixels.width, width * 3 / 2);
    ASSERT_EQ(pixels.height, width * 9 / 8);
    const Box b = BoxOf(pixels, kGreen);
    ASSERT_GE(b.right, b.left) << width;
    const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
    EXPECT_NEAR(w, 2 * h, 2) << width;
    EXPECT_NEAR((b.left + b.right) / 2.0, pixels.width / 2.0, pixels.width / 8.0) << width;
    EXPECT_NEAR((b.top + b.bottom) / 2.0, pixels.height / 2.0, pixels.height / 6.0) << width;
  }
  // A data anchor outside the plotted range hides it.
  ASSERT_EQ(Korvex_Command(document, ("[InsertImage(\"" + picture + "\",1,50,50,1,1,255)]").c_str()), 1);
  ASSERT_EQ(Korvex_Command(document, "[DeleteImage(1)]"), 1);
  Pixels hidden = ReadBack(Korvex_GetBitmap(document, 640, 480));
  const Box none = BoxOf(hidden, kGreen);
  EXPECT_LT(none.right, none.left);

  // The saved document names the picture with its place; a missing picture and a fifth one are refused.
  const std::string commands = "[Directory(\"" + run_.home() + "\")][FileSaveAs(1,\"pictured\")]";
  ASSERT_EQ(Korvex_Command(document, commands.c_str()), 1);
  const std::string saved = FileText(run_.home() + "/pictured.grf");
  EXPECT_NE(saved.find("green.bmp"), std::string::npos) << saved;
  EXPECT_NE(saved.find("1,50,50,1,1,255"), std::string::npos) << saved;
  Korvex_SetErrorMethod(0);
  EXPECT_NE(Korvex_Command(document, "[InsertImage(\"no such picture.bmp\")]"), 1);
  for (int k = 2; k <= 4; ++k)
    ASSERT_EQ(Korvex_Command(document, ("[InsertImage(\"" + picture + "\",0,0,0,1,1)]").c_str()), 1) << k;
  EXPECT_NE(Korvex_Command(document, ("[InsertImage(\"" + picture + "\")]").c_str()), 1);
  ASSERT_EQ(Korvex_Command(document, "[DeleteImage()][DeleteImage()][DeleteImage()][DeleteImage()]"), 1);
  const Box gone = BoxOf(ReadBack(Korvex_GetBitmap(document, 640, 480)), kGreen);
  EXPECT_LT(gone.right, gone.left);
}

// The enlargement of a bitmap belongs to the document that holds pictures: another document's bitmap keeps the
// asked size, whether it was made before or after the pictured one.
TEST_F(KorvexlibPlacedImagesTest, OnlyThePicturedDocumentsBitmapIsEnlarged) {
  const int before = PlotDiagonal("");
  const int pictured = PlotDiagonal("");
  ASSERT_GT(before, 0);
  ASSERT_GT(pictured, 0);
  const std::string picture = run_.home() + "/green.bmp";
  WriteBitmapFile(picture, 8, 4, kGreen);
  ASSERT_EQ(Korvex_Command(pictured, ("[InsertImage(\"" + picture + "\",11,5,5,2,1,255)]").c_str()), 1);
  const int after = PlotDiagonal("");
  ASSERT_GT(after, 0);
  const std::string activate = "[Activate(" + std::to_string(pictured) + ")]";
  ASSERT_EQ(Korvex_Command(pictured, activate.c_str()), 1);  // the pictured document is the active one
  for (int document : {before, after}) {
    const Pixels pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
    EXPECT_EQ(pixels.width, 640) << document;
    EXPECT_EQ(pixels.height, 480) << document;
  }
  EXPECT_EQ(ReadBack(Korvex_GetBitmap(pictured, 640, 480)).width, 960);
}

// A new document takes neither the pictures nor the fixed plot size of the record it is made from: not while the
// first document holds them, nor after that document is closed.
TEST_F(KorvexlibPlacedImagesTest, ANewDocumentHasNoPicturesOrSizeOfAnother) {
  const auto plot_width = [](int document) {
    KORVEX_METRICS metrics{};
    metrics.Size = sizeof metrics;
    const Pixels pixels = ReadBack(Korvex_GetBitmapEx(document, 640, 480, &metrics));
    EXPECT_EQ(pixels.width, 640) << document;
    EXPECT_EQ(pixels.height, 480) << document;
    return metrics.PlotX1 - metrics.PlotX0;
  };
  const int first = PlotDiagonal("");
  ASSERT_GT(first, 0);
  const int fresh_width = plot_width(first);
  const std::string picture = run_.home() + "/green.bmp";
  WriteBitmapFile(picture, 8, 4, kGreen);
  ASSERT_EQ(Korvex_Command(first, ("[InsertImage(\"" + picture + "\",11,5,5,2,1,255)][Size(1,4,3,1)]").c_str()), 1);
  KORVEX_METRICS sized{};
  sized.Size = sizeof sized;
  ASSERT_EQ(ReadBack(Korvex_GetBitmapEx(first, 640, 480, &sized)).width, 960);
  ASSERT_NE(sized.PlotX1 - sized.PlotX0, fresh_width);  // the fixed size shows in the metrics

  const int second = PlotDiagonal("");
  ASSERT_GT(second, 0);
  EXPECT_EQ(plot_width(second), fresh_width);
  ASSERT_EQ(Korvex_Command(first, "[FileClose()]"), 1);
  const int third = PlotDiagonal("");
  ASSERT_GT(third, 0);
  EXPECT_EQ(plot_width(third), fresh_width);
}

}  // namespace
