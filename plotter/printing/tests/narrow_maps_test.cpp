// Maps (longitudes against latitudes on a Mercator axis) of a few millionths of a degree, and strips far longer
// than wide, which the map's equal scale would squeeze: drawn to the window's bitmap, printed and recorded as an
// enhanced metafile, the curve is there, and both axes carry labels where their values belong.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

const COLORREF kCurve = RGB(0, 0, 192);  // the figure's curve
constexpr double kPrintedDots = 100;     // enough to see a curve on the printed page

struct MapCase {
  const char *name;
  double west, east, south, north;  // the data run from the south-west corner to the north-east one
};

void PrintTo(const MapCase &c, std::ostream *out) { *out << c.name; }

class NarrowMapsTest : public DocumentTest, public ::testing::WithParamInterface<MapCase> {
 protected:
  void MakeFigure() {
    const MapCase &c = GetParam();
    MakeXYFigure(1, 16, EvenlySpread(c.west, c.east), EvenlySpread(c.south, c.north));
    SetFigureSize(1, 6, 4.5);
    g_DocTable[1]->HideLegendEntry[1] = 1;  // the curve's colour then shows the curve alone
  }
};

TEST_P(NarrowMapsTest, DrawTheCurveOnEveryOutput) {
  EXPECT_EQ(OutputsWithoutCurve([this] { MakeFigure(); }, 1, kCurve, 0.5, home_, kPrintedDots),
            std::vector<std::string>{});
}

TEST_P(NarrowMapsTest, LabelBothAxesAtTheirValues) {
  for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeFigure();
    const WordPage page = FigureWords(output, 1, home_);
    const AxisLabels bottom = BottomAxisLabels(page), left = LeftAxisLabels(page, bottom);
    EXPECT_EQ(FaultLines(PlacementFaults(bottom, AxisScale::kLinear)), "") << "longitudes";
    EXPECT_EQ(FaultLines(PlacementFaults(left, AxisScale::kMercator)), "") << "latitudes";
    EXPECT_EQ(FaultLines(RepeatFaults(left)), "");
    EXPECT_EQ(FaultLines(OverlapFaults(page)), "");
    if (HasFailure()) {
      ADD_FAILURE() << "The words read:\n" << Listed(page);
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, NarrowMapsTest,
                         ::testing::Values(MapCase{"a tenth of a millionth of a degree", 10, 10 + 2e-7, 40, 40 + 1e-7},
                                           MapCase{"a strip along a parallel", 0, 10, 45, 45.001},
                                           MapCase{"a strip along a meridian", 0, 0.001, 30, 40}),
                         [](const ::testing::TestParamInfo<MapCase> &info) { return CaseName(info.param.name); });

}  // namespace
