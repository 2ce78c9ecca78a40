// The curve list's lines and the one-curve picker driven through the dialog automation.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "curve_list_fixture.h"
#include "dialogs/curve_picker.h"
#include "documents/document_table.h"
#include "support/help.h"

namespace {

// Answers the picker's dialog without a user: OnDialog, called through the dialog hook, records
// the caption, the help context and the list's lines, then runs the answer_ that the test has set.
// The tests compare these records after kv_PickCurve returns.
class CurvePickerTest : public CurveListTest {
 protected:
  void SetUp() override {
    CurveListTest::SetUp();
    winport_set_dialog_hook(&CurvePickerTest::OnDialog, this);
  }
  void TearDown() override {
    // The hook holds a pointer to this object, so it is removed before the object goes away.
    winport_set_dialog_hook(nullptr, nullptr);
    CurveListTest::TearDown();
  }
  template <size_t N>
  static void Put(char (&field)[N], const char *text) {
    // The field is padded with blanks and gets no terminating zero; the text must fit into N
    // characters.
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::strlen(text));
  }
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<CurvePickerTest *>(context);
    if (event != WINPORT_DIALOG_OPENED || !self->answer_) return FALSE;
    char caption[128] = "";
    GetWindowTextA(dialog->hwnd, caption, sizeof caption);
    self->caption_ = caption;
    // Read while the dialog is open, because the picker is expected to put the old value back on
    // return.
    self->help_ = g_HelpContext;
    HWND list = GetDlgItem(dialog->hwnd, kCurveListId);
    self->lines_.clear();
    for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[256] = "";
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      self->lines_.push_back(text);
    }
    // Runs last, since its button click may end the dialog and take the list with it.
    self->answer_(dialog->hwnd);
    return FALSE;
  }
  static void Choose(HWND dialog, int line, int button) {
    SendDlgItemMessageA(dialog, kCurveListId, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
  }

  std::function<void(HWND)> answer_;
  std::string caption_;
  std::vector<std::string> lines_;
  int help_ = 0;
};

TEST_F(CurvePickerTest, LinesNameCurvesByLegendLabelOrWhatTheyHold) {
  PlotDocument &d = Doc();
  d.NumCurves = 3;
  Put(d.Legend[1], "Pressure");
  Put(d.CurveLabel[2], "short");
  d.CurveHidden[1] = 1;
  d.HoldsErrorValues[1] = 1;  // only the first role shows
  d.HoldsErrorValues[3] = 1;
  struct Case {
    int kind, curve;
    bool role;
    const char *text;
  };
  // With three curves, number 4 stands for one yet to be made, and its expected wording depends on
  // the document kind.
  const Case cases[] = {
      {kKindXY, 1, true, "1: Pressure (hidden)"},
      {kKindXY, 1, false, "1: Pressure"},
      {kKindXY, 2, true, "2: short"},
      {kKindXY, 3, true, "3: Curve#3 (error values)"},
      {kKindXYZVSets, 3, false, "3: Data set #3"},
      {kKindXYZVSets, 4, false, "New curve"},
      {kKindXYZSets, 4, false, "New data set"},
      {kKindOneD, 4, false, "New group"},
  };
  for (const Case &c : cases) {
    d.DocumentKind = c.kind;
    EXPECT_EQ(kv_CurveListText(d, c.curve, c.role), c.text) << c.kind << " " << c.curve;
  }
  d.DocumentKind = kKindXY;
  d.DataProcessMode = 1;
  d.FirstCurveShown = 1;
  // The record name is expected to win over the legend, as curve 1 still has "Pressure" from
  // above. Curve 3 takes its name from the title in YAxis[2].
  EXPECT_EQ(kv_CurveListText(d, 1, false), "1: Primary record");
  EXPECT_EQ(kv_CurveListText(d, 2, false), "2: Integrated record");
  Put(d.YAxis[2], "Impulse");
  EXPECT_EQ(kv_CurveListText(d, 3, false), "3: Impulse");
}

TEST_F(CurvePickerTest, TheChosenCurveIsReturnedAndCancelGivesNone) {
  Doc().NumCurves = 3;
  Put(Doc().Legend[2], "two");
  g_HelpContext = 0;
  answer_ = [](HWND dialog) { Choose(dialog, 1, IDOK); };
  EXPECT_EQ(kv_PickCurve(nullptr, 1, "Which curve?"), 2);
  EXPECT_EQ(caption_, "Which curve?");
  EXPECT_EQ(lines_, (std::vector<std::string>{"1: Curve#1", "2: two", "3: Curve#3"}));
  // With no help context set beforehand, the picker is expected to supply 0x4404 while the dialog
  // is open.
  EXPECT_EQ(help_, 0x4404);
  EXPECT_EQ(g_HelpContext, 0);

  // A help context already set stays for the dialog and is still set after it; a 40-character prompt shows 39.
  g_HelpContext = 0x1234;
  answer_ = [](HWND dialog) { Choose(dialog, 2, IDCANCEL); };
  EXPECT_EQ(kv_PickCurve(nullptr, 1, std::string(40, 'Q').c_str()), 0);
  EXPECT_EQ(caption_, std::string(39, 'Q'));
  EXPECT_EQ(help_, 0x1234);
  EXPECT_EQ(g_HelpContext, 0x1234);
}

TEST_F(CurvePickerTest, TheDocumentGivenIsListedNotTheActiveOne) {
  Doc().NumCurves = 3;
  // ASSERT ends the test here if another slot comes back, since the next line relies on
  // g_DocTable[2].
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument &other = *g_DocTable[2];
  // SetUp blanks only document 1, so the new document gets the same treatment here.
  for (auto &legend : other.Legend) std::memset(legend, ' ', sizeof legend);
  for (auto &label : other.CurveLabel) std::memset(label, ' ', sizeof label);
  other.NumCurves = 2;
  // With 0 at both ends of the shown range, both curves are expected in the list.
  other.FirstCurveShown = other.LastCurveShown = 0;
  Put(other.Legend[1], "first of two");
  answer_ = [](HWND dialog) { Choose(dialog, 1, IDOK); };
  EXPECT_EQ(kv_PickCurve(nullptr, 2, "Which curve?"), 2);
  EXPECT_EQ(lines_, (std::vector<std::string>{"1: first of two", "2: Curve#2"}));
}

TEST_F(CurvePickerTest, ASingleShownCurveOrNoneIsAnsweredWithoutADialog) {
  answer_ = [](HWND) { ADD_FAILURE() << "no dialog expected"; };
  EXPECT_EQ(kv_PickCurve(nullptr, 1, "Which curve?"), 0);
  Doc().NumCurves = 5;
  // The shown range 4..4 leaves one candidate out of five curves.
  Doc().FirstCurveShown = Doc().LastCurveShown = 4;
  EXPECT_EQ(kv_PickCurve(nullptr, 1, "Which curve?"), 4);
}

}  // namespace
