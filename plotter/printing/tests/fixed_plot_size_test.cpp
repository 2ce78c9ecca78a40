// A plot of fixed size drawn by the painter on the outputs of different resolutions: its plot rectangle in the
// final record has the size's inches on each, whatever the kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_documents.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"

namespace {

constexpr double kWidth = 2, kHeight = 1.5;

struct KindCase {
  const char *name;
  void (*make)();
  double width = kWidth, height = kHeight;  // the fixed size
};

void XYPlot() {
  std::vector<double> x, y;
  for (int i = 0; i < 40; ++i) x.push_back(i * 0.25), y.push_back(200 - i * 4.5);
  MakeXYFigure(1, 1, x, y);
}
void BoxPlot() { MakeKindFigure(1, FigureKind::kBoxPlot); }
// Names wider than the plot, which break into lines under their groups.
void BoxPlotOfLongNames() {
  MakeKindFigure(1, FigureKind::kBoxPlot);
  PlotDocument &doc = *g_DocTable[1];
  for (const int group : {1, doc.NumCurves})
    std::snprintf(doc.Legend[group], sizeof doc.Legend[group], "%s",
                  "Readings of the eastern and western stations at noon");
}
void ContourBands() {
  MakeKindFigure(1, FigureKind::kContour);
  g_DocTable[1]->ContourMethod = 0;
}
void Surface3D() {
  MakeKindFigure(1, FigureKind::kSurface3D);
  g_DocTable[1]->ContourMethod = 1;
}
void Waterfall() {
  MakeKindFigure(1, FigureKind::kSurface3D);
  g_DocTable[1]->ContourMethod = 2;
}

class FixedPlotSizeTest : public DocumentTest {
 protected:
  // Draws document 1 with the request and gives the plot rectangle's width and height in inches of the picture:
  // device units over the device's units an inch, times a magnified bitmap's magnification.
  static bool DrawnInches(const DrawRequest &request, double &width, double &height) {
    std::unique_ptr<const PlotDocument> drawn;
    if (!kv_DrawDocument(request, &drawn)) return false;
    const double *r = drawn->Drawn.PlotRect;  // left, bottom, right, top
    const double magnified = request.device.HiDpiFactor();
    width = std::fabs(r[2] - r[0]) / (request.device.metrics.PixelsPerInchX * magnified);
    height = std::fabs(r[1] - r[3]) / (request.device.metrics.PixelsPerInchY * magnified);
    return true;
  }
  // Within half a percent and a unit of the device.
  static void ExpectInches(const DrawRequest &request, const KindCase &kind, double width, double height) {
    const double unitX = 1 / (request.device.metrics.PixelsPerInchX * request.device.HiDpiFactor());
    const double unitY = 1 / (request.device.metrics.PixelsPerInchY * request.device.HiDpiFactor());
    EXPECT_NEAR(width, kind.width, 0.005 * kind.width + unitX);
    EXPECT_NEAR(height, kind.height, 0.005 * kind.height + unitY);
  }
};

TEST_F(FixedPlotSizeTest, APlotOfFixedSizeHasItsInchesOnTheWindowTheExportAndThePrinter) {
  const KindCase kinds[] = {{"XY plot", XYPlot},
                            {"box plot", BoxPlot},
                            {"box plot of long group names, 4.5 x 2.4 in", BoxPlotOfLongNames, 4.5, 2.4},
                            {"contour bands", ContourBands},
                            {"3D surface", Surface3D},
                            {"waterfall", Waterfall}};
  HDC printer = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
  const RECT page{0, 0, GetDeviceCaps(printer, HORZRES) - 1, GetDeviceCaps(printer, VERTRES) - 1};
  PixelCanvas window(600, 450), exported(1800, 1350);
  struct Output {
    const char *name;
    DrawRequest request;
  };
  const Output outputs[] = {
      {"window", kv_MakeDrawRequest(1, window.dc(), window.dc(), RECT{0, 0, 599, 449}, DrawPurpose::Picture)},
      {"export at 300 %",
       kv_MakeDrawRequest(1, exported.dc(), exported.dc(), RECT{0, 0, 1799, 1349}, DrawPurpose::Picture, 300)},
      {"printer", kv_MakeDrawRequest(1, printer, printer, page, DrawPurpose::Picture)},
  };
  ASSERT_EQ(outputs[1].request.device.HiDpiFactor(), 3);
  ASSERT_GT(outputs[2].request.device.metrics.PixelsPerInchX, 96);
  for (const KindCase &kind : kinds)
    for (const Output &output : outputs) {
      SCOPED_TRACE(std::string(kind.name) + " on the " + output.name);
      kind.make();
      SetFigureSize(1, kind.width, kind.height);
      double width = 0, height = 0;
      ASSERT_TRUE(DrawnInches(output.request, width, height));
      ExpectInches(output.request, kind, width, height);
    }
  DeleteDC(printer);
}

// A map of fixed size wider than the paper holds, whose equal scale makes it narrower than the paper: printed, it
// keeps its fixed height, the side its shape leaves whole.
TEST_F(FixedPlotSizeTest, AMapNarrowedByItsScaleIsPrintedAtItsFixedHeight) {
  HDC printer = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  const double paperWidth = GetDeviceCaps(printer, HORZRES) / static_cast<double>(GetDeviceCaps(printer, LOGPIXELSX));
  const RECT page{0, 0, GetDeviceCaps(printer, HORZRES) - 1, GetDeviceCaps(printer, VERTRES) - 1};
  const KindCase map{"Mercator map", [] { MakeXYFigure(1, 16, EvenlySpread(0, 60), EvenlySpread(-60, 70)); },
                     paperWidth - 0.5, 5.8};
  map.make();
  SetFigureExtents(1, 0, -60, 60, 70);
  SetFigureSize(1, map.width, map.height);
  double width = 0, height = 0;
  ASSERT_TRUE(DrawnInches(kv_MakeDrawRequest(1, printer, printer, page, DrawPurpose::Picture), width, height));
  EXPECT_NEAR(height, map.height, 0.005 * map.height);
  EXPECT_LT(width, map.width - 1);
  DeleteDC(printer);
}

}  // namespace
