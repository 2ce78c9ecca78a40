// The Info menu's reports on the plot of one curve (X 0, 10, 20, 30, 40; Y 0, 40, 10, 30, 20).
#include <string>
#include <vector>

#include "axes/number_format.h"
#include "axes/scale_transforms.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/testing/dialog_driver.h"
#include "document_mouse_fixture.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "preferences/preference_values.h"
#include "mouse/mouse_state.h"
#include "statistics/peaks_dialog_ids.h"
#include "support/program_setup.h"

namespace {

using InfoCommandsTest = DocumentMouseTest;

// A value as the default number format writes it.
std::string N(double v) {
  char text[64];
  const int n = kv_FormatNumberFor(nullptr, text, v, 0, kv_ReadoutFormatCode(kFormatDefault), 0, -1);
  return std::string(text, static_cast<size_t>(n));
}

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

// A curve without points offers the range given last, as it was read (lowest first); one with points its own.
TEST_F(InfoCommandsTest, FindBaselineOnACurveWithoutPointsOffersTheRangeGivenLast) {
  std::vector<std::string> presets;
  DialogDriver driver;
  driver.When("REALLIMITS", [&](DialogControls &d) {
    d.SetText(IDC_SHARED_TEXT, "35");
    d.SetText(IDC_SHARED_UPPER, "5");
    d.Press(IDOK);
  });
  const auto preset = [&](DialogControls &d) {
    presets.push_back(d.Text(IDC_SHARED_TEXT) + " " + d.Text(IDC_SHARED_UPPER));
    d.Press(IDCANCEL);
  };
  driver.When("REALLIMITS", preset);
  driver.When("REALLIMITS", preset);
  Command(IDM_BASELINE);
  const int32_t points = Doc().NumPoints[1];
  Doc().NumPoints[1] = 0;
  Command(IDM_BASELINE);
  Doc().NumPoints[1] = points;
  Command(IDM_BASELINE);
  EXPECT_EQ(presets, (std::vector<std::string>{"5 35", "0 40"}));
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

// A range dragged across the plot runs from a pixel before the press to a pixel past the release: a drag to the
// right takes in the points under both lines, a drag to the left leaves them out. The lines go with the report.
TEST_F(InfoCommandsTest, ListPeaksWithinARangeReportsThePointsBetweenTheLines) {
  struct Case {
    double from, to;  // data X under the press and the release
    std::string lines;
  } cases[] = {
      {10, 30,
       "Minimum = " + N(10) + " at X = " + N(20) + "\r\nMaximum = " + N(40) + " at X = " + N(10) +
           "\r\nNumber of points = 3\r\n"},
      {30, 10,
       "Minimum = " + N(10) + " at X = " + N(20) + "\r\nMaximum = " + N(10) + " at X = " + N(20) +
           "\r\nNumber of points = 1\r\n"},
      {12, 18, "Out of range\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines);
    g_Preferences.PeakOptions = 1 | 2 | 512;
    const std::vector<uint32_t> before = WindowPixels(window_);
    const POINT a{kv_DataToPlotX(Doc(), c.from), Middle().y}, b{kv_DataToPlotX(Doc(), c.to), Middle().y + 10};
    const double lo = DataX({std::min(a.x - 1, b.x + 1), 0}), hi = DataX({std::max(a.x - 1, b.x + 1), 0});
    DialogDriver driver;
    std::string report;
    size_t during = 0;
    driver.When("PEAKS", [&](DialogControls &d) {
      report = d.Text(IDC_SHARED_TEXT);
      during = PixelDifferences(before, WindowPixels(window_));
      d.Press(IDOK);
    });
    Drag(a, b);
    Command(IDM_PEAKSINRANGE);
    Pump();
    EXPECT_EQ(report, "Peaks between x=" + N(lo) + " and " + N(hi) + "\r\n\r\nFirst curve\r\n" + c.lines);
    EXPECT_GT(during, 0u);  // the lines and the dialog were up
    EXPECT_EQ(PixelDifferences(before, WindowPixels(window_)), 0u);
    EXPECT_EQ(kv_Mouse().Tracking, 0);
  }
}

// A box dragged over a gridded document (the drawn plot's extents, nodes at 0, 20 and 40 each way) reports the
// nodes inside it under the plus cursor; a click, or Escape during the drag, gives no report and leaves no band.
TEST_F(InfoCommandsTest, ListPeaksWithinABoxReportsTheNodesInside) {
  const auto at = [this](double x, double y) { return POINT{kv_DataToPlotX(Doc(), x), kv_DataToPlotY(Doc(), 1, y)}; };
  struct Case {
    POINT from, to;
    bool escape;
    std::string report;  // "" when no dialog opens
  } cases[] = {
      {at(25, 5), at(5, 25), false, "Minimum Z = " + N(5) + " at X = " + N(20) + ", Y = " + N(20)},
      {at(5, 5), at(25, 25), false, "Minimum Z = " + N(5) + " at X = " + N(20) + ", Y = " + N(20)},
      {at(35, 35), at(25, 25), false, "No points within box!"},
      {at(25, 5), at(25, 5), false, ""},
      {at(5, 35), at(25, 15), true, ""},
  };
  // The pointer positions come from the XY plot drawn; the document then becomes a grid over its extents.
  std::vector<double> grid = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Doc().DocumentKind = kKindGrid;
  Doc().GridNx = Doc().GridNy = 2;
  Doc().GridXMin = Doc().GridYMin = 0;
  Doc().GridXMax = Doc().GridYMax = 40;
  Doc().GridData = grid.data();
  g_Preferences.PeakOptions = 1 | 512;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.report);
    const std::vector<uint32_t> before = WindowPixels(window_);
    DialogDriver driver;
    std::string report;  // the presses are apart in place, so that none makes a double click
    HCURSOR cursor = nullptr;
    driver.When("PEAKS", [&](DialogControls &d) {
      report = d.Text(IDC_SHARED_TEXT);
      cursor = kv_Cursors().CurrentCursor;
      d.Press(IDOK);
    });
    MoveTo(c.from);
    Button(true);
    MoveTo(c.to);
    if (c.escape) {
      winport_inject_key(VK_ESCAPE, TRUE, 0);
      winport_inject_key(VK_ESCAPE, FALSE, 0);
    }
    Button(false);
    Command(IDM_PEAKSINRANGE);
    Pump();
    if (c.report.empty()) {
      EXPECT_TRUE(driver.Results().empty());
    } else {
      if (c.report.rfind("Minimum", 0) == 0) {
        EXPECT_EQ(report.rfind("Peaks from X,Y=(", 0), 0u) << report;
        EXPECT_NE(report.find("\r\n\r\n" + c.report + "\r\nNumber of points = 1\r\n"), std::string::npos) << report;
      } else {
        EXPECT_EQ(report, c.report);
      }
      EXPECT_EQ(cursor, LoadCursorA(kv_Setup().Instance, "PLUS9"));
    }
    EXPECT_EQ(PixelDifferences(before, WindowPixels(window_)), 0u);
    EXPECT_EQ(kv_Cursors().CurrentCursor, kv_Cursors().ArrowCursor);
    EXPECT_EQ(kv_Mouse().Tracking, 0);
  }
  Doc().GridData = nullptr;
  Doc().DocumentKind = kKindXY;
}

// Distance from... has no handler by design and is not reported; an id that is no command of the program is.
TEST_F(InfoCommandsTest, CommandsWithoutAHandlerByDesignAreNotReported) {
  constexpr int kNoCommand = 4300;
  for (const auto &[id, reported] : {std::pair{IDM_DISTANCE, false}, std::pair{kNoCommand, true}}) {
    SCOPED_TRACE(id);
    const size_t mark = LayerLog().size();
    Command(id);
    EXPECT_EQ(LayerLog().substr(mark).find("is not carried out") != std::string::npos, reported);
  }
}

}  // namespace
