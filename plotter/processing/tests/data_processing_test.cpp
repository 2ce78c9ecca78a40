// Layout and labels of data-processing documents, and the calibration summary.
#include <cstring>
#include <string>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "processing/data_processing.h"

namespace {

class DataProcessingTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }
  // The fields need not carry a terminator, so the size has to come along.
  static std::string Field(const char *field, size_t size) {
    std::string text(field, size);
    // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  template <size_t N>
  static void Set(char (&field)[N], const char *text) {
    std::memset(field, ' ', N);
    // Nothing cuts the text here, so it must fit the field.
    std::memcpy(field, text, std::strlen(text));
  }
};

TEST_F(DataProcessingTest, LabelsFollowTheRecordAndItsUnits) {
  struct Case {
    int kind, units[5], time;  // units: KV_units 1..5
    const char *x, *y1, *y2;
    int type;
  };
  // Codes beyond the known ones fall to the default: length code 5 reads inches and temperature
  // code 3 reads F.
  const Case cases[] = {
      {1, {2, 0, 0, 0, 0}, 2, "Time, \xB5sec", "Pressure, kPa", "Impulse, kPa-sec", 2},
      {2, {0, 0, 0, 0, 0}, 0, "Time, seconds", "Stress, psi", "Impulse, psi-sec", 2},
      {3, {0, 3, 0, 5, 0}, 3, "Time, picoseconds", "Acceleration, m/sec{\\u2}", "Displacement, inches", 2},
      {4, {0, 0, 0, 2, 0}, 1, "Time, msec", "Deflection, millimeters", "", 0},
      {6, {0, 0, 0, 3, 0}, 1, "Time, msec", "Temperature, {\\s\xB0}F", "", 0},
  };
  for (const Case &c : cases) {
    PlotDocument &d = Doc();
    // The cases share one document and do not force labels, so a label left from the previous case
    // would stay unless blanked.
    std::memset(d.XAxis, ' ', sizeof d.XAxis);
    std::memset(d.YAxis[1], ' ', sizeof d.YAxis[1]);
    std::memset(d.YAxis[2], ' ', sizeof d.YAxis[2]);
    d.DataProcessParam2 = c.kind;
    d.DataProcessParam1 = 1;
    // The codes are used from index 1, so units[0] lands in KV_units[1].
    std::memcpy(d.KV_units + 1, c.units, sizeof c.units);
    d.KV_timeunits = c.time;
    kv_ApplyDocumentDefaults(Doc());
    EXPECT_EQ(Field(d.XAxis, sizeof d.XAxis), c.x) << c.kind;
    EXPECT_EQ(Field(d.YAxis[1], sizeof d.YAxis[1]), c.y1) << c.kind;
    EXPECT_EQ(Field(d.YAxis[2], sizeof d.YAxis[2]), c.y2) << c.kind;
    EXPECT_EQ(d.YAxisType, c.type) << c.kind;
    // 6.15f widened to double is not 6.15, so the expected value goes through float as well.
    EXPECT_EQ(d.PlotWidth, static_cast<double>(6.15f));
    EXPECT_EQ(d.Settled.NumTicks[2], 12);
  }
  // The acceleration case put curve 3 on axis 3; the kinds after it must have reset it to 1.
  EXPECT_EQ(Doc().AxisNum[3], 1);
}

TEST_F(DataProcessingTest, LabelsTheUserWroteStayUnlessForced) {
  PlotDocument &d = Doc();
  Set(d.YAxis[1], "My label");
  // Only the first label is filled, which shows that each field is judged by itself.
  std::memset(d.YAxis[2], ' ', sizeof d.YAxis[2]);
  d.DataProcessParam2 = 3;
  kv_ApplyDocumentDefaults(Doc());
  EXPECT_EQ(Field(d.YAxis[1], sizeof d.YAxis[1]), "My label");
  EXPECT_EQ(Field(d.YAxis[2], sizeof d.YAxis[2]), "Displacement, inches");
  EXPECT_EQ(d.AxisNum[3], 3);
  d.KORVEXLabels = 1;
  kv_ApplyDocumentDefaults(Doc());
  EXPECT_EQ(Field(d.YAxis[1], sizeof d.YAxis[1]), "Acceleration, g's");
}

// An acceleration record's two curve groups are titled by its Y label and by the velocity in its unit.
TEST_F(DataProcessingTest, AccelerationRecordsTitleTheirTwoCurveGroups) {
  const struct {
    int velocity_unit;
    const char *y1, *second;
  } cases[] = {{1, "", "Velocity, in/sec"},
               {2, "My label", "Velocity, mm/sec"},
               {3, "", "Velocity, cm/sec"},
               {4, "", "Velocity, m/sec"},
               {0, "", "Velocity, ft/sec"}};
  for (const auto &c : cases) {
    PlotDocument &d = Doc();
    // An empty text blanks the field, so the default label is written again in spite of the
    // previous case.
    Set(d.YAxis[1], c.y1);
    d.DataProcessParam2 = 3;
    d.KV_units[2] = 0;
    d.KV_units[3] = c.velocity_unit;
    kv_ApplyDocumentDefaults(d);
    EXPECT_EQ(Field(d.DataProcessLabel1, sizeof d.DataProcessLabel1), *c.y1 ? c.y1 : "Acceleration, g's");
    EXPECT_EQ(Field(d.DataProcessLabel2, sizeof d.DataProcessLabel2), c.second);
    EXPECT_EQ(d.DataProcessViewMask, 1);
    EXPECT_EQ(d.DataProcessViewCurve, 2);
  }
}

TEST_F(DataProcessingTest, CalibrationSummaryInTheThirdTitle) {
  PlotDocument &d = Doc();
  // Without a calibration value or shifts there are no parts, and the title is left untouched.
  Set(d.Title3, "unchanged");
  kv_CalibrationText(Doc());
  EXPECT_EQ(Field(d.Title3, sizeof d.Title3), "unchanged");
  d.CalibrationValue = 2.5;
  kv_CalibrationText(Doc());
  EXPECT_EQ(Field(d.Title3, sizeof d.Title3), "Cal val=2.5");
  d.CurveCapacity = 1;
  // The summary limits NumPoints to CurvePoints, so this must be at least the 2 points used below.
  d.CurvePoints = 4;
  int result = -1;
  kv_AllocCurveArrays(1, result);
  ASSERT_EQ(result, 0);
  kv_X(d, 1, 1) = 0.5;
  kv_X(d, 2, 1) = 2;
  d.NumPoints[1] = 2;
  d.CalibrationValue = 0;
  d.NumShifts = 2;
  d.DataProcessCoefA[1] = 0.1, d.DataProcessCoefB[1] = 0, d.DataProcessCoefC[1] = 1;
  // The data run from 0.5 to 2, so shift 2, up to 3, covers them and comes first without a range,
  // while shift 1 ends at 1 and is listed with its own.
  d.DataProcessCoefA[2] = 0.25, d.DataProcessCoefB[2] = 0, d.DataProcessCoefC[2] = 3;
  kv_CalibrationText(Doc());
  EXPECT_EQ(Field(d.Title3, sizeof d.Title3), "CBS=0.25, CBS=0.1 from 0 to 1");
}

}  // namespace
