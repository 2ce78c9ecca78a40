// Printing from a headless korvexondo to the "PDF" printer through the print words: the PDF file rendered back
// with pdftoppm and compared with the bitmap of the same document, the margins of the page set-up, and several
// documents on one page with their border lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <winport.h>

#include <FreeImage.h>
#include <korvexlib.h>

#include "bitmap_pixels.h"
#include "korvexlib_fixture.h"
#include "pdf_page.h"

namespace {

constexpr int kDpi = 96;                    // the screen's, so that the rendered page and the bitmap measure alike
constexpr int kPageW = 794, kPageH = 1123;  // an A4 page at that resolution
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kCyan = RGB(0, 255, 255), kGreen = RGB(0, 200, 0);

// The page of the PDF file rendered at the screen's resolution.
Pixels Render(const std::string &pdf) { return RenderPdfPage(pdf, kDpi); }

// Near the colour: a rendered page blends the edges of what it draws.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 60 && std::abs(GetGValue(a) - GetGValue(b)) < 60 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 60;
}

// The box of the pixels of that colour; right < 0 when there are none.
RECT Box(const Pixels &p, COLORREF color) {
  RECT box{p.width, p.height, -1, -1};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Near(p.At(x, y), color)) {
        box.left = std::min<LONG>(box.left, x), box.right = std::max<LONG>(box.right, x);
        box.top = std::min<LONG>(box.top, y), box.bottom = std::max<LONG>(box.bottom, y);
      }
  return box;
}

// Dark pixels of row y between the columns.
int DarkInRow(const Pixels &p, int y, int from, int to) {
  int n = 0;
  for (int x = from; x < to; ++x) n += GetRValue(p.At(x, y)) < 80 && GetGValue(p.At(x, y)) < 80;
  return n;
}

class KorvexlibPrintTest : public KorvexlibProgramTest {
 protected:
  KorvexlibPrintTest() : KorvexlibProgramTest(120000) {}

  // A document with one diagonal curve of the colour, in white.
  static int PlotDiagonal(const char *color) {
    return KorvexlibProgramTest::PlotDiagonal(std::string("[Color(1,") + color +
                                              ")][LineWidth(1,30)][BkColor(16777215)]");
  }
  std::string Print(int document, const std::string &words) {
    const std::string pdf = run_.home() + "/print" + std::to_string(++prints_) + ".pdf";
    std::string text = words;
    for (size_t at; (at = text.find("%PDF%")) != std::string::npos;) text.replace(at, 5, pdf);
    EXPECT_EQ(Korvex_Command(document, text.c_str()), 1) << text;
    return pdf;
  }

  // A 31 x 31 grid of sin x cos y, contoured; the document's number.
  static int PlotGrid(const char *words = nullptr) {
    constexpr int kSide = 31;
    KorvexPlotHeader h = Header(KORVEX_GRID, kSide - 1, kSide - 1, 1);
    std::vector<double> extents{0, 0, 10, 10}, z;
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i < kSide; ++i) z.push_back(std::sin(i / 3.0) * std::cos(j / 3.0));
    return Korvex_Plot8(&h, extents.data(), z.data(), words);
  }

  int prints_ = 0;
};

// The images a PDF file holds (pdfimages -list: page num type width height ...), and their pixels.
struct PdfImages {
  int count = 0;
  long long pixels = 0;
};
PdfImages ImagesOf(const std::string &pdf) {
  PdfImages images;
  FILE *list = popen(("pdfimages -list '" + pdf + "' 2>/dev/null").c_str(), "r");
  if (list == nullptr) return images;
  char line[512];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    int page = 0, num = 0, width = 0, height = 0;
    char type[32] = "";
    if (std::sscanf(line, "%d %d %31s %d %d", &page, &num, type, &width, &height) == 5 && std::string(type) == "image")
      ++images.count, images.pixels += 1LL * width * height;
  }
  pclose(list);
  return images;
}

TEST_F(KorvexlibPrintTest, PrintedPageShowsWhatTheBitmapOfTheDocumentShows) {
  const int document = PlotDiagonal("255,0,0");
  ASSERT_GT(document, 0);
  const Pixels page = Render(Print(document, "[FilePrint(\"PDF\",\"%PDF%\")]"));
  ASSERT_EQ(page.width, kPageW);
  ASSERT_EQ(page.height, kPageH);
  const Pixels bitmap = ReadBack(Korvex_GetBitmap(document, kPageW, kPageH));
  ASSERT_EQ(bitmap.width, kPageW);
  const RECT printed = Box(page, kRed), drawn = Box(bitmap, kRed);
  ASSERT_GE(drawn.right, 0);
  ASSERT_GE(printed.right, 0) << "the curve is not on the printed page";
  // The same plot at the same place, within the blending of the rendered edges and the printer's finer grid.
  EXPECT_NEAR(printed.left, drawn.left, 4);
  EXPECT_NEAR(printed.right, drawn.right, 4);
  EXPECT_NEAR(printed.top, drawn.top, 4);
  EXPECT_NEAR(printed.bottom, drawn.bottom, 4);
}

// Symbols drawn half transparent make the printer get the plot as a bitmap: the plot still fills the page's width
// and a picture placed on it keeps its size in inches.
TEST_F(KorvexlibPrintTest, APlotPrintedThroughABitmapFillsThePageAndKeepsItsPicturesSizes) {
  const std::string picture = run_.home() + "/green.png";
  FIBITMAP *image = FreeImage_Allocate(40, 20, 24);
  ASSERT_NE(image, nullptr);
  RGBQUAD green{0, 200, 0, 0};
  FreeImage_FillBackground(image, &green, 0);
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, image, picture.c_str(), 0));
  FreeImage_Unload(image);
  const int document = PlotDiagonal("255,0,0");
  ASSERT_GT(document, 0);
  const std::string words = "[SymbolType(1,1)][SymbolOpacity(1,50)][InsertImage(\"" + picture +
                            "\",0,0.5,0.5,2,1,255)][FilePrint(\"PDF\",\"%PDF%\")]";
  const Pixels page = Render(Print(document, words));
  ASSERT_EQ(page.width, kPageW);
  const RECT curve = Box(page, kRed), placed = Box(page, kGreen);
  ASSERT_GE(curve.right, 0) << "the curve is not on the printed page";
  EXPECT_GT(curve.right - curve.left, kPageW * 6 / 10);
  ASSERT_GE(placed.right, 0) << "the picture is not on the printed page";
  EXPECT_NEAR(placed.right - placed.left + 1, 2 * kDpi, 4);
  EXPECT_NEAR(placed.bottom - placed.top + 1, kDpi, 4);
}

TEST_F(KorvexlibPrintTest, PageSetupMarginsHoldThePlotInside) {
  const int document = PlotDiagonal("255,0,0");
  ASSERT_GT(document, 0);
  ASSERT_EQ(Korvex_Command(document, "[BkColor(16776960)]"), 1);  // cyan: the printed background shows the rectangle
  const Pixels whole = Render(Print(document, "[FilePrint(\"PDF\",\"%PDF%\")]"));
  // Top 1, bottom 2, left 0.5, right 1.5 inches.
  const Pixels inside = Render(Print(document, "[FilePageSetup(1,2,0.5,1.5,1)][FilePrint(\"PDF\",\"%PDF%\")]"));
  ASSERT_EQ(inside.width, kPageW);
  const RECT background = Box(inside, kCyan);
  EXPECT_NEAR(background.left, kDpi / 2, 1);
  EXPECT_NEAR(background.top, kDpi, 1);
  EXPECT_NEAR(background.right, kPageW - 1 - kDpi * 3 / 2, 1);
  EXPECT_NEAR(background.bottom, kPageH - 1 - kDpi * 2, 1);
  const RECT all = Box(whole, kCyan);
  EXPECT_LE(all.left, 1);
  EXPECT_GE(all.bottom, kPageH - 2);
  const RECT curve = Box(inside, kRed);
  EXPECT_GT(curve.left, background.left);
  EXPECT_LT(curve.bottom, background.bottom);
  EXPECT_LT(curve.right - curve.left, Box(whole, kRed).right - Box(whole, kRed).left);
}

TEST_F(KorvexlibPrintTest, SeveralDocumentsShareThePageInTheirCells) {
  const int first = PlotDiagonal("255,0,0"), second = PlotDiagonal("0,0,255");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  ASSERT_EQ(Korvex_Command(first, "[SetPrintBorder(31,0,20)]"), 1);  // four edges and the line between rows
  const std::string words =
      "[FilePrintMultiple(\"\",2," + std::to_string(first) + "," + std::to_string(second) + ",0,0.5)]";
  // The default printer writes the job into the documents folder under the caption; the named one into the file.
  const std::string pdf = Print(first, "[FilePrint(\"PDF\",\"%PDF%\")]");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  ASSERT_EQ(Korvex_Command(first, words.c_str()), 1);
  std::string multiple;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(run_.home()))
    if (entry.path().extension() == ".pdf" && entry.path().string().find("/print") == std::string::npos)
      multiple = entry.path().string();
  ASSERT_FALSE(multiple.empty());
  const Pixels page = Render(multiple);
  ASSERT_EQ(page.width, kPageW);
  // Two cells one above the other with half an inch between: the line between them halfway in the gap.
  const int gap = kDpi / 2, cell = (kPageH - gap) / 2;
  const RECT red = Box(page, kRed), blue = Box(page, kBlue);
  EXPECT_LT(red.bottom, cell);
  EXPECT_GT(blue.top, cell + gap);
  EXPECT_GT(DarkInRow(page, cell + gap / 2, 0, kPageW), kPageW * 9 / 10);
  EXPECT_LT(DarkInRow(page, cell / 2, kPageW / 4, kPageW * 3 / 4), kPageW / 10);
  EXPECT_GT(DarkInRow(page, 0, 0, kPageW), kPageW * 9 / 10);  // the top edge
}

// A client that gives up waiting while its plot's own commands print leaves no document behind: the plot answers 0
// and the plotter, once it has run them, finds nobody waiting and closes the document.
TEST_F(KorvexlibPrintTest, APlotWhoseClientGaveUpWaitingLeavesNoDocument) {
  std::string words;
  for (int k = 0; k < 3; ++k) words += "[FilePrint(\"PDF\",\"" + run_.home() + "/given_up.pdf\")]";
  Korvex_SetTimeout(50);  // three prints of a page at 600 dots an inch take longer
  EXPECT_EQ(PlotGrid(words.c_str()), 0);
  Korvex_SetTimeout(120000);
  // Served once the plot's commands have run.
  char used[16] = "";
  uint32_t size = sizeof used;
  ASSERT_GT(Korvex_Request(0, "NumUsedDocuments", used, &size), 0);
  EXPECT_STREQ(used, "0");
}

// A contour page goes to the printer as what it is drawn of: lines, fills and words, never as pictures of them, so
// it stays small; the lines show on the page.
TEST_F(KorvexlibPrintTest, AContourPagePrintsAsLinesNotImages) {
  const int document = PlotGrid();
  ASSERT_GT(document, 0);
  const std::string pdf = Print(document, "[FilePrint(\"PDF\",\"%PDF%\")]");
  const PdfImages images = ImagesOf(pdf);
  EXPECT_EQ(images.count, 0) << images.pixels << " pixels";
  EXPECT_LT(std::filesystem::file_size(pdf), 200u * 1024);
  const Pixels page = Render(pdf);
  ASSERT_EQ(page.width, kPageW);
  int coloured = 0;  // the levels' lines are drawn in colours
  for (int y = kPageH / 4; y < kPageH * 3 / 4; ++y)
    for (int x = kPageW / 4; x < kPageW * 3 / 4; ++x) {
      const COLORREF c = page.At(x, y);
      coloured +=
          std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) - std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) >
          80;
    }
  EXPECT_GT(coloured, 500);
}

// A printer WIN.INI does not list prints nothing; the word answers that it failed and the reason goes to the error
// log.
TEST_F(KorvexlibPrintTest, AnUnknownPrinterPrintsNothingAndSaysWhy) {
  const int document = PlotDiagonal("255,0,0");
  ASSERT_GT(document, 0);
  const std::string pdf = run_.home() + "/unprinted.pdf";
  EXPECT_EQ(Korvex_Command(document, ("[FilePrint(\"NoSuchPrinter\",\"" + pdf + "\")]").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  std::string log;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(run_.home()))
    if (entry.path().filename() == "errlog.txt") {
      std::ifstream in(entry.path());
      log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  EXPECT_NE(log.find("Could not find driver information for NoSuchPrinter"), std::string::npos) << log;
}

// A print file named by a symbolic link replaces the link and leaves the file it named; a FIFO of that name is
// refused at once and stays, and the plotter goes on answering.
TEST_F(KorvexlibPrintTest, APrintFileReplacesALinkAndRefusesAFifo) {
  const int document = PlotDiagonal("255,0,0");
  ASSERT_GT(document, 0);
  const std::string kept = run_.home() + "/kept.txt", link = run_.home() + "/link.pdf",
                    fifo = run_.home() + "/fifo.pdf";
  std::ofstream(kept) << "kept";
  ASSERT_EQ(symlink(kept.c_str(), link.c_str()), 0);
  ASSERT_EQ(Korvex_Command(document, ("[FilePrint(\"PDF\",\"" + link + "\")]").c_str()), 1);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_GT(Render(link).width, 0);
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept");

  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Korvex_Command(document, ("[FilePrint(\"PDF\",\"" + fifo + "\")]").c_str());
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  HBITMAP picture = Korvex_GetBitmap(document, 100, 80);
  EXPECT_NE(picture, nullptr);
  if (picture != nullptr) DeleteObject(picture);
}

}  // namespace
