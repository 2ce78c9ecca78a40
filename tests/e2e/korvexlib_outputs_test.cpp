// Every output of a headless korvexondo drawn as its rules say: printed pages rendered back from the PDF file with
// pdftoppm, Windows and enhanced metafiles saved by FileSaveAs and played back, images exported through a plug-in
// that writes PPM files, read by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

#include "bitmap_pixels.h"
#include "korvexlib_fixture.h"
#include "pdf_page.h"

namespace {

constexpr int kDpi = 96;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

bool Dark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 60 && std::abs(GetGValue(a) - GetGValue(b)) < 60 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 60;
}

// The box of the pixels for which `test` holds in the rows and columns given; right < 0 when there are none.
template <class Test>
RECT Box(const Pixels &p, Test test, RECT within = RECT{0, 0, 1 << 20, 1 << 20}) {
  RECT box{p.width, p.height, -1, -1};
  for (int y = std::max<int>(0, within.top); y < std::min<int>(p.height, within.bottom); ++y)
    for (int x = std::max<int>(0, within.left); x < std::min<int>(p.width, within.right); ++x)
      if (test(p.At(x, y))) {
        box.left = std::min<LONG>(box.left, x), box.right = std::max<LONG>(box.right, x);
        box.top = std::min<LONG>(box.top, y), box.bottom = std::max<LONG>(box.bottom, y);
      }
  return box;
}

// The plot area in the colour: as wide as its last rows reach, below a legend that slid beside the plot's top
// with the area's colour behind it.
template <class Test>
RECT PlotArea(const Pixels &p, Test test) {
  const RECT box = Box(p, test);
  const RECT foot = Box(p, test, RECT{0, box.bottom - 2, 1 << 20, box.bottom + 1});
  return RECT{foot.left, box.top, foot.right, box.bottom};
}

// A picture played into a white bitmap of w x h pixels and read back.
template <class Play>
Pixels Played(int w, int h, Play play) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  play(dc, all);
  SelectObject(dc, old);
  DeleteDC(dc);
  return ReadBack(bitmap);
}

// A placeable Windows metafile played as its readers play one: the box of its header at 100 pixels an inch, from the
// top-left corner of a white bitmap of w x h pixels. The file's own window, where it sets one, takes the header's.
Pixels PlayWmf(const std::string &path, int w, int h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[22]{};
  in.read(reinterpret_cast<char *>(header), sizeof header);
  const auto word = [&](int at) { return static_cast<int16_t>(header[at] | header[at + 1] << 8); };
  const int left = word(6), top = word(8), right = word(10), bottom = word(12), inch = word(14);
  return Played(w, h, [&](HDC dc, const RECT &) {
    HMETAFILE metafile = GetMetaFileA(path.c_str());
    if (metafile == nullptr || inch <= 0) return;
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, left, top, nullptr);
    SetWindowExtEx(dc, right - left, bottom - top, nullptr);
    SetViewportExtEx(dc, (right - left) * 100 / inch, (bottom - top) * 100 / inch, nullptr);
    PlayMetaFile(dc, metafile);
    RestoreDC(dc, saved);
    DeleteMetaFile(metafile);
  });
}

Pixels PlayEmf(const std::string &path, int w, int h) {
  return Played(w, h, [&](HDC dc, const RECT &all) {
    HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
    if (metafile == nullptr) return;
    PlayEnhMetaFile(dc, metafile, &all);
    DeleteEnhMetaFile(metafile);
  });
}

// A binary PPM file's pixels; empty when it cannot be read.
Pixels ReadPpm(const std::string &path) {
  Pixels p;
  std::FILE *in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return p;
  int most = 0;
  std::vector<unsigned char> rgb;
  if (std::fscanf(in, "P6 %d %d %d", &p.width, &p.height, &most) == 3 && most == 255 && p.width > 0 && p.height > 0 &&
      std::fgetc(in) != EOF) {
    rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    if (std::fread(rgb.data(), 1, rgb.size(), in) != rgb.size()) rgb.clear();
  }
  std::fclose(in);
  if (rgb.empty()) return Pixels{};
  for (size_t k = 0; k < rgb.size(); k += 3) p.rgb.push_back((rgb[k] << 16) | (rgb[k + 1] << 8) | rgb[k + 2]);
  return p;
}

// The size of an enhanced metafile's frame (its header's rclFrame, in hundredths of a millimetre) in hundredths of
// an inch; 0 x 0 when the file cannot be read.
SIZE EmfFrameHundredthsOfAnInch(const std::string &path) {
  std::FILE *in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return SIZE{0, 0};
  int32_t header[10] = {};
  const bool read = std::fread(header, sizeof header, 1, in) == 1;
  std::fclose(in);
  if (!read) return SIZE{0, 0};
  const auto hundredths = [](int32_t from, int32_t to) {
    return static_cast<LONG>(std::lround((to - from + 1) / 25.4));
  };
  return SIZE{hundredths(header[6], header[8]), hundredths(header[7], header[9])};
}

class KorvexlibOutputsTest : public KorvexlibProgramTest {
 protected:
  // A printed page takes long on a busy machine. The program exports images through a plug-in that writes PPM files.
  KorvexlibOutputsTest() : KorvexlibProgramTest(60000) {
    program_ = ProgramRun::WithExportPlugin(run_.home() + "/program", PPM_PLUGIN);
  }

  // The document exported as an image at the resolution given, read back.
  Pixels Exported(int document, int dpi) const {
    const std::string name = std::to_string(document) + "-" + std::to_string(dpi) + ".ppm";
    const std::string words = "[SetImageCrop(0)][SetPluginImageDims(640,480,24,0," + std::to_string(dpi) +
                              ")][Directory(\"%HOME%\")][FileSaveAs(\"PPM test\",\"" + name + "\")]";
    if (Command(document, words) != 1) return Pixels{};
    return ReadPpm(Path(name));
  }

  std::string Path(const std::string &name) const { return run_.home() + "/" + name; }
  // Runs the words on the document with "%HOME%" standing for the test's folder.
  int Command(int document, std::string words) const {
    for (size_t at; (at = words.find("%HOME%")) != std::string::npos;) words.replace(at, 6, run_.home());
    return Korvex_Command(document, words.c_str());
  }
  // Ten points of y = a x + b on each curve.
  static int PlotLines(const std::vector<std::pair<double, double>> &lines, const std::string &words) {
    const int n = static_cast<int>(lines.size());
    KorvexPlotHeader h = Header(KORVEX_XY, n, 10, n);
    std::vector<double> x, y;
    for (int c = 0; c < n; ++c) {
      h.NP[c] = 10;
      h.LineType[c] = 1;
      for (int i = 0; i < 10; ++i) x.push_back(i), y.push_back(lines[c].first * i + lines[c].second);
    }
    return Korvex_Plot8(&h, x.data(), y.data(), words.c_str());
  }
  // z = sin(x) cos(y) on a 20 x 20 grid over [0, 10] x [0, 10].
  static int PlotGrid(const std::string &words) {
    constexpr int n = 20;
    KorvexPlotHeader h = Header(KORVEX_GRID, n, n, 1);
    std::vector<double> x{0, 0, 10, 10}, z;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) z.push_back(std::sin(10.0 * i / n) * std::cos(10.0 * j / n));
    return Korvex_Plot8(&h, x.data(), z.data(), words.c_str());
  }
  // The same surface at 121 scattered points.
  static int PlotScattered(const std::string &words) {
    KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, 121, 1);
    std::vector<double> x{0}, xyz;
    for (int j = 0; j <= 10; ++j)
      for (int i = 0; i <= 10; ++i) xyz.insert(xyz.end(), {1.0 * i, 1.0 * j, std::sin(1.0 * i) * std::cos(1.0 * j)});
    return Korvex_Plot8(&h, x.data(), xyz.data(), words.c_str());
  }
  // A one-dimensional plot of three groups of eight values, 10 (g + 1) + i.
  static int PlotGroups(const std::string &words) {
    KorvexPlotHeader h = Header(KORVEX_ONE_D, 3, 8, 3);
    std::vector<double> none{0}, values;
    for (int g = 0; g < 3; ++g) {
      h.NP[g] = 8;
      for (int i = 0; i < 8; ++i) values.push_back(10.0 * (g + 1) + i);
    }
    return Korvex_Plot8(&h, none.data(), values.data(), words.c_str());
  }
};

// Error bars stand at their points with their caps, on the printed page as on the screen: nothing joins the bars
// of neighbouring points.
TEST_F(KorvexlibOutputsTest, ErrorBarsPrintAsBars) {
  const int document =
      PlotLines({{1, 3}}, "[Color(1,255,0,0)][LineWidth(1,30)][BkColor(16777215)][ErrorBar(1,1,0,1,0.5)]");
  ASSERT_GT(document, 0);
  ASSERT_EQ(Command(document, "[FilePrint(\"PDF\",\"%HOME%/bars.pdf\")]"), 1);
  const Pixels page = RenderPdfPage(Path("bars.pdf"), kDpi);
  ASSERT_GT(page.width, 0);
  const RECT curve = Box(page, [](COLORREF c) { return Near(c, kRed); });
  ASSERT_GT(curve.right, curve.left);
  const double step = (curve.right - curve.left) / 9.0;
  for (int i = 1; i < 9; ++i) {
    SCOPED_TRACE(i);
    const int at = static_cast<int>(std::lround(curve.left + i * step)), between = at + static_cast<int>(step / 2);
    // A bar of a unit each way at point i, a little more than a tenth of the plot's height.
    const RECT bar = Box(page, Dark, RECT{at - 3, curve.top - 20, at + 4, curve.bottom + 20});
    EXPECT_GT(bar.bottom - bar.top, (curve.bottom - curve.top) / 12);
    EXPECT_LT(Box(page, Dark, RECT{between - 1, curve.top, between + 2, curve.bottom}).right, 0) << "a line joins bars";
  }
}

// The legend samples of a Windows metafile are lines of the curves' widths in the curves' colours.
TEST_F(KorvexlibOutputsTest, WindowsMetafileLegendSamplesTakeTheCurvesColours) {
  // Two curves low in the plot and a black one along its top: the legend at the top left shows the samples alone.
  const int document = PlotLines({{0.01, 0}, {0.01, 0.5}, {0, 10}},
                                 "[Color(1,255,0,0)][Color(2,0,0,255)][Color(3,0,0,0)][LineWidth(1,30)][LineWidth(2,"
                                 "30)][Legend(1,\"Low\")][Legend(2,\"Higher\")][Legend(3,\"Top\")]");
  ASSERT_GT(document, 0);
  ASSERT_EQ(Command(document, "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(4096,\"legend.wmf\")]"), 1);
  const Pixels played = PlayWmf(Path("legend.wmf"), 600, 450);  // 100 pixels an inch
  ASSERT_EQ(played.width, 600);
  const RECT upper{0, 0, 600, 225};
  for (COLORREF colour : {kRed, kBlue}) {
    SCOPED_TRACE(colour);
    const RECT sample = Box(
        played, [colour](COLORREF c) { return c == colour; }, upper);
    ASSERT_GT(sample.right, sample.left) << "no sample of the curve's colour";
    EXPECT_GE(sample.bottom - sample.top + 1, 2);  // 30 thousandths of an inch are 3 pixels
  }
}

// Every contour method of a grid and of scattered points gives both metafiles, but shaded bands: alone they give
// neither, under their lines a Windows metafile that shows them and no enhanced one. A refused word says why.
TEST_F(KorvexlibOutputsTest, EveryContourMethodAnswersForItsMetafiles) {
  const int grid = PlotGrid("[ContourLevels(6,-1,1)]"), scattered = PlotScattered("[ContourLevels(6,-1,1)]");
  ASSERT_GT(grid, 0);
  ASSERT_GT(scattered, 0);
  const struct Case {
    int document, method;
    bool wmf, emf;
  } cases[] = {{grid, 0, false, false},      {grid, 1, true, true},      {grid, 2, true, true},
               {grid, 3, true, true},        {grid, 4, true, true},      {grid, 6, true, false},
               {scattered, 0, false, false}, {scattered, 1, true, true}, {scattered, 3, true, true},
               {scattered, 6, true, false}};
  // A band's colour: neither white, black nor grey.
  const auto coloured = [](COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
  };
  for (const Case &c : cases) {
    const std::string name = std::to_string(c.document) + "-" + std::to_string(c.method);
    SCOPED_TRACE(name);
    ASSERT_EQ(Command(c.document, "[ContourMethod(" + std::to_string(c.method) + ")]"), 1);
    for (const char *type : {"4096", "4097"}) {
      const bool wmf = type[3] == '6', made = wmf ? c.wmf : c.emf;
      const std::string file = name + (wmf ? ".wmf" : ".emf");
      const int answer =
          Command(c.document, "[Directory(\"%HOME%\")][FileSaveAs(" + std::string(type) + ",\"" + file + "\")]");
      EXPECT_EQ(answer, made ? 1 : 0) << file;  // a refusal says why in its box
      if (!made) {
        EXPECT_FALSE(std::filesystem::exists(Path(file))) << file;
        continue;
      }
      ASSERT_TRUE(std::filesystem::exists(Path(file))) << file;
      // Drawn as lines, not pixel by pixel; shaded bands as one bitmap of the picture.
      EXPECT_LT(std::filesystem::file_size(Path(file)), c.method == 6 ? 4000000u : 2000000u) << file;
      const Pixels played = wmf ? PlayWmf(Path(file), 600, 450) : PlayEmf(Path(file), 600, 450);
      EXPECT_GT(Box(played, Dark).right, 0) << file;
      if (c.method != 6) continue;
      long shaded = 0;  // the bands fill the plot area, well over a tenth of the picture
      for (int y = 0; y < played.height; ++y)
        for (int x = 0; x < played.width; ++x) shaded += coloured(played.At(x, y));
      EXPECT_GT(shaded, 600L * 450 / 10) << file;
    }
  }
}

// A page that fills its 6 x 4.5 inch metafile stays inside it: the 3D bars' colour key and the contour page's
// X-axis title are whole, with nothing drawn at the picture's edges.
TEST_F(KorvexlibOutputsTest, PagesStayInsideTheirMetafiles) {
  const std::string look =
      "[Title1(\"Heights\")][XAxisLabel(\"Distance east\")][YAxisLabel(\"Distance north\")]"
      "[BkColor(16777215)]";
  const struct Page {
    const char *name, *words;
  } pages[] = {{"bars", "[Contour3D(1)][ContourMethod(4)]"}, {"lines", "[ContourMethod(1)]"}};
  for (const Page &page : pages) {
    const int document = PlotGrid(look + page.words);
    ASSERT_GT(document, 0);
    for (const char *type : {"4096", "4097"}) {
      const std::string file = page.name + std::string(type[3] == '6' ? ".wmf" : ".emf");
      SCOPED_TRACE(file);
      ASSERT_EQ(Command(document, "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(" + std::string(type) +
                                      ",\"" + file + "\")]"),
                1);
      const Pixels played = type[3] == '6' ? PlayWmf(Path(file), 600, 450) : PlayEmf(Path(file), 600, 450);
      const RECT drawn = Box(played, [](COLORREF c) { return c != RGB(255, 255, 255); });
      ASSERT_GT(drawn.right, drawn.left);
      EXPECT_LT(drawn.right, 598);
      EXPECT_LT(drawn.bottom, 448);
    }
  }
}

// A bar chart of hollow bars keeps them hollow in both metafiles, as on the window: across the middle of the plot
// area the taller bars are the curve's red outlines with the plot's colour inside them, nothing dark.
TEST_F(KorvexlibOutputsTest, HollowBarsShowThePlotColourInsideTheirOutlinesInBothMetafiles) {
  constexpr COLORREF kArea = RGB(0, 160, 0);
  const int document = PlotLines(
      {{1, 1}},
      "[Title1(\"Heights of the survey\")][Size(1,2,1.5,1)][BkPlotColor(40960)][BkColor(16777215)][Scale(9)]");
  ASSERT_GT(document, 0);
  for (const char *type : {"4096", "4097"}) {
    const std::string file = std::string("bars") + (type[3] == '6' ? ".wmf" : ".emf");
    SCOPED_TRACE(file);
    ASSERT_EQ(Command(document, "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(" + std::string(type) +
                                    ",\"" + file + "\")]"),
              1);
    // A hundred pixels an inch: the enhanced metafile at its frame's own size.
    const int side = type[3] == '6' ? 0 : EmfFrameHundredthsOfAnInch(Path(file)).cx;
    const Pixels played = type[3] == '6' ? PlayWmf(Path(file), 600, 450) : PlayEmf(Path(file), side, side);
    const RECT area = Box(played, [](COLORREF c) { return Near(c, kArea); });
    ASSERT_GT(area.right, area.left);
    // The row of Y = 5.5 on the axis from 0 to 10, halfway between two grid lines.
    const int y = area.bottom - static_cast<int>(std::lround(0.55 * (area.bottom - area.top)));
    int first = -1, last = -1, outlines = 0, inside = 0, dark = 0;
    for (int x = area.left; x <= area.right; ++x)
      if (Near(played.At(x, y), kRed)) {
        if (last != x - 1) ++outlines;
        first = first < 0 ? x : first, last = x;
      }
    ASSERT_GE(outlines, 5);  // an edge at least of each of the five bars higher than 5.5
    for (int x = first; x <= last; ++x) {
      inside += Near(played.At(x, y), kArea);
      dark += Dark(played.At(x, y));
    }
    EXPECT_EQ(dark, 0);
    EXPECT_GT(inside, (last - first) / 2);
  }
}

// A one-dimensional plot of fixed size starts its metafile at the top-left corner, as the other kinds do.
TEST_F(KorvexlibOutputsTest, FixedSizeBoxPlotsStandAtTheTopLeftOfTheirMetafiles) {
  KorvexPlotHeader h = Header(KORVEX_ONE_D, 3, 20, 3);
  std::vector<double> x{0}, values;
  for (int g = 0; g < 3; ++g) {
    h.NP[g] = 20;
    for (int i = 0; i < 20; ++i) values.push_back(10.0 * (g + 1) + (i * 7 % 11));
  }
  const int document = Korvex_Plot8(&h, x.data(), values.data(), "[Size(1,2,1.5,1)][BkPlotColor(40960)]");
  ASSERT_GT(document, 0);
  for (const char *type : {"4096", "4097"}) {
    SCOPED_TRACE(type);
    const std::string file = std::string("box") + (type[3] == '6' ? ".wmf" : ".emf");
    ASSERT_EQ(Command(document, "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(" + std::string(type) +
                                    ",\"" + file + "\")]"),
              1);
    const Pixels played = type[3] == '6' ? PlayWmf(Path(file), 600, 450) : PlayEmf(Path(file), 600, 450);
    const RECT drawn = Box(played, [](COLORREF c) { return c != RGB(255, 255, 255); });
    ASSERT_GT(drawn.right, drawn.left);
    // From the corner, a character's margin in (a quarter inch at most), not from the middle of the 6 x 4.5 inches.
    EXPECT_LE(drawn.left, 25);
    EXPECT_LE(drawn.top, 25);
    const RECT area = PlotArea(played, [](COLORREF c) { return Near(c, RGB(0, 160, 0)); });
    ASSERT_GT(area.right, area.left);
    if (type[3] == '6') {
      EXPECT_NEAR(area.right - area.left + 1, 200, 6);  // two inches at 100 pixels an inch
      continue;
    }
    // The enhanced metafile's frame is its own size (a fixed-size plot's frame is a square of 327.67 mm): played
    // into that size, the plot keeps its inches.
    const int side = EmfFrameHundredthsOfAnInch(Path(file)).cx;
    ASSERT_GT(side, 600);
    const RECT own = PlotArea(PlayEmf(Path(file), side, side), [](COLORREF c) { return Near(c, RGB(0, 160, 0)); });
    EXPECT_NEAR(own.right - own.left + 1, 200, 6);
  }
}

// On the printed page a legend stands clear of what is drawn: a fixed-size triangle plot's legend off the triangle
// and its labels, and the symbols of an XY legend apart row from row although an automatic symbol (a fortieth of the
// page-high plot) is taller than a legend row. The legend's box is what the page gains when the legend is shown.
TEST_F(KorvexlibOutputsTest, PrintedLegendsStandClearOfThePlotAndKeepTheirSymbolsApart) {
  KorvexPlotHeader h = Header(KORVEX_XY, 3, 10, 3);
  std::vector<double> x, y;
  for (int c = 0; c < 3; ++c) {
    h.NP[c] = 10, h.LineType[c] = 1, h.SymbolType[c] = c + 2;
    for (int i = 0; i < 10; ++i) x.push_back(i), y.push_back((c + 1) * i + c);
  }
  const int xy = Korvex_Plot8(&h, x.data(), y.data(),
                              "[Color(1,255,0,0)][Color(2,0,0,255)][Color(3,0,160,0)][BkColor(16777215)][Legend(1,"
                              "\"Low\")][Legend(2,\"Middle\")][Legend(3,\"High\")][LegendParams(,,,,,,1,,)]");
  const int triangle = PlotLines({{1, 10}},
                                 "[Title1(\"Soil texture\")][Scale(14)][Size(1,2,1.5,1)][BkColor(16777215)][Legend(1,"
                                 "\"Samples of the survey\")]");
  ASSERT_GT(xy, 0);
  ASSERT_GT(triangle, 0);
  for (const int document : {triangle, xy}) {
    SCOPED_TRACE(document == xy ? "XY plot" : "triangle plot");
    const std::string name = std::to_string(document);
    ASSERT_EQ(Command(document, "[LegendShow(0)][FilePrint(\"PDF\",\"%HOME%/" + name + "-bare.pdf\")]"), 1);
    ASSERT_EQ(Command(document, "[LegendShow(1)][FilePrint(\"PDF\",\"%HOME%/" + name + ".pdf\")]"), 1);
    const Pixels bare = RenderPdfPage(Path(name + "-bare.pdf"), kDpi), page = RenderPdfPage(Path(name + ".pdf"), kDpi);
    ASSERT_GT(page.width, 0);
    ASSERT_EQ(bare.width, page.width);
    RECT legend{page.width, page.height, -1, -1};
    for (int py = 0; py < page.height; ++py)
      for (int px = 0; px < page.width; ++px)
        if (page.At(px, py) != bare.At(px, py))
          legend = RECT{std::min<LONG>(legend.left, px), std::min<LONG>(legend.top, py),
                        std::max<LONG>(legend.right, px), std::max<LONG>(legend.bottom, py)};
    ASSERT_GT(legend.right, legend.left);
    // The frame has ink on all four sides: within the outer three lines of each side of the box, one dark along it.
    const auto inked = [&](bool row, int from, int inward) {
      const int length = row ? legend.right - legend.left + 1 : legend.bottom - legend.top + 1;
      for (int k = 0; k < 3; ++k) {
        int dark = 0;
        for (int i = 0; i < length; ++i)
          dark += Dark(row ? page.At(legend.left + i, from + k * inward) : page.At(from + k * inward, legend.top + i));
        if (dark * 10 >= length * 9) return true;
      }
      return false;
    };
    EXPECT_TRUE(inked(true, legend.top, 1)) << "top";
    EXPECT_TRUE(inked(true, legend.bottom, -1)) << "bottom";
    EXPECT_TRUE(inked(false, legend.left, 1)) << "left";
    EXPECT_TRUE(inked(false, legend.right, -1)) << "right";
    if (document == triangle) {
      const RECT under = Box(
          bare, [](COLORREF c) { return c != RGB(255, 255, 255); },
          RECT{legend.left, legend.top, legend.right + 1, legend.bottom + 1});
      EXPECT_LT(under.right, 0) << "the legend covers the triangle at " << under.left << "," << under.top;
      continue;
    }
    // Each entry's pixels of its curve's hue (antialiased strokes lighten it): the one channel of the curve's colour
    // stands out.
    std::vector<RECT> symbols;
    for (int channel : {0, 16, 8}) {
      const auto hue = [channel](COLORREF c) {
        const int own = (c >> channel) & 0xFF, r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        return own - 40 > std::min({r, g, b}) && 2 * own > r + g + b - own + 80;
      };
      symbols.push_back(Box(page, hue, RECT{legend.left, legend.top, legend.right + 1, legend.bottom + 1}));
      ASSERT_GT(symbols.back().bottom, symbols.back().top + 2) << "no symbol of the curve's colour";
    }
    for (size_t k = 1; k < symbols.size(); ++k) EXPECT_LT(symbols[k - 1].bottom, symbols[k].top) << k;
  }
}

// The first band of dark rows from the top: the page's first title line, as its columns.
RECT TitleBox(const Pixels &p) {
  int top = -1, bottom = -1;
  for (int y = 0; y < p.height && bottom < 0; ++y) {
    bool dark = false;
    for (int x = 0; x < p.width && !dark; ++x) dark = Dark(p.At(x, y));
    if (dark && top < 0) top = y;
    if (!dark && top >= 0) bottom = y - 1;
  }
  return top < 0 ? RECT{0, 0, -1, -1} : Box(p, Dark, RECT{0, top, p.width, bottom + 1});
}

// Every kind of page, of fixed size, keeps the inches of its title and its plot area on the window's bitmap and on
// the printed page, whether the printer draws it directly or through a bitmap, and in images exported at 101 and 300
// dots an inch.
TEST_F(KorvexlibOutputsTest, EveryKindKeepsItsInchesOnTheBitmapAndThePrintedPage) {
  constexpr COLORREF kArea = RGB(0, 160, 0);
  const std::string look =
      "[Title1(\"Heights of the survey\")][Size(1,2,1.5,1)][BkPlotColor(40960)][BkColor(16777215)]";
  KorvexPlotHeader sets = Header(KORVEX_XYZ_SETS, 2, 5, 2);
  std::vector<double> none{0}, points;
  for (int s = 0; s < 2; ++s) {
    sets.NP[s] = 5, sets.SymbolType[s] = 1;
    for (int i = 0; i < 5; ++i) points.insert(points.end(), {1.0 * i, 1.0 * s + i % 2, std::sin(i + s)});
  }
  const struct Kind {
    const char *name;
    std::function<int()> plot;
    bool area;  // the plot area shows its colour
  } kinds[] = {
      {"XY plot",
       [&] {
         return PlotLines({{1, 0}}, look);
       },
       true},
      {"bar chart",
       [&] {
         return PlotLines({{1, 1}}, look + "[Scale(9)]");
       },
       true},
      {"triangle plot",
       [&] {
         return PlotLines({{1, 10}}, look + "[Scale(14)]");
       },
       false},
      {"shaded contour plot", [&] { return PlotGrid(look + "[ContourMethod(0)]"); }, false},
      {"contour lines", [&] { return PlotGrid(look + "[ContourMethod(1)]"); }, true},
      {"surface", [&] { return PlotGrid(look + "[Contour3D(1)][ContourMethod(0)]"); }, false},
      {"waterfall", [&] { return PlotGrid(look + "[Contour3D(1)][ContourMethod(2)]"); }, false},
      {"3D bars", [&] { return PlotGrid(look + "[Contour3D(1)][ContourMethod(4)]"); }, false},
      {"mesh contour plot", [&] { return PlotScattered(look + "[ContourMethod(0)]"); }, false},
      {"mesh wireframe", [&] { return PlotScattered(look + "[ContourMethod(3)]"); }, false},
      {"mesh surface", [&] { return PlotScattered(look + "[Contour3D(1)][ContourMethod(0)]"); }, false},
      {"3D scatter plot", [&] { return Korvex_Plot8(&sets, none.data(), points.data(), look.c_str()); }, false},
      {"box plot", [&] { return PlotGroups(look); }, true},
  };
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    const int document = kind.plot();
    ASSERT_GT(document, 0);
    const Pixels window = ReadBack(Korvex_GetBitmap(document, 0, 0));
    const std::string pdf = Path(std::to_string(document) + ".pdf");
    ASSERT_EQ(Command(document, "[FilePrint(\"PDF\",\"" + pdf + "\")]"), 1);
    const Pixels page = RenderPdfPage(pdf, kDpi);
    const Pixels low = Exported(document, 101), high = Exported(document, 300);
    Command(document, "[FileClose()]");
    ASSERT_GT(window.width, 0);
    ASSERT_GT(page.width, 0);
    const RECT a = TitleBox(window), b = TitleBox(page);
    ASSERT_GT(a.right, a.left);
    EXPECT_NEAR(b.right - b.left, a.right - a.left, (a.right - a.left) * 0.02);
    // Exported at 101 and at 300 dots an inch, the title and all that is drawn grow by the ratio of the two.
    ASSERT_GT(low.width, 0);
    ASSERT_GT(high.width, 0);
    const auto drawn = [](COLORREF c) { return c != RGB(255, 255, 255); };
    const RECT tl = TitleBox(low), th = TitleBox(high), dl = Box(low, drawn), dh = Box(high, drawn);
    constexpr double kRatio = 300.0 / 101;
    // A font is a whole number of pixels high: a 14-point title is 19.6 pixels at 101 dots an inch and drawn 20.
    EXPECT_NEAR(static_cast<double>(th.right - th.left + 1) / (tl.right - tl.left + 1), kRatio, kRatio * 0.03);
    EXPECT_NEAR(static_cast<double>(dh.right - dh.left + 1) / (dl.right - dl.left + 1), kRatio, kRatio * 0.02);
    if (!kind.area) continue;
    const RECT p = PlotArea(window, [](COLORREF c) { return c == kArea; }),
               q = PlotArea(page, [](COLORREF c) { return Near(c, kArea); });
    EXPECT_NEAR(p.right - p.left + 1, 2 * kDpi, 2 * kDpi * 0.02);
    EXPECT_NEAR(q.right - q.left + 1, 2 * kDpi, 2 * kDpi * 0.02);
  }
}

// A picture placed on the page of a fixed-size plot keeps its inches on every output, whatever the kind of plot:
// one inch by half an inch is 96 x 48 pixels on the window's bitmap and the printed page rendered at 96 dots an
// inch, 100 x 50 on both metafiles played at 100 pixels an inch, 101 x 50.5 and 300 x 150 in images exported at
// 101 and 300 dots an inch.
TEST_F(KorvexlibOutputsTest, APlacedPictureKeepsItsInchesOnEveryOutput) {
  constexpr COLORREF kGreen = RGB(0, 200, 0);
  const std::string picture = Path("green.bmp");
  WriteBitmapFile(picture, 8, 4, kGreen);
  const std::string words =
      "[Size(1,2,1.5,1)][BkColor(16777215)][InsertImage(\"" + picture + "\",0,0.25,0.25,1,0.5,255)]";
  const struct Kind {
    const char *name;
    std::function<int()> plot;
  } kinds[] = {
      {"XY plot",
       [&] {
         return PlotLines({{1, 0}}, words);
       }},
      {"contour lines", [&] { return PlotGrid(words + "[ContourMethod(1)]"); }},
      {"box plot", [&] { return PlotGroups(words); }},
  };
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    const int document = kind.plot();
    ASSERT_GT(document, 0);
    const std::string name = std::to_string(document);
    ASSERT_EQ(Command(document, "[FilePrint(\"PDF\",\"%HOME%/" + name + ".pdf\")]"), 1);
    ASSERT_EQ(Command(document, "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(4096,\"" + name +
                                    ".wmf\")][FileSaveAs(4097,\"" + name + ".emf\")]"),
              1);
    const SIZE frame = EmfFrameHundredthsOfAnInch(Path(name + ".emf"));
    const struct Output {
      const char *name;
      Pixels pixels;
      int dpi;
    } outputs[] = {{"window", ReadBack(Korvex_GetBitmap(document, 0, 0)), kDpi},
                   {"printed page", RenderPdfPage(Path(name + ".pdf"), kDpi), kDpi},
                   {"Windows metafile", PlayWmf(Path(name + ".wmf"), 600, 450), 100},
                   {"enhanced metafile", PlayEmf(Path(name + ".emf"), frame.cx, frame.cy), 100},
                   {"101 dpi", Exported(document, 101), 101},
                   {"300 dpi", Exported(document, 300), 300}};
    Command(document, "[FileClose()]");
    for (const Output &output : outputs) {
      SCOPED_TRACE(output.name);
      const RECT green = Box(output.pixels, [](COLORREF c) { return c == kGreen; });
      ASSERT_GE(green.right, green.left);
      EXPECT_NEAR(green.right - green.left + 1, 1.0 * output.dpi, 2);
      EXPECT_NEAR(green.bottom - green.top + 1, 0.5 * output.dpi, 2);
    }
  }
}

// The widths of the runs of columns that hold a pixel for which `test` holds, from left to right.
template <class Test>
std::vector<int> ColumnRuns(const Pixels &p, Test test) {
  std::vector<int> runs;
  bool in_run = false;
  for (int x = 0; x < p.width; ++x) {
    bool hit = false;
    for (int y = 0; y < p.height && !hit; ++y) hit = test(p.At(x, y));
    if (hit && !in_run) runs.push_back(0);
    if (hit) ++runs.back();
    in_run = hit;
  }
  return runs;
}

// The figures of a one-dimensional plot of fixed size and their legend samples keep their inches on every output:
// the window's bitmap and the printed page rendered at the same dots an inch, and images exported at 101 and at 300
// dots an inch. Each kind draws one figure of each group and its sample in red, the only red of the page; the legend
// stands right of the plot, so the sample is the last run of red columns.
TEST_F(KorvexlibOutputsTest, OneDimensionalFiguresKeepTheirInchesOnEveryOutput) {
  const struct Kind {
    const char *name, *words;
    double inches;  // the red figure's width
  } kinds[] = {
      {"box plot", "[stat_Box(1,255,250,0,0)]", 0.25},                           // the 25%-75% boxes
      {"dot graph", "[stat_PlotType(1)][stat_MeanFormat(,,,,125,255)]", 0.125},  // the mean symbols
  };
  const auto red = [](COLORREF c) { return Near(c, kRed); };
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string words =
        "[Title1(\"Heights of the survey\")][Size(1,2,1.5,1)][BkPlotColor(40960)][BkColor(16777215)]"
        "[LegendParams(,,,,3,0,,,)]" +
        std::string(kind.words);
    const int document = PlotGroups(words);
    ASSERT_GT(document, 0);
    const Pixels window = ReadBack(Korvex_GetBitmap(document, 0, 0));
    const std::string pdf = Path(std::to_string(document) + ".pdf");
    ASSERT_EQ(Command(document, "[FilePrint(\"PDF\",\"" + pdf + "\")]"), 1);
    const Pixels page = RenderPdfPage(pdf, kDpi), low = Exported(document, 101), high = Exported(document, 300);
    Command(document, "[FileClose()]");
    const struct Output {
      const char *name;
      const Pixels &pixels;
      int dpi;
    } outputs[] = {
        {"window", window, kDpi}, {"printed page", page, kDpi}, {"101 dpi", low, 101}, {"300 dpi", high, 300}};
    for (const Output &output : outputs) {
      SCOPED_TRACE(output.name);
      const std::vector<int> runs = ColumnRuns(output.pixels, red);
      ASSERT_EQ(runs.size(), 4u);  // the three groups' figures and the sample
      for (size_t k = 0; k < runs.size(); ++k)
        EXPECT_NEAR(runs[k], kind.inches * output.dpi, 1.5) << (k < 3 ? "group " + std::to_string(k + 1) : "sample");
    }
  }
}

// The Y scale a picture shows, read against its plot area (the pixels of `area`): the number of steps between the
// horizontal grid lines (bands of `grid` rows in the area's middle column, those on the area's edges left out), and
// how high the data (pixels of `data`) reach, as a fraction of the area's height.
struct YScale {
  int steps = 0;
  double top = 0;
};

template <class Area, class Grid, class Data>
YScale ReadYScale(const Pixels &p, Area area, Grid grid, Data data) {
  const RECT a = Box(p, area);
  if (a.right <= a.left || a.bottom <= a.top) return YScale{};
  const int x = (a.left + a.right) / 2, height = a.bottom - a.top, edge = std::max(2, height / 50);
  std::vector<double> lines;
  for (int y = a.top + edge, from = -1; y <= a.bottom - edge + 1; ++y) {
    const bool on = y <= a.bottom - edge && grid(p.At(x, y));
    if (on && from < 0) from = y;
    if (!on && from >= 0) lines.push_back((from + y - 1) / 2.0), from = -1;
  }
  YScale scale;
  if (lines.size() >= 2)
    scale.steps = static_cast<int>(std::lround(height * (lines.size() - 1) / (lines.back() - lines.front())));
  const RECT d = Box(p, data);
  if (d.right >= d.left) scale.top = static_cast<double>(a.bottom - d.top) / height;
  return scale;
}

// A plot of fixed size has the same automatic Y scale on every output: on the window's bitmap, the printed page,
// both metafiles and a 300 dots an inch image. Its 2 x 1.5 inches ask of X 0..9 (9 steps of 1) for
// 9 x 1.5 / 2 + 1 = 7 (whole) Y steps: y = x over 0..9 takes 9 / 7 rounded up to the nice step 1.5, 0..9 in 6 steps;
// the bars of x + 1 (X 0..10, 10 steps) ask for 10 x 1.5 / 2 + 1 = 8 steps of 10 / 8, again 1.5, 0..10.5 in 7.
TEST_F(KorvexlibOutputsTest, AFixedSizePlotHasOneYScaleOnEveryOutput) {
  constexpr COLORREF kArea = RGB(0, 160, 0);
  const std::string look =
      "[Title1(\"Heights of the survey\")][Size(1,2,1.5,1)][BkPlotColor(40960)][BkColor(16777215)][GridLines(4)]"
      "[GridLinesOnTop(2)][Color(0,255,0,0)][LineWidth(0,20)][Color(1,0,0,255)][LineWidth(1,20)]";
  const struct Kind {
    const char *name;
    int document;
    YScale scale;
  } kinds[] = {{"XY plot", PlotLines({{1, 0}}, look), {6, 9.0 / 9}},
               {"bar chart", PlotLines({{1, 1}}, look + "[Scale(9)]"), {7, 10 / 10.5}}};
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_GT(kind.document, 0);
    const std::string name = std::to_string(kind.document);
    ASSERT_EQ(Command(kind.document, "[FilePrint(\"PDF\",\"%HOME%/" + name + ".pdf\")]"), 1);
    for (const char *type : {"4096", "4097"})
      ASSERT_EQ(
          Command(kind.document, "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(" + std::string(type) +
                                     ",\"" + name + (type[3] == '6' ? ".wmf" : ".emf") + "\")]"),
          1);
    const int side = EmfFrameHundredthsOfAnInch(Path(name + ".emf")).cx;
    const struct Output {
      const char *name;
      Pixels pixels;
    } outputs[] = {{"window", ReadBack(Korvex_GetBitmap(kind.document, 0, 0))},
                   {"printed page", RenderPdfPage(Path(name + ".pdf"), kDpi)},
                   {"Windows metafile", PlayWmf(Path(name + ".wmf"), 600, 450)},
                   {"enhanced metafile", PlayEmf(Path(name + ".emf"), side, side)},
                   {"300 dpi image", Exported(kind.document, 300)}};
    for (const Output &output : outputs) {
      SCOPED_TRACE(output.name);
      ASSERT_GT(output.pixels.width, 0);
      const YScale shown = ReadYScale(
          output.pixels, [](COLORREF c) { return Near(c, kArea); }, [](COLORREF c) { return Near(c, kRed); },
          [](COLORREF c) { return Near(c, kBlue); });
      EXPECT_EQ(shown.steps, kind.scale.steps);
      EXPECT_NEAR(shown.top, kind.scale.top, 0.02);  // lines of 20 thousandths are 1.3% of the 1.5 inches
    }
  }
}

// The bands of rows that hold ink of `a` where `b` has none, separated by rows without.
int OwnInkBands(const Pixels &a, const Pixels &b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int bands = 0;
  bool in_band = false;
  for (int y = 0; y < a.height; ++y) {
    bool own = false;
    for (int x = 0; x < a.width && !own; ++x) own = Dark(a.At(x, y)) && !Dark(b.At(x, y));
    if (own && !in_band) ++bands;
    in_band = own;
  }
  return bands;
}

// A small fixed-size 3D page on both metafiles reads its Z scale from two figures: over Z -0.99 to 0.99 the labels of
// half steps overprint and a whole step leaves "0" alone, so the ends of the half steps are labelled. The labels are
// the ink the page has over the same page with its Z numbers set to None (whose grid lines are those of a finer step
// or the same): two bands of rows.
TEST_F(KorvexlibOutputsTest, ASmall3DPageKeepsTwoFiguresOnItsZAxisInItsMetafiles) {
  const std::string page = "[Size(1,2,1.5,1)][Contour3D(1)][ContourMethod(4)][ContourLegend(0)]";
  const int documents[2] = {PlotGrid(page), PlotGrid(page + "[NumberFormat(2,12)]")};
  ASSERT_GT(documents[0], 0);
  ASSERT_GT(documents[1], 0);
  for (const char *type : {"4096", "4097"}) {
    SCOPED_TRACE(type);
    Pixels played[2];
    for (int k = 0; k < 2; ++k) {
      const std::string file = std::to_string(k) + (type[3] == '6' ? ".wmf" : ".emf");
      ASSERT_EQ(Command(documents[k], "[SetMetafileDims(6,4.5)][Directory(\"%HOME%\")][FileSaveAs(" +
                                          std::string(type) + ",\"" + file + "\")]"),
                1);
      // The enhanced metafile played at its frame's own size, a hundred pixels an inch as the Windows one.
      const int side = type[3] == '6' ? 0 : EmfFrameHundredthsOfAnInch(Path(file)).cx;
      played[k] = type[3] == '6' ? PlayWmf(Path(file), 600, 450) : PlayEmf(Path(file), side, side);
    }
    EXPECT_EQ(OwnInkBands(played[0], played[1]), 2);
  }
}

// Closing the last document empties it for the next plot, which draws its title as the first plot did: bold, in
// the same ink.
TEST_F(KorvexlibOutputsTest, APlotAfterTheLastDocumentClosedKeepsTheTitleFont) {
  const std::string look = "[Title1(\"Heights of the survey\")][Size(1,2,1.5,1)][BkColor(16777215)]";
  RECT boxes[2];
  long ink[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int document = PlotLines({{1, 0}}, look);
    ASSERT_GT(document, 0);
    const Pixels window = ReadBack(Korvex_GetBitmap(document, 0, 0));
    boxes[k] = TitleBox(window);
    ASSERT_GT(boxes[k].right, boxes[k].left);
    for (int y = boxes[k].top; y <= boxes[k].bottom; ++y)
      for (int x = boxes[k].left; x <= boxes[k].right; ++x) ink[k] += Dark(window.At(x, y));
    ASSERT_EQ(Command(document, "[FileClose()]"), 1);
  }
  EXPECT_EQ(boxes[1].right - boxes[1].left, boxes[0].right - boxes[0].left);
  EXPECT_EQ(ink[1], ink[0]);
}

// A triangle plot's title stands as far above the triangle on the window, the printed page and an image exported at
// 300 dots an inch: the picture's box holds the room the title leaves above the triangle's top label, so the title
// is not pulled down onto it. The title is the first band of dark rows, the top label the next.
TEST_F(KorvexlibOutputsTest, ATrianglePlotsTitleKeepsItsPlaceOnEveryOutput) {
  const int document =
      PlotLines({{1, 10}}, "[Title1(\"Soil texture\")][Scale(14)][Size(1,2,1.5,1)][BkColor(16777215)]");
  ASSERT_GT(document, 0);
  const Pixels window = ReadBack(Korvex_GetBitmap(document, 0, 0));
  ASSERT_EQ(Command(document, "[FilePrint(\"PDF\",\"%HOME%/triangle.pdf\")]"), 1);
  const Pixels page = RenderPdfPage(Path("triangle.pdf"), kDpi), high = Exported(document, 300);
  Command(document, "[FileClose()]");
  // The inches between the end of the first band of rows holding dark pixels and the start of the second.
  const auto gap = [](const Pixels &p, int dpi) {
    std::vector<int> bands;  // starts and ends
    for (int y = 0; y < p.height && bands.size() < 3; ++y) {
      bool dark = false;
      for (int x = 0; x < p.width && !dark; ++x) dark = Dark(p.At(x, y));
      if (dark != (bands.size() % 2 == 1)) bands.push_back(y);
    }
    return bands.size() == 3 ? (bands[2] - bands[1]) / static_cast<double>(dpi) : -1.0;
  };
  const double onWindow = gap(window, kDpi);
  EXPECT_GT(onWindow, 0.1);  // the 1.433 number lines the titles leave
  EXPECT_NEAR(gap(page, kDpi), onWindow, 0.03) << "printed page";
  EXPECT_NEAR(gap(high, 300), onWindow, 0.03) << "300 dpi";
}

}  // namespace
