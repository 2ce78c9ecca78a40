// 3D scatter plots read back pixel by pixel: symbols seen one behind the other show the nearer one, whichever data
// set it belongs to and whatever decides its colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "painter/draw_to_dc.h"
#include "view3d/projection.h"
#include "pixel_canvas.h"
#include "text/note_chain.h"
#include "text/notes.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class ScatterPictureTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }

  // Data sets of one node each (x, y, z), filled squares a tenth of an inch wide, seen straight from above.
  void Sets(const std::vector<std::array<double, 3>> &nodes) {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXYZSets;
    d.NumNodes = 1;
    d.NumCurves = static_cast<int>(nodes.size());
    int result = 0;
    kv_AllocPointArray(1, d.NumCurves, result);
    ASSERT_EQ(result, 0);
    for (size_t s = 0; s < nodes.size(); ++s) {
      for (int k = 0; k < 3; ++k) d.PointData[3 * s + k] = nodes[s][k];
      d.NumPoints[s + 1] = 1;
      d.SymbolType[s + 1] = 261;
      d.SymbolSize[s + 1] = 100;
      d.SymbolFrequency[s + 1] = 1;
      d.CurveHidden[s + 1] = 0;
    }
    d.ContourColorScheme = 2;
    d.NumUserColors = 2;
    d.CustomColors[0] = static_cast<int32_t>(kRed), d.CustomColors[1] = static_cast<int32_t>(kBlue);
    d.NumLevels = 2, d.CustomLevels = 0;
    d.ContourLow = 0, d.ContourHigh = 10;
    d.Azimuth = 30, d.Elevation = 90;
    d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
    d.Perspective = 0;
    d.ManualScaleFlags = 0, d.Zoomed = 0;
    d.Contour3DAxes = 0, d.ShowLegend = 0, d.ShowXYZKey = 0;
    d.LineSegmentFlags = 0;
    d.OutlineSymbols = 0;
    d.bkPlotColor = -1, d.bkColor = -1;
  }
  bool Paint(PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    return kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Window));
  }
  // The device point of (x, y, z) in the drawing of one node at (5, 5, 5): the box is the node's +-1, centred in
  // the plot area at the largest size that fits.
  POINT NodeBoxDevice(double x, double y, double z) {
    double box[4] = {1e300, -1e300, 1e300, -1e300};
    for (int k = 0; k < 8; ++k) {
      double q[3];
      kv_Project3D(k & 1 ? 6 : 4, k & 2 ? 6 : 4, k & 4 ? 6 : 4, q);
      box[0] = std::min(box[0], q[0]), box[1] = std::max(box[1], q[0]);
      box[2] = std::min(box[2], q[1]), box[3] = std::max(box[3], q[1]);
    }
    const double *r = Doc().PlotRect;
    const double scale =
        std::min(std::fabs((r[2] - r[0]) / (box[1] - box[0])), std::fabs((r[3] - r[1]) / (box[3] - box[2])));
    const int ox = static_cast<int>(std::trunc(r[0] + r[2] - (box[1] - box[0]) * scale)) / 2;
    const int oy = static_cast<int>(std::trunc(r[1] + r[3] - (box[3] - box[2]) * scale)) / 2;
    double q[3];
    kv_Project3D(x, y, z, q);
    return POINT{static_cast<LONG>(std::trunc((q[0] - box[0]) * scale + ox)),
                 static_cast<LONG>(std::trunc((box[3] - q[1]) * scale + oy))};
  }
  // The centre of the plot area, where the box's centre column projects from straight above.
  COLORREF Centre(const PixelCanvas &canvas) {
    const double *r = Doc().PlotRect;
    return canvas.at(static_cast<int>((r[0] + r[2]) / 2), static_cast<int>((r[1] + r[3]) / 2));
  }
};

TEST_F(ScatterPictureTest, TheNearerOfTwoSymbolsShows) {
  struct {
    const char *name;
    int basis;
    double lowZ, highZ;  // of data sets 1 and 2
    COLORREF expected;
  } cases[] = {
      {"by data set, the higher in set 2", 1, 0, 10, kBlue},
      {"by data set, the higher in set 1", 1, 10, 0, kRed},
      {"by Z level, the higher in set 2", 0, 1, 9, kBlue},
      {"by Z level, the higher in set 1", 0, 9, 1, kBlue},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{5, 5, c.lowZ}, {5, 5, c.highZ}});
    Doc().ColorBasis = c.basis;
    PixelCanvas canvas(200, 200);
    ASSERT_TRUE(Paint(canvas));
    EXPECT_EQ(Centre(canvas), c.expected);
    EXPECT_EQ(canvas.at(1, 1), kWhite);
  }
}

TEST_F(ScatterPictureTest, HiddenDataSetsAndNodesOutsideTheExtentsDrawNoSymbol) {
  Sets({{5, 5, 0}, {5, 5, 10}});
  Doc().ColorBasis = 1;
  Doc().CurveHidden[2] = 1;
  PixelCanvas canvas(200, 200);
  ASSERT_TRUE(Paint(canvas));
  EXPECT_EQ(Centre(canvas), kRed);
  Sets({{5, 5, 0}, {5, 5, 10}});
  Doc().ColorBasis = 1;
  Doc().ManualScaleFlags = 1;
  Doc().ExtentXLow = 0, Doc().ExtentXHigh = 10, Doc().ExtentYLow[1] = 0, Doc().ExtentYHigh[1] = 10;
  Doc().ExtentZLow = -1, Doc().ExtentZHigh = 5;
  PixelCanvas clipped(200, 200);
  ASSERT_TRUE(Paint(clipped));
  EXPECT_EQ(Centre(clipped), kRed);
  EXPECT_GT(clipped.inked(), 0);
}

// The colour key of level-coloured symbols: a bar one Legend character wide ending one character left of the labels,
// which start 5 characters right of the plot area; the highest band on top. No key for colours by data set.
TEST_F(ScatterPictureTest, ColourKeyStandsRightOfThePlotAreaForLevelColours) {
  for (int basis : {0, 1}) {
    SCOPED_TRACE(basis);
    Sets({{5, 5, 1}, {6, 6, 9}});
    Doc().ColorBasis = basis;
    Doc().ShowLegend = 1, Doc().LegendSide = 3, Doc().LegendFreq = 0, Doc().NumberFormatZ = 0;
    PixelCanvas canvas(300, 200);
    ASSERT_TRUE(Paint(canvas));
    const int right = static_cast<int>(std::trunc(Doc().PlotRect[2]));
    const RECT high = canvas.boundsOf(kBlue, right + 1), low = canvas.boundsOf(kRed, right + 1);
    if (basis != 0) {
      EXPECT_GT(high.left, high.right);
      EXPECT_GT(low.left, low.right);
      continue;
    }
    const int cw = Doc().FontCharWidth[kFontLegend], x = static_cast<int>(std::trunc(Doc().PlotRect[2] + 5 * cw));
    for (const RECT &band : {high, low}) {
      EXPECT_EQ(band.left, x - 2 * cw);
      EXPECT_EQ(band.right, x - cw);
    }
    EXPECT_EQ(high.bottom + 1, low.top);
    EXPECT_EQ(Doc().ColorKeyEntryCount, 3);
  }
}

// A cube symbol (sizes in data units) shows the faces turned toward the viewer, outlined in black: its nearest
// corner, where three drawn faces meet, is black, and its farthest corner, behind them, is covered by their fill.
TEST_F(ScatterPictureTest, CubeSymbolsShowTheirNearFaces) {
  const struct { int azimuth, elevation; } views[] = {{30, 30}, {120, 40}, {210, 30}, {300, -30}};
  for (const auto &v : views) {
    SCOPED_TRACE(testing::Message() << v.azimuth << ", " << v.elevation);
    Sets({{5, 5, 5}});
    PlotDocument &d = Doc();
    d.ColorBasis = 1;
    d.SymbolType[1] = 389, d.SymbolSize[1] = 1, d.SymbolUnits = 1, d.OutlineSymbols = 1;
    d.Azimuth = v.azimuth, d.Elevation = v.elevation;
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(Paint(canvas));
    double nearest[3] = {}, farthest[3] = {}, nearDepth = -1e300, farDepth = 1e300;
    for (int k = 0; k < 8; ++k) {
      const double q[3] = {k & 1 ? 5.5 : 4.5, k & 2 ? 5.5 : 4.5, k & 4 ? 5.5 : 4.5};
      double projected[3];
      kv_Project3D(q[0], q[1], q[2], projected);
      if (projected[2] > nearDepth) nearDepth = projected[2], std::copy(q, q + 3, nearest);
      if (projected[2] < farDepth) farDepth = projected[2], std::copy(q, q + 3, farthest);
    }
    auto at = [&](const double *q) {
      const POINT p = NodeBoxDevice(q[0], q[1], q[2]);
      return canvas.at(p.x, p.y);
    };
    EXPECT_EQ(at(nearest), RGB(0, 0, 0));
    EXPECT_EQ(at(farthest), kRed);
  }
}

// Line segments between the nodes of a data set: black, in the data set's colour, or in the level colour of the node
// they start from (drawn with the nodes). Seen from above, their middle lies over the centre of the plot area.
TEST_F(ScatterPictureTest, SegmentsTakeTheColourTheirFlagsAsk) {
  const struct {
    const char *name;
    int basis, flags;
    COLORREF expected;
  } cases[] = {
      {"black", 0, 1, RGB(0, 0, 0)},
      {"level colour of the low node", 0, 1 | 8, kRed},
      {"data set colour", 1, 1 | 8, kRed},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{2, 5, 9}});
    PlotDocument &d = Doc();
    int result = 0;
    d.NumNodes = 2;
    kv_AllocPointArray(1, 1, result);
    ASSERT_EQ(result, 0);
    const double nodes[6] = {2, 5, 1, 8, 5, 9};
    std::copy(nodes, nodes + 6, d.PointData);
    d.NumPoints[1] = 2;
    d.SymbolSize[1] = 10;
    d.ColorBasis = c.basis, d.LineSegmentFlags = c.flags;
    PixelCanvas canvas(200, 200);
    ASSERT_TRUE(Paint(canvas));
    const int x = static_cast<int>((d.PlotRect[0] + d.PlotRect[2]) / 2),
              y = static_cast<int>((d.PlotRect[1] + d.PlotRect[3]) / 2);
    int found = 0;
    for (int dy = -2; dy <= 2; ++dy) found += canvas.at(x, y + dy) == c.expected;
    EXPECT_GE(found, 1);
  }
}

// A note centred on a corner of the box and its leader to the opposite corner stand where the view projects them.
TEST_F(ScatterPictureTest, ANoteAndItsLeaderStandWhereTheViewProjectsThem) {
  constexpr COLORREF kInk = RGB(0, 160, 0);
  Sets({{5, 5, 5}});
  Doc().FontColor[kFontNote] = static_cast<int32_t>(kInk);
  uint32_t handle = 0;
  int count = 0;
  ASSERT_EQ(kv_AddNote(1, handle, count), 1);
  NoteRecord &note = *kv_NoteAt(handle);
  std::snprintf(note.Text, sizeof note.Text, "Corner");
  note.Flags = kNoteHasText | kNoteDataSpace | kNoteArrow;
  note.Anchor = 1 | 4;
  note.PosX = 4, note.PosY = 6, note.PosZ = 6;
  note.ArrowX = 6, note.ArrowY = 4, note.ArrowZ = 4;
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(Paint(canvas));
  const POINT centre = NodeBoxDevice(4, 6, 6), tip = NodeBoxDevice(6, 4, 4);
  EXPECT_LE(std::abs((note.Left + note.Right) / 2 - centre.x), 1);
  EXPECT_LE(std::abs((note.Top + note.Bottom) / 2 - centre.y), 1);
  bool reached = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) reached = reached || canvas.at(tip.x + dx, tip.y + dy) == kInk;
  EXPECT_TRUE(reached) << "leader tip at " << tip.x << "," << tip.y;
  kv_DeleteAllNotes(1);
}

}  // namespace
