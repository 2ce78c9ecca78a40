#include "documents/document_table.h"
#include "document_fixture.h"
#include "drawing/antialias.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "drawing/output_state.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "painter/painter_state.h"
#include "painter/plot_renderers.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"
#include "support/status_bar.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// What a registered renderer saw while it drew.
struct Seen {
  std::string name;
  int pass = -1;
  int outputKind = -1;
  int antiAlias = -1;
  double patternLength = 0;
  std::string status;
  RECT rect{};
};
std::vector<Seen> g_seen;

void Record(const char *name, RECT &rect, int pass) {
  g_seen.push_back({name, pass, g_OutputKind, g_AntiAlias, g_PatternLengthMM, g_StatusText, rect});
}
void Contour(HDC &, HDC &, RECT &r, int &p) { Record("contour", r, p); }
void Surface(HDC &, HDC &, RECT &r, int &p) { Record("surface", r, p); }
void Waterfall(HDC &, HDC &, RECT &r, int &p) { Record("waterfall", r, p); }
void Bars3D(HDC &, HDC &, RECT &r, int &p) { Record("3d bars", r, p); }
void Wireframe(HDC &, HDC &, RECT &r, int &p) { Record("wireframe", r, p); }
void MeshSurface(HDC &, HDC &, RECT &r, int &p) { Record("mesh surface", r, p); }
void MeshContour(HDC &, HDC &, RECT &r, int &p) { Record("mesh contour", r, p); }
void Patch(HDC &, HDC &, RECT &r, int &p) { Record("patch", r, p); }
void Stat(HDC &, HDC &, RECT &r) { Record("stat", r, 0); }
void XY(HDC &, HDC &, RECT &r, int &p) { Record("xy", r, p); }

class PainterTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_seen.clear();
    g_PatternLengthMM = 9.0;
    g_AntiAliasPreference = 0;
    g_PlotRenderers = {Waterfall,   Bars3D, Surface, Contour, Wireframe, MeshSurface,
                       MeshContour, Patch,  Stat,    XY,      nullptr};
  }
  void TearDown() override {
    g_PlotRenderers = {};
    DocumentTest::TearDown();
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  void Paint(PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    RECT rect{0, 0, canvas.width() - 1, canvas.height() - 1};
    kv_DrawDocumentToDC(dc, dc, rect);
  }
};

TEST_F(PainterTest, EachKindGoesToItsRenderer) {
  struct {
    int kind, method, view3d;
    const char *renderer;
    int view3dAfter;
  } cases[] = {
      {3, 2, 0, "waterfall", 1},    {3, 3, 0, "surface", 1},      {3, 4, 0, "3d bars", 1},
      {3, 0, 0, "contour", 0},      {3, 1, 0, "contour", 0},      {3, 0, 1, "surface", 1},
      {4, 3, 0, "wireframe", 1},    {4, 4, 1, "mesh surface", 1}, {4, 0, 0, "mesh contour", 0},
      {8, 3, 0, "mesh contour", 0}, {8, 0, 1, "mesh surface", 1}, {7, 0, 0, "patch", 0},
      {9, 0, 1, "patch", 1},        {6, 0, 0, "stat", 0},         {0, 0, 0, "xy", 0},
      {5, 0, 0, "xy", 0},           {-3, 0, 0, "xy", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.method << " " << c.view3d);
    doc().DocumentKind = c.kind;
    doc().ContourMethod = c.method;
    doc().View3D = c.view3d;
    g_seen.clear();
    PixelCanvas canvas(64, 48);
    Paint(canvas);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].name, c.renderer);
    EXPECT_EQ(g_seen[0].outputKind, kOutputDisplay);
    EXPECT_EQ(g_seen[0].status, "Drawing document 1");
    EXPECT_EQ(doc().View3D, c.view3dAfter);
  }
  EXPECT_STREQ(g_StatusText, "");
}

TEST_F(PainterTest, AMissingRendererFailsWithALogLine) {
  g_PlotRenderers.ContourPlot = nullptr;
  doc().DocumentKind = 3;
  PixelCanvas canvas(64, 48);
  Paint(canvas);
  EXPECT_TRUE(g_seen.empty());
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("No renderer draws the contour plot"), std::string::npos);
  EXPECT_EQ(canvas.inked(), 0);
}

TEST_F(PainterTest, SetUpClampsCurvesAndScalesDashesForOneDrawing) {
  doc().NumCurves = 5;
  doc().FirstCurveShown = 0;
  doc().LastCurveShown = 0;
  doc().LineType[2] = 3;
  doc().LineWidth[2] = 40;  // a dashed curve twice the 20-mil limit
  PixelCanvas canvas(64, 48);
  Paint(canvas);
  EXPECT_EQ(doc().FirstCurveShown, 1);
  EXPECT_EQ(doc().LastCurveShown, 5);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_DOUBLE_EQ(g_seen[0].patternLength, 18.0);
  EXPECT_DOUBLE_EQ(g_PatternLengthMM, 9.0);
  EXPECT_EQ(doc().SymbolFrequency[3], 1);
}

TEST_F(PainterTest, LongCurvesTurnAntiAliasingOff) {
  g_AntiAliasPreference = 1;
  doc().NumCurves = 2;
  doc().NumPoints[1] = 10;
  doc().NumPoints[2] = 6000;
  PixelCanvas canvas(64, 48);
  Paint(canvas);
  doc().NumPoints[2] = 5000;
  Paint(canvas);
  doc().CurveHidden[2] = 1;
  doc().NumPoints[2] = 6000;
  Paint(canvas);
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].antiAlias, 0);
  EXPECT_EQ(g_seen[1].antiAlias, 1);
  EXPECT_EQ(g_seen[2].antiAlias, 1);
  EXPECT_EQ(g_AntiAlias, 0);  // cleared by the exit
}

TEST_F(PainterTest, MetafileDrawingLeavesTheRecordAsItWas) {
  doc().NumCurves = 3;
  doc().FirstCurveShown = 0;
  doc().ScaleType = 9;
  doc().BarChartOptions = 0x1000;
  doc().SymbolUnits = 1;
  doc().SymbolSize[1] = 30;
  doc().LinkCount = 4;
  std::vector<char> before(reinterpret_cast<char *>(&doc()), reinterpret_cast<char *>(&doc()) + sizeof(PlotDocument));
  PixelCanvas reference(16, 16);
  RECT bounds{0, 0, 5000, 4000};
  const std::string path = home_ + "/picture.emf";
  HDC emf = CreateEnhMetaFileA(reference.dc(), path.c_str(), &bounds, nullptr);
  ASSERT_NE(emf, nullptr);
  HDC ref = reference.dc();
  RECT rect{0, 0, 4999, 3999};
  kv_DrawDocumentToDC(emf, ref, rect);
  DeleteEnhMetaFile(CloseEnhMetaFile(emf));
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].outputKind, kOutputEnhMetafile);
  EXPECT_EQ(std::memcmp(before.data(), &doc(), sizeof(PlotDocument)), 0);
  // On the display the layout results stay.
  PixelCanvas canvas(64, 48);
  Paint(canvas);
  EXPECT_EQ(doc().AxesSwapped, 1);
  EXPECT_EQ(doc().FirstCurveShown, 1);
  EXPECT_EQ(doc().LinkCount, 0);
}

TEST_F(PainterTest, DisplayDrawingFillsTheMetrics) {
  auto layout = [](HDC &, HDC &, RECT &, int &) {
    PlotDocument &d = *g_DocTable[1];
    d.PlotRect[0] = 10.7, d.PlotRect[1] = 90.2, d.PlotRect[2] = 150.9, d.PlotRect[3] = 5.5;
    d.ExtentXLow = -1, d.ExtentXHigh = 4, d.ExtentYLow[1] = 2, d.ExtentYHigh[1] = 3;
    d.ExtentYLow[2] = 20, d.ExtentYHigh[2] = 30;
  };
  g_PlotRenderers.XYPlot = layout;
  PixelCanvas canvas(64, 48);
  Paint(canvas);
  const KORVEX_METRICS &m = doc().Metrics;
  EXPECT_EQ(m.Size, 0);
  EXPECT_EQ(m.PlotX0, 10);
  EXPECT_EQ(m.PlotY0, 90);
  EXPECT_EQ(m.PlotX1, 150);
  EXPECT_EQ(m.PlotY1, 5);
  EXPECT_EQ(m.XLow, -1);
  EXPECT_EQ(m.YHigh, 3);
  EXPECT_EQ(m.Y2Low, 20);
  EXPECT_EQ(m.Y2High, 30);
  doc().DocumentKind = 7;
  doc().Azimuth = 30;
  doc().Elevation = 270;
  Paint(canvas);
  EXPECT_NEAR(doc().Metrics.Azimuth, 30 * M_PI / 180, 1e-12);
  EXPECT_NEAR(doc().Metrics.Elevation, -90 * M_PI / 180, 1e-12);
  EXPECT_EQ(doc().Metrics.PlotX1, 0);
}

TEST_F(PainterTest, OverlaidDocumentIsDrawnInASecondPass) {
  doc().NumCurves = 1;  // document 1 is in use: the next slot opens
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  g_ActiveDocument = 1;
  doc().OverlayDocument = second;
  doc().OverlayOpacity = 0;
  PixelCanvas canvas(64, 48);
  Paint(canvas);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].pass, 0);
  EXPECT_EQ(g_seen[1].pass, 1);
  EXPECT_EQ(g_seen[1].rect.right, 63);  // the caller's rectangle
  EXPECT_EQ(g_ActiveDocument, 1);
  // At an opacity of 1..254 the overlay is drawn into a bitmap of its own and blended.
  auto paintRed = [](HDC &target, HDC &, RECT &r, int &p) {
    Record("xy", r, p);
    if (p == 0) return;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, r.right + 1, r.bottom + 1};
    FillRect(target, &all, red);
    DeleteObject(red);
  };
  g_PlotRenderers.XYPlot = paintRed;
  doc().OverlayOpacity = 128;
  PixelCanvas blended(64, 48);
  Paint(blended);
  const COLORREF mid = blended.at(30, 20);
  EXPECT_EQ(GetRValue(mid), 255);
  EXPECT_NEAR(GetGValue(mid), 127, 2);
  // A document overlaying itself is drawn once.
  doc().OverlayDocument = 1;
  g_seen.clear();
  Paint(canvas);
  EXPECT_EQ(g_seen.size(), 1u);
}

TEST_F(PainterTest, MappingExtents) {
  PixelCanvas canvas(16, 16);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  g_EmfOutput = 0;
  kv_SetMappingExtents(dc, dc, RECT{0, 0, 99, 49});
  SIZE ext{};
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 100);
  EXPECT_EQ(ext.cy, 50);
  g_EmfOutput = 1;
  kv_SetMappingExtents(dc, dc, RECT{0, 0, 25399, 2539});  // 254 mm by 25.4 mm at 96 dpi
  g_EmfOutput = 0;
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 960);
  EXPECT_EQ(ext.cy, 96);
}

// Reference pictures: an empty document is the background alone; the titles stand centred, one below the other,
// from half a title line below the top, each as its font draws it level.
class PainterPictureTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    g_PlotRenderers.XYPlot = nullptr;  // the XY layout: only the titles are drawn
  }
  // How many pixels differ by more than tolerance in some channel.
  static int Differences(const PixelCanvas &a, const PixelCanvas &b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const COLORREF p = a.at(x, y), q = b.at(x, y);
        if (std::abs(GetRValue(p) - GetRValue(q)) > tolerance || std::abs(GetGValue(p) - GetGValue(q)) > tolerance ||
            std::abs(GetBValue(p) - GetBValue(q)) > tolerance)
          ++n;
      }
    return n;
  }
};

TEST_F(PainterPictureTest, EmptyDocumentIsItsBackground) {
  PixelCanvas painted(320, 200), expected(320, 200);
  Paint(painted);
  EXPECT_EQ(Differences(painted, expected, 0), 0);
}

TEST_F(PainterPictureTest, TitledDocumentMatchesItsReference) {
  std::snprintf(doc().Title1, sizeof doc().Title1, "First title");
  std::snprintf(doc().Title2, sizeof doc().Title2, "Second $NC");
  doc().FontColor[kFontTitle1] = RGB(200, 0, 0);
  PixelCanvas painted(320, 200), expected(320, 200);
  g_BitmapDrawing = 1;
  Paint(painted);
  // The reference: the same fonts made by hand (18 and 12 points at 96 dpi), drawn centred with plain text calls.
  HDC dc = expected.dc();
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  HFONT big = CreateFontA(-24, 0, 0, 0, 0, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0, "Arial");
  HFONT small = CreateFontA(-16, 0, 0, 0, 0, 0, 0, 0, 0, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0, "Arial");
  TEXTMETRICA tm{};
  SelectObject(dc, big);
  GetTextMetricsA(dc, &tm);
  int y = (tm.tmHeight + tm.tmExternalLeading) / 2;
  SetTextColor(dc, RGB(200, 0, 0));
  TextOutA(dc, 159, y, "First title", 11);
  y += tm.tmHeight;
  SelectObject(dc, small);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutA(dc, 159, y, "Second 1", 8);  // $NC of a title: curve 0 counts as curve 1
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(big);
  DeleteObject(small);
  g_BitmapDrawing = 0;
  EXPECT_GT(expected.inked(), 100);
  EXPECT_LE(Differences(painted, expected, 40), 20);
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("No renderer draws the XY plot"), std::string::npos);
}

}  // namespace
