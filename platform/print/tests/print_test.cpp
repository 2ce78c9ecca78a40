// Printing to PDF, checked with the poppler tools: page count, size and orientation, extractable text, and pixels
// where the drawing put them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "winport.h"

namespace {

// Output of a command, bounded in time.
std::string run(const std::string &command) {
  std::string out;
  FILE *p = popen(("timeout 60 " + command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  COLORREF at(int x, int y) const {
    const uint8_t *p = &rgb[(size_t(y) * width + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

// One page rendered by pdftoppm at `dpi`, read from its binary PPM.
Image render(const std::string &pdf, int page, int dpi) {
  const std::string prefix = pdf + ".page";
  run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " + std::to_string(page) +
      " -singlefile '" + pdf + "' '" + prefix + "'");
  Image img;
  std::ifstream in(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> img.width >> img.height >> maxval;
  in.get();
  if (magic != "P6" || maxval != 255) return Image{};
  img.rgb.resize(size_t(img.width) * img.height * 3);
  in.read(reinterpret_cast<char *>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
  std::remove((prefix + ".ppm").c_str());
  return img;
}

bool isRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool isBlue(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; }
bool isWhite(COLORREF c) { return GetRValue(c) > 240 && GetGValue(c) > 240 && GetBValue(c) > 240; }

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winport_print_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  }
  void TearDown() override { run("rm -rf " + home_); }

  HDC printer(short orientation) {
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    dm.dmOrientation = orientation;
    dm.dmPaperSize = DMPAPER_A4;
    return CreateDCA("WINSPOOL", "PDF", nullptr, &dm);
  }

  HFONT font(int height) {
    LOGFONTA lf{};
    lf.lfHeight = -height;
    std::strcpy(lf.lfFaceName, "Arial");
    return CreateFontIndirectA(&lf);
  }

  // A portrait job writing `name` in the home folder, on its first page; nullptr when it could not start.
  HDC startJob(const std::string &name, std::string &pdf) {
    HDC dc = printer(DMORIENT_PORTRAIT);
    pdf = home_ + "/" + name;
    DOCINFOA di{sizeof di, name.c_str(), pdf.c_str(), nullptr, 0};
    if (dc && StartDocA(dc, &di) > 0 && StartPage(dc) > 0) return dc;
    if (dc) DeleteDC(dc);
    return nullptr;
  }

  // The first page of a one-page job `name`, drawn by `draw` with a solid pen of that width and colour selected,
  // rendered at dpi; an empty image when the job failed.
  Image penPage(const std::string &name, int width, COLORREF colour, const std::function<void(HDC)> &draw, int dpi) {
    std::string pdf;
    HDC dc = startJob(name, pdf);
    if (dc == nullptr) return {};
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    draw(dc);
    SelectObject(dc, old);
    DeleteObject(pen);
    const bool written = EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    return written ? render(pdf, 1, dpi) : Image{};
  }

  std::string home_;
};

}  // namespace

TEST_F(Printing, PrinterDcReportsThePageAt600Dpi) {
  HDC dc = printer(DMORIENT_LANDSCAPE);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 7016);  // 297 mm across in landscape
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 4961);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 297);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 7016);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
  EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT);
  // A memory DC made for the printer draws at its resolution; one made for the screen at the screen's.
  for (const auto &[source, dpi] : {std::pair{dc, 600}, std::pair{HDC{}, 96}}) {
    HDC memory = CreateCompatibleDC(source);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), dpi);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), dpi);
    DeleteDC(memory);
  }
  POINT size{};
  EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
  EXPECT_EQ(size.x, 7016);
  const int scaling = GETSCALINGFACTOR, phys = GETPHYSPAGESIZE;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof scaling, reinterpret_cast<LPCSTR>(&scaling), nullptr), 0);
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof phys, reinterpret_cast<LPCSTR>(&phys), nullptr), 1);
  // Drawing needs a page.
  EXPECT_FALSE(Rectangle(dc, 0, 0, 10, 10));
  DeleteDC(dc);
  EXPECT_EQ(CreateDCA("WINSPOOL", "No such printer", nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  HDC info = CreateICA("WINSPOOL", "PDF", nullptr, nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(GetDeviceCaps(info, HORZRES), 4961);  // A4 portrait by default
  const std::string output = home_ + "/x.pdf";
  DOCINFOA di{sizeof di, "x", output.c_str(), nullptr, 0};
  EXPECT_LE(StartDocA(info, &di), 0);
  DeleteDC(info);
}

TEST_F(Printing, TwoPagesBecomeOnePdfWithTextAndShapes) {
  HDC dc = printer(DMORIENT_LANDSCAPE);
  ASSERT_NE(dc, nullptr);
  const std::string pdf = home_ + "/two pages.pdf";
  DOCINFOA di{sizeof di, "Two pages", pdf.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  // Page 1: a red block from 1 to 3 inches across, 1 to 2 inches down, and a line of text.
  ASSERT_GT(StartPage(dc), 0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  EXPECT_TRUE(Rectangle(dc, 600, 600, 1800, 1200));
  HFONT f = font(150);
  HGDIOBJ oldFont = SelectObject(dc, f);
  EXPECT_TRUE(TextOutA(dc, 600, 2400, "Alpha page one", 14));
  ASSERT_GT(EndPage(dc), 0);
  // Page 2: a blue ellipse drawn through a metafile played onto the printer, and text.
  ASSERT_GT(StartPage(dc), 0);
  HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ emfOld = SelectObject(emf, blue);
  SelectObject(emf, GetStockObject(NULL_PEN));
  Ellipse(emf, 0, 0, 100, 50);
  SelectObject(emf, emfOld);
  HENHMETAFILE picture = CloseEnhMetaFile(emf);
  const RECT where{3000, 1200, 4800, 2100};  // 5 to 8 inches across, 2 to 3.5 down
  EXPECT_TRUE(PlayEnhMetaFile(dc, picture, &where));
  EXPECT_TRUE(TextOutA(dc, 600, 3000, "Beta page two", 13));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  for (HGDIOBJ h : {(HGDIOBJ)red, (HGDIOBJ)blue, (HGDIOBJ)f}) DeleteObject(h);
  DeleteEnhMetaFile(picture);

  const std::string quoted = "'" + pdf + "'";
  const std::string info = run("pdfinfo " + quoted);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  double w = 0, h = 0;
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2);
  EXPECT_NEAR(w, 841.89, 0.5);  // A4 landscape
  EXPECT_NEAR(h, 595.28, 0.5);
  const std::string first = run("pdftotext -f 1 -l 1 " + quoted + " -"),
                    second = run("pdftotext -f 2 -l 2 " + quoted + " -");
  EXPECT_NE(first.find("Alpha page one"), std::string::npos) << first;
  EXPECT_EQ(first.find("Beta"), std::string::npos);
  EXPECT_NE(second.find("Beta page two"), std::string::npos) << second;

  const Image p1 = render(pdf, 1, 60), p2 = render(pdf, 2, 60);
  ASSERT_EQ(p1.width, 702);   // 11.69 inches at 60 dpi
  ASSERT_EQ(p1.height, 497);  // 8.27 inches, rounded up
  EXPECT_TRUE(isRed(p1.at(120, 90)));
  EXPECT_TRUE(isRed(p1.at(62, 62)));
  EXPECT_TRUE(isWhite(p1.at(57, 90)));
  EXPECT_TRUE(isWhite(p1.at(183, 90)));
  EXPECT_TRUE(isWhite(p1.at(120, 123)));
  EXPECT_TRUE(isWhite(p1.at(400, 300)));
  ASSERT_EQ(p2.width, 702);
  EXPECT_TRUE(isBlue(p2.at(390, 165)));   // the ellipse's centre
  EXPECT_TRUE(isWhite(p2.at(305, 125)));  // the corner of its box stays white
  EXPECT_TRUE(isWhite(p2.at(120, 90)));   // nothing of page 1 on page 2
}

// A job without an output file goes to the documents folder under its document's name, the name's own extension
// giving way to ".pdf"; the DC tells where the last job went.
TEST_F(Printing, TheDefaultFileIsNamedAfterTheDocumentAndTheDcTellsIt) {
  struct Case {
    const char *document, *file;
  };
  HDC dc = printer(DMORIENT_PORTRAIT);
  char told[512] = "none";
  EXPECT_EQ(winport_printed_file(dc, told, sizeof told), 0);  // no job yet
  for (const Case &c :
       {Case{"Report 1/2", "Report 1_2.pdf"}, Case{"damped.grf", "damped.pdf"}, Case{"data.v2.grfz", "data.v2.pdf"},
        Case{"1.5 volts", "1.5 volts.pdf"}, Case{".grf", ".grf.pdf"}}) {
    SCOPED_TRACE(c.document);
    DOCINFOA di{sizeof di, c.document, nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    const std::string expected = home_ + "/Documents/" + c.file;
    struct stat st {};
    EXPECT_EQ(stat(expected.c_str(), &st), 0);
    EXPECT_EQ(winport_printed_file(dc, told, sizeof told), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(told), expected);
  }
  DeleteDC(dc);
}

TEST_F(Printing, OutputDefaultsToTheDocumentsFolderAndAbortsLeaveNoFile) {
  HDC dc = printer(DMORIENT_PORTRAIT);
  DOCINFOA di{sizeof di, "Report 1/2", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  const std::string expected = home_ + "/Documents/Report 1_2.pdf";
  struct stat st {};
  EXPECT_EQ(stat(expected.c_str(), &st), 0);
  const std::string info = run("pdfinfo '" + expected + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;  // A4 portrait

  // An abort procedure that stops the job at the second page: StartPage fails and nothing is written.
  static int calls;
  calls = 0;
  ASSERT_GT(SetAbortProc(dc, [](HDC, int) -> BOOL { return ++calls < 3; }), 0);
  const std::string aborted = home_ + "/aborted.pdf";
  DOCINFOA di2{sizeof di2, "x", aborted.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di2), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_LE(StartPage(dc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
  EXPECT_LE(EndDoc(dc), 0);
  EXPECT_NE(stat(aborted.c_str(), &st), 0);
  DeleteDC(dc);
}

TEST_F(Printing, PrintersAndDeviceModesComeFromWinIni) {
  char name[64];
  DWORD size = 2;
  EXPECT_FALSE(GetDefaultPrinterA(name, &size));
  EXPECT_EQ(size, 4u);
  ASSERT_TRUE(GetDefaultPrinterA(name, &size));
  EXPECT_STREQ(name, "PDF");
  HANDLE h = nullptr;
  char pdf[] = "pdf", none[] = "Nothing";
  EXPECT_FALSE(OpenPrinterA(none, &h, nullptr));
  ASSERT_TRUE(OpenPrinterA(pdf, &h, nullptr));
  EXPECT_EQ(DocumentPropertiesA(nullptr, h, pdf, nullptr, nullptr, 0), static_cast<LONG>(sizeof(DEVMODEA)));
  DEVMODEA out{}, in{};
  ASSERT_EQ(DocumentPropertiesA(nullptr, h, pdf, &out, nullptr, DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(out.dmPaperSize, DMPAPER_A4);
  EXPECT_STREQ(reinterpret_cast<char *>(out.dmDeviceName), "PDF");
  in.dmFields = DM_ORIENTATION | DM_COPIES;
  in.dmOrientation = DMORIENT_LANDSCAPE;
  in.dmCopies = 2;
  ASSERT_EQ(DocumentPropertiesA(nullptr, h, pdf, &out, &in, DM_OUT_BUFFER | DM_IN_BUFFER), IDOK);
  EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(out.dmCopies, 2);
  in.dmOrientation = 7;
  EXPECT_LT(DocumentPropertiesA(nullptr, h, pdf, &out, &in, DM_OUT_BUFFER | DM_IN_BUFFER), 0);
  EXPECT_TRUE(ClosePrinter(h));
  EXPECT_FALSE(ClosePrinter(h));
  DWORD needed = 0, count = 0;
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
  ASSERT_GT(needed, 0u);
  std::vector<BYTE> buf(needed);
  ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buf.data(), needed, &needed, &count));
  ASSERT_EQ(count, 1u);
  const auto *info = reinterpret_cast<const PRINTER_INFO_4A *>(buf.data());
  EXPECT_STREQ(info->pPrinterName, "PDF");
  EXPECT_TRUE(info->Attributes & PRINTER_ATTRIBUTE_DEFAULT);
}

TEST_F(Printing, CopiesRepeatTheDocument) {
  DEVMODEA dm{};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_COPIES;
  dm.dmCopies = 3;
  HDC dc = CreateDCA(nullptr, "PDF", nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  const std::string pdf = home_ + "/copies.pdf";
  DOCINFOA di{sizeof di, "c", pdf.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  for (const char *text : {"one", "two"}) {
    ASSERT_GT(StartPage(dc), 0);
    TextOutA(dc, 100, 100, text, 3);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_NE(run("pdfinfo " + pdf).find("Pages:           6"), std::string::npos);
  EXPECT_NE(run("pdftotext -f 5 -l 5 " + pdf + " -").find("one"), std::string::npos);
}

// A MoveToEx inside a path starts a new figure: two strokes of one path stay apart on the page.
TEST_F(Printing, APathKeepsItsFiguresApart) {
  const Image page = penPage(
      "figures.pdf", 30, RGB(255, 0, 0),
      [](HDC dc) {
        ASSERT_TRUE(BeginPath(dc));
        MoveToEx(dc, 600, 600, nullptr);  // one inch down and across, to two inches across
        LineTo(dc, 1200, 600);
        MoveToEx(dc, 600, 1200, nullptr);  // the same at two inches down
        LineTo(dc, 1200, 1200);
        ASSERT_TRUE(EndPath(dc));
        ASSERT_TRUE(StrokePath(dc));
      },
      60);
  ASSERT_GT(page.width, 200);
  EXPECT_TRUE(isRed(page.at(90, 60)));
  EXPECT_TRUE(isRed(page.at(90, 120)));
  for (int y = 70; y <= 110; y += 10) EXPECT_TRUE(isWhite(page.at(90, y))) << y;  // nothing joins them
}

// A line that passes close to the boxes of a clip but meets none of them shows nothing and leaves the page vector:
// its words stay words, no image stands for the page. A line that crosses a box is drawn in it.
TEST_F(Printing, ALineBesideTheBoxesOfAClipLeavesThePageVector) {
  std::string pdf;
  HDC dc = startJob("clipped.pdf", pdf);
  ASSERT_NE(dc, nullptr);
  HFONT f = font(150);
  HGDIOBJ oldFont = SelectObject(dc, f);
  EXPECT_TRUE(TextOutA(dc, 600, 2400, "Words stay words", 16));
  // Two thin boxes, as a clip region has at the corners of a slanted shape, and a hairline between them.
  HRGN boxes = CreateRectRgn(3858, 4083, 3867, 4084), second = CreateRectRgn(3933, 4125, 3942, 4126);
  HRGN band = CreateRectRgn(600, 600, 1200, 900);  // 1 to 2 inches across, 1 to 1.5 inches down
  CombineRgn(boxes, boxes, second, RGN_OR);
  CombineRgn(boxes, boxes, band, RGN_OR);
  SelectClipRgn(dc, boxes);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), thick = CreatePen(PS_SOLID, 12, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, 3877, 4118, nullptr);
  LineTo(dc, 3924, 4098);
  SelectObject(dc, thick);
  MoveToEx(dc, 900, 300, nullptr);  // down through the band at 1.5 inches across
  LineTo(dc, 900, 1100);
  SelectClipRgn(dc, nullptr);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  for (HGDIOBJ h : {(HGDIOBJ)pen, (HGDIOBJ)thick, (HGDIOBJ)f, (HGDIOBJ)boxes, (HGDIOBJ)second, (HGDIOBJ)band})
    DeleteObject(h);

  const std::string quoted = "'" + pdf + "'";
  const std::string images = run("pdfimages -list " + quoted);
  EXPECT_EQ(images.find(" image "), std::string::npos) << images;
  EXPECT_NE(run("pdftotext " + quoted + " -").find("Words stay words"), std::string::npos);
  const Image page = render(pdf, 1, 60);
  ASSERT_GT(page.width, 200);
  EXPECT_TRUE(isRed(page.at(90, 75)));    // in the band
  EXPECT_TRUE(isWhite(page.at(90, 45)));  // above it, clipped
}

// Pixels set far apart go out as boxes of themselves, never as images (nor one image of the page between them), and
// each shows in its place at the printer's resolution; a square full of pixels set one by one goes out as one image.
TEST_F(Printing, PixelsFarApartPrintAsBoxesAndAFullSquareAsAnImage) {
  std::string pdf;
  HDC dc = startJob("pixels.pdf", pdf);
  ASSERT_NE(dc, nullptr);
  const struct {
    int x, y;
    COLORREF colour;
  } dots[] = {{600, 600, RGB(255, 0, 0)}, {1800, 2400, RGB(0, 0, 255)}, {650, 2400, RGB(255, 0, 0)}};
  for (const auto &d : dots) EXPECT_NE(SetPixel(dc, d.x, d.y, d.colour), static_cast<COLORREF>(-1));
  for (int y = 0; y < 64; ++y)  // a square of 64 x 64 pixels in two colours, one below the other
    for (int x = 0; x < 64; ++x) SetPixel(dc, 1024 + x, 1024 + y, y < 32 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  MoveToEx(dc, 100, 100, nullptr);  // a drawing after them puts them on the page
  LineTo(dc, 200, 100);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  // pdfimages -list: page num type width height ...; the only image is the square.
  std::istringstream list(run("pdfimages -list '" + pdf + "'"));
  std::string line;
  long long area = 0;
  int images = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    int page = 0, num = 0, width = 0, height = 0;
    std::string type;
    if (fields >> page >> num >> type >> width >> height && type == "image") area += 1LL * width * height, ++images;
  }
  EXPECT_EQ(images, 1);
  EXPECT_EQ(area, 64 * 64) << "images: " << images;
  const Image page = render(pdf, 1, 600);
  ASSERT_GT(page.width, 2000);
  for (const auto &d : dots) {
    EXPECT_TRUE(d.colour == RGB(255, 0, 0) ? isRed(page.at(d.x, d.y)) : isBlue(page.at(d.x, d.y))) << d.x;
    EXPECT_TRUE(isWhite(page.at(d.x + 2, d.y))) << d.x;
  }
  EXPECT_TRUE(isRed(page.at(1030, 1030)));
  EXPECT_TRUE(isBlue(page.at(1080, 1080)));
  // On a screen a dot covers a fortieth of a pixel: it tints the pixel, never fills it.
  const Image screen = render(pdf, 1, 96);
  for (const auto &d : dots) {
    const COLORREF c = screen.at(d.x * 96 / 600, d.y * 96 / 600);
    const int weakest = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});  // of its channels
    EXPECT_GT(weakest, 128) << d.x;
  }
}

// Lines under a clip with slanted holes (two of them crossing, one cut into the clip's top edge) show wherever the
// clip lets them and nowhere else, to within a few page pixels of the holes' edges, as lines; and the clip costs the
// page little: the file is under half as heavy again as the same lines printed without it.
TEST_F(Printing, LinesUnderAClipWithSlantedHolesShowJustWhereItLetsThem) {
  HRGN clip = CreateRectRgn(600, 600, 3000, 3000);
  const POINT holes[][4] = {{{1200, 900}, {1500, 1200}, {1200, 1500}, {900, 1200}},
                            {{1900, 1000}, {2600, 1500}, {2500, 1650}, {1800, 1150}},
                            {{1900, 1650}, {2600, 1000}, {2700, 1150}, {2000, 1800}},
                            {{1000, 500}, {1400, 500}, {1300, 800}, {1100, 800}}};
  for (const auto &corners : holes) {
    HRGN hole = CreatePolygonRgn(corners, 4, WINDING);
    CombineRgn(clip, clip, hole, RGN_DIFF);
    DeleteObject(hole);
  }
  // Lines 12 pixels wide every 10 pixels, which cover the square from 500 to 3100 whole.
  std::vector<POINT> points;
  std::vector<DWORD> counts;
  for (LONG y = 500; y <= 3100; y += 10) {
    points.insert(points.end(), {POINT{500, y}, POINT{3100, y}});
    counts.push_back(2);
  }
  const auto print = [&](const std::string &name, bool clipped) {
    std::string pdf;
    HDC dc = startJob(name, pdf);
    if (dc == nullptr) return std::string();
    if (clipped) SelectClipRgn(dc, clip);
    HPEN pen = CreatePen(PS_SOLID, 12, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_TRUE(PolyPolyline(dc, points.data(), counts.data(), static_cast<DWORD>(counts.size())));
    const POINT inHole[] = {{1150, 1205}, {1250, 1205}};  // wholly inside the diamond: nothing shows
    EXPECT_TRUE(Polyline(dc, inHole, 2));
    SelectObject(dc, old);
    DeleteObject(pen);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    return pdf;
  };
  const std::string bare = print("bare.pdf", false), clipped = print("clipped.pdf", true);
  ASSERT_FALSE(clipped.empty());
  struct stat bareFile {
  }, clippedFile{};
  ASSERT_EQ(stat(bare.c_str(), &bareFile), 0);
  ASSERT_EQ(stat(clipped.c_str(), &clippedFile), 0);
  EXPECT_LT(clippedFile.st_size, bareFile.st_size * 3 / 2) << "without the clip " << bareFile.st_size;
  const std::string images = run("pdfimages -list '" + clipped + "'");
  EXPECT_EQ(images.find(" image "), std::string::npos) << images;

  // Each pixel of the page rendered at 150 dots an inch covers four page pixels a side; those whose page pixels
  // all lie well inside the clip, or well outside it, show the lines or the paper.
  constexpr int kScale = 4, kMargin = 16;
  const Image page = render(clipped, 1, 600 / kScale);
  ASSERT_GT(page.width, 3100 / kScale);
  int wrong = 0, checked = 0;
  for (int ry = 500 / kScale; ry < 3100 / kScale; ++ry)
    for (int rx = 500 / kScale; rx < 3100 / kScale; ++rx) {
      const int x = rx * kScale + kScale / 2, y = ry * kScale + kScale / 2;
      const bool in = PtInRegion(clip, x, y);
      bool sure = true;
      for (int dy : {-kMargin, 0, kMargin})
        for (int dx : {-kMargin, 0, kMargin}) sure = sure && (PtInRegion(clip, x + dx, y + dy) != 0) == in;
      if (!sure) continue;
      ++checked;
      const COLORREF c = page.at(rx, ry);
      if (in ? !isRed(c) : !isWhite(c)) ++wrong;
    }
  EXPECT_GT(checked, 300000);
  EXPECT_EQ(wrong, 0);
  DeleteObject(clip);
}

// Polylines of a wide round pen, the second starting where the first ended and the third elsewhere, print each where
// it goes: the corner they share is drawn, and nothing joins the third to the others.
TEST_F(Printing, PolylinesOfARoundPenMeetWhereTheyMeetAndNowhereElse) {
  std::string pdf;
  HDC dc = startJob("polylines.pdf", pdf);
  ASSERT_NE(dc, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 24, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT points[] = {{600, 600}, {1200, 600}, {1200, 600}, {1200, 1200}, {1800, 1200}, {2400, 1200}};
  const DWORD counts[] = {2, 2, 2};
  EXPECT_TRUE(PolyPolyline(dc, points, counts, 3));
  SelectObject(dc, old);
  DeleteObject(pen);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const Image page = render(pdf, 1, 150);  // a page pixel of the image is four of the printer's
  ASSERT_GT(page.width, 2400 / 4);
  for (const POINT &p : {POINT{900, 600}, POINT{1200, 600}, POINT{1200, 900}, POINT{2100, 1200}})
    EXPECT_TRUE(isBlue(page.at(p.x / 4, p.y / 4))) << p.x << "," << p.y;
  for (const POINT &p : {POINT{1500, 1200}, POINT{1500, 900}, POINT{900, 900}})
    EXPECT_TRUE(isWhite(page.at(p.x / 4, p.y / 4))) << p.x << "," << p.y;
}

// Outlines of one pen drawn one after another go out together, yet the page keeps the order of what was drawn between
// them and the clip of each: a fill drawn after the first outline covers it, the outline drawn after the fill shows
// over it, and an outline the clip cuts shows only inside the clip.
TEST_F(Printing, OutlinesKeepTheirOrderAndTheirClip) {
  std::string pdf;
  HDC dc = startJob("outlines.pdf", pdf);
  ASSERT_NE(dc, nullptr);
  HPEN red = CreatePen(PS_SOLID, 60, RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(dc, red);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 600, 600, 1800, 1800);  // edges at 1 and 3 inches
  const RECT over{1500, 500, 2100, 2100};
  FillRect(dc, &over, blue);             // over its right edge
  Rectangle(dc, 2000, 600, 2400, 1800);  // its left edge on the fill
  HRGN clip = CreateRectRgn(0, 0, 4000, 3000);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  Rectangle(dc, 3000, 600, 3600, 3600);  // cut at 5 inches down
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(red);
  DeleteObject(blue);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const Image page = render(pdf, 1, 60);  // ten page pixels a pixel
  ASSERT_GT(page.width, 400);
  EXPECT_TRUE(isRed(page.at(60, 120)));     // the first outline's left edge
  EXPECT_TRUE(isBlue(page.at(180, 120)));   // its right edge under the fill
  EXPECT_TRUE(isRed(page.at(200, 120)));    // the later outline over the fill
  EXPECT_TRUE(isRed(page.at(300, 250)));    // the cut outline inside the clip
  EXPECT_TRUE(isWhite(page.at(300, 330)));  // and nothing of it below the clip
  EXPECT_TRUE(isWhite(page.at(330, 360)));
}

// Outlines of one pen past what one stroke gathers go out as several strokes, each outline in one of them: every
// short line of a grid of 25,200 (over 50,000 path elements) shows, and the gaps between them stay white.
TEST_F(Printing, OutlinesPastOneStrokesGatheringAllShow) {
  constexpr int kColumns = 140, kRows = 180, kStep = 30, kFrom = 300;  // page units, 600 a inch
  const Image page = penPage(
      "many_outlines.pdf", 16, RGB(255, 0, 0),
      [](HDC dc) {
        for (int row = 0; row < kRows; ++row)
          for (int column = 0; column < kColumns; ++column) {
            const int x = kFrom + column * kStep, y = kFrom + row * kStep;
            const POINT line[2] = {{x, y}, {x + 12, y}};
            Polyline(dc, line, 2);
          }
      },
      120);  // five page units a pixel
  ASSERT_GT(page.height, (kFrom + kRows * kStep) / 5);
  int missing = 0, smeared = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int x = (kFrom + column * kStep + 6) / 5, y = (kFrom + row * kStep) / 5;
      missing += !isRed(page.at(x, y));
      smeared += !isWhite(page.at(x, y + 3));  // 15 units below the line's middle, its pen 8 on each side
    }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(smeared, 0);
}

// A job writes its pages without the GDI lock, on the thread that drew it, while other threads realize fonts of the
// same files: three threads print jobs of texts in fonts of many sizes, and the test's own thread meanwhile makes and
// measures fonts the jobs have not used. Every job is written, with its words.
TEST_F(Printing, JobsWrittenWhileOtherThreadsRealizeFontsKeepTheirText) {
  constexpr int kThreads = 3, kJobs = 15;
  constexpr char kLine[] = "The quick brown fox jumps 0123456789";
  std::atomic<int> running{kThreads};
  std::vector<int> written(kThreads, 0);
  std::vector<std::string> last(kThreads);
  std::vector<std::thread> printers;
  for (int t = 0; t < kThreads; ++t)
    printers.emplace_back([&, t] {
      for (int job = 0; job < kJobs; ++job) {
        std::string pdf;
        HDC dc = startJob("fonts" + std::to_string(t) + "_" + std::to_string(job % 2) + ".pdf", pdf);
        if (dc == nullptr) break;
        for (int k = 0; k < 6; ++k) {
          HFONT f = font(10 + (job * 7 + k * 13 + t) % 90);
          HGDIOBJ old = SelectObject(dc, f);
          TextOutA(dc, 300, 300 + 400 * k, kLine, static_cast<int>(sizeof kLine - 1));
          SelectObject(dc, old);
          DeleteObject(f);
        }
        const bool done = EndPage(dc) > 0 && EndDoc(dc) > 0;
        DeleteDC(dc);
        if (!done) break;
        ++written[t];
        last[t] = pdf;
      }
      --running;
    });
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 300, 60);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  for (int n = 0; running.load() > 0; ++n) {
    HFONT f = font(101 + n % 400);  // heights the jobs never ask for: each one realized anew
    HGDIOBJ old = SelectObject(memory, f);
    TEXTMETRICA tm{};
    EXPECT_TRUE(GetTextMetricsA(memory, &tm));
    TextOutA(memory, 0, 0, "abc", 3);
    SelectObject(memory, old);
    DeleteObject(f);
  }
  for (std::thread &p : printers) p.join();
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(written[t], kJobs) << "thread " << t;
    if (!last[t].empty()) {
      EXPECT_NE(run("pdftotext '" + last[t] + "' -").find("quick brown fox"), std::string::npos) << last[t];
    }
  }
}
