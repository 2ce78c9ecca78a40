#include "plotaxes/axis_plan.h"

#include <gtest/gtest.h>

#include "axis_test_fixture.h"
#include "plotaxes/tick_labels.h"

namespace {

using AxisPlanDrawing = AxisDrawTest;

// Thousands of grid lines closer than a unit of the device land on the same places: each place is drawn once per
// pen, so a plan of 2000 ticks with 100 minor lines each costs what the device can show.
TEST_F(AxisPlanDrawing, LinesOnOnePlaceAreDrawnOnce) {
  AxisPlan plan;
  for (int k = 0; k < 1000; ++k) plan.lines.push_back({150, 100, 150, 500, AxisPen::kMinorGrid, 0, true});
  plan.lines.push_back({160, 100, 160, 500, AxisPen::kMinorGrid, 0, true});
  plan.lines.push_back({150, 100, 150, 500, AxisPen::kGrid, 0, true});  // the same place in another pen
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  {
    TickLabelOutput output(Context(dc), axes_);
    kv_DrawAxisPlan(output, plan);
  }
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  int lines = 0;
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE *, const ENHMETARECORD *record, int, LPARAM data) {
        *reinterpret_cast<int *>(data) += record->iType == 54;  // LineTo
        return 1;
      },
      &lines, nullptr);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(lines, 3);
}

}  // namespace
