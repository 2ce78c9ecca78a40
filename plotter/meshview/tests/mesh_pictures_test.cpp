// Mesh views read back pixel by pixel: where nodes, edges and faces fall and how bright the faces are is computed
// from the drawing rules (parallel projection, fit of the box into the plot area, light with the viewer) and
// compared with the canvas.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "drawing/document_fonts.h"
#include "mesh_view_fixture.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"
#include "documents/drawing_settings.h"
#include "text/note_chain.h"
#include "text/notes.h"

namespace {

struct View {
  int azimuth, elevation;
};
constexpr View kViews[] = {{30, 20}, {120, 45}, {210, 60}, {300, 10}};

Point3 Centroid(const Point3 &a, const Point3 &b, const Point3 &c) {
  return {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
}

TEST_F(MeshPictureTest, WireframeNodesAndEdgesLieWhereTheViewProjectsThem) {
  for (const View &v : kViews) {
    SCOPED_TRACE(v.azimuth);
    Pyramid();
    Doc().ContourMethod = 3;
    Doc().Azimuth = v.azimuth, Doc().Elevation = v.elevation;
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    // The box fills the plot area, whose right side is the canvas's: a node there falls just beyond the canvas.
    for (const Point3 &p : nodes_) {
      double x, y;
      Device(p, x, y);
      if (Nearest(x) < canvas.width()) { EXPECT_EQ(At(canvas, p), kEdge) << p[0] << ", " << p[1] << ", " << p[2]; }
    }
    // Halfway along an edge from the apex (within the pixel the line steps by from its rounded ends), and nothing
    // in the middle of a face: no fill in a wireframe.
    double hx, hy;
    Device({2.5, 2.5, 2.5}, hx, hy);
    int halfway = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) halfway += canvas.at(Nearest(hx) + dx, Nearest(hy) + dy) == kEdge;
    EXPECT_GT(halfway, 0);
    EXPECT_EQ(At(canvas, Centroid(nodes_[0], nodes_[1], nodes_[4])), kWhite);
    EXPECT_EQ(canvas.at(1, 1), kWhite);
  }
}

// The wireframe's line width gives its edges' width, smoothed or not: a line six times as wide covers several
// times the pixels.
TEST_F(MeshPictureTest, AWiderWireframeLineDrawsWiderEdges) {
  const int32_t smoothing = kv_DrawingSettings().AntiAliasPreference;
  for (int32_t smooth : {0, 1}) {
    SCOPED_TRACE(smooth);
    kv_ChangeDrawingSettings().AntiAliasPreference = smooth;
    int covered[2] = {0, 0};
    const double widths[2] = {10, 60};  // thousandths of an inch: 1 and 6 pixels at 96 per inch
    for (int w = 0; w < 2; ++w) {
      Pyramid();
      Doc().ContourMethod = 3, Doc().ContourWFPenWidth = widths[w];
      PixelCanvas canvas(320, 240);
      ASSERT_TRUE(Paint(canvas));
      for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) covered[w] += canvas.at(x, y) == kEdge;
    }
    EXPECT_GT(covered[0], 0);
    EXPECT_GT(covered[1], 4 * covered[0]);
  }
  kv_ChangeDrawingSettings().AntiAliasPreference = smoothing;
}

// Every face lit by a light that sits with the viewer: its brightness |n . L| relative to the brightest face.
TEST_F(MeshPictureTest, ShadedFacesTakeTheirLevelColourAndTheirLight) {
  const std::array<std::array<int, 3>, 4> faces{{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}};
  for (int lighting : {0, 1}) {
    for (const View &v : {View{30, 60}, View{200, 70}}) {
      SCOPED_TRACE(testing::Message() << "lighting " << lighting << " azimuth " << v.azimuth);
      Pyramid();
      Doc().Lighting = lighting;
      Doc().Azimuth = v.azimuth, Doc().Elevation = v.elevation;
      PixelCanvas canvas(320, 240);
      ASSERT_TRUE(Paint(canvas));
      const double a = v.azimuth * M_PI / 180, e = v.elevation * M_PI / 180;
      const double light[3] = {-std::cos(a) * std::cos(e), -std::sin(a) * std::cos(e), std::sin(e)};
      double intensity[4], brightest = 0;
      for (int f = 0; f < 4; ++f) {
        const Point3 &p = nodes_[faces[f][0]], &q = nodes_[faces[f][1]], &r = nodes_[faces[f][2]];
        const double u[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]}, w[3] = {r[0] - q[0], r[1] - q[1], r[2] - q[2]};
        const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        intensity[f] = std::fabs(n[0] * light[0] + n[1] * light[1] + n[2] * light[2]) / len;
        brightest = std::max(brightest, intensity[f]);
      }
      for (int f = 0; f < 4; ++f) {
        const int grey = lighting == 0 ? 200 : static_cast<int>(std::trunc(200 * intensity[f] / brightest));
        EXPECT_EQ(At(canvas, Centroid(nodes_[faces[f][0]], nodes_[faces[f][1]], nodes_[faces[f][2]])),
                  RGB(grey, grey, grey))
            << "face " << f;
      }
    }
  }
}

// The shaded view's mesh edges: seen from above more steeply than its 45-degree faces, all four apex edges of a
// pyramid show in the border colour, its faces keep their colour, and a triangle inside the pyramid changes no
// pixel: the faces hide its fill and its edges.
TEST_F(MeshPictureTest, TheShadedViewShowsThePyramidsEdgesAndHidesWhatLiesInside) {
  for (const View &v : {View{30, 60}, View{120, 50}, View{210, 70}, View{300, 55}}) {
    SCOPED_TRACE(v.azimuth);
    PixelCanvas plain(320, 240), canvas(320, 240);
    for (int inner = 0; inner < 2; ++inner) {
      Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}, {4, 4, 0.5}, {6, 4, 0.5}, {5, 6, 0.5}},
           {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}});
      if (inner == 1) SetTriangles({{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}, {6, 7, 8}});
      Doc().ContourGrid = 1;
      Doc().Azimuth = v.azimuth, Doc().Elevation = v.elevation;
      ASSERT_TRUE(Paint(inner == 1 ? canvas : plain));
    }
    for (int corner = 0; corner < 4; ++corner) {
      double hx, hy;
      const Point3 &c = nodes_[static_cast<size_t>(corner)];
      Device({(c[0] + 5) / 2, (c[1] + 5) / 2, 2.5}, hx, hy);
      int halfway = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) halfway += canvas.at(Nearest(hx) + dx, Nearest(hy) + dy) == kEdge;
      EXPECT_GT(halfway, 0) << "edge from corner " << corner + 1;
    }
    EXPECT_EQ(At(canvas, Centroid(nodes_[0], nodes_[1], nodes_[4])), kGrey);
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) differing += canvas.at(x, y) != plain.at(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// Where two triangles overlap on the screen the nearer one shows, whichever is drawn first.
TEST_F(MeshPictureTest, TheNearerOfTwoOverlappingTrianglesShows) {
  const std::vector<Point3> nodes{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {2, 2, 1}, {8, 2, 1}, {2, 8, 1}};
  for (bool lowFirst : {true, false}) {
    SCOPED_TRACE(lowFirst);
    std::vector<std::array<int, 3>> triangles{{1, 2, 3}, {4, 5, 6}};
    if (!lowFirst) std::swap(triangles[0], triangles[1]);
    Mesh(nodes, triangles, {kGrey, kBlue});
    Doc().Azimuth = 45, Doc().Elevation = 50;
    Doc().ContourGrid = 1;
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    EXPECT_EQ(At(canvas, Centroid(nodes[3], nodes[4], nodes[5])), kBlue);
    EXPECT_EQ(At(canvas, {1, 1, 0}), kGrey);
    EXPECT_EQ(At(canvas, nodes[3]), kEdge);
    // Seen from above at 50 degrees, the upper triangle covers the lower one's point (4, 4).
    EXPECT_EQ(At(canvas, {4, 4, 0}), kBlue);
  }
}

// With side walls on, the walls hang from the mesh's outer edges down to the floor of the box; the walls on the
// viewer's side show in their colour. A data-point marker is a black 3 x 3 square on its node.
TEST_F(MeshPictureTest, SideWallsAndMarkersOfAShadedMesh) {
  constexpr COLORREF kWall = RGB(255, 255, 0);
  Mesh({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}, {{1, 2, 3}, {1, 3, 4}});
  Doc().DrawSides = 1;
  Doc().ContourDrawSidesColor = static_cast<int32_t>(kWall);
  Doc().Azimuth = 30, Doc().Elevation = 20;
  PixelCanvas canvas(320, 240);
  ASSERT_TRUE(Paint(canvas));
  // All nodes at z 5: the box runs from 2.5 to 7.5, and the walls from 5 down to 2.5.
  nodes_.push_back({5, 5, 2.5});
  nodes_.push_back({5, 5, 7.5});
  EXPECT_EQ(At(canvas, {5, 0, 3.75}), kWall);
  EXPECT_EQ(At(canvas, {0, 5, 3.75}), kWall);
  EXPECT_EQ(At(canvas, {5, 5, 5}), kGrey);

  Pyramid();
  Doc().SymbolType[1] = 1;
  Doc().Azimuth = 30, Doc().Elevation = 60;
  PixelCanvas marked(320, 240);
  ASSERT_TRUE(Paint(marked));
  double x, y;
  Device(nodes_[4], x, y);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(marked.at(Nearest(x) + dx, Nearest(y) + dy), RGB(0, 0, 0));
  EXPECT_EQ(marked.at(Nearest(x) + 3, Nearest(y) + 3), kGrey);
}

// Without a mesh (never triangulated, or every triangle deleted) neither view draws: a failed drawing with its
// reason in the error log and nothing on the canvas.
// The colour key of a shaded view: a bar one Legend character wide, from 8 characters right of the box's rightmost
// corner less 2, its highest band on top; none without ContourLegend or in the wireframe.
TEST_F(MeshPictureTest, ColourKeyStandsRightOfTheBoxWithItsHighestBandOnTop) {
  const struct {
    int legend, method;
    bool key;
  } cases[] = {{1, 0, true}, {0, 0, false}, {1, 3, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "legend " << c.legend << " method " << c.method);
    Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}},
         {kGrey, kBlue});
    Doc().ShowLegend = c.legend, Doc().LegendSide = 1, Doc().LegendFreq = 0, Doc().NumberFormatZ = 0;
    Doc().ContourMethod = c.method;
    Doc().Azimuth = 30, Doc().Elevation = 30;
    PixelCanvas canvas(400, 240);
    ASSERT_TRUE(Paint(canvas));
    int corner = 0;
    for (double x : {0.0, 10.0})
      for (double y : {0.0, 10.0})
        for (double z : {0.0, 5.0}) {
          double dx, dy;
          Device({x, y, z}, dx, dy);
          corner = std::max(corner, static_cast<int>(std::trunc(dx)));
        }
    ExpectTwoBandKey(canvas, Doc(), corner + 1, kBlue, kGrey, c.key, corner, 8);
  }
}

// The plot area's side margins: one Legend character at the left; the shaded view keeps the colour key's room on
// its side even with the key off (three characters beside a key one character wide); the wireframe has no key and
// keeps no room for one.
TEST_F(MeshPictureTest, OnlyTheShadedViewKeepsRoomForTheColourKey) {
  const struct {
    const char *name;
    int method, legend, side;
    int left, right;  // in Legend characters from the canvas's left and right edges
  } cases[] = {
      {"wireframe, key asked right", 3, 1, 1, 1, 0},
      {"wireframe, key asked left", 3, 1, 0, 1, 0},
      {"shaded, key off, right", 0, 0, 1, 1, 4},
      {"shaded, key off, left", 0, 0, 0, 5, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Pyramid();
    Doc().ContourMethod = c.method, Doc().ShowLegend = c.legend, Doc().LegendSide = c.side;
    PixelCanvas canvas(300, 200);
    ASSERT_TRUE(Paint(canvas));
    const int cw = Doc().Drawn.FontCharWidth[kFontLegend];
    EXPECT_EQ(Doc().Drawn.PlotRect[kX0], c.left * cw);
    EXPECT_EQ(Doc().Drawn.PlotRect[kX1], canvas.width() - c.right * cw);
  }
}

// The plot area's bottom with the axes on: a Numbers line and a half (or a Legend line) below it; the shaded view
// keeps two Numbers lines more for the tick labels and, seen along an axis, room for that axis's title; the wireframe
// keeps the title's room only seen from straight above.
TEST_F(MeshPictureTest, TheWireframeKeepsRoomForAnAxisTitleOnlySeenFromAbove) {
  const struct {
    const char *name;
    int method, azimuth, elevation;
    bool ticks, title;
  } cases[] = {
      {"shaded, along Y", 0, 90, 30, true, true},
      {"wireframe, along Y", 3, 90, 30, false, false},
      {"wireframe, from above along Y", 3, 90, 90, false, true},
      {"wireframe, from above, turned", 3, 80, 90, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Pyramid();
    PlotDocument &d = Doc();
    d.ContourMethod = c.method, d.Contour3DAxes = 1, d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = 0;
    d.Azimuth = c.azimuth, d.Elevation = c.elevation;
    std::snprintf(d.XAxis, sizeof d.XAxis, "X");
    PixelCanvas canvas(300, 240);
    ASSERT_TRUE(Paint(canvas));
    const int *lh = d.Drawn.FontLineHeight;
    double bottom = canvas.height() - std::max(3 * lh[kFontNumbers] / 2, lh[kFontLegend]);
    if (c.title) bottom -= 1.5 * lh[kFontXAxis];
    if (c.ticks) bottom -= 2 * lh[kFontNumbers];
    EXPECT_EQ(d.Drawn.PlotRect[kY0], bottom);
  }
}

// The fourth value's title of a scattered XYZV document stands over the colour key: its bottom half a Legend line
// above the key's top, from two Legend characters left of the key's labels; nothing there without a title.
TEST_F(MeshPictureTest, TheFourthValuesTitleStandsOverTheColourKey) {
  for (const char *title : {"Speed", ""}) {
    SCOPED_TRACE(title);
    const std::vector<Point3> nodes = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}};
    Mesh(nodes, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}, {kGrey, kBlue});
    SetNodes(nodes, kKindXYZV);
    for (size_t k = 0; k < nodes.size(); ++k) Doc().PointData[4 * k + 3] = nodes[k][2];
    std::snprintf(Doc().YAxis[3], sizeof Doc().YAxis[3], "%s", title);
    Doc().ShowLegend = 1, Doc().LegendSide = 1, Doc().LegendFreq = 0, Doc().NumberFormatY2 = 0;
    Doc().Azimuth = 30, Doc().Elevation = 30;
    PixelCanvas canvas(400, 300);
    ASSERT_TRUE(Paint(canvas));
    ExpectKeyTitle(canvas, Doc(), title[0] != '\0');
  }
}

// Scattered XYZV points seen from straight above, in the shaded style and in the bar-chart style (which scattered
// points draw as the shaded surface too): each pixel takes the band of its fourth value. On the pyramid the fourth
// value is the height, 0 at the corners and 5 at the apex, so of two bands the lower shows below 2.5.
TEST_F(MeshPictureTest, FourthValuesSeenFromAboveTakeTheirBandColours) {
  for (int method : {0, 4}) {
    SCOPED_TRACE(method);
    Pyramid();
    Mesh(nodes_, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}, {kGrey, kBlue});
    SetNodes(nodes_, kKindXYZV);
    for (size_t k = 0; k < nodes_.size(); ++k) Doc().PointData[4 * k + 3] = nodes_[k][2];
    Doc().ContourMethod = method;
    Doc().Azimuth = 0, Doc().Elevation = 90;
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    for (const Point3 &low : {Point3{5, 2, 2}, Point3{2, 5, 2}, Point3{8, 5, 2}}) EXPECT_EQ(At(canvas, low), kGrey);
    for (const Point3 &high : {Point3{5, 4, 4}, Point3{6, 5, 4}, Point3{5, 5, 5}}) EXPECT_EQ(At(canvas, high), kBlue);
  }
}

// Two bands over a range the user gave that spans nothing (2.5 to 2.5) are drawn over 1.5..3.5 at every drawing:
// the lower shows below 2.5 on the pyramid seen from above; the record keeps the user's range.
TEST_F(MeshPictureTest, ARangeSpanningNothingIsWidenedForTheDrawingAlone) {
  Pyramid();
  Mesh(nodes_, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}, {kGrey, kBlue});
  PlotDocument &d = Doc();
  d.ContourMethod = 0, d.Azimuth = 0, d.Elevation = 90;
  d.NumLevels = 2, d.CustomLevels = 0, d.Settled.ContourLow = d.Settled.ContourHigh = 2.5;
  for (int drawing = 1; drawing <= 2; ++drawing) {
    SCOPED_TRACE(testing::Message() << "drawing " << drawing);
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    EXPECT_EQ(d.Settled.ContourLow, 2.5);
    EXPECT_EQ(d.Settled.ContourHigh, 2.5);
    for (const Point3 &low : {Point3{5, 2, 2}, Point3{2, 5, 2}}) EXPECT_EQ(At(canvas, low), kGrey);
    for (const Point3 &high : {Point3{5, 4, 4}, Point3{6, 5, 4}}) EXPECT_EQ(At(canvas, high), kBlue);
  }
}

TEST_F(MeshPictureTest, ADocumentWithoutAMeshIsNotDrawn) {
  for (int method : {0, 3}) {
    SCOPED_TRACE(method);
    Pyramid();
    Doc().ContourMethod = method;
    Doc().NumTriangles = 0;
    PixelCanvas canvas(160, 120);
    EXPECT_FALSE(Paint(canvas));
    EXPECT_EQ(canvas.inked(), 0);
    EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("Document 1 has no triangle mesh to draw in 3D"),
              std::string::npos);
  }
}

// Both mesh views draw a framed note centred on a data point where the view projects it, over the data.
TEST_F(MeshPictureTest, NotesAtDataPointsStandWhereTheViewProjectsThem) {
  constexpr COLORREF kFrame = RGB(0, 120, 255);
  for (int method : {0, 3}) {
    SCOPED_TRACE(method);
    Pyramid();
    Doc().ContourMethod = method;
    Doc().Azimuth = 30, Doc().Elevation = 30;
    Doc().AxisColor = static_cast<int32_t>(kFrame);
    uint32_t handle = 0;
    int count = 0;
    ASSERT_EQ(kv_AddNote(1, handle, count), 1);
    NoteRecord &note = *kv_NoteAt(handle);
    std::snprintf(note.Text, sizeof note.Text, "Apex");
    note.Flags = kNoteHasText | kNoteFramed | kNoteDataSpace | kNoteOpaque;
    note.Anchor = 1 | 4;
    note.PosX = 5, note.PosY = 5, note.PosZ = 5;
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    double x, y;
    Device({5, 5, 5}, x, y);
    const RECT box = kv_DrawnNoteBox(Doc(), handle);
    EXPECT_LE(std::abs((box.left + box.right) / 2 - static_cast<int>(x)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2 - static_cast<int>(y)), 1);
    EXPECT_EQ(canvas.at(box.left, (box.top + box.bottom) / 2), kFrame);
    EXPECT_EQ(canvas.at(box.right, (box.top + box.bottom) / 2), kFrame);
    kv_DeleteAllNotes(1);
  }
}

}  // namespace
