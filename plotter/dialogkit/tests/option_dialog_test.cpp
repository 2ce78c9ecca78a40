// The option-dialog frame driven through a small dialog that edits one number of the document: OK, Apply, Cancel
// and their undo snapshots, a rejected field, Make defaults, Help and what the opener does afterwards.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "dialogkit/shared_dialogs.h"
#include "dialogs/dialog_controls.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "support/document_refresh.h"
#include "support/help.h"
#include "support/program_setup.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "undo/undo.h"

namespace {

constexpr int kField = 144;

// Hands a refused text to kv_RejectIllegalNumber and returns false with the copy unchanged, which
// keeps the dialog open. The last argument of GetDlgItemInt asks for a signed number, so the cast
// brings a negative value back as typed.
bool ReadField(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(dialog, kField, &read, TRUE));
  if (!read) {
    kv_RejectIllegalNumber(dialog, WM_COMMAND, IDOK, kField);
    return false;
  }
  scratch.PolarOptions = value;
  return true;
}

// TRUE as the last argument shows the number signed: -1 appears as "-1" and not as 4294967295, and
// ReadField reads it back the same way.
BOOL FillField(HWND dialog, PlotDocument &scratch, LPARAM) {
  SetDlgItemInt(dialog, kField, static_cast<UINT>(scratch.PolarOptions), TRUE);
  return TRUE;
}

void WriteDefaults(const PlotDocument &scratch) { kv_WriteDefaultWord("PolarOptions", scratch.PolarOptions); }

// The first member is also the name of the undo step: the undo menu is expected to show it after
// "&Undo ". WhatsThisDialog starts from a copy of this table.
const OptionDialog kTestDialog = {"Kit test options", FillField, ReadField,       nullptr,
                                  WriteDefaults,      nullptr,   kPlaceAsTemplate};

INT_PTR CALLBACK TestDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kTestDialog, dialog, message, wparam, lparam);
}

// The same dialog with What's-This help for its field.
BOOL FillWithHelpIds(HWND dialog, PlotDocument &scratch, LPARAM parameter) {
  // The table is global, so what an earlier dialog left in it goes first. Only kField gets a
  // topic; IDOK stays without one, which the beep case of the What's-This test needs.
  kv_ClearHelpIdTable();
  g_HelpIdTable[0] = {kField, 0x5001};
  return FillField(dialog, scratch, parameter);
}

OptionDialog WhatsThisDialog() {
  OptionDialog parts = kTestDialog;
  parts.fill = FillWithHelpIds;
  parts.whats_this = true;
  return parts;
}

INT_PTR CALLBACK WhatsThisDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  static const OptionDialog parts = WhatsThisDialog();
  return kv_OptionDialogMessage(parts, dialog, message, wparam, lparam);
}

// A dialog without a run of its own, as one opened from an option dialog: edits the number of its opener's copy.
INT_PTR CALLBACK OpenersCopyDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  // Null when there is no opener's copy to edit; the message then goes back unhandled, and the
  // filling and reading below never see a null pointer.
  PlotDocument *scratch = kv_OpenersDocument(dialog, message);
  if (scratch == nullptr) return FALSE;
  if (message == WM_INITDIALOG) return FillField(dialog, *scratch, 0);
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  // A refused number leaves before EndDialog, so the dialog stays open for another try. Cancel
  // skips the reading, and the opener's copy keeps its value.
  if (LOWORD(wparam) == IDOK && !ReadField(dialog, *scratch)) return TRUE;
  EndDialog(dialog, LOWORD(wparam) == IDOK ? 1 : 0);
  return TRUE;
}

// What the hooks set in SetUp record: the numbers of the documents drawn again, in the order of
// the calls, and the count of menu updates. At namespace scope the lambdas reach them without a
// capture.
std::vector<int> refreshed;
int menu_updates = 0;

class OptionDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    // The base comes first, because Doc() dereferences entry 1 of the document table. The 5 set at
    // the end is the value that later tests expect back after Cancel.
    DocumentTest::SetUp();
    g_AllowUndo = 1;
    refreshed.clear();
    menu_updates = 0;
    g_RefreshDocumentRoutine = [](int n) { refreshed.push_back(n); };
    g_UpdateMenusRoutine = [] { ++menu_updates; };
    Doc().PolarOptions = 5;
  }
  void TearDown() override {
    g_RefreshDocumentRoutine = nullptr;
    g_UpdateMenusRoutine = nullptr;
    g_AllowUndo = 1;
    kv_UndoPurgeFiles(1);
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  // Opens the dialog on document 1 without an owner window. 0x531c is the help topic that the
  // tests on g_HelpContext look for while the dialog is open. The result is 1 after OK and 0 after
  // Cancel.
  static INT_PTR Open(int follow_up = kFollowMarkModified) {
    return kv_OpenOptionDialog(1, "KITTEST", nullptr, TestDlgProc, 0, 0x531c, follow_up);
  }
};

// One step of a script: a value typed into the field ("" for none), then a button.
struct Step {
  const char *value;
  int button;
};

struct FrameCase {
  const char *name;
  int allow_undo;
  std::vector<Step> steps;
  INT_PTR result;
  int32_t stored;  // the document's value afterwards
  // Expected counts in the books of document 1. One opening leaves at most one undo entry, however
  // often Apply was pressed, and a cancelled one leaves neither undo nor redo.
  int undo_entries, redo_entries;
  std::vector<int> refreshed;  // the documents drawn again: by Apply, by the undo of Cancel, by the opener
};

TEST_F(OptionDialogTest, ButtonsStoreTheCopyAndTakeOneSnapshotPerOpening) {
  // In "Apply twice then Cancel" the two presses store 7 and 8 and draw document 1 each time;
  // Cancel brings back 5 and draws it a third time, and the 9 is never stored. In "Apply then OK"
  // one draw comes from Apply and one from the opener. Without undo, Cancel must still bring back
  // 5, so the frame cannot depend on the undo books for it.
  const std::vector<FrameCase> cases = {
      {"OK", 1, {{"7", IDOK}}, 1, 7, 1, 0, {1}},
      {"Cancel", 1, {{"7", IDCANCEL}}, 0, 5, 0, 0, {}},
      {"Apply twice then Cancel",
       1,
       {{"7", kApplyButton}, {"8", kApplyButton}, {"9", IDCANCEL}},
       0,
       5,
       0,
       0,
       {1, 1, 1}},
      {"Apply then OK", 1, {{"7", kApplyButton}, {"8", IDOK}}, 1, 8, 1, 0, {1, 1}},
      {"Apply then OK without undo", 0, {{"7", kApplyButton}, {"8", IDOK}}, 1, 8, 0, 0, {1, 1}},
      {"OK without undo", 0, {{"6", IDOK}}, 1, 6, 0, 0, {1}},
      {"Apply then Cancel without undo", 0, {{"7", kApplyButton}, {"", IDCANCEL}}, 0, 5, 0, 0, {1, 1}},
      {"a refused value keeps the dialog open", 1, {{"x", IDOK}, {"4", IDOK}}, 1, 4, 1, 0, {1}},
  };
  for (const FrameCase &c : cases) {
    SCOPED_TRACE(c.name);
    kv_UndoPurgeFiles(1);
    Doc().PolarOptions = 5;
    Doc().Changed = 0;
    refreshed.clear();
    boxes_.clear();
    g_AllowUndo = c.allow_undo;
    const PlotDocument before = Doc();
    std::vector<int32_t> applied;
    DialogDriver driver;
    driver.When("KITTEST", [&c, &applied](DialogControls &d) {
      for (const Step &step : c.steps) {
        if (step.value[0] != '\0') d.SetText(kField, step.value);
        d.Press(step.button);
        // Read while the dialog is still open, which shows that Apply stores at once and does not
        // wait for the end.
        if (step.button == kApplyButton) applied.push_back(Doc().PolarOptions);
      }
    });
    EXPECT_EQ(Open(), c.result);
    EXPECT_EQ(Doc().PolarOptions, c.stored);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, c.undo_entries);
    EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, c.redo_entries);
    EXPECT_EQ(refreshed, c.refreshed);
    EXPECT_EQ(Doc().Changed, c.result > 0 ? 1 : 0);
    // Index i fits both lists because the Apply steps of a case come before its other steps; a
    // case with Apply after another button would need its own pairing.
    for (size_t i = 0; i < applied.size(); ++i) EXPECT_EQ(applied[i], std::stoi(c.steps[i].value));
    // Compares the whole document, so a field other than the number that Cancel fails to restore
    // is found too.
    if (c.result == 0) { EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0); }
    EXPECT_EQ(driver.Unscripted(), std::vector<std::string>{});
  }
}

TEST_F(OptionDialogTest, EachRunEditsACopyOfItsOwnAndADialogItOpensEditsThatCopy) {
  HWND outer = nullptr;
  PlotDocument *outer_copy = nullptr, *field_copy = nullptr, *inner_copy = nullptr;
  std::string child_shows;
  int32_t after_child = 0, after_inner = 0;
  DialogDriver driver;
  // The three scripts share a name and serve the dialogs in the order they open: this one the
  // outer dialog, the next the child opened on its copy, the last the nested option dialog.
  driver.When("KITTEST", [&](DialogControls &d) {
    outer = d.window();
    outer_copy = kv_DialogDocument(outer);
    field_copy = kv_DialogDocument(d.Item(kField));
    if (outer_copy == nullptr) return d.Press(IDCANCEL);
    // Opened straight through DialogBoxParamA with the outer dialog as owner, so it has no copy of
    // its own and OpenersCopyDlgProc looks for its opener's.
    DialogBoxParamA(kv_Setup().Instance, "KITTEST", outer, OpenersCopyDlgProc, 0);
    after_child = outer_copy->PolarOptions;
    kv_OpenOptionDialog(1, "KITTEST", outer, TestDlgProc, 0, 0, 0);
    after_inner = outer_copy->PolarOptions;
    d.Press(IDCANCEL);
  });
  driver.When("KITTEST", [&](DialogControls &d) {
    child_shows = d.Text(kField);
    d.SetText(kField, "12");
    d.Press(IDOK);
  });
  driver.When("KITTEST", [&](DialogControls &d) {
    inner_copy = kv_DialogDocument(d.window());
    d.SetText(kField, "9");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open(), 0);
  ASSERT_NE(outer_copy, nullptr);
  EXPECT_NE(outer_copy, &Doc());
  EXPECT_EQ(field_copy, outer_copy);  // a control of the dialog finds its dialog's copy
  EXPECT_EQ(child_shows, "5");
  EXPECT_EQ(after_child, 12);  // the child dialog wrote into its opener's copy
  EXPECT_NE(inner_copy, nullptr);
  EXPECT_NE(inner_copy, outer_copy);
  EXPECT_EQ(after_inner, 12);  // a nested option dialog leaves its opener's copy alone
  EXPECT_EQ(Doc().PolarOptions, 5);
  EXPECT_EQ(kv_DialogDocument(outer), nullptr);  // freed with its dialog
  // In the order the dialogs end: the child with 1, the nested one with 0, the outer one last.
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"KITTEST 1", "KITTEST 0", "KITTEST 0"}));
}

TEST_F(OptionDialogTest, ADialogThatEditsItsOpenersCopyEndsWithZeroWithoutOne) {
  DialogDriver driver;
  EXPECT_EQ(DialogBoxParamA(kv_Setup().Instance, "KITTEST", nullptr, OpenersCopyDlgProc, 0), 0);
  EXPECT_EQ(Doc().PolarOptions, 5);
}

// A dialog works on the document it was opened on for its whole run: Apply and OK store into it, snapshot it, draw
// it again and mark it, and leave every other document as it was.
TEST_F(OptionDialogTest, ADialogOpenedOnAnotherDocumentEditsThatOneAlone) {
  ASSERT_TRUE(PlotLine(0, 0, 1, 1));  // document 1 is not empty: the next document is 2
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument &second = *g_DocTable[2];
  second.PolarOptions = 3;
  // Cleared after the setup above, so a mark found at the end comes from the dialog.
  Doc().Changed = second.Changed = 0;
  std::string shown;
  int number = 0;
  int32_t applied = 0;
  DialogDriver driver;
  driver.When("KITTEST", [&](DialogControls &d) {
    shown = d.Text(kField);
    number = kv_DialogDocumentNumber(d.Item(kField));
    d.SetText(kField, "8");
    d.Press(kApplyButton);
    applied = second.PolarOptions;
    d.SetText(kField, "9");
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_OpenOptionDialog(2, "KITTEST", nullptr, TestDlgProc, 0, 0, kFollowMarkModified), 1);
  EXPECT_EQ(shown, "3");
  EXPECT_EQ(number, 2);
  EXPECT_EQ(applied, 8);
  EXPECT_EQ(second.PolarOptions, 9);
  EXPECT_EQ(second.Changed, 1);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[2].Count, 1);
  // The first 2 comes from Apply, the second from the opener after OK; document 1 is not drawn.
  EXPECT_EQ(refreshed, (std::vector<int>{2, 2}));
  EXPECT_EQ(Doc().PolarOptions, 5);
  EXPECT_EQ(Doc().Changed, 0);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  // TearDown purges the snapshots of document 1 only, so those of document 2 are dropped here.
  kv_UndoPurgeFiles(2);
}

// An option dialog opened on no document, or not through the kit, ends at once with 0 and changes nothing.
TEST_F(OptionDialogTest, ADialogWithoutItsDocumentEndsWithZero) {
  DialogDriver driver;
  EXPECT_EQ(kv_OpenOptionDialog(7, "KITTEST", nullptr, TestDlgProc, 0, 0, kFollowMarkModified), 0);
  EXPECT_EQ(DialogBoxParamA(kv_Setup().Instance, "KITTEST", nullptr, TestDlgProc, 1), 0);
  EXPECT_EQ(Doc().PolarOptions, 5);
  EXPECT_EQ(Doc().Changed, 0);
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"KITTEST 0", "KITTEST 0"}));
}

TEST_F(OptionDialogTest, ARefusedNumberSaysSoAndSelectsTheField) {
  std::string selected;
  DialogDriver driver;
  driver.When("KITTEST", [&selected](DialogControls &d) {
    d.SetText(kField, "12a");
    d.Press(IDOK);
    // Asked before Cancel, while the edit control still exists. All three characters of "12a"
    // selected gives 0..3, so the next key typed replaces the refused text.
    DWORD start = 0, end = 0;
    SendMessageA(d.Item(kField), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    selected = std::to_string(start) + ".." + std::to_string(end) + (d.HasFocus(kField) ? " focused" : "");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Illegal number!"}));
  EXPECT_EQ(selected, "0..3 focused");
  EXPECT_EQ(Doc().PolarOptions, 5);
}

TEST_F(OptionDialogTest, OkNamesItsUndoStepAndUndoPutsTheDocumentBack) {
  DialogDriver driver;
  driver.When("KITTEST", [](DialogControls &d) {
    d.SetText(kField, "11");
    d.Press(IDOK);
  });
  Open();
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Kit test options\tCtrl+Z");
  kv_UndoStep(1);
  EXPECT_EQ(Doc().PolarOptions, 5);
}

TEST_F(OptionDialogTest, MakeDefaultsWritesTheWordAndLeavesTheDocument) {
  ChangeSetup([&](ProgramSetup &s) {
    std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s/default.set", home_.c_str());
  });
  DialogDriver driver;
  driver.When("KITTEST", [](DialogControls &d) {
    d.SetText(kField, "4097");
    // The 4097 is only in the dialog's copy at this point. Cancel after it shows that writing
    // defaults neither ends the dialog nor stores the number in the document.
    d.Press(kMakeDefaultsButton);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(Doc().PolarOptions, 5);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  char word[32] = "";
  GetPrivateProfileStringA("Format", "PolarOptions", "", word, sizeof word, kv_Setup().DefaultSettingsPath);
  EXPECT_STREQ(word, "4097");
}

TEST_F(OptionDialogTest, TheOpenerMarksTheDocumentAsAsked) {
  struct Case {
    int follow_up;
    // The extents start at -1 in each case, so -1 means left alone and 0 means that
    // kFollowCheckExtents reset them.
    int32_t changed, extents;
  };
  for (const Case &c :
       {Case{0, 0, -1}, Case{kFollowMarkModified, 1, -1}, Case{kFollowMarkModified | kFollowCheckExtents, 1, 0}}) {
    Doc().Changed = 0;
    Doc().ExtentsState = -1;
    menu_updates = 0;
    DialogDriver driver;
    driver.When("KITTEST", [](DialogControls &d) { d.Press(IDOK); });
    EXPECT_EQ(Open(c.follow_up), 1);
    EXPECT_EQ(Doc().Changed, c.changed);
    EXPECT_EQ(Doc().ExtentsState, c.extents);
    EXPECT_GE(menu_updates, 1);
    EXPECT_EQ(g_HelpContext, 0);
  }
}

TEST_F(OptionDialogTest, HelpShowsTheOpenersTopicAndAMissingViewerSaysSoOverTheDialog) {
  HWND dialog_window = nullptr;
  int context_while_open = 0;
  DialogDriver driver;
  driver.When("KITTEST", [&](DialogControls &d) {
    dialog_window = d.window();
    // Has to be read from inside the script, since the topic is given back when the dialog closes.
    context_while_open = g_HelpContext;
    d.Press(kHelpButton);
    d.Press(IDCANCEL);
  });
  Open();
  EXPECT_EQ(context_while_open, 0x531c);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].rfind("Help is not installed.", 0), 0u) << boxes_[0];
  ASSERT_EQ(box_owners_.size(), 1u);
  EXPECT_EQ(box_owners_[0], dialog_window);
}

// A dialog opened over the option dialog shows its own topic; when it closes, Help of the option dialog shows the
// option dialog's topic again, and when that one closes, the topic of what was open before it comes back.
TEST_F(OptionDialogTest, ADialogOpenedOverItGivesItsHelpTopicBack) {
  constexpr int kTopicBefore = 0x2f01;
  // A topic other than 0 tells giving the old one back apart from merely clearing it.
  g_HelpContext = kTopicBefore;
  int over = 0, after_over = 0;
  DialogDriver driver;
  driver.When("KITTEST", [&](DialogControls &d) {
    EditRealArgs args{"Value", 1, 0, 2};
    kv_EditReal(d.window(), args);
    after_over = g_HelpContext;
    d.Press(IDCANCEL);
  });
  driver.When("EDIT_REAL", [&](DialogControls &d) {
    over = g_HelpContext;
    d.Press(IDCANCEL);
  });
  Open();
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"EDIT_REAL 0", "KITTEST 0"}));
  EXPECT_EQ(over, 0x4404);
  EXPECT_EQ(after_over, 0x531c);
  EXPECT_EQ(g_HelpContext, kTopicBefore);
}

TEST_F(OptionDialogTest, WhatsThisShowsTheControlsTopicOrBeeps) {
  struct Case {
    const char *name;
    bool question_mark;  // the caption's question mark clicked first
    UINT message;
    int control;
    int boxes, beeps;
  };
  const std::vector<Case> cases = {
      {"right click on a control with a topic", false, WM_CONTEXTMENU, kField, 1, 0},
      {"right click on a control without one", false, WM_CONTEXTMENU, IDOK, 0, 1},
      {"question mark, then the control", true, WM_HELP, kField, 1, 0},
      {"help without the question mark", false, WM_HELP, kField, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    beeps_ = 0;
    DialogDriver driver;
    driver.When("KITTEST", [&c](DialogControls &d) {
      // Puts the dialog into the question-mark mode that WM_HELP needs here. Without it the same
      // message, which F1 also sends, must show no box and give no beep, as the last case has it.
      if (c.question_mark) SendMessageA(d.window(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
      HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, c.control, d.Item(c.control), 0, {0, 0}};
      if (c.message == WM_HELP)
        SendMessageA(d.window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      else
        SendMessageA(d.window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(d.Item(c.control)), 0);
      d.Press(IDCANCEL);
    });
    kv_OpenOptionDialog(1, "KITTEST", nullptr, WhatsThisDlgProc, 0, 0x531c, 0);
    EXPECT_EQ(static_cast<int>(boxes_.size()), c.boxes);  // the help control is missing: its box says so
    EXPECT_EQ(beeps_, c.beeps);
  }
}

}  // namespace
