// Info > Scan X, Y on the drawn plot of one curve: stepping through the points with the scroll bar and the
// increment, the read-outs, the cross-hair on the plot and the copy to the clipboard.
#include <cstdio>
#include <string>
#include <vector>

#include "axes/number_format.h"
#include "dialogkit/testing/dialog_driver.h"
#include "document_mouse_fixture.h"
#include "support/command_ids.h"
#include "preferences/preference_values.h"
#include "statistics/scan_points_dialog.h"
#include "statistics/scan_points_ids.h"

namespace {

class ScanPointsTest : public DocumentMouseTest {
 protected:
  // Curve 1 becomes X 1..count, Y = 2X, ascending.
  void Points(int count) {
    int result = 0;
    kv_AllocateCurves(1, 1, count, result);
    ASSERT_EQ(result, 1);
    Doc().NumPoints[1] = count;
    for (int i = 1; i <= count; ++i) kv_X(Doc(), i, 1) = i, kv_Y(Doc(), i, 1) = 2 * i;
    Doc().XSorted[1] = 1;
    Doc().ExtentsState = 0;
    Draw();
  }
  static std::string N(double v) {
    char text[64];
    const int n = kv_FormatNumberFor(nullptr, text, v, 0, kv_ReadoutFormatCode(kFormatDefault), 0, -1);
    return std::string(text, static_cast<size_t>(n));
  }
  static void Scroll(DialogControls &d, int code, int position = 0) {
    SendMessageA(d.window(), WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(d.Item(IDC_SCAN_BAR)));
  }
};

// A curve of 100 points: the page step is 5, the thumb at 50 is point 50, the ends stop the steps, and the up-down
// control at 1 makes the line step 10.
TEST_F(ScanPointsTest, TheScrollBarStepsThroughThePoints) {
  Points(100);
  struct Step {
    int code, position, increment;  // increment: the up-down position first, -1 leaves it
    int point;
  } steps[] = {
      {SB_LINERIGHT, 0, -1, 2},   {SB_PAGERIGHT, 0, -1, 7},   {SB_LINELEFT, 0, -1, 6},        {SB_TOP, 0, -1, 1},
      {SB_LINELEFT, 0, -1, 1},    {SB_PAGELEFT, 0, -1, 1},    {SB_THUMBPOSITION, 50, -1, 50}, {SB_BOTTOM, 0, -1, 100},
      {SB_LINERIGHT, 0, -1, 100}, {SB_PAGERIGHT, 0, -1, 100}, {SB_THUMBTRACK, 10, -1, 100},   {SB_TOP, 0, 1, 1},
      {SB_LINERIGHT, 0, -1, 11},  {SB_LINELEFT, 0, 0, 10},
  };
  DialogDriver driver;
  std::vector<std::string> shown;
  std::string increment;
  driver.When("SCANPOINTS", [&](DialogControls &d) {
    shown.push_back(d.Text(IDC_SCAN_POINT) + " " + d.Text(IDC_SCAN_X) + " " + d.Text(IDC_SCAN_Y));
    for (const Step &s : steps) {
      if (s.increment >= 0) {
        SendMessageA(d.window(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.increment),
                     reinterpret_cast<LPARAM>(d.Item(IDC_SCAN_UPDOWN)));
        if (s.increment == 1) increment = d.Text(IDC_SCAN_INCREMENT);
      }
      Scroll(d, s.code, s.position);
      shown.push_back(d.Text(IDC_SCAN_POINT) + " " + d.Text(IDC_SCAN_X) + " " + d.Text(IDC_SCAN_Y));
    }
    d.Press(IDOK);
  });
  Command(IDM_SCAN);
  std::vector<std::string> want = {"1 " + N(1) + " " + N(2)};
  for (const Step &s : steps) want.push_back(std::to_string(s.point) + " " + N(s.point) + " " + N(2 * s.point));
  EXPECT_EQ(shown, want);
  EXPECT_EQ(increment, "10");
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"SCANPOINTS 1"}));
}

// The cross-hair is on the plot while the dialog is up, moves with the point and goes with the dialog; a curve
// whose points lie outside the shown X range cannot be scanned.
TEST_F(ScanPointsTest, TheCrossHairMarksThePointAndGoesWithTheDialog) {
  const std::vector<uint32_t> before = WindowPixels(window_);
  DialogDriver driver;
  size_t first = 0, second = 0;
  POINT mark{};
  bool onMark = false;
  driver.When("SCANPOINTS", [&](DialogControls &d) {
    const std::vector<uint32_t> at1 = WindowPixels(window_);
    first = PixelDifferences(before, at1);
    Scroll(d, SB_LINERIGHT);
    Scroll(d, SB_LINERIGHT);
    const std::vector<uint32_t> at2 = WindowPixels(window_);
    second = PixelDifferences(before, at2);
    mark = {kv_DataToPlotX(Doc(), 20), kv_DataToPlotY(Doc(), 1, 10)};  // point 3, clear of the dialog
    RECT client{};
    GetClientRect(window_, &client);
    const size_t i = static_cast<size_t>(mark.y * client.right + mark.x + 3);
    onMark = (at2[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF);  // on the horizontal line beside the point
    d.Press(IDOK);
  });
  Command(IDM_SCAN);
  Pump();
  EXPECT_GT(first, 0u);
  EXPECT_GT(second, 0u);
  EXPECT_TRUE(onMark) << mark.x << "," << mark.y;
  EXPECT_EQ(PixelDifferences(before, WindowPixels(window_)), 0u);

  Doc().XSorted[1] = 1;
  Doc().Settled.ExtentXLow = 11, Doc().Settled.ExtentXHigh = 19;
  Doc().Zoomed = 1;
  boxes_.clear();
  Command(IDM_SCAN);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"The curve is not visible!  Zoom out to scan."}));
  // The message box (no template) is answered over the dialog, which then ends with 0.
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"SCANPOINTS 1", " 1", "SCANPOINTS 0"}));
}

// Copy puts X, Y or both on the clipboard as the stored values; with neither ticked it is disabled.
TEST_F(ScanPointsTest, CopyTakesTheValuesTicked) {
  struct Case {
    bool x, y;
    const char *clip;  // null: Copy disabled
  } cases[] = {{true, false, "10"}, {false, true, "40"}, {true, true, "10,40"}, {false, false, nullptr}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.clip != nullptr ? c.clip : "none");
    OfferClipboardText("before");
    DialogDriver driver;
    bool enabled = false;
    driver.When("SCANPOINTS", [&](DialogControls &d) {
      d.Check(IDC_SCAN_COPY_X, c.x);
      d.Check(IDC_SCAN_COPY_Y, c.y);
      Scroll(d, SB_LINERIGHT);
      enabled = d.Enabled(IDC_SCAN_COPY);
      if (enabled) d.Press(IDC_SCAN_COPY);
      d.Press(IDOK);
    });
    Command(IDM_SCAN);
    EXPECT_EQ(enabled, c.clip != nullptr);
    EXPECT_EQ(g_Preferences.ScanCopy, (c.x ? 1 : 0) | (c.y ? 2 : 0));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    const std::string text = data != nullptr ? static_cast<const char *>(GlobalLock(data)) : "";
    if (data != nullptr) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text, c.clip != nullptr ? c.clip : "before");
  }
}

}  // namespace
