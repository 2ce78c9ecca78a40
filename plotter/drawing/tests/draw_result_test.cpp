// What a drawing writes through its result lands in the record the result was made from: the settled tick runs,
// except the one the user set by the tick method.
#include <gtest/gtest.h>

#include <memory>

#include "drawing/draw_result.h"

namespace {

struct TickCase {
  int32_t method;  // TickMethod: 0 automatic, 1 the user's counts, 2 the user's intervals
  double interval;
  int32_t count;  // what the record holds after the drawing stored interval 2.5 and count 4
};

TEST(DrawResultTest, StoredTicksLandInTheRecordExceptTheUsersOwnSetting) {
  const TickCase cases[] = {{0, 2.5, 4}, {1, 2.5, 7}, {2, 5, 4}};
  for (const TickCase &c : cases) {
    for (int axis = 1; axis <= 3; ++axis) {
      auto doc = std::make_unique<PlotDocument>();
      doc->TickMethod = c.method;
      for (int a = 1; a <= 3; ++a) doc->Settled.TickInterval[a] = 5, doc->Settled.NumTicks[a] = 7;
      DrawResult result(*doc);
      kv_StoreTicks(*doc, result, axis, 2.5, 4);
      for (int a = 1; a <= 3; ++a) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", stored for axis " << axis << ", axis " << a);
        EXPECT_EQ(doc->Settled.TickInterval[a], a == axis ? c.interval : 5);
        EXPECT_EQ(doc->Settled.NumTicks[a], a == axis ? c.count : 7);
      }
    }
  }
}

TEST(DrawResultTest, TheSettledPartIsTheRecordsOwnAndNoOtherRecords) {
  auto window = std::make_unique<PlotDocument>();
  window->Settled.ExtentXHigh = 10;
  auto copy = std::make_unique<PlotDocument>(*window);  // the record a picture is drawn from
  DrawResult result(*copy);
  result.Settled.ExtentXHigh = 20;
  result.Settled.View3D = 1;
  result.Settled.PlacedImages[2].ScreenRect = {1, 2, 3, 4};
  EXPECT_EQ(copy->Settled.ExtentXHigh, 20);
  EXPECT_EQ(copy->Settled.View3D, 1);
  EXPECT_EQ(copy->Settled.PlacedImages[2].ScreenRect.right, 3);
  EXPECT_EQ(window->Settled.ExtentXHigh, 10);
  EXPECT_EQ(window->Settled.View3D, 0);
  EXPECT_EQ(window->Settled.PlacedImages[2].ScreenRect.right, 0);
}

}  // namespace
