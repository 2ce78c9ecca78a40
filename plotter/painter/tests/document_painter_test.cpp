#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/output_state.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "painter/plot_kinds.h"
#include "pixel_canvas.h"
#include "rendering/drawing_settings.h"
#include "support/output_kind.h"
#include "support/status_bar.h"
#include "drawing/draw_context.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

std::vector<char> Bytes(const PlotDocument &doc) {
  const char *p = reinterpret_cast<const char *>(&doc);
  return std::vector<char>(p, p + sizeof doc);
}

class PainterTest : public DocumentTest {
 protected:
  PlotDocument &doc(int n = 1) { return *g_DocTable[n]; }

  // Document n: one curve of the colour through (0,0), (5,8), (10,2) on a linear scale, with titles; room for the
  // curves and points.
  void MakeCurve(int n, COLORREF colour, int curves = 1, int points = 3) {
    int result = 0;
    kv_AllocateCurves(n, curves, points, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc(n);
    const double xs[] = {0, 5, 10}, ys[] = {0, 8, 2};
    for (int i = 0; i < 3; ++i) kv_X(d, i + 1, 1) = xs[i], kv_Y(d, i + 1, 1) = ys[i];
    d.ScaleType = 1;
    d.NumCurves = 1;
    d.FirstCurveShown = d.LastCurveShown = 1;
    d.NumPoints[1] = 3;
    d.DataXMin = d.YDataLow[1] = 0;
    d.DataXMax = d.YDataHigh[1] = 10;
    d.LineType[1] = 1;
    d.LineWidth[1] = 10;
    d.CurveColor[1] = static_cast<int32_t>(colour);
    d.CurveHidden[1] = 0;
    d.bkPlotColor = -1;  // the plot area shows the white canvas
    std::snprintf(d.Title1, sizeof d.Title1, "Title of $NC");
    std::snprintf(d.Legend[1], sizeof d.Legend[1], "Curve $NC");
  }
  bool Paint(PixelCanvas &canvas, DrawPurpose purpose = DrawPurpose::Window, int resolution = 0) {
    HDC dc = canvas.dc();
    return kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, purpose, resolution));
  }
  static int Count(const PixelCanvas &canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.at(x, y) == colour;
    return n;
  }
};

TEST_F(PainterTest, EachDocumentPicksTheRowOfItsKind) {
  struct {
    int kind, method, view3d, scale;
    PlotKindId row;
    const char *name;
  } cases[] = {
      {3, 2, 0, 1, PlotKindId::Waterfall, "waterfall plot"},
      {3, 3, 0, 1, PlotKindId::Surface, "surface plot"},
      {3, 4, 0, 1, PlotKindId::Bar3D, "3D bar plot"},
      {3, 0, 0, 1, PlotKindId::Contour, "contour plot"},
      {3, 1, 0, 1, PlotKindId::Contour, "contour plot"},
      {3, 0, 1, 1, PlotKindId::Surface, "surface plot"},
      {4, 3, 0, 1, PlotKindId::MeshWireframe, "mesh wireframe plot"},
      {4, 4, 1, 1, PlotKindId::MeshSurface, "mesh surface plot"},
      {4, 0, 0, 1, PlotKindId::MeshContour, "mesh contour plot"},
      {8, 3, 0, 1, PlotKindId::MeshContour, "mesh contour plot"},
      {8, 0, 1, 1, PlotKindId::MeshSurface, "mesh surface plot"},
      {7, 0, 0, 1, PlotKindId::PatchSurface, "patch surface plot"},
      {9, 0, 1, 9, PlotKindId::PatchSurface, "patch surface plot"},
      {6, 0, 0, 9, PlotKindId::OneD, "one-dimensional plot"},
      {0, 0, 0, 1, PlotKindId::XY, "XY plot"},
      {0, 0, 0, 8, PlotKindId::XY, "XY plot"},
      {0, 0, 0, 14, PlotKindId::XY, "XY plot"},
      {0, 2, 1, 16, PlotKindId::XY, "XY plot"},
      {5, 0, 0, 3, PlotKindId::XY, "XY plot"},
      {-3, 0, 0, 1, PlotKindId::XY, "XY plot"},
      {0, 0, 0, 9, PlotKindId::BarChart, "bar chart"},
      {5, 0, 0, 9, PlotKindId::BarChart, "bar chart"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.method << " " << c.view3d << " " << c.scale);
    PlotDocument &d = doc();
    d.DocumentKind = c.kind;
    d.ContourMethod = c.method;
    d.View3D = c.view3d;
    d.ScaleType = static_cast<uint8_t>(c.scale);
    const PlotKind &row = kv_ChoosePlotKind(d);
    EXPECT_EQ(row.id, c.row);
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.renderer != nullptr,
              c.row == PlotKindId::XY || c.row == PlotKindId::Contour || c.row == PlotKindId::MeshContour ||
                  c.row == PlotKindId::OneD || c.row == PlotKindId::BarChart || c.row == PlotKindId::Surface ||
                  c.row == PlotKindId::Bar3D || c.row == PlotKindId::Waterfall || c.row == PlotKindId::MeshWireframe ||
                  c.row == PlotKindId::MeshSurface || c.row == PlotKindId::PatchSurface);
  }
}

// Shaded grids and scattered points, and grids of a style no word accepts (which draw as shaded), make no metafile
// picture: their bands would be painted pixel by pixel at metafile resolution.
TEST_F(PainterTest, OnlyUnshadedContourStylesMakeVectorPictures) {
  struct {
    int kind, method;
    bool vector;
  } cases[] = {
      {3, 0, false}, {3, 6, false}, {3, 7, false}, {3, -1, false}, {3, 5, false}, {4, 0, false},
      {4, 7, false}, {3, 1, true},  {3, 3, true},  {3, 2, true},   {4, 1, true},  {0, 7, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.method);
    PlotDocument &d = doc();
    d.DocumentKind = c.kind;
    d.ContourMethod = c.method;
    d.View3D = 0;
    d.ScaleType = 1;
    EXPECT_EQ(kv_MakesVectorPicture(d), c.vector);
  }
}

// A drawing that cannot be made (a document of data sets without nodes, a document that does not exist) fails
// with its reason in the error log and nothing on the canvas.
TEST_F(PainterTest, ADrawingThatCannotBeMadeFailsAndDrawsNothing) {
  MakeCurve(1, kRed);
  doc().DocumentKind = kKindXYZSets;
  doc().NumNodes = 0;
  PixelCanvas canvas(160, 120);
  EXPECT_FALSE(Paint(canvas));
  EXPECT_EQ(canvas.inked(), 0);
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("Document 1 has no data sets to draw in 3D"), std::string::npos);
  EXPECT_FALSE(kv_DrawDocumentToDC(kv_MakeDrawRequest(5, nullptr, nullptr, RECT{}, DrawPurpose::Picture)));
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("No document 5 to draw"), std::string::npos);
}

TEST_F(PainterTest, AnXYDocumentIsDrawnAndSaysSo) {
  MakeCurve(1, kRed);
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_GT(Count(canvas, kRed), 50);
  EXPECT_STREQ(g_StatusText, "");
}

// A printer page and a high-resolution bitmap are drawn from a copy of the record: the record keeps every byte,
// while the same drawing on the document window lays the plot out in it.
// A bar chart is drawn by the XY renderer with a solid bar for each point.
TEST_F(PainterTest, ABarChartIsDrawnWithItsBars) {
  MakeCurve(1, kRed);
  doc().ScaleType = 9;
  doc().FillStyle[1] = 1;
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  PixelCanvas lines(240, 180);
  doc().ScaleType = 1;
  EXPECT_TRUE(Paint(lines));
  EXPECT_GT(Count(canvas, kRed), 4 * Count(lines, kRed));
}

TEST_F(PainterTest, PrinterAndHighResolutionDrawingsLeaveTheRecordByteForByte) {
  MakeCurve(1, kRed);
  doc().FirstCurveShown = 0;
  doc().LastCurveShown = 0;
  doc().SymbolFrequency[1] = 0;
  doc().UserSize = 1;
  doc().PlotWidth = 2;
  doc().PlotHeight = 1.5;
  const std::vector<char> before = Bytes(doc());

  HDC printer = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
  const RECT page{0, 0, GetDeviceCaps(printer, HORZRES) - 1, GetDeviceCaps(printer, VERTRES) - 1};
  ASSERT_GT(page.right, 4000);
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, printer, printer, page, DrawPurpose::Picture)));
  DeleteDC(printer);
  EXPECT_TRUE(Bytes(doc()) == before);

  PixelCanvas hiRes(1200, 900);
  EXPECT_TRUE(Paint(hiRes, DrawPurpose::Picture, 300));
  EXPECT_GT(Count(hiRes, kRed), 200);
  EXPECT_TRUE(Bytes(doc()) == before);
  EXPECT_EQ(g_BitmapDrawing, 0);

  PixelCanvas window(1200, 900);
  EXPECT_TRUE(Paint(window));
  EXPECT_FALSE(Bytes(doc()) == before);
  EXPECT_EQ(doc().FirstCurveShown, 1);
  EXPECT_EQ(doc().SymbolFrequency[1], 1);
  EXPECT_EQ(doc().PlotWidth, 2);
  // At 300 dpi (100 pixels an inch, three times the size) the two-inch plot is 600 pixels wide; on the window at
  // 96 dpi it is 192.
  auto redColumns = [](const PixelCanvas &c) {
    int first = c.width(), last = -1;
    for (int x = 0; x < c.width(); ++x)
      for (int y = 0; y < c.height(); ++y)
        if (c.at(x, y) == kRed) first = std::min(first, x), last = std::max(last, x);
    return last - first;
  };
  const int wide = redColumns(hiRes), narrow = redColumns(window);
  EXPECT_NEAR(wide, 600, 12);
  EXPECT_NEAR(narrow, 192, 4);
}

TEST_F(PainterTest, MetafileDrawingLeavesTheRecordAsItWas) {
  MakeCurve(1, kRed);
  doc().FirstCurveShown = 0;
  doc().SymbolUnits = 1;
  doc().SymbolSize[1] = 30;
  doc().ScaleType = 2;  // logarithmic Y: symbol sizes in data units are dropped
  doc().YDataLow[1] = 1;
  kv_Y(doc(), 1, 1) = 1;
  doc().LinkCount = 4;
  const std::vector<char> before = Bytes(doc());
  PixelCanvas reference(16, 16);
  RECT bounds{0, 0, 5000, 4000};
  const std::string path = home_ + "/picture.emf";
  HDC emf = CreateEnhMetaFileA(reference.dc(), path.c_str(), &bounds, nullptr);
  ASSERT_NE(emf, nullptr);
  const DrawRequest request = kv_MakeDrawRequest(1, emf, reference.dc(), RECT{0, 0, 4999, 3999}, DrawPurpose::Picture);
  EXPECT_EQ(request.device.kind, kOutputEnhMetafile);
  EXPECT_EQ(request.device.metrics.PixelsPerInchX, 2540);
  EXPECT_TRUE(kv_DrawDocumentToDC(request));
  DeleteEnhMetaFile(CloseEnhMetaFile(emf));
  EXPECT_TRUE(Bytes(doc()) == before);
  // On the window the set-up stays in the record.
  PixelCanvas canvas(160, 120);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_EQ(doc().FirstCurveShown, 1);
  EXPECT_EQ(doc().LinkCount, 0);
  EXPECT_EQ(doc().SymbolUnits, 0);
}

TEST_F(PainterTest, DashesAreScaledForOneDrawingOnly) {
  MakeCurve(1, kRed);
  doc().LineType[1] = 3;
  doc().LineWidth[1] = 40;  // a dashed curve twice the 20-mil limit
  g_PatternLengthMM = 9.0;
  PixelCanvas canvas(160, 120);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_DOUBLE_EQ(g_PatternLengthMM, 9.0);
  EXPECT_EQ(kv_DrawingUnderWay().antiAlias, 0);
}

// Pixels between the curve's red and the white ground (pale reds), which anti-aliased lines leave.
int blended(const PixelCanvas &c) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const COLORREF p = c.at(x, y);
      n += GetGValue(p) > 0 && GetGValue(p) == GetBValue(p) && GetRValue(p) > GetGValue(p);
    }
  return n;
}

// The document's own switch, the first value of Shadows, smooths its drawing while the preference is off.
TEST_F(PainterTest, TheDocumentsOwnSwitchSmoothsItsDrawing) {
  MakeCurve(1, kRed);
  kv_DrawingSettings().AntiAliasPreference = 0;
  for (int on : {0, 1}) {
    SCOPED_TRACE(on);
    doc().ShadowParams[0] = on;
    PixelCanvas canvas(160, 120);
    EXPECT_TRUE(Paint(canvas));
    EXPECT_EQ(blended(canvas) > 10, on == 1) << blended(canvas);
  }
}

// A visible curve longer than the limit turns anti-aliasing off for the whole drawing.
TEST_F(PainterTest, LongCurvesTurnAntiAliasingOff) {
  MakeCurve(1, kRed, 2, 6000);
  PlotDocument &d = doc();
  d.NumCurves = d.LastCurveShown = 2;
  d.CurveColor[2] = static_cast<int32_t>(kBlue);
  d.LineWidth[2] = 10;
  for (int i = 1; i <= 6000; ++i) kv_X(d, i, 2) = 5, kv_Y(d, i, 2) = 5;
  kv_DrawingSettings().AntiAliasPreference = 1;
  const struct {
    int points, hidden;
    bool antiAliased;
  } cases[] = {{5000, 0, true}, {5001, 0, false}, {6000, 1, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.points);
    d.NumPoints[2] = c.points;
    d.CurveHidden[2] = c.hidden;
    PixelCanvas canvas(240, 180);
    EXPECT_TRUE(Paint(canvas));
    EXPECT_EQ(blended(canvas) > 0, c.antiAliased);
    EXPECT_EQ(kv_DrawingUnderWay().antiAlias, 0);
  }
  kv_DrawingSettings().AntiAliasPreference = 0;
}

TEST_F(PainterTest, WindowDrawingFillsTheMetrics) {
  MakeCurve(1, kRed);
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  const PlotDocument &d = doc();
  const KORVEX_METRICS &m = d.Metrics;
  EXPECT_EQ(m.Size, 0);
  EXPECT_EQ(m.PlotX0, static_cast<int32_t>(d.PlotRect[0]));
  EXPECT_EQ(m.PlotY0, static_cast<int32_t>(d.PlotRect[1]));
  EXPECT_EQ(m.PlotX1, static_cast<int32_t>(d.PlotRect[2]));
  EXPECT_EQ(m.PlotY1, static_cast<int32_t>(d.PlotRect[3]));
  EXPECT_GT(m.PlotX1, m.PlotX0);
  EXPECT_EQ(m.XLow, d.ExtentXLow);
  EXPECT_EQ(m.XHigh, d.ExtentXHigh);
  EXPECT_EQ(m.YHigh, d.ExtentYHigh[1]);
}

// A document drawn while another is the active one is drawn from its own record and leaves the active one's as it
// was: nothing below the painter looks the drawn document up as the active one.
TEST_F(PainterTest, ADocumentIsDrawnFromItsOwnRecordWhileAnotherIsActive) {
  MakeCurve(1, kRed);
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  MakeCurve(second, kBlue);
  for (int i = 1; i <= 3; ++i) kv_Y(doc(second), i, 1) *= 100;  // Y from 0 to 800
  doc(second).YDataHigh[1] = 1000;
  g_ActiveDocument = 1;
  const std::vector<char> first = Bytes(doc());
  PixelCanvas canvas(240, 180);
  HDC dc = canvas.dc();
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(second, dc, dc, RECT{0, 0, 239, 179}, DrawPurpose::Window)));
  EXPECT_GT(Count(canvas, kBlue), 50);
  EXPECT_EQ(Count(canvas, kRed), 0);
  EXPECT_GE(doc(second).ExtentYHigh[1], 800);
  EXPECT_TRUE(Bytes(doc()) == first);
  EXPECT_EQ(g_ActiveDocument, 1);
}

TEST_F(PainterTest, OverlaidDocumentIsDrawnInASecondPassOnTheBasePlot) {
  MakeCurve(1, kRed);
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  MakeCurve(second, kBlue);
  kv_Y(doc(second), 2, 1) = 2;  // a different curve on the same axes
  doc(second).GridType = 0;
  g_ActiveDocument = 1;
  doc().OverlayDocument = second;
  doc().OverlayOpacity = 0;
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_GT(Count(canvas, kRed), 50);
  EXPECT_GT(Count(canvas, kBlue), 50);
  EXPECT_EQ(g_ActiveDocument, 1);
  // At an opacity of 1..254 the overlay is drawn into a white bitmap of its own and blended: no pure colour of the
  // overlay is left, and the base's red shows through paler.
  doc().OverlayOpacity = 128;
  PixelCanvas blended(240, 180);
  EXPECT_TRUE(Paint(blended));
  EXPECT_EQ(Count(blended, kBlue), 0);
  EXPECT_EQ(Count(blended, kRed), 0);
  // A document overlaying itself is drawn once.
  doc().OverlayDocument = 1;
  PixelCanvas once(240, 180);
  EXPECT_TRUE(Paint(once));
  EXPECT_EQ(Count(once, kBlue), 0);
  EXPECT_GT(Count(once, kRed), 50);
}

TEST_F(PainterTest, MappingExtents) {
  PixelCanvas canvas(16, 16);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  DrawRequest request = kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 99, 49}, DrawPurpose::Picture);
  kv_SetMappingExtents(request);
  SIZE ext{};
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 100);
  EXPECT_EQ(ext.cy, 50);
  request.device.kind = kOutputEnhMetafile;
  request.rect = RECT{0, 0, 25399, 2539};  // 254 mm by 25.4 mm at 96 dpi
  kv_SetMappingExtents(request);
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 960);
  EXPECT_EQ(ext.cy, 96);
}

}  // namespace
