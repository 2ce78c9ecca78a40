// The Info menu's reports on the plot of one curve (X 0, 10, 20, 30, 40; Y 0, 40, 10, 30, 20).
#include <string>
#include <vector>

#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/testing/dialog_driver.h"
#include "document_mouse_fixture.h"
#include "frame/command_ids.h"
#include "preferences/preference_values.h"
#include "statistics/peaks_dialog_ids.h"

namespace {

using InfoCommandsTest = DocumentMouseTest;

TEST_F(InfoCommandsTest, NumberOfPointsTellsEachCurvesCount) {
  Command(IDM_NUMPOINTS);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"N(1)=5"}));
}

TEST_F(InfoCommandsTest, FindBaselineAveragesTheCurveOverTheRangeGiven) {
  struct Case {
    const char *low, *high;
    std::string box;
  } cases[] = {
      {"0", "20", "Baseline =  16.6667    "},   // the points at 0, 10 and 20
      {"40", "25", "Baseline =  25.0000    "},  // limits the wrong way round
      {"11", "19", "No points in specified range!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.box);
    DialogDriver driver;
    std::string presetLow, presetHigh;
    driver.When("REALLIMITS", [&](DialogControls &d) {
      presetLow = d.Text(IDC_SHARED_TEXT);
      presetHigh = d.Text(IDC_SHARED_UPPER);
      d.SetText(IDC_SHARED_TEXT, c.low);
      d.SetText(IDC_SHARED_UPPER, c.high);
      d.Press(IDOK);
    });
    boxes_.clear();
    Command(IDM_BASELINE);
    EXPECT_EQ(presetLow, "0");  // the whole curve
    EXPECT_EQ(presetHigh, "40");
    EXPECT_EQ(boxes_, (std::vector<std::string>{c.box}));
  }
}

// List Peak Values shows the report; Apply rebuilds it with the lines ticked, in the same place; Cancel keeps the
// lines as they were.
TEST_F(InfoCommandsTest, ListPeakValuesShowsTheReportWithTheLinesChosen) {
  g_Preferences.PeakOptions = 0;
  DialogDriver driver;
  std::string first, second;
  RECT before{}, after{};
  driver.When("PEAKS", [&](DialogControls &d) {
    first = d.Text(IDC_SHARED_TEXT);
    EXPECT_TRUE(d.Checked(IDC_PEAKS_FIRST_LINE));
    EXPECT_FALSE(d.Checked(IDC_PEAKS_LAST_LINE));
    GetWindowRect(d.window(), &before);
    SetWindowPos(d.window(), nullptr, before.left + 30, before.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(d.window(), &before);
    d.Check(IDC_PEAKS_LAST_LINE, true);
    d.Press(IDC_PEAKS_APPLY);
  });
  driver.When("PEAKS", [&](DialogControls &d) {
    second = d.Text(IDC_SHARED_TEXT);
    GetWindowRect(d.window(), &after);
    d.Press(IDOK);
  });
  driver.When("PEAKS", [](DialogControls &d) {
    d.Check(IDC_PEAKS_FIRST_LINE, false);
    SendMessageA(d.window(), WM_COMMAND, IDCANCEL, 0);  // Esc: the dialog has no Cancel button
  });
  Command(IDM_LISTPEAKS);
  EXPECT_EQ(first.find("Number of points"), std::string::npos) << first;
  EXPECT_NE(first.find("Minimum"), std::string::npos) << first;
  EXPECT_NE(second.find("Number of points = 5"), std::string::npos) << second;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(g_Preferences.PeakOptions, 63 | 512);
  Command(IDM_LISTPEAKS);
  EXPECT_EQ(g_Preferences.PeakOptions, 63 | 512);
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"PEAKS 2", "PEAKS 1", "PEAKS 0"}));
}

TEST_F(InfoCommandsTest, InterpolateReportsTheCurveAtTheXGiven) {
  DialogDriver driver;
  std::string caption, report;
  driver.When("EDIT_REAL", [](DialogControls &d) {
    d.SetText(IDC_SHARED_TEXT, "15");
    d.Press(IDOK);
  });
  driver.When("READONLY", [&](DialogControls &d) {
    caption = d.Caption();
    report = d.Text(IDC_SHARED_TEXT);
    d.Press(IDOK);
  });
  Command(IDM_INTERPOLATE);
  EXPECT_EQ(caption, "Interpolation");
  EXPECT_EQ(report.rfind("At ", 0), 0u) << report;
  EXPECT_NE(report.find(" = 25\r\n"), std::string::npos) << report;  // halfway from 40 at X 10 to 10 at X 20
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"EDIT_REAL 1", "READONLY 1"}));
}

}  // namespace
