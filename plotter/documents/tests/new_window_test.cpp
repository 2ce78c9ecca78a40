// The "Insufficient Memory" dialog, answered through the dialog manager's automation hook.
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/new_window_ids.h"
#include "support/help.h"

namespace {

// One answer to the dialog: the texts typed into the two edits, then the button pressed.
struct Answer {
  const char *curves;
  const char *points;
  int button;
};

class NewWindowTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_DocTable[1]->NumCurves = 1;  // document 1 is in use: the new document takes slot 2
    g_DefaultCurveCapacity = 100;
    g_DefaultCurvePoints = 536870912;  // 100 x this is above the limit of the value arrays
    winport_set_dialog_hook(&NewWindowTest::OnDialog, this);
  }
  void TearDown() override {
    winport_set_dialog_hook(nullptr, nullptr);
    DocumentTest::TearDown();
  }

  // Each event of the open dialog gives the next answer; with none left the hook leaves the dialog to the
  // headless rules.
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<NewWindowTest *>(context);
    if (!IsNewWindow(dialog)) return FALSE;  // the message boxes it shows answer through their own hook
    if (event == WINPORT_DIALOG_CLOSED) {
      self->results_.push_back(dialog->result);
      return FALSE;
    }
    HWND window = dialog->hwnd;
    if (event == WINPORT_DIALOG_OPENED) {
      char text[64];
      GetWindowTextA(window, text, sizeof text);
      self->seen_.push_back(std::string(text) + "|" + Item(window, IDC_NEWWINDOW_CURVES) + "|" +
                            Item(window, IDC_NEWWINDOW_POINTS) + "|" + std::to_string(g_HelpContext));
    } else {
      self->focus_.push_back(GetDlgCtrlID(GetFocus()));
    }
    if (self->next_ >= self->answers_.size()) return FALSE;
    const Answer &answer = self->answers_[self->next_++];
    SetDlgItemTextA(window, IDC_NEWWINDOW_CURVES, answer.curves);
    SetDlgItemTextA(window, IDC_NEWWINDOW_POINTS, answer.points);
    SendMessageA(GetDlgItem(window, answer.button), BM_CLICK, 0, 0);
    return TRUE;
  }

  static bool IsNewWindow(const WINPORT_DIALOG *dialog) {
    const char *name = dialog->templateName;
    return name != nullptr && !IS_INTRESOURCE(name) && std::string(name) == "NEWWINDOW";
  }

  static std::string Item(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }

  std::vector<Answer> answers_;
  size_t next_ = 0;
  std::vector<std::string> seen_;  // caption|curves|points|help context, as each dialog opened
  std::vector<int> focus_;         // the control with the focus at each later event
  std::vector<INT_PTR> results_;
};

TEST_F(NewWindowTest, SmallerSizesMakeTheDocumentAndBecomeTheDefaults) {
  answers_ = {{"20", "500", IDOK}};
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  EXPECT_EQ(seen_, std::vector<std::string>{"Insufficient Memory|100|536870912|19968"});
  EXPECT_EQ(results_, std::vector<INT_PTR>{1});
  ASSERT_NE(g_DocTable[2], nullptr);
  EXPECT_EQ(g_DocTable[2]->CurveCapacity, 20);
  EXPECT_EQ(g_DocTable[2]->CurvePoints, 500);
  EXPECT_NE(g_DocTable[2]->XData, nullptr);
  EXPECT_EQ(g_DefaultCurveCapacity, 20);
  EXPECT_EQ(g_DefaultCurvePoints, 500);
  EXPECT_EQ(g_HelpContext, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(NewWindowTest, RefusedNumberKeepsTheDialogOpenOnItsEdit) {
  answers_ = {{"101", "500", IDOK}, {"20", "1", IDOK}, {"20", "500", IDOK}};
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"The number of curves must be in the range 1-100",
                                              "The number of points must be greater than 2."}));
  EXPECT_EQ(seen_.size(), 1u);  // one dialog, answered three times
  ASSERT_GE(focus_.size(), 2u);
  EXPECT_EQ(focus_[0], IDC_NEWWINDOW_CURVES);
  EXPECT_EQ(focus_[1], IDC_NEWWINDOW_POINTS);
  EXPECT_EQ(g_DocTable[2]->CurvePoints, 500);
}

TEST_F(NewWindowTest, CancelFreesTheNewRecord) {
  answers_ = {{"20", "500", IDCANCEL}};
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), -1);
  EXPECT_EQ(results_, std::vector<INT_PTR>{0});
  EXPECT_EQ(g_DocTable[2], nullptr);
  EXPECT_EQ(g_DocRecordHandles[2], 0u);
  EXPECT_EQ(g_DefaultCurvePoints, 536870912);
}

TEST_F(NewWindowTest, SizesThatStillFailAskAgain) {
  answers_ = {{"100", "100000000", IDOK}, {"10", "100", IDOK}};  // the first still exceeds the limit
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  EXPECT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1], "Insufficient Memory|100|100000000|19968");
  EXPECT_EQ(g_DocTable[2]->CurveCapacity, 10);
}

TEST_F(NewWindowTest, HeadlessOkWithTheSameSizesEndsInsteadOfAskingForEver) {
  // No answers: the headless rules press the default button, OK, with the sizes that failed.
  EXPECT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), -1);
  EXPECT_EQ(seen_.size(), 1u);
  EXPECT_EQ(g_DocTable[2], nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0],
            "No new document: its arrays of 100 curves with 536870912 points each could not be allocated, and no "
            "smaller sizes were entered.");
}

}  // namespace
