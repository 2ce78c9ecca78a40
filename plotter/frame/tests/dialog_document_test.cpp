// A dialog or a command works on the document it was opened on for its whole run: another document made active
// while it is open keeps what it holds.
#include <cstring>
#include <string>
#include <vector>

#include "curveedit/curveedit_ids.h"
#include "dialog_driver.h"
#include "documents/data_blocks.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "frame/frame_window.h"
#include "frame_fixture.h"
#include "support/command_ids.h"
#include "support/frame_windows.h"
#include "textdialogs/text_dialog_ids.h"

namespace {

class DialogDocumentTest : public FrameTest {
 protected:
  // Documents 1 and 2, each with three curves whose first X is the document number, unchanged; document 1 active.
  void SetUp() override {
    FrameTest::SetUp();
    SendMessageA(frame_, kFrameNewDocument, 0, kKindXY);
    ASSERT_EQ(g_ActiveDocument, 2);
    for (int n : {1, 2}) {
      PlotDocument &doc = *kv_Document(n);
      int status = 0;
      kv_AllocateCurves(n, 4, 4, status);
      ASSERT_EQ(status, 1);
      for (int c = 1; c <= 3; ++c) {
        doc.NumPoints[c] = 1;
        kv_X(doc, 1, c) = n;
      }
      doc.NumCurves = 3;
      std::memset(doc.Title1, ' ', sizeof doc.Title1);
      std::memcpy(doc.Title1, n == 1 ? "One" : "Two", 3);
      doc.Changed = 0;
    }
    Activate(1);
    ASSERT_EQ(g_ActiveDocument, 1);
  }
  static void Activate(int n) {
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[n]), 0);
  }
  static std::string Title(int n) {
    const PlotDocument &doc = *kv_Document(n);
    std::string text(doc.Title1, strnlen(doc.Title1, sizeof doc.Title1));
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  static std::vector<int> Hidden(int n) {
    std::vector<int> hidden;
    for (int c = 1; c <= 3; ++c)
      if (kv_Document(n)->CurveHidden[c] != 0) hidden.push_back(c);
    return hidden;
  }
};

// An option dialog stores into its document and the opener marks that one; the active one is left alone.
TEST_F(DialogDocumentTest, TitlesStoreIntoAndMarkTheDocumentTheyWereOpenedOn) {
  int active_while_open = 0;
  DialogDriver driver;
  driver.When("TITLES", [&](DialogControls &d) {
    Activate(2);
    active_while_open = g_ActiveDocument;
    d.SetText(IDC_TITLE1, "Edited");
    d.Press(IDOK);
  });
  Command(IDM_TITLES);
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"TITLES 1"});
  EXPECT_EQ(active_while_open, 2);
  EXPECT_EQ(Title(1), "Edited");
  EXPECT_EQ(kv_Document(1)->Changed, 1);
  EXPECT_EQ(Title(2), "Two");
  EXPECT_EQ(kv_Document(2)->Changed, 0);
}

// Hide Curves, which lets the plot be clicked while it is open, hides the curves of its own document.
TEST_F(DialogDocumentTest, HideCurvesHidesTheCurvesOfTheDocumentItWasOpenedOn) {
  DialogDriver driver;
  driver.When("HIDECURVES", [](DialogControls &d) {
    Activate(2);
    SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, 1);
    d.Press(IDOK);
  });
  Command(IDM_HIDECURVES);
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"HIDECURVES 1"});
  EXPECT_EQ(Hidden(1), std::vector<int>{2});
  EXPECT_EQ(Hidden(2), std::vector<int>{});
  EXPECT_EQ(kv_X(*kv_Document(2), 1, 1), 2);
  EXPECT_EQ(Title(2), "Two");
}

// Erase asks which curves; the curve chosen goes from the document the command began on.
TEST_F(DialogDocumentTest, EraseTakesTheCurveFromTheDocumentTheCommandBeganOn) {
  DialogDriver driver;
  driver.When("MULTIPICK", [](DialogControls &d) {
    Activate(2);
    SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, 1);
    d.Press(IDOK);
  });
  Command(IDM_ERASECURVE);
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"MULTIPICK 1"});
  EXPECT_EQ(kv_Document(1)->NumCurves, 2);
  EXPECT_EQ(kv_Document(1)->Changed, 1);
  EXPECT_EQ(kv_Document(2)->NumCurves, 3);
  EXPECT_EQ(kv_Document(2)->Changed, 0);
}

}  // namespace
