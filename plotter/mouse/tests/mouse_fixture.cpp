/*
 * Prepares document 1 for the mouse tests by writing the plot rectangle, the extents and the curve
 * arrays straight into it, so no drawing has to run before a pixel can be matched to a value.
 * SetUp comes first, since Curve writes into the arrays allocated there and allocates them again
 * for a curve with more points than they hold. Curves and points both count from 1.
 */
#include "mouse_fixture.h"

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "mouse/mouse_state.h"

void MouseTest::SetUp() {
  DocumentTest::SetUp();
  PlotDocument &d = Doc();
  d.DocumentKind = kKindXY;
  d.ScaleType = 1;
  // Left, bottom, right, top: Y 0 lies on pixel row 500, the larger one.
  d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 500, d.Drawn.PlotRect[2] = 900, d.Drawn.PlotRect[3] = 100;
  d.Drawn.PlotArea = {100, 100, 901, 501};
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 80;
  for (int k = 1; k <= 8; ++k) d.Settled.ExtentYLow[k] = 0, d.Settled.ExtentYHigh[k] = 40, d.AxisNum[k] = 1;
  d.CurveCapacity = 4;
  d.CurvePoints = 16;
  int result = 0;
  kv_AllocCurveArrays(1, result);
  ASSERT_EQ(result, 0);
  kv_Mouse().NotePicking = 0;
}

PlotDocument &MouseTest::Doc() { return *g_DocTable[1]; }

void MouseTest::Curve(int c, const std::vector<double> &x, const std::vector<double> &y, bool ascending) {
  PlotDocument &d = Doc();
  if (static_cast<int>(x.size()) > d.CurvePoints || c > d.CurveCapacity) {
    d.CurvePoints = std::max<int>(d.CurvePoints, static_cast<int>(x.size()));
    int result = 0;
    kv_AllocCurveArrays(1, result);
    ASSERT_EQ(result, 0);
  }
  d.NumCurves = std::max(d.NumCurves, c);
  d.FirstCurveShown = 1, d.LastCurveShown = d.NumCurves;
  d.NumPoints[c] = static_cast<int>(x.size());
  d.XSorted[c] = ascending ? 1 : 0;
  d.LineType[c] = 1;
  for (size_t i = 0; i < x.size(); ++i) {
    kv_X(d, static_cast<int>(i) + 1, c) = x[i];
    kv_Y(d, static_cast<int>(i) + 1, c) = y[i];
  }
}
