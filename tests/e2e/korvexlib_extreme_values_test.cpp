// Documents holding values at the ends of what a double or an int can hold, or asked to draw them, through
// korvexlib from a headless korvexondo: every bitmap and metafile comes back within the library's time-out, and
// neither a refused command nor a picture changes the saved document.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <winport.h>

#include <FreeImage.h>
#include <korvexlib.h>

#include "bitmap_pixels.h"
#include "korvexlib_fixture.h"
#include "plot_header.h"

namespace {

// A grid of 2 x 2 nodes over the square from (0, 0) to (side, side), the last node at the height given.
int PlotGrid(double side = 1, double last = 4) {
  KorvexPlotHeader h = Header(KORVEX_GRID, 1, 1, 1);
  double x[] = {0, 0, side, side}, z[] = {1, 2, 3, last};
  return Korvex_Plot8(&h, x, z, nullptr);
}

// Four scattered points, the first at the x given.
int PlotScattered(double first_x) {
  KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, 4, 1);
  double x[] = {0}, points[] = {first_x, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4};
  return Korvex_Plot8(&h, x, points, nullptr);
}

// Two groups of three values reaching the largest magnitudes a plot may hold.
int PlotGroups() {
  KorvexPlotHeader h = Header(KORVEX_ONE_D, 2, 3, 2);
  h.NP[0] = h.NP[1] = 3;
  double x[] = {0}, y[] = {1, 1e150, 2, -1e150, 4, 5};
  return Korvex_Plot8(&h, x, y, nullptr);
}

int PlotLine() {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  h.LineType[0] = 1;
  double x[] = {0, 10}, y[] = {0, 10};
  return Korvex_Plot8(&h, x, y, nullptr);
}

class ExtremeValuesTest : public KorvexlibProgramTest {
 protected:
  // The document saved under the name in the program's home, as bytes.
  std::string Saved(int document) {
    const std::string save = "[Directory(\"" + run_.home() + "\")][FileSaveAs(1,\"extreme\")]";
    if (Korvex_Command(document, save.c_str()) != 1) return "<not saved>";
    std::ifstream in(run_.home() + "/extreme.grf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // A 40 x 30 picture of one colour in the program's home; its path.
  std::string Picture() {
    const std::string path = run_.home() + "/p.png";
    FIBITMAP *image = FreeImage_Allocate(40, 30, 24);
    RGBQUAD colour{200, 40, 0, 0};
    FreeImage_FillBackground(image, &colour, 0);
    FreeImage_Save(FIF_PNG, image, path.c_str(), 0);
    FreeImage_Unload(image);
    return path;
  }
};

TEST_F(ExtremeValuesTest, PicturesOfExtremeValuesEndAtOnceAndLeaveTheDocument) {
  const std::string picture = Picture();
  const struct Case {
    const char *what;
    std::function<int()> plot;
    std::string commands;
  } cases[] = {
      {"a mesh node moved to 1e308", [] { return PlotScattered(0); }, "[XYZ(1,1e308,-1e308,0)][XYZRegen()]"},
      {"a scattered node at 1e150", [] { return PlotScattered(1e150); }, ""},
      {"a grid 1e150 wide and high", [] { return PlotGrid(1e150, 1e150); }, ""},
      {"a grid in 3D 1e150 wide and high", [] { return PlotGrid(1e150, 1e150); }, "[Contour3D(1)]"},
      {"a 3D view at the int ends", [] { return PlotGrid(); },
       "[ContourView(2147483647,-2147483648,1e308)][Contour3D(1)]"},
      {"a contour style no word knows", [] { return PlotGrid(); }, "[ContourMethod(7)]"},
      {"a placed picture 1e300 inches wide", PlotLine, "[InsertImage(\"" + picture + "\",0,0.5,0.5,1e300,1,255)]"},
      {"a note at 1e300", PlotLine, "[TextNote(\"a\",1e300,0.5,1,0,1,8)]"},
      {"a keyed background at half opacity", PlotLine,
       "[SetBackgroundImage(\"" + picture + "\",1,0,0,0,0,0,0,128,16777215)]"},
      {"groups reaching +/-1e150", PlotGroups, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const int document = c.plot();
    ASSERT_GT(document, 0);
    const std::string before = Saved(document);
    const int taken = c.commands.empty() ? 1 : Korvex_Command(document, c.commands.c_str());
    const std::string drawn = Saved(document);
    if (taken != 1) {
      EXPECT_EQ(drawn, before);  // a refused command leaves the document as it was
    }
    Pixels pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
    EXPECT_EQ(pixels.width, 640);
    EXPECT_EQ(pixels.height, 480);
    HENHMETAFILE metafile = Korvex_GetEnhMetaFile(document, 6.0f, 4.5f);
    if (metafile != nullptr) DeleteEnhMetaFile(metafile);
    EXPECT_EQ(Saved(document), drawn);
    Korvex_Command(document, "[FileClose()]");
  }
}

// Inputs at the ends of the range table are drawn: a numbers font as tall as a page draws at the largest size that
// leaves the plot room, in its document and in a document plotted after it; so does a 3D view of 2000 ticks a side
// in the tallest font; 2000 ticks a side with 100 minor grid lines in each interval give their picture.
TEST_F(ExtremeValuesTest, InputsAtTheEndsOfTheRangeTableAreDrawn) {
  const struct Case {
    const char *what;
    std::function<int()> plot;
    const char *commands;
    bool plotted;  // the plot shows in the left half of the picture (the colour key stands at the right)
  } cases[] = {
      {"a contour plot's numbers of 1000 points", [] { return PlotGrid(); }, "[FontPoints(1,1000)]", true},
      {"a contour plot after it", [] { return PlotGrid(); }, "", true},
      {"a 3D view of 2000 ticks a side in numbers of 72000 points", [] { return PlotGrid(); },
       "[FontPoints(1,72000)][Contour3D(1)][NumTicks(1,2000,2000,2000)]", true},
      {"2000 ticks a side with 100 minor grid lines each", PlotLine,
       "[NumTicks(1,2000,2000)][DenseGridLines(100,100)][GridLines(1)]", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const int document = c.plot();
    ASSERT_GT(document, 0);
    if (*c.commands != '\0') { ASSERT_EQ(Korvex_Command(document, c.commands), 1); }
    const Pixels pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
    ASSERT_EQ(pixels.width, 640);
    int ink = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width / 2; ++x) ink += pixels.At(x, y) != RGB(255, 255, 255);
    if (c.plotted) { EXPECT_GT(ink, 2000); }
  }
}

// Settings files holding counts and flags no command could set: each read leaves the document drawable, its
// bitmap comes back within the time-out and the plotter serves on; a contour key in a font of 72000 points gives its
// metafile.
TEST_F(ExtremeValuesTest, SettingsFilesHoldNoValueNoCommandCouldSet) {
  const std::string file = run_.home() + "/extreme.set";
  const char *sections[] = {
      "[Format]\nminorgridlines=10000000,0\ngridtype=1\n",
      "[Format]\nminorgridlines=2147483647,2147483647\ngridtype=1\n",
      "[Format]\ngridtype=2147483647\n",
      "[Format]\nExtents=2147483647\n",
      "[1D]\nstat_dotoptions=2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
      "2147483647,2147483647,2147483647\n",
      "[1D]\nstat_box=1,0,2147483647,2147483647,0\nstat_whiskers=1,0,-2147483648,0\nstat_grandmean=1,2147483647\n",
      "[Legend]\nMaxRows=2147483647\nNumSymbols=-2147483648\n[Contour]\nLighting=2147483647,1e308\n[ToolBar]\n"
      "X=2147483647\nY=-2147483648\n",
      "[Format]\nYPoly1=1e308\nYPoly2=-1e308\nPrintOrientation=2147483647\nnumberformats=2147483647,-2147483648\n"
      "labeldir=2147483647,-2147483648\nbgimageparmsex=0,-2147483648,0,2147483647,10,2147483647,0\n"
      "FillStyle001=2147483647\nFillStyle002=-2147483648\n",
      "[Contour]\nLegendSide=2147483647\nLegendFreq=2147483647\n[1D]\nstat_bwoptions=0,1,0,50,1e308,90,-1e308,1e308,"
      "1e308\n",
      "[Contour]\nLegendSide=-2147483648\nLegendFreq=-2147483648\n[Print Layout]\nSpacing=1e308\n",
  };
  for (const char *section : sections) {
    SCOPED_TRACE(section);
    std::ofstream(file, std::ios::binary) << section;
    for (const std::function<int()> &plot : {std::function<int()>(PlotLine), std::function<int()>(PlotGroups)}) {
      const int document = plot();
      ASSERT_GT(document, 0);
      ASSERT_EQ(Korvex_Command(document, ("[GetPreferences(\"" + file + "\")]").c_str()), 1);
      const Pixels pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
      EXPECT_EQ(pixels.width, 640);
      const std::string saved = Saved(document);
      EXPECT_EQ(saved.rfind("KORVEX v", 0), 0u);
      EXPECT_EQ(Korvex_Command(document, "[FileClose()]"), 1);
    }
  }
  const int grid = PlotGrid();
  ASSERT_GT(grid, 0);
  ASSERT_EQ(Korvex_Command(grid, "[FontPoints(6,72000)]"), 1);
  HENHMETAFILE metafile = Korvex_GetEnhMetaFile(grid, 6.0f, 4.0f);
  EXPECT_NE(metafile, nullptr);
  if (metafile != nullptr) DeleteEnhMetaFile(metafile);
  EXPECT_EQ(ReadBack(Korvex_GetBitmap(grid, 640, 480)).width, 640);
}

}  // namespace
