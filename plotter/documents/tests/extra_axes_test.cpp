// The table of further Y axes: dropping axes without purpose and closing the gaps they leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/extra_axes.h"

namespace {

// In these cases type 0 is a free record, 1 an axis that depends on axis `base`, and 2 an
// independent axis with base 0.
struct Axis {
  int type, base;
};

// The last value, the factor, is -1 and not 0, so the later check for factor 0 can tell a cleared
// record from one that only lost its type.
void SetAxis(PlotDocument &d, int k, Axis a, const char *label) {
  kv_SetYAxisRecord(d, k, YAxisRecord{a.type, 1, a.base, 100.0 + k, -1.0});
  std::snprintf(d.YAxis[k], sizeof d.YAxis[k], "%s", label);
}

// Record 2 lands in document fields of its own, while record 3 goes to FurtherYAxes under its own
// axis number, so callers must use the two record routines to treat both alike.
TEST(ExtraAxesTest, RecordTwoIsTheSecondAxisFields) {
  auto d = std::make_unique<PlotDocument>();
  kv_SetYAxisRecord(*d, 2, YAxisRecord{1, 1, 1, 100, -1});
  kv_SetYAxisRecord(*d, 3, YAxisRecord{2, 0, 0, 0, 1});
  EXPECT_EQ(d->Y2RecordMode * 100 + d->Y2RecordFlag1 * 10 + d->Y2RecordFlag2, 111);
  EXPECT_EQ(d->YPoly1, 100);
  EXPECT_EQ(d->YPoly2, -1);
  EXPECT_EQ(d->FurtherYAxes[3].AxisType, 2);
  EXPECT_EQ(kv_PackedValue(kv_GetYAxisRecord(*d, 2).AxisFactor), -1);
}

TEST(ExtraAxesTest, AxesWithoutPurposeAreDroppedAndTheRestMoveDown) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> setup;
    int num_axes;
    std::vector<Axis> records;        // records 2.. afterwards
    std::vector<int> curve_axes;      // curves 2..4 afterwards
    std::vector<std::string> labels;  // labels 2.. afterwards
  };
  const std::vector<Case> cases = {
      {"independent without curves, its dependent, independent with curves",
       [](PlotDocument &d) {
         // Axis 2 carries no curve and goes, axis 3 goes with its base, and axis 4 stays for curve
         // 3. It becomes axis 2, so curve 3 must follow from 4 to 2.
         d.NumYAxes = 4;
         SetAxis(d, 2, {2, 0}, "two");
         SetAxis(d, 3, {1, 2}, "three");
         SetAxis(d, 4, {2, 0}, "four");
         d.AxisNum[3] = 4;
       },
       2,
       {{2, 0}, {0, 0}, {0, 0}},
       {1, 2, 1},
       {"four", "", ""}},
      {"two free records before a dependent chain",
       [](PlotDocument &d) {
         // Records 2 and 3 stay free, so 4 and 5 become 2 and 3. The base of the old axis 5 has to
         // be renumbered too, from 4 to 2, while base 1 stays.
         d.NumYAxes = 5;
         SetAxis(d, 4, {1, 1}, "four");
         SetAxis(d, 5, {1, 4}, "five");
       },
       3,
       {{1, 1}, {1, 2}, {0, 0}},
       {1, 1, 1},
       {"four", "five", ""}},
      {"a dependent axis on a base outside the table",
       [](PlotDocument &d) {
         d.NumYAxes = 2;
         SetAxis(d, 2, {1, 9}, "two");
       },
       1,
       {{0, 0}},
       {1, 1, 1},
       {"two"}},
      {"an independent axis of a one-curve document",
       [](PlotDocument &d) {
         // Curve 2 lies beyond the single counted curve, so its use of axis 2 does not keep that
         // axis, and its axis number is left at 2.
         d.NumCurves = 1;
         d.NumYAxes = 2;
         SetAxis(d, 2, {2, 0}, "two");
         d.AxisNum[2] = 2;
       },
       1,
       {{0, 0}},
       {2, 1, 1},
       {"two"}},
      {"a dependent second axis stays",
       [](PlotDocument &d) {
         // A dependent axis needs no curve of its own, only a base that exists; axis 1 is such a
         // base.
         d.NumYAxes = 2;
         SetAxis(d, 2, {1, 1}, "two");
       },
       2,
       {{1, 1}},
       {1, 1, 1},
       {"two"}},
      {"no axes counted", [](PlotDocument &d) { d.NumYAxes = 0; }, 1, {{0, 0}}, {1, 1, 1}, {""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto d = std::make_unique<PlotDocument>();
    d->NumCurves = 4;
    // With every curve on axis 1, an independent extra axis has a purpose only where a case
    // assigns a curve to it.
    for (int k = 1; k <= 4; ++k) d->AxisNum[k] = 1;
    c.setup(*d);
    kv_CompactExtraAxes(*d);
    EXPECT_EQ(d->NumYAxes, c.num_axes);
    for (size_t i = 0; i < c.records.size(); ++i) {
      const YAxisRecord r = kv_GetYAxisRecord(*d, static_cast<int>(i) + 2);
      EXPECT_EQ(r.AxisType, c.records[i].type) << "record " << i + 2;
      EXPECT_EQ(r.BaseAxis, c.records[i].base) << "record " << i + 2;
      if (r.AxisType == 0) { EXPECT_EQ(kv_PackedValue(r.AxisFactor), 0) << "record " << i + 2; }
    }
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(d->AxisNum[k], c.curve_axes[static_cast<size_t>(k - 2)]) << "curve " << k;
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(d->YAxis[i + 2], c.labels[i]) << "label " << i + 2;
  }
}

}  // namespace
