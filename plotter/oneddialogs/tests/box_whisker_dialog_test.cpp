// BOXWHISKER1 and BOXWHISKER2: the limits by basis, the confidence columns, the check of the box percentage, and
// the attributes kept or dropped with their parent.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialogkit/option_dialog.h"
#include "documents/new_document.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"
#include "oned_dialog_fixture.h"

namespace {

// Each test resets document 1, registers its steps with a DialogDriver and then opens the real
// dialog, so what is checked is the document left after the dialog has closed.
class BoxWhiskerDialogTest : public OneDDialogTest {
 protected:
  // Document 1: a median-based box-and-whisker plot with the new-document settings.
  static void Reset() {
    PlotDocument &d = Doc();
    kv_SetOneDimensionalOptions(d);
    d.DocumentKind = kKindOneD;
    d.Settled.stat_logscale = 0;
    // The starting value differs from the 0 that the logarithmic case expects, so that case can
    // tell that the dialog changed it.
    d.ExtentsState = -1;
  }
  static INT_PTR Open() {
    return kv_OpenOptionDialog(1, "BOXWHISKER1", nullptr, kv_BoxWhiskerOptionsDlgProc, 0, kBoxWhiskerHelpContext,
                               kFollowMarkModified);
  }
};

// One run of the dialog. The result is 1 when OK was accepted and 0 when it was refused and Cancel
// had to follow. The boxes are the messages expected, in order, and check may be null when the
// document needs no look.
struct BoxCase {
  const char *name;
  std::function<void(DialogControls &)> steps;  // then OK, and Cancel when the dialog is still open
  INT_PTR result;
  std::vector<std::string> boxes;
  std::function<void(const PlotDocument &)> check;
};

TEST_F(BoxWhiskerDialogTest, TheLimitsFollowTheBasis) {
  const std::vector<BoxCase> cases = {
      {"median-based as opened",
       [](DialogControls &d) {
         // A median-based plot takes its box limit as a percentage, so the percentage is open and
         // the multiple is greyed.
         EXPECT_TRUE(d.Enabled(IDC_BW_BOX_PERCENT));
         EXPECT_FALSE(d.Enabled(IDC_BW_BOX_MULTIPLE));
         EXPECT_FALSE(d.Visible(IDC_BW_BOX_CL));
         EXPECT_EQ(d.Text(IDC_BW_UNITS_OUTLIER), "IQR");
         d.SetText(IDC_BW_BOX_PERCENT, "99.9");
         d.SetText(IDC_BW_WHISKER_PERCENT, "95");
       },
       1,
       {},
       [](const PlotDocument &d) {
         // 99.9 lies just inside the open range from 0 to 100; the next two cases try the ends,
         // which are both refused.
         EXPECT_EQ(d.BoxLimitPercent, 99.9);
         EXPECT_EQ(d.WhiskerLimitPercent, 95);
         EXPECT_EQ(d.OutlierFlags, 3);
       }},
      {"a box percentage of 100",
       [](DialogControls &d) { d.SetText(IDC_BW_BOX_PERCENT, "100"); },
       0,
       {"Interquartile range must be greater than 0 and less than 100."},
       [](const PlotDocument &d) { EXPECT_EQ(d.BoxLimitPercent, 50); }},
      {"a box percentage of 0",
       [](DialogControls &d) { d.SetText(IDC_BW_BOX_PERCENT, "0"); },
       0,
       {"Interquartile range must be greater than 0 and less than 100."},
       nullptr},
      {"whiskers to the data extents",
       [](DialogControls &d) {
         // Whiskers drawn to the extents need no percentage, so its edit must go grey at once and
         // not only after OK.
         d.Check(IDC_BW_EXTENTS, true);
         EXPECT_FALSE(d.Enabled(IDC_BW_WHISKER_PERCENT));
       },
       1,
       {},
       [](const PlotDocument &d) { EXPECT_EQ(d.WhiskerLimitKind, 2); }},
      {"mean-based in standard deviations, extremes only",
       [](DialogControls &d) {
         d.Check(IDC_BW_MEAN, true);
         EXPECT_FALSE(d.Enabled(IDC_BW_BOX_PERCENT));
         EXPECT_TRUE(d.Enabled(IDC_BW_BOX_MULTIPLE));
         // Entering limits as confidences is offered only with standard errors, so it stays greyed
         // while standard deviations are in use.
         EXPECT_FALSE(d.Enabled(IDC_BW_AS_CL));
         EXPECT_EQ(d.Text(IDC_BW_UNITS_OUTLIER), "std. deviations");
         d.SetText(IDC_BW_BOX_MULTIPLE, "2");
         d.SetText(IDC_BW_WHISKER_MULTIPLE, "2.5");
         // Clearing the outliers takes bit 1 out of OutlierFlags, so the 3 of a new document
         // becomes the 2 expected below, with the extremes still on.
         d.Check(IDC_BW_OUTLIERS, false);
         EXPECT_FALSE(d.Enabled(IDC_BW_OUTLIER_LIMIT));
         d.SetText(IDC_BW_EXTREME_LIMIT, "4");
         d.SetText(IDC_BW_BOX_PERCENT, "0");  // not read for a mean-based plot
       },
       1,
       {},
       [](const PlotDocument &d) {
         EXPECT_EQ(d.BoxBasis, 1);
         EXPECT_EQ(d.BoxLimitSE, 2);
         EXPECT_EQ(d.WhiskerLimitSD, 2.5);
         EXPECT_EQ(d.OutlierFlags, 2);
         EXPECT_EQ(d.ExtremeLimit, 4);
         // The 0 typed above would have been refused on a median basis. Here OK succeeds and the
         // old 50 survives.
         EXPECT_EQ(d.BoxLimitPercent, 50);
       }},
      {"standard errors entered as confidences",
       [](DialogControls &d) {
         // The order matters: the basis is set to the mean first, then the unit to standard
         // errors, and only then is the choice of confidences tried.
         d.Check(IDC_BW_MEAN, true);
         d.Check(IDC_BW_ERRORS, true);
         EXPECT_TRUE(d.Visible(IDC_BW_BOX_CL));
         EXPECT_EQ(d.Text(IDC_BW_UNITS_BOX), "std. errors");
         EXPECT_FALSE(d.Enabled(IDC_BW_BOX_CL));
         d.Check(IDC_BW_AS_CL, true);
         EXPECT_FALSE(d.Enabled(IDC_BW_BOX_MULTIPLE));
         EXPECT_TRUE(d.Enabled(IDC_BW_BOX_CL));
         // The conversion happens when an edit loses the focus. The edit must therefore have the
         // focus before the text is set, and the focus must then move elsewhere.
         d.Focus(IDC_BW_BOX_CL);
         d.SetText(IDC_BW_BOX_CL, "95");
         d.Focus(IDC_BW_WHISKER_CL);
         EXPECT_EQ(d.Text(IDC_BW_BOX_MULTIPLE), "1.96");
       },
       1,
       {},
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LimitFunction, 1);
         EXPECT_EQ(d.stat_LimitsAsCL, 1);
         // The tolerance accepts both the 1.96 shown and the unrounded multiple for 95 percent,
         // about 1.95996.
         EXPECT_NEAR(d.BoxLimitSE, 1.96, 0.001);
       }},
      {"a multiple left writes its confidence",
       [](DialogControls &d) {
         d.Check(IDC_BW_MEAN, true);
         d.Check(IDC_BW_ERRORS, true);
         d.Focus(IDC_BW_WHISKER_MULTIPLE);
         d.SetText(IDC_BW_WHISKER_MULTIPLE, "2");
         d.Focus(IDC_BW_BOX_MULTIPLE);
         // Two standard errors on either side of the mean cover 95.45 percent of a normal
         // distribution.
         EXPECT_EQ(d.Text(IDC_BW_WHISKER_CL), "95.45");
       },
       1,
       {},
       [](const PlotDocument &d) { EXPECT_EQ(d.WhiskerLimitSD, 2); }},
      {"logarithmic scaling has the extents worked out again",
       [](DialogControls &d) { d.Check(IDC_ONED_LOG, true); },
       1,
       {},
       [](const PlotDocument &d) {
         EXPECT_EQ(d.Settled.stat_logscale, 1);
         // The -1 set by Reset must have become 0.
         EXPECT_EQ(d.ExtentsState, 0);
       }},
  };
  for (const BoxCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one document and an accepted OK changes it, so each case starts again from
    // the defaults.
    Reset();
    boxes_.clear();
    DialogDriver driver;
    // The steps are registered before Open because Open returns only when the dialog has closed.
    driver.When("BOXWHISKER1", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
      // After a refused OK the dialog is still open, and without this Cancel it would never end.
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    EXPECT_EQ(Open(), c.result);
    EXPECT_EQ(boxes_, c.boxes);
    if (c.check) c.check(Doc());
  }
}

TEST_F(BoxWhiskerDialogTest, AttributesLiveAndDieWithTheParent) {
  // Sizes are stored in thousandths of an inch: the 0.4 and 0.09 typed below give 400 and 90. The
  // 250, 125 and 1 of the last case are the values from before the dialog, which cancelling the
  // parent must bring back.
  const struct {
    const char *name;
    int close_attributes;  // the button that closes BOXWHISKER2
    int parent_button;
    int32_t box_width, symbol_size, draw_whiskers;
  } cases[] = {
      {"closed, then OK", IDOK, IDOK, 400, 90, 0},
      {"closed with the close box, then OK", IDCANCEL, IDOK, 400, 90, 0},
      {"closed, then Cancel", IDOK, IDCANCEL, 250, 125, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    int attributes_help = 0, parent_help_after = 0;  // what Help shows in the attributes, then in the parent again
    DialogDriver driver;
    // The press returns once the attributes dialog has been driven and closed, so the help context
    // read after it is the one put back for the parent.
    driver.When("BOXWHISKER1", [&](DialogControls &d) {
      d.Press(IDC_BW_ATTRIBUTES);
      parent_help_after = g_HelpContext;
      d.Press(c.parent_button);
    });
    driver.When("BOXWHISKER2", [&](DialogControls &d) {
      attributes_help = g_HelpContext;
      EXPECT_EQ(d.Text(IDC_BWA_BOX_WIDTH), "0.25\"");
      d.SetText(IDC_BWA_BOX_WIDTH, "0.4");
      d.SetText(IDC_BWA_SYMBOL_SIZE, "0.5");  // the size of the group below is the one kept
      d.SetText(IDC_BWA_SIZE, "0.09");
      d.Check(IDC_BWA_WHISKERS, false);
      d.Press(c.close_attributes);
    });
    Open();
    EXPECT_EQ(Doc().BoxWidth, c.box_width);
    EXPECT_EQ(Doc().MeanSymbolSize, c.symbol_size);
    EXPECT_EQ(Doc().DrawWhiskers, c.draw_whiskers);
    // The attributes dialog ends first and so comes first in the list. It reports 1 even when left
    // by its close box, because its edits are dropped only by cancelling the parent.
    EXPECT_EQ(driver.Results(), (std::vector<std::string>{"BOXWHISKER2 1", std::string("BOXWHISKER1 ") +
                                                                               (c.parent_button == IDOK ? "1" : "0")}));
    // Help must follow the dialog in front: one context while the attributes are open, and the
    // parent's again afterwards.
    EXPECT_EQ(attributes_help, 0x4204);
    EXPECT_EQ(parent_help_after, 0x4203);
  }
}

}  // namespace
