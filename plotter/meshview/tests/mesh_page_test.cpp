// The page of the mesh views: the colour key's room, the bounds of a wireframe on a metafile or a cropped copy,
// the box of flat data, a preserved scale and a manual size on a magnified bitmap.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "drawing/document_fonts.h"
#include "manual_size_refit.h"
#include "mesh_view_fixture.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"
#include "text/note_chain.h"
#include "text/notes.h"

namespace {

// The colour key beside the plot is as tall as the page less the caption stamp's line: with the page just tall
// enough for one key column, the caption makes it two. Each column takes the same width off the plot area.
TEST_F(MeshPictureTest, TheCaptionLineComesOffTheColourKeysHeight) {
  constexpr int kBands = 30;
  const std::vector<COLORREF> colours(kBands, kGrey);
  const auto setUp = [&](bool caption) {
    Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}},
         colours);
    PlotDocument &d = Doc();
    d.ShowLegend = 1, d.LegendSide = 1, d.LegendFreq = 0, d.ContourGreaterSymbol = 0;
    d.Caption = caption ? 1 : 0;
    std::snprintf(d.FileTitle, sizeof d.FileTitle, "%s", "pyramid.dat");
  };
  // Wide and tall enough that the window's fonts keep their size.
  setUp(false);
  PixelCanvas probe(900, 700);
  ASSERT_TRUE(Paint(probe));
  const int lh6 = Doc().Drawn.FontLineHeight[kFontLegend];
  const double column = 1.5 * lh6 * kBands;  // the height of one column of labels
  const int height = static_cast<int>(std::ceil(column - 1)) + lh6 + 1;
  int unit = 0;
  std::vector<int> columns;
  for (bool caption : {false, true}) {
    SCOPED_TRACE(caption);
    setUp(caption);
    PixelCanvas canvas(900, height);
    ASSERT_TRUE(Paint(canvas));
    const PlotDocument &d = Doc();
    ASSERT_EQ(d.Drawn.FontLineHeight[kFontLegend], lh6);
    const int cw6 = d.Drawn.FontCharWidth[kFontLegend];
    const int page = canvas.height() - (caption ? d.Drawn.FontLineHeight[kFontNumbers] : 0);
    const int n = static_cast<int>(std::trunc((column - 1) / (page - lh6) + 1));
    columns.push_back(n);
    // Right := right - (3 Legend characters + n columns of (label + 3 characters) + 1 character).
    const double taken = canvas.width() - d.Drawn.PlotRect[kX1] - 4 * cw6;
    ASSERT_EQ(std::fmod(taken, n), 0) << taken;
    if (unit == 0) unit = static_cast<int>(taken) / n;
    EXPECT_EQ(static_cast<int>(taken) / n, unit);
    EXPECT_GT(unit, 3 * cw6);
  }
  EXPECT_EQ(columns, (std::vector<int>{1, 2}));
}

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// The wireframe's bounds by its rules: the plot area, the tick labels round it and the axis titles, the first
// title above it and the caption stamp's line below; no key and no notes.
RECT WireframeBounds(HDC dc, const PlotDocument &d) {
  const double *r = d.Drawn.PlotRect;
  const int *cw = d.Drawn.FontCharWidth, *lh = d.Drawn.FontLineHeight;
  RECT e{Trunc(r[kX0]), Trunc(r[kY1]), Trunc(r[kX1]), Trunc(r[kY0])};
  if (d.Contour3DAxes != 0) {
    e.left -= 6 * cw[kFontNumbers], e.top -= lh[kFontNumbers], e.right += 6 * cw[kFontNumbers];
    e.bottom = Trunc(1.5 * lh[kFontNumbers] + e.bottom);
    if (d.YAxis[2][0] != '\0' && d.Elevation != 90) {
      const int z = Nearest(lh[kFontZAxis] * 1.5);
      e.right += z, e.left -= z;
    }
    if (d.XAxis[0] != '\0' || d.YAxis[1][0] != '\0')
      e.bottom += std::max(lh[kFontXAxis], lh[kFontYAxis]);  // one line each
  }
  if (d.Title1[0] != '\0') {
    SelectObject(dc, kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontTitle1]));
    SIZE size{};
    GetTextExtentPointA(dc, d.Title1, static_cast<int>(std::strlen(d.Title1)), &size);
    const int xc = Trunc((r[kX0] + r[kX1]) * 0.5);
    e.top -= lh[kFontTitle1];
    e.left = std::min<LONG>(e.left, xc - size.cx / 2), e.right = std::max<LONG>(e.right, xc + size.cx / 2);
  }
  if (d.Caption != 0 && d.FileTitle[0] != '\0') e.bottom += lh[kFontNumbers];
  return e;
}

struct FramedWireframe {
  const char *name;
  bool axes;
  const char *zTitle, *xTitle, *title;
  bool caption, key;
};
constexpr FramedWireframe kFramedWireframes[] = {
    {"bare", false, "", "", "", false, false},
    {"axes and titles", true, "Height", "Across", "Pyramid", false, false},
    {"caption and a key asked for", true, "", "", "", true, true},
    {"a long title", false, "", "", "A title much wider than the pyramid below it", true, false},
};

class WireframeBoundsTest : public MeshPictureTest {
 protected:
  void TearDown() override {
    kv_DeleteAllNotes(1);
    MeshPictureTest::TearDown();
  }
  // The pyramid's wireframe framed as the case says, with a note placed far to the left of the plot.
  void Framed(const FramedWireframe &c) {
    Pyramid();
    PlotDocument &d = Doc();
    d.ContourMethod = 3;
    d.Azimuth = 30, d.Elevation = 30;
    d.Contour3DAxes = c.axes ? 1 : 0, d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = 0;
    d.ShowLegend = c.key ? 1 : 0, d.LegendSide = 1;
    std::snprintf(d.YAxis[2], sizeof d.YAxis[2], "%s", c.zTitle);
    std::snprintf(d.XAxis, sizeof d.XAxis, "%s", c.xTitle);
    std::snprintf(d.Title1, sizeof d.Title1, "%s", c.title);
    d.Caption = c.caption ? 1 : 0;
    std::snprintf(d.FileTitle, sizeof d.FileTitle, "%s", "pyramid.dat");
    uint32_t handle = 0;
    int count = 0;
    ASSERT_EQ(kv_AddNote(1, handle, count), 1);
    NoteRecord &note = *kv_NoteAt(handle);
    std::snprintf(note.Text, sizeof note.Text, "Far away");
    note.Flags = kNoteHasText | kNoteFramed;
    note.PosX = -30, note.PosY = 0.5;
  }
};

// A cropped copy of the wireframe is cut to the bounds of its rules; the note does not widen them.
TEST_F(WireframeBoundsTest, ACroppedCopyHoldsThePlotItsLabelsAndTitles) {
  for (const FramedWireframe &c : kFramedWireframes) {
    SCOPED_TRACE(c.name);
    Framed(c);
    Doc().CropPicture = 1;
    PixelCanvas canvas(600, 420);
    ASSERT_TRUE(Paint(canvas));
    const RECT e = WireframeBounds(canvas.dc(), Doc());
    const RECT note = kv_DrawnNoteBox(Doc(), Doc().FirstNote);
    // Kept on the page, the note starts left of a wireframe without axes: a crop that took it in would start there.
    if (!c.axes) { ASSERT_LT(note.left, e.left); }
    const RECT crop = WindowCropRect(canvas);  // the bounds widened by 10 on every side
    EXPECT_EQ(crop.left + 10, e.left);
    EXPECT_EQ(crop.top + 10, e.top);
    EXPECT_EQ(crop.right - 10, e.right);
    EXPECT_EQ(crop.bottom - 10, e.bottom);
    kv_DeleteAllNotes(1);
  }
}

// On a metafile the bounds grow by a Numbers character and the plot area moves so that they start at the origin.
// Along an axis where they are larger than the metafile's frame, the drawing laid out inside the frame stays there:
// the bounds cover the frame from side to side.
TEST_F(WireframeBoundsTest, AMetafileStartsAtItsBounds) {
  for (const FramedWireframe &c : kFramedWireframes) {
    SCOPED_TRACE(c.name);
    Framed(c);
    RECT frame{0, 0, 15000, 10000};
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    ASSERT_NE(dc, nullptr);
    std::unique_ptr<const PlotDocument> final_record;
    EXPECT_TRUE(
        kv_DrawDocument(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 15000, 10000}, DrawPurpose::Picture), &final_record));
    const PlotDocument &drawn = *final_record;
    const RECT e = WireframeBounds(dc, drawn);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    const int margin = drawn.Drawn.FontCharWidth[kFontNumbers];
    if (e.right - e.left <= frame.right) {
      EXPECT_EQ(e.left, margin);
    } else {
      EXPECT_LE(e.left, 0);
      EXPECT_GE(e.right, frame.right);
    }
    if (e.bottom - e.top <= frame.bottom) {
      EXPECT_EQ(e.top, margin);
    } else {
      EXPECT_LE(e.top, 0);
      EXPECT_GE(e.bottom, frame.bottom);
    }
    kv_DeleteAllNotes(1);
  }
}

// Flat data get a box half their height's size below and above it (-1..1 at zero), and the mesh is drawn inside.
TEST_F(MeshPictureTest, FlatDataGetABoxAroundTheirHeight) {
  const struct { double z, low, high; } cases[] = {{5, 2.5, 7.5}, {0, -1, 1}, {-4, -6, -2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.z);
    Mesh({{0, 0, c.z}, {10, 0, c.z}, {10, 10, c.z}, {0, 10, c.z}}, {{1, 2, 3}, {1, 3, 4}});
    Doc().ContourMethod = 3;
    Doc().Azimuth = 30, Doc().Elevation = 30;
    PixelCanvas canvas(300, 200);
    ASSERT_TRUE(Paint(canvas));
    EXPECT_DOUBLE_EQ(Doc().Settled.ExtentZLow, c.low);
    EXPECT_DOUBLE_EQ(Doc().Settled.ExtentZHigh, c.high);
    const RECT edges = canvas.boundsOf(kEdge);
    EXPECT_LE(edges.left, edges.right);
  }
}

// With the scale preserved, a drawing in a larger window keeps the first drawing's scale. The wireframe centres the
// view in its new plot area; the shaded view keeps the first plot area as well.
TEST_F(MeshPictureTest, APreservedScaleCarriesOver) {
  for (int method : {3, 0}) {
    SCOPED_TRACE(method);
    Pyramid();
    PlotDocument &d = Doc();
    d.ContourMethod = method;
    d.Azimuth = 30, d.Elevation = 30;
    d.PreserveScale = 1, d.Settled.PreservedScale = 0;
    PixelCanvas small(300, 200);
    ASSERT_TRUE(Paint(small));
    const double first = d.Drawn.LastViewMetrics.ViewScale3D;
    const RECT area = d.Drawn.PlotArea;
    PixelCanvas large(500, 400);
    ASSERT_TRUE(Paint(large));
    const KORVEX_METRICS &m = d.Drawn.LastViewMetrics;
    EXPECT_EQ(m.ViewScale3D, first);
    const double *r = d.Drawn.PlotRect;
    EXPECT_EQ(m.PlotX0, static_cast<int>(std::trunc(r[kX0] + r[kX1] - (m.XHigh - m.XLow) * first)) / 2);
    EXPECT_EQ(m.PlotY1, static_cast<int>(std::trunc(r[kY0] + r[kY1] - (m.YHigh - m.YLow) * first)) / 2);
    if (method == 3) {
      EXPECT_GT(d.Drawn.PlotArea.right, area.right);
      EXPECT_GT(d.Drawn.PlotArea.bottom, area.bottom);
    } else {
      EXPECT_EQ(d.Drawn.PlotArea.right, area.right);
      EXPECT_EQ(d.Drawn.PlotArea.bottom, area.bottom);
    }
  }
}

// A manual size on a cropped magnified bitmap is centred in the room the margins leave, as everywhere else: a
// Legend character at the left, four kept for the key on the right (the shaded view) or none (the wireframe), a
// Legend line above and below.
TEST_F(MeshPictureTest, AManualSizeIsCentredOnACroppedMagnifiedBitmap) {
  for (int method : {0, 3}) {
    SCOPED_TRACE(method);
    CheckMagnifiedManualSize(RefitPage{[this, method] {
                                         Pyramid();
                                         Doc().ContourMethod = method, Doc().LegendSide = 1;
                                       },
                                       [this](PixelCanvas &canvas) { return Paint(canvas); },
                                       [method](const SlotFonts &f, int width, int height, bool) {
                                         const int cw = f.width[kFontLegend], lh = f.height[kFontLegend];
                                         return PageRoom{static_cast<double>(cw), static_cast<double>(lh),
                                                         static_cast<double>(width - (method == 3 ? 0 : 4 * cw)),
                                                         static_cast<double>(height - lh)};
                                       }},
                             false);
  }
}

// The titles start a Numbers half-line and their own lines above the plot area, and above the rows of a shaded
// view's colour key when it stands above the plot; a wireframe has no key. On the screen each title records its
// rectangle.
TEST_F(MeshPictureTest, TheTitlesStandAboveTheKeysRows) {
  const struct {
    const char *name;
    int method, side;
  } cases[] = {{"shaded, key above", 0, 2}, {"shaded, key right", 0, 1}, {"wireframe, key asked above", 3, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}},
         std::vector<COLORREF>(30, kGrey));
    PlotDocument &d = Doc();
    d.ContourMethod = c.method, d.ShowLegend = 1, d.LegendSide = c.side, d.LegendFreq = 0;
    d.decimalplaces[3] = 2;  // labels of a few characters: the key above takes several rows
    std::snprintf(d.Title1, sizeof d.Title1, "Pyramid");
    PixelCanvas canvas(300, 400);
    ASSERT_TRUE(Paint(canvas));
    const int *lh = d.Drawn.FontLineHeight;
    const int keyRows = static_cast<int>(d.Drawn.PlotRect[kY1]) - lh[kFontLegend] - lh[kFontTitle1];
    if (c.method == 0 && c.side == 2) {
      ASSERT_EQ(keyRows % (2 * lh[kFontLegend]), 0);
      ASSERT_GE(keyRows / (2 * lh[kFontLegend]), 2);
    } else {
      ASSERT_EQ(keyRows, 0);
    }
    const int top = std::max(
        0, static_cast<int>(std::trunc(d.Drawn.PlotRect[kY1] - lh[kFontNumbers] / 2)) - lh[kFontTitle1] - keyRows);
    const RECT &title = d.Drawn.LayoutRect[1];
    EXPECT_EQ(title.top, top);
    EXPECT_GT(title.bottom, title.top);
    EXPECT_LE(std::abs((title.left + title.right) / 2 -
                       static_cast<int>((d.Drawn.PlotRect[kX0] + d.Drawn.PlotRect[kX1]) / 2)),
              1);
  }
}

// The date stamp and the caption stand a Numbers character inside the page's right corners in the shaded view, and
// right at them in the wireframe.
TEST_F(MeshPictureTest, TheStampsStandInTheRightCorners) {
  for (int method : {0, 3}) {
    SCOPED_TRACE(method);
    Pyramid();
    PlotDocument &d = Doc();
    d.ContourMethod = method;
    d.Date = 1, d.Caption = 1;
    std::snprintf(d.FileTitle, sizeof d.FileTitle, "pyramid.dat");
    PixelCanvas canvas(800, 600);  // the window's fonts keep their size
    ASSERT_TRUE(Paint(canvas));
    // The rightmost ink of the rows above and below the plot area, where only the stamps are.
    const auto inkRight = [&canvas](int from, int to) {
      int right = -1;
      for (int y = from; y < to; ++y)
        for (int x = 0; x < canvas.width(); ++x)
          if (canvas.at(x, y) != kWhite) right = std::max(right, x);
      return right;
    };
    const int date = inkRight(0, static_cast<int>(d.Drawn.PlotRect[kY1]));
    const int caption = inkRight(static_cast<int>(d.Drawn.PlotRect[kY0]) + 1, canvas.height());
    const int inside = canvas.width() - d.Drawn.FontCharWidth[kFontNumbers];
    ASSERT_GT(date, 0);
    ASSERT_GT(caption, 0);
    if (method == 3) {
      EXPECT_GE(date, inside);
      EXPECT_GE(caption, inside);
    } else {
      EXPECT_LT(date, inside);
      EXPECT_LT(caption, inside);
    }
  }
}

}  // namespace
