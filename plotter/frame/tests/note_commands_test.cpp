// The note menus of the frame started in this process: each command on the menu's note with its undo step, the
// button's menu and hover text, and Edit opening the note dialog on the menu's note.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "menucommands/note_button.h"
#include "menucommands/note_commands.h"
#include "frame_fixture.h"
#include "notedialogs/note_dialog_ids.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "text/note_chain.h"
#include "undo/undo.h"

namespace {

// Runs the note commands on the note whose handle is in g_MenuNote and checks its flags, anchor
// and button window, the undo step and the dialog that opens. SetUp adds two notes to document 1,
// and handle_ ends up on the second, so a command that wrongly took the first note would show.
// Note() and Button() look the note up anew on each call, which matters because an undo step may
// leave handle_ out of date.
class NoteCommandsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    allow_undo_ = g_AllowUndo;
    g_AllowUndo = 1;
    for (const char *text : {"first", "second"}) {
      int count = 0;
      ASSERT_NE(kv_AddNote(1, handle_, count), 0);
      NoteRecord &note = *kv_NoteAt(handle_);
      std::strcpy(note.Text, text);
      note.Flags = kNoteHasText | kNoteButton;
      // The alignment commands replace this whole value, high bit included: command 4395 turns it
      // into a plain 4.
      note.Anchor = 5 | 0x10000000;
    }
  }
  void TearDown() override {
    g_AllowUndo = allow_undo_;
    kv_UndoPurgeFiles(1);
    FrameTest::TearDown();
  }
  NoteRecord &Note() const { return *kv_NoteAt(handle_); }
  HWND Button() const { return kv_HandleFrom<HWND>(Note().ButtonWindow); }
  uint32_t handle_ = 0;  // the second note
  int allow_undo_ = 0;
};

// What the note must look like after the command, and the name its undo step gets in the menu.
struct CommandCase {
  int id;
  int32_t flags, anchor;
  bool button_shown;
  const char *undo;
};

TEST_F(NoteCommandsTest, EachCommandChangesTheMenusNoteWithAnUndoStep) {
  constexpr int32_t kBase = kNoteHasText | kNoteButton;
  const std::vector<CommandCase> cases = {
      {kNoteFrame, kBase | kNoteFramed, 5 | 0x10000000, true, "Note frame"},
      {kNoteOpaqueCommand, kBase | kNoteOpaque, 5 | 0x10000000, true, "Note opacity"},
      {kNoteButtonActivated, kNoteHasText, 5 | 0x10000000, false, "Note button"},
      {kNoteHide, kBase | kNoteHidden, 5 | 0x10000000, false, "Hide note"},
      {kNoteVerticalCommand, kBase | kNoteVertical, 5 | 0x10000000, true, "Note orientation"},
      {4395, kBase, 4, true, "Note alignment"},
      {4397, kBase, 6, true, "Note alignment"},
      {4398, kBase, 1, true, "Note alignment"},
      {4400, kBase, 9, true, "Note alignment"},
  };
  for (const CommandCase &c : cases) {
    SCOPED_TRACE(c.id);
    // The button case and the hide case take the button off the screen, so each round starts by
    // showing it.
    ShowWindow(Button(), SW_SHOW);
    kv_UndoPurgeFiles(1);
    // Set again in each round, because a command clears it once it has run.
    g_MenuNote = handle_;
    Command(static_cast<UINT>(c.id));
    EXPECT_EQ(g_MenuNote, 0u);
    EXPECT_EQ(Note().Flags, c.flags);
    EXPECT_EQ(Note().Anchor, c.anchor);
    EXPECT_EQ(IsWindowVisible(Button()) != FALSE, c.button_shown);
    EXPECT_EQ(kv_Document(1)->Changed, 1);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), std::string("&Undo ") + c.undo + "\tCtrl+Z");
    kv_UndoStep(1);
    // Undo can give the note another handle, so the second note is looked up again before it is
    // read or used in the next round.
    handle_ = kv_FindNote(1, 2);
    EXPECT_EQ(Note().Flags, kBase);
    EXPECT_EQ(Note().Anchor, 5 | 0x10000000);
  }
  kv_UndoPurgeFiles(1);
  // Without a menu note the command has nothing to act on: the flags stay and no undo step is
  // taken.
  g_MenuNote = 0;
  Command(kNoteFrame);
  EXPECT_EQ(Note().Flags, kBase);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
}

TEST_F(NoteCommandsTest, TheButtonsMenuActsOnItsNoteAndAForeignButtonShowsNone) {
  SetForegroundWindow(frame_);
  SendMessageA(Button(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(kv_StatusBar().StatusTextId, kNoteHoverText);

  // The key goes into the queue before the click, because the pop-up menu runs its own message
  // loop inside SendMessage. There the O picks the opacity command.
  winport_inject_key('O', TRUE, 0);
  winport_inject_key('O', FALSE, 0);
  SendMessageA(Button(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  Pump();
  EXPECT_EQ(Note().Flags, kNoteHasText | kNoteButton | kNoteOpaque);
  EXPECT_EQ(g_MenuNote, 0u);

  // Has the control id of a note button, but no note holds this window as its own.
  HWND foreign = CreateWindowExA(0, "BUTTON", "Note", WS_CHILD, 0, 0, 40, 20, g_DocumentWindows[1],
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(kNoteButtonId)), nullptr, nullptr);
  // Installs the note buttons' procedure by hand, so the click reaches the same code as on a real
  // one.
  SetWindowLongPtrA(foreign, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kv_NoteSubclassProc));
  EXPECT_EQ(SendMessageA(foreign, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3)), 0);
  EXPECT_EQ(g_MenuNote, 0u);
  DestroyWindow(foreign);
}

TEST_F(NoteCommandsTest, EditOpensTheNoteDialogOnTheMenusNoteAndTheMenuItemOnTheFirst) {
  struct Case {
    uint32_t menu_note;
    const char *shown;
  };
  // The same command is sent both times; only g_MenuNote decides which note opens, and 0 falls
  // back to the first.
  for (const Case &c : {Case{handle_, "second"}, Case{0, "first"}}) {
    SCOPED_TRACE(c.shown);
    std::string shown;
    DialogDriver driver;
    driver.When("NOTE", [&shown](DialogControls &d) {
      shown = d.Text(IDC_NOTE_TEXT);
      d.Press(IDCANCEL);
    });
    g_MenuNote = c.menu_note;
    Command(IDM_NOTE);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(driver.Results(), std::vector<std::string>{"NOTE 0"});
  }
}

}  // namespace
