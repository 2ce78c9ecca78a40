// ONEDGROUP: the figures of the summary by plot kind, the digits, and Cancel.
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"

namespace {

// Runs the group summary dialog against document 1 from a table of cases. Each case sets the
// document's plot kind, basis and figure bits, then opens the dialog with a scripted handler that
// works the boxes and presses a button. Afterwards the return value and the document's fields are
// compared with the case. Every field a case depends on is set again first, so no case relies on
// the one before.
class GroupSummaryDialogTest : public DocumentTest {
 protected:
  static PlotDocument &Doc() { return *g_DocTable[1]; }
};

// The digits always start at 4, so digits_after differs from 4 only where the steps type another
// number and OK is pressed.
struct SummaryCase {
  const char *name;
  int32_t plot_type, basis, info_before;
  std::function<void(DialogControls &)> steps;
  int button;
  int32_t info_after, digits_after;
};

TEST_F(GroupSummaryDialogTest, TheBoxesMakeTheFiguresOfTheSummary) {
  // The figure bits are 1 mean or median, 2 deviation or IQR, 4 %CV and 8 sample size. All four
  // give 15; clearing 2 and 4 from 15 leaves 9.
  const std::vector<SummaryCase> cases = {
      {"every box of a dot graph", 1, 0, 0,
       [](DialogControls &d) {
         for (int id : {IDC_GROUP_MEAN, IDC_GROUP_DEVIATION, IDC_GROUP_CV, IDC_GROUP_SIZE}) d.Check(id, true);
         d.SetText(IDC_GROUP_DIGITS, "3");
       },
       IDOK, 15, 3},
      {"boxes cleared on a mean-based plot", 0, 1, 15,
       [](DialogControls &d) {
         EXPECT_EQ(d.Text(IDC_GROUP_MEAN), "&Mean");
         EXPECT_TRUE(d.Visible(IDC_GROUP_CV));
         d.Check(IDC_GROUP_DEVIATION, false);
         d.Check(IDC_GROUP_CV, false);
       },
       IDOK, 9, 4},
      {"a median-based box plot offers median, IQR and sample size", 0, 0, 1,
       [](DialogControls &d) {
         EXPECT_EQ(d.Text(IDC_GROUP_MEAN), "&Median");
         EXPECT_EQ(d.Text(IDC_GROUP_DEVIATION), "&IQR");
         EXPECT_FALSE(d.Visible(IDC_GROUP_CV));
         EXPECT_TRUE(d.Checked(IDC_GROUP_MEAN));
         d.Check(IDC_GROUP_SIZE, true);
       },
       IDOK, 9, 4},
      {"Cancel keeps the document", 1, 0, 2, [](DialogControls &d) { d.Check(IDC_GROUP_MEAN, true); }, IDCANCEL, 2, 4},
  };
  for (const SummaryCase &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().stat_plottype = c.plot_type;
    Doc().BoxBasis = c.basis;
    Doc().GroupInfo = c.info_before;
    Doc().GroupInfoDigits = 4;
    DialogDriver driver;
    // The handler has to be registered before the dialog is opened, as the open call returns only
    // its result.
    driver.When("ONEDGROUP", [&c](DialogControls &d) {
      EXPECT_EQ(d.Text(IDC_GROUP_DIGITS), "4");
      c.steps(d);
      d.Press(c.button);
    });
    EXPECT_EQ(kv_OpenOptionDialog(1, "ONEDGROUP", nullptr, kv_GroupSummaryOptionsDlgProc, 0, kGroupSummaryHelpContext,
                                  kFollowMarkModified),
              c.button == IDOK ? 1 : 0);
    EXPECT_EQ(Doc().GroupInfo, c.info_after);
    EXPECT_EQ(Doc().GroupInfoDigits, c.digits_after);
  }
}

}  // namespace
