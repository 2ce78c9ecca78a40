// The levels dialog driven headless: what it lists on opening, what OK stores from the typed lines, and Cancel.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "contour_dialog_fixture.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/contour_levels_dialog.h"
#include "dialog_driver.h"
#include "support/number_utils.h"

namespace {

class ContourLevelsDialogTest : public ContourDialogTest {
 protected:
  // Puts the point back, because some tests write a comma into this global and it would otherwise
  // reach later tests.
  void TearDown() override {
    std::strcpy(g_DecimalSymbol, ".");
    ContourDialogTest::TearDown();
  }
  // Opens the dialog, notes what it lists, runs the steps; the dialog's result.
  INT_PTR Open(const std::function<void(DialogControls &)> &steps) {
    DialogDriver driver;
    // The steps run inside the modal loop, so they must press a button that ends the dialog or Run
    // would not return. The list is read before them, so listed_ holds the opening text and not
    // what a step types.
    driver.When("CONTOURLEVELS", [&](DialogControls &d) {
      listed_ = d.Text(IDC_LEVELS_EDIT);
      steps(d);
    });
    return Run("CONTOURLEVELS", kv_ContourLevelsDlgProc);
  }
  std::vector<double> Levels() const {
    // Levels are stored from slot 1, so the range starts there and spans NumLevels values. The
    // braces hold two pointers, not numbers, which makes this the copy of a range.
    return {Scratch().ContourLevelValue + 1, Scratch().ContourLevelValue + 1 + Scratch().NumLevels};
  }
  std::string listed_;
};

// Fills the slots from 1 up and leaves the higher ones as they are. The caller must keep the list
// within kMaxContourLevels.
void SetLevels(PlotDocument &d, const std::vector<double> &levels) {
  d.NumLevels = static_cast<int32_t>(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) d.ContourLevelValue[i + 1] = levels[i];
}

TEST_F(ContourLevelsDialogTest, OpeningListsTheLevels) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> before;
    const char *decimal;
    std::string listed;
  };
  const std::vector<Case> cases = {
      {"levels as they are",
       [](PlotDocument &d) {
         SetLevels(d, {-2.5, 0, 7});
       },
       ".", "-2.5\r\n0\r\n7\r\n"},
      {"six significant digits",
       [](PlotDocument &d) {
         SetLevels(d, {1.23456789, 2});
       },
       ".", "1.23457\r\n2\r\n"},
      {"the user's decimal symbol",
       [](PlotDocument &d) {
         SetLevels(d, {2.5, 3});
       },
       ",", "2,5\r\n3\r\n"},
      {"an unfilled band list spreads low to high with one boundary more",
       [](PlotDocument &d) {
         // Ten bands have eleven boundaries, so the step is 100 / 10 = 10 and the list runs from 0
         // to 100.
         d.NumLevels = 10;
         d.Settled.ContourHigh = 100;
       },
       ".", "0\r\n10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n90\r\n100\r\n"},
      {"an unfilled line list spreads over the count",
       [](PlotDocument &d) {
         // Four lines have three gaps between them, so the step is 100 / 3, listed with six digits
         // as 33.3333.
         d.NumLevels = 4;
         d.ContourMethod = 1;
         d.Settled.ContourHigh = 100;
       },
       ".", "0\r\n33.3333\r\n66.6667\r\n100\r\n"},
      {"no levels", [](PlotDocument &d) { d.NumLevels = 0; }, ".", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Without the zeroing, levels from the case before would remain and the unfilled cases would
    // not be unfilled.
    std::memset(&Scratch(), 0, sizeof Scratch());
    c.before(Scratch());
    std::strcpy(g_DecimalSymbol, c.decimal);
    EXPECT_EQ(Open([](DialogControls &d) { d.Press(IDCANCEL); }), 0);
    EXPECT_EQ(listed_, c.listed);
  }
}

TEST_F(ContourLevelsDialogTest, OkStoresTheTypedLevelsSorted) {
  struct Case {
    const char *name;
    std::string typed;
    std::vector<double> levels;
    double low, high;
  };
  const std::vector<Case> cases = {
      {"sorted without duplicates", "5\r\n1\r\n3\r\n1", {1, 3, 5}, 1, 5},
      {"empty lines skipped", "\r\n4\r\n\r\n-2\r\n", {-2, 4}, -2, 4},
      {"letters read as 0", "abc\r\n2", {0, 2}, 0, 2},
      {"a line of blanks counts as 0", "  \r\n3", {0, 3}, 0, 3},
      {"more digits than listed survive", "1.234567891\r\n9", {1.234567891, 9}, 1.234567891, 9},
      {"only empty lines leave no level", "\r\n\r\n", {}, 8, 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(&Scratch(), 0, sizeof Scratch());
    // The starting 8 and 9 occur in no case's typed lines except the last digit of one list, so
    // old levels that survive OK show up. With no level left, both limits are expected to be 8,
    // the first level set here.
    SetLevels(Scratch(), {8, 9});
    EXPECT_EQ(Open([&](DialogControls &d) {
                d.SetText(IDC_LEVELS_EDIT, c.typed);
                d.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Levels(), c.levels);
    // The limits follow the sorted list: typing 5, 1, 3, 1 stores 1, 3, 5 and gives a low of 1 and
    // a high of 5.
    EXPECT_EQ(Scratch().Settled.ContourLow, c.low);
    EXPECT_EQ(Scratch().Settled.ContourHigh, c.high);
  }
}

TEST_F(ContourLevelsDialogTest, CommaLevelsReadBack) {
  std::strcpy(g_DecimalSymbol, ",");
  Open([](DialogControls &d) {
    d.SetText(IDC_LEVELS_EDIT, "2,5\r\n1");
    d.Press(IDOK);
  });
  EXPECT_EQ(Levels(), (std::vector<double>{1, 2.5}));
}

TEST_F(ContourLevelsDialogTest, MoreThanTheTableHoldsKeepsTheFirst) {
  std::string typed;
  // The lines descend from 300 so that cutting before sorting can be told from cutting after it.
  // Keeping the first 256 typed leaves 300 down to 45; cutting a sorted list would leave 1 to 256.
  for (int i = 300; i > 0; --i) typed += std::to_string(i) + "\r\n";
  Open([&](DialogControls &d) {
    d.SetText(IDC_LEVELS_EDIT, typed);
    d.Press(IDOK);
  });
  ASSERT_EQ(Scratch().NumLevels, kMaxContourLevels);
  EXPECT_EQ(Scratch().Settled.ContourLow, 45);
  EXPECT_EQ(Scratch().Settled.ContourHigh, 300);
}

TEST_F(ContourLevelsDialogTest, CancelKeepsTheListButTheDefaultFill) {
  // The levels are out of order on purpose: a sort on opening or on Cancel would change the bytes
  // compared below.
  SetLevels(Scratch(), {3, 1});
  const PlotDocument before = Scratch();
  EXPECT_EQ(Open([](DialogControls &d) {
              d.SetText(IDC_LEVELS_EDIT, "7\r\n");
              d.Press(IDCANCEL);
            }),
            0);
  EXPECT_EQ(std::memcmp(&Scratch(), &before, sizeof before), 0);

  std::memset(&Scratch(), 0, sizeof Scratch());
  Scratch().NumLevels = kMaxContourLevels;  // bands: one boundary more than the table holds
  Scratch().Settled.ContourHigh = 255;
  // The default fill happens on opening and outlives Cancel. The 256 slots leave 255 gaps, so the
  // step is 255 / 255 = 1: slot 1 holds 0, slot 2 holds 1 and slot 256 holds 255.
  Open([](DialogControls &d) { d.Press(IDCANCEL); });
  EXPECT_EQ(Scratch().NumLevels, kMaxContourLevels);
  EXPECT_EQ(Scratch().ContourLevelValue[2], 1);
  EXPECT_EQ(Scratch().ContourLevelValue[kMaxContourLevels], 255);
}

}  // namespace
