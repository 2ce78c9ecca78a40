// The Info menu's reports on the plot of one curve (X 0, 10, 20, 30, 40; Y 0, 40, 10, 30, 20).
#include <string>
#include <vector>

#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/testing/dialog_driver.h"
#include "document_mouse_fixture.h"
#include "frame/command_ids.h"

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

}  // namespace
