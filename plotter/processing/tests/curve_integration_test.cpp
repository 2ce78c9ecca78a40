// The integral curves of data-processing documents.
#include <cmath>
#include <cstring>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "processing/curve_integration.h"

namespace {

// Each test fills curve 1 of document 1 through Record, integrates, and checks the document
// afterwards, reading curve values through Curve.
class CurveIntegrationTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }

  // Curve 1 of document 1 with the values; a record of the kind, integrals and units.
  void Record(int capacity, const std::vector<double> &x, const std::vector<double> &y, int kind, int integrals,
              int time_unit) {
    int result = 0;
    kv_AllocateCurves(1, capacity, 8, result);
    // A failed ASSERT leaves only Record, not the test that called it.
    ASSERT_EQ(result, 1);
    PlotDocument &d = Doc();
    d.NumCurves = 1;
    d.NumPoints[1] = static_cast<int>(x.size());
    for (int i = 1; i <= d.NumPoints[1]; ++i) kv_X(d, i, 1) = x[i - 1], kv_Y(d, i, 1) = y[i - 1];
    d.XSorted[1] = 1;
    d.EvenXSpacing[1] = 1;
    d.DataProcessMode = 1;
    d.DataProcessParam2 = kind;
    d.IntegrationCount = integrals;
    d.KV_timeunits = time_unit;
    // Neither 4 nor the 1 below is what the integration writes, so a test can tell whether it got
    // that far.
    d.ScaleType = 4;
    d.PolarAngleUnit = 1;
  }
  std::vector<double> Curve(int k) {
    std::vector<double> values;
    for (int i = 1; i <= Doc().NumPoints[k]; ++i) values.push_back(kv_Y(Doc(), i, k));
    return values;
  }
  static void ExpectNear(const std::vector<double> &got, const std::vector<double> &want, const char *what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    // The margin is absolute near zero and relative for large values: 1e-9 at 0, about 1e-6 at
    // 1000.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * (1 + std::abs(want[i]))) << what << i;
  }
};

TEST_F(CurveIntegrationTest, OneIntegralIsTakenOverSeconds) {
  struct Case {
    int time_unit;
    std::vector<double> want;
  };
  // Steps of 1000 give dt = 1 and trapezoids of 1, so the raw integral is 0, 1, 2; seconds,
  // microseconds and picoseconds then multiply it by 1e3, 1e-3 and 1e-6.
  const Case cases[] = {{1, {0, 1, 2}}, {0, {0, 1000, 2000}}, {2, {0, 0.001, 0.002}}, {3, {0, 1e-6, 2e-6}}};
  for (const Case &c : cases) {
    Record(4, {0, 1000, 2000}, {1, 1, 1}, 1, 1, c.time_unit);
    int n = 1;
    kv_IntegrateCurves(n);
    PlotDocument &d = Doc();
    EXPECT_EQ(d.NumCurves, 2);
    ExpectNear(Curve(2), c.want, "impulse");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(kv_X(d, i, 2), kv_X(d, i, 1));
    EXPECT_EQ(d.ScaleType, 1);
    EXPECT_EQ(d.PolarAngleUnit, 0);
    EXPECT_EQ(d.XSorted[2], 1);
  }
}

TEST_F(CurveIntegrationTest, AccelerationGivesVelocityAndDisplacementInTheirUnits) {
  Record(3, {0, 1, 2}, {1, 1, 1}, 3, 2, 0);
  Doc().KV_units[2] = 0;  // g
  Doc().KV_units[3] = 1;  // inches per second
  Doc().KV_units[4] = 0;  // inches
  int n = 1;
  kv_IntegrateCurves(n);
  EXPECT_EQ(Doc().NumCurves, 3);
  // The raw sums 0, 0.001, 0.002 times 386.088 and 1e3.
  ExpectNear(Curve(2), {0, 386.088, 772.176}, "velocity");
  // The raw second integral is 0, 5e-7, 2e-6, times 386.088 and 1e6.
  ExpectNear(Curve(3), {0, 193.044, 772.176}, "displacement");
  ExpectNear(Curve(1), {1, 1, 1}, "the record");
}

TEST_F(CurveIntegrationTest, TooLittleRoomEndsDataProcessing) {
  // Two integrals beside the record need three curves, one more than the capacity of 2.
  Record(2, {0, 1, 2}, {1, 1, 1}, 3, 2, 0);
  int n = 1;
  kv_IntegrateCurves(n);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("proper integrations cannot be performed"), std::string::npos);
  EXPECT_EQ(Doc().DataProcessMode, 0);
  EXPECT_EQ(Doc().NumCurves, 1);
  // ScaleType is written before the room check, so it changes even though no curve is added.
  EXPECT_EQ(Doc().ScaleType, 1);
}

TEST_F(CurveIntegrationTest, DocumentsOutOfDataProcessingStayAsTheyAre) {
  Record(4, {0, 1, 2}, {1, 1, 1}, 1, 1, 0);
  Doc().DataProcessMode = 0;
  // With the calibration value of 2 the summary would overwrite this text, so its survival shows
  // that the return comes first.
  std::memset(Doc().Title3, 'x', sizeof Doc().Title3);
  Doc().CalibrationValue = 2;
  int n = 1;
  kv_IntegrateCurves(n);
  EXPECT_EQ(Doc().NumCurves, 1);
  EXPECT_EQ(Doc().ScaleType, 4);
  EXPECT_EQ(Doc().Title3[0], 'x');
}

}  // namespace
