#include "plots.h"

#include <gtest/gtest.h>

#include <string>

#include "chain.h"
#include "run.h"
#include "settings.h"
#include "status.h"
#include "temp_dir.h"
#include "touchstone.h"

using namespace tavrin;

namespace {

const char *const no_plots = "; plots are not available yet: nothing was plotted";

class TavrinPlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    status_text = "Opening s2p file ...";
    s2p_unit = 0;
  }
  void TearDown() override {
    free_s2p();
    free_mem(0);
    graphing = wpoint = 1;
  }

  // Views a Touchstone file of the given text.
  void view(const std::string &text) {
    const std::string path = dir.file("v.s2p");
    write_file(path, text);
    view_s2p_file(path.c_str());
  }

  TempDir dir;
};

TEST_F(TavrinPlotsTest, ViewS2pReadsTheFileAndSaysNothingWasPlotted) {
  struct Case {
    const char *text;
    std::string status;
  };
  const Case cases[] = {
      {"# GHz S DB R 50\n1 -20 0 10 0 -30 0 -15 0\n2 -21 0 9 0 -31 0 -16 0\n",
       std::string("WARNING: s2p file read") + no_plots},
      {"# GHz S DB R 50\n1 -20 0 10 0 -30 0 -15 0\nnot a number\n", std::string(s2p_partial_text) + no_plots},
      {"", "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal ./, mismatch)"},
  };
  for (const Case &c : cases) {
    status_text = "Opening s2p file ...";
    view(c.text);
    EXPECT_EQ(status_text, c.status) << c.text;
    EXPECT_EQ(s2p_start, nullptr);  // the points read are not kept
  }
  view("# GHz S DB R 50\n1 -20 0 10 0 -30 0 -15 0\n");
  EXPECT_EQ(s2p_unit, 0);  // reset after use
}

TEST_F(TavrinPlotsTest, RunWithPlotsAskedForSaysNothingWasPlotted) {
  struct Case {
    int graphing, wpoint;
    bool told;
  };
  const Case cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, true}, {0, 0, false}};
  for (const Case &c : cases) {
    graphing = c.graphing;
    wpoint = c.wpoint;
    ASSERT_EQ(load_stage_list({"-10", "1", {{"A", "Loss", "-1", "", "", "", ""}}}), 1);
    status_text.clear();
    EXPECT_EQ(zintu(), 1);
    EXPECT_EQ(results_ready, 1);
    EXPECT_EQ(status_text, c.told ? std::string("WARNING: results are in the tables only") + no_plots : "")
        << c.graphing << c.wpoint;
    free_mem(0);
  }
  graphing = 1;
  ASSERT_EQ(load_stage_list({"-10", "1", {{"A", "Loss", "-1", "", "", "", ""}}}), 1);
  run_notice = s2p_partial_text;  // as a stage's Touchstone file left it
  EXPECT_EQ(zintu(), 1);
  EXPECT_EQ(status_text, std::string(s2p_partial_text) + no_plots);
  run_notice.clear();
}

}  // namespace
