// A 3D page of fixed size has the same inches and fonts on every output, so its axes keep the same labels on each:
// the page drawn as a bitmap of the window's resolution and as one of a printer's, its X, Y and Z labels compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "documents/document_table.h"
#include "documents/new_document.h"
#include "mesh_fixture.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

namespace {

constexpr double kWidthInches = 2, kHeightInches = 1.5;

// The labels of one axis a drawing kept: their number and the distance from the first to the last, in inches.
struct AxisLabels {
  int count = 0;
  double spanInches = 0;
  bool overlap = false;  // two neighbours overlap across and up and down by more than a unit of the device
};

// The record's slots of the X, Y and Z tick labels.
constexpr int kSlots[] = {1, 2, 3};
constexpr const char *kAxisNames[] = {"X", "Y", "Z"};

class ZLabelChoiceTest : public MeshTest {
 public:
  // z = sin(x) cos(y) over [lo, hi] x [lo, hi]: on a 20 x 20 grid, or (with `points`) at that many points scattered
  // over it as one data set of a 3D scatter plot; with a new document's look, titles and key; Z drawn half as tall as
  // X is long, as a plot that comes from a client is.
  void Page(int method, double lo, double hi, int points) {
    kv_InitNewDocument(1, 0);
    const auto height = [](double x, double y) { return std::sin(x) * std::cos(y); };
    if (points == 0)
      SetGrid(20, 20, lo, hi, lo, hi, height);
    else
      Scattered(points, lo, hi, height);
    PlotDocument &d = *g_DocTable[1];
    d.Settled.View3D = 1, d.ContourMethod = method, d.Contour3DAxes = 1;
    std::strcpy(d.Title1, "Heights of the survey");
    std::strcpy(d.XAxis, "Distance east");
    std::strcpy(d.YAxis[1], "Height");
    d.ScaleFactorX = d.ScaleFactorY = 1;
    d.ScaleFactorZ = 0.5 * 10 / (d.DataMax - d.DataMin);
    d.UserSize = 1, d.PlotWidth = kWidthInches, d.PlotHeight = kHeightInches;
  }

  // One data set of `count` points at pseudo-random places over [lo, hi] x [lo, hi], its extents those of the points.
  void Scattered(int count, double lo, double hi, double (*height)(double, double)) {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXYZSets;
    d.NumNodes = count, d.NumCurves = 1;
    int result = 0;
    kv_AllocPointArray(1, d.NumCurves, result);
    ASSERT_EQ(result, 0);
    unsigned seed = 12345;
    const auto next = [&seed, lo, hi] {
      seed = seed * 1103515245u + 12345u;
      return lo + (hi - lo) * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    d.DataXMin = d.Settled.YDataLow[1] = d.DataMin = 1e300, d.DataXMax = d.Settled.YDataHigh[1] = d.DataMax = -1e300;
    for (int i = 0; i < count; ++i) {
      double *p = d.PointData + 3 * i;
      p[0] = next(), p[1] = next(), p[2] = height(p[0], p[1]);
      d.DataXMin = std::min(d.DataXMin, p[0]), d.DataXMax = std::max(d.DataXMax, p[0]);
      d.Settled.YDataLow[1] = std::min(d.Settled.YDataLow[1], p[1]),
      d.Settled.YDataHigh[1] = std::max(d.Settled.YDataHigh[1], p[1]);
      d.DataMin = std::min(d.DataMin, p[2]), d.DataMax = std::max(d.DataMax, p[2]);
    }
    d.ColorBasis = 1;  // a colour of its own, as a set of a 3D scatter plot takes
    d.NumPoints[1] = count, d.SymbolType[1] = 1, d.SymbolSize[1] = 50, d.SymbolFrequency[1] = 1, d.CurveHidden[1] = 0;
  }

  // Document 1 drawn on a bitmap at the resolution (0: the bitmap's own), its X, Y and Z labels read from the record.
  static std::array<AxisLabels, 3> Drawn(int resolution) {
    const int per_inch = resolution > 0 ? resolution : 96;
    const int w = static_cast<int>(4 * per_inch), h = static_cast<int>(3 * per_inch);
    PixelCanvas canvas(w, h);
    const DrawRequest request =
        kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), RECT{0, 0, w - 1, h - 1}, DrawPurpose::Picture, resolution);
    const double units = request.device.metrics.PixelsPerInchY * request.device.HiDpiFactor();
    std::unique_ptr<const PlotDocument> drawn;
    std::string failure;
    EXPECT_TRUE(kv_DrawDocument(request, &drawn, nullptr, nullptr, &failure)) << failure;
    std::array<AxisLabels, 3> axes;
    for (int a = 0; a < 3; ++a) {
      AxisLabels &labels = axes[a];
      labels.count = drawn->Drawn.TickLabelRectCount[kSlots[a]];
      if (labels.count < 1) continue;
      const RECT *r = drawn->Drawn.TickLabelRects[kSlots[a]];
      // Twice a label's centre; a Z label's across is left out, as its width moves it.
      const auto centre = [a](const RECT &b) { return POINT{a < 2 ? b.left + b.right : 0, b.top + b.bottom}; };
      const POINT first = centre(r[1]), last = centre(r[labels.count]);
      labels.spanInches = std::hypot(last.x - first.x, last.y - first.y) / 2 / units;
      const double device_unit = units / 96;
      for (int k = 2; k <= labels.count; ++k)
        if (std::min(r[k].right, r[k - 1].right) - std::max(r[k].left, r[k - 1].left) > 0 &&
            std::min(r[k].bottom, r[k - 1].bottom) - std::max(r[k].top, r[k - 1].top) > device_unit)
          labels.overlap = true;
    }
    return axes;
  }
};

TEST_F(ZLabelChoiceTest, AFixedSizePageKeepsTheSameAxisLabelsOnTheWindowAndAtAPrintersResolution) {
  const struct Kind {
    const char *name;
    int method;
    double lo, hi;  // the X and Y range of the data
    int points;     // scattered points of a 3D scatter plot; 0 for a grid
  } kinds[] = {{"surface", 0, 0, 10, 0},
               {"3D bars", 4, 0, 10, 0},
               {"mesh wireframe", 3, 0.2, 9.8, 0},
               {"3D scatter plot", 0, 0, 10, 300}};
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    Page(kind.method, kind.lo, kind.hi, kind.points);
    const std::array<AxisLabels, 3> window = Drawn(0);
    Page(kind.method, kind.lo, kind.hi, kind.points);
    const std::array<AxisLabels, 3> printer = Drawn(600);  // a printer's resolution, the page's inches
    for (int a = 0; a < 3; ++a) {
      SCOPED_TRACE(kAxisNames[a]);
      // A scale is read from two figures.
      EXPECT_GE(window[a].count, 2);
      EXPECT_EQ(window[a].count, printer[a].count);
      // The same labels: their first and last as far apart on the paper, within a pixel of the window.
      EXPECT_NEAR(window[a].spanInches, printer[a].spanInches, 1.5 / 96);
      EXPECT_FALSE(window[a].overlap);
      EXPECT_FALSE(printer[a].overlap);
    }
  }
}

}  // namespace
