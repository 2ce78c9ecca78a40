// A figure made in a document that held another, as a client's new plot reuses the active document: it draws as a
// new document's figure, whatever the one before settled in the record.
#include <gtest/gtest.h>

#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_documents.h"
#include "figure_pixels.h"

namespace {

const COLORREF kCurve = RGB(0, 0, 192);  // the figure's curve

class ReusedDocumentTest : public DocumentTest {
 protected:
  // A figure of the scale type drawn to the window's bitmap; how far its curve's ink reaches, in inches.
  double CurveReach(int scale, const std::vector<double> &x, const std::vector<double> &y) {
    MakeXYFigure(1, scale, x, y);
    SetFigureSize(1, 6, 4.5);
    g_DocTable[1]->HideLegendEntry[1] = 1;  // the curve's colour then shows the curve alone
    return InkReachInches(FigurePixels(PixelOutput::kWindow, 1, home_), OfHue(kCurve));
  }
};

// A map (longitudes against latitudes on a Mercator axis) cuts its points off at 85 degrees; heights of 100 to 200
// plotted next are no latitudes and are drawn whole.
TEST_F(ReusedDocumentTest, APlotAfterAMapIsNotCutOffAtItsLatitudes) {
  ASSERT_GE(CurveReach(16, EvenlySpread(-10, 10), EvenlySpread(20, 60)), 3.0) << "the map's own curve";
  EXPECT_GE(CurveReach(1, EvenlySpread(0, 10), EvenlySpread(100, 200)), 3.0) << "the curve drawn after the map";
}

}  // namespace
