// Resizing the plot by dragging a corner of its plot area, with injected input: the plot grows about its centre,
// the size is kept in inches, undo gives the old layout back, and a resize given up leaves no pixel changed.
#include <cmath>
#include <vector>

#include "document_mouse_fixture.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "support/command_ids.h"
#include "mouse/mouse_state.h"

namespace {

std::vector<uint32_t> g_shown;  // the window while the resize outline was up
HWND g_window = nullptr;

class DocumentResizeTest : public DocumentMouseTest {
 protected:
  // The lower-left corner of the plot area, where its handle appears.
  POINT LowerLeft() const {
    return {static_cast<LONG>(Doc().Drawn.PlotRect[0]), static_cast<LONG>(Doc().Drawn.PlotRect[1])};
  }
  static void CALLBACK LookAndGiveUp(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_shown = WindowPixels(g_window);
    winport_inject_key(VK_ESCAPE, TRUE, 0);
    winport_inject_key(VK_ESCAPE, FALSE, 0);
  }
};

TEST_F(DocumentResizeTest, DraggingACornerResizesThePlotAboutItsCentreAndUndoRestoresIt) {
  const RECT area = Doc().Drawn.PlotArea;
  const POINT corner = LowerLeft();
  MoveTo({corner.x + 40, corner.y - 40});
  Pump();
  MoveTo(corner);
  Pump();
  ASSERT_EQ(kv_Mouse().CornerHandle, 1);
  HandDrag(corner, {corner.x + 30, corner.y - 20});  // inwards: 60 narrower, 40 lower
  EXPECT_EQ(kv_Mouse().CornerHandle, 0);
  EXPECT_EQ(kv_Mouse().Tracking, 0);
  ASSERT_EQ(Doc().UserSize, 1);
  const double ppi = kv_ScreenDevice().metrics.PixelsPerInchX;
  EXPECT_NEAR(Doc().PlotWidth, (area.right - area.left - 60) / ppi, 0.051);
  EXPECT_NEAR(Doc().PlotHeight, (area.bottom - area.top - 40) / ppi, 0.051);
  EXPECT_NEAR(Doc().PlotWidth * 10, std::round(Doc().PlotWidth * 10), 1e-9);  // tenths of an inch
  EXPECT_EQ(Doc().Changed, 1);
  Draw();
  const RECT resized = Doc().Drawn.PlotArea;
  EXPECT_NEAR(resized.right - resized.left, Doc().PlotWidth * ppi, 2);
  EXPECT_NEAR((resized.left + resized.right) / 2.0, (area.left + area.right) / 2.0, 2);

  Command(IDM_UNDO);
  Pump();
  Draw();
  EXPECT_EQ(Doc().UserSize, 0);
  EXPECT_EQ(Doc().Drawn.PlotArea.left, area.left);
  EXPECT_EQ(Doc().Drawn.PlotArea.right, area.right);
  EXPECT_EQ(Doc().Drawn.PlotArea.bottom, area.bottom);
}

TEST_F(DocumentResizeTest, AResizeGivenUpLeavesEveryPixelAsItWas) {
  const POINT corner = LowerLeft();
  MoveTo({corner.x + 40, corner.y - 40});
  Pump();
  const std::vector<uint32_t> before = WindowPixels(window_);
  MoveTo(corner);
  Pump();
  ASSERT_EQ(kv_Mouse().CornerHandle, 1);
  EXPECT_GT(PixelDifferences(before, WindowPixels(window_)), 0u);  // the handle
  Button(true);
  MoveTo({corner.x - 25, corner.y + 15});
  g_window = window_;
  g_shown.clear();
  SetTimer(nullptr, 0, 100, LookAndGiveUp);
  ASSERT_TRUE(PumpUntil([] { return !g_shown.empty() && kv_Mouse().Tracking == 0; }));
  Button(false);
  Pump();
  EXPECT_GT(PixelDifferences(before, g_shown), 100u);  // outline and size label
  EXPECT_EQ(PixelDifferences(before, WindowPixels(window_)), 0u);
  EXPECT_EQ(Doc().UserSize, 0);
  EXPECT_EQ(Doc().Changed, 0);
}

}  // namespace
