// The application, window and view words run through the interpreter on the program's own frame and documents.
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "documents/plot_bitmap.h"
#include "framebase/frame_state.h"
#include "menucommands/menu_update.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "undo/undo.h"
#include "words_fixture.h"

namespace {

// Starts each test with documents 1, 2 and 3 open, document 1 in front and an empty list of
// recorded refreshes.
class WindowWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    // A fatal assertion in the base set-up only leaves that function, so this stops the rest from
    // running on a half-built frame.
    if (HasFatalFailure()) return;
    second_ = NewDocument("Results");
    third_ = NewDocument("Gain");
    // The command texts below spell out 2 and 3, so the numbers given to the new documents must be
    // exactly these.
    ASSERT_EQ(second_, 2);
    ASSERT_EQ(third_, 3);
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[1]), 0);
    RecordRefreshes();
    // Clearing comes last so that refreshes caused by the set-up cannot appear in a test's
    // expected list.
    refreshed_.clear();
  }
  void TearDown() override { WordsTest::TearDown(); }
  int second_ = 0, third_ = 0;
};

// A document that is not there is refused with the reason, before the report of the failed command.
TEST_F(WindowWordsTest, ActivateTakesADocumentByNumberOrWholeNameInAnyCase) {
  // Closing document 3 gives the table a number that is within 1 to 32 but has no window, apart
  // from the out-of-range 0 and 33.
  SendMessageA(g_DocumentWindows[third_], WM_CLOSE, 0, 0);
  ASSERT_FALSE(kv_WindowExists(g_DocumentWindows[3]));
  struct Case {
    const char *text;
    uint16_t result;
    int document;
    const char *reason;  // the box before the failed command's; "" for none
  } cases[] = {
      {"[Activate(2)]", kDone, 2, ""},
      {"[Activate(2x)]", kDone, 2, ""},
      {"[Activate(\"rESULTS\")]", kDone, 2, ""},
      {"[ Activate ( \"Results\" ) ]", kDone, 2, ""},
      {"[Activate(\"Res\")]", kFailed, 1, "No open document is named \"Res\"."},
      {"[Activate(\"\")]", kFailed, 1, ""},
      {"[Activate(0)]", kFailed, 1, "Documents are numbered 1 to 32."},
      {"[Activate(33)]", kFailed, 1, "Documents are numbered 1 to 32."},
      {"[Activate(3)]", kFailed, 1, "Document 3 is not open."},
      {"[Activate()]", kFailed, 1, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // The slot's document and the active window are both put back to 1, since a successful case
    // moves both to 2 and a failed one must be seen to leave them alone.
    Slot().Document = 1;
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[1]), 0);
    boxes_.clear();
    EXPECT_EQ(Run(c.text), c.result);
    EXPECT_EQ(Slot().Document, c.document);
    EXPECT_EQ(g_ActiveDocument, c.document);
    // The last box of a failed run is the general report, so it is dropped and the reasons remain.
    // For "Res" two boxes leave one; for an empty name the single report leaves none. The empty
    // check keeps the end iterator from stepping before the beginning.
    std::vector<std::string> reasons(boxes_.begin(), boxes_.end() - (c.result == kFailed && !boxes_.empty() ? 1 : 0));
    EXPECT_EQ(reasons, c.reason[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.reason});
  }
}

// Activate changes the slot's document in the middle of a text, so Caption lands on document 2
// while document 1 keeps its title.
TEST_F(WindowWordsTest, TheCommandAfterActivateWorksOnTheActivatedDocument) {
  const std::string first_caption = Document(1).FileTitle;
  EXPECT_EQ(Run("[Activate(2)][Caption(\"Renamed\")][ClearEditFlag()]"), kDone);
  EXPECT_STREQ(Document(2).FileTitle, "Renamed");
  EXPECT_EQ(WindowCaption(2), "Renamed");
  EXPECT_EQ(Document(1).FileTitle, first_caption);
  // A document without curves is still given the caption.
  const int empty = NewDocument("", false);
  // The slot is pointed at the new document directly, without an Activate command.
  Slot().Document = empty;
  EXPECT_EQ(Run("[Caption(\"Waiting\")]"), kDone);
  EXPECT_STREQ(Document(empty).FileTitle, "Waiting");
  EXPECT_EQ(Document(empty).NumCurves, 0);
  EXPECT_EQ(Run("[Caption(\"\")]"), kFailed);
}

TEST_F(WindowWordsTest, ActivateRedrawsAChangedDocumentAtOnceAndTheRunEndsWithTheNewOne) {
  // The redraw requested for document 1 is carried out when Activate leaves it, and document 2,
  // which nothing changed, is not refreshed.
  EXPECT_EQ(Run("[ViewRedraw()][Activate(2)]"), kDone);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
  refreshed_.clear();
  // Here the request follows the Activate, so it belongs to document 3 and is met by the end of
  // the run.
  EXPECT_EQ(Run("[Activate(3)][ViewRedraw()]"), kDone);
  EXPECT_EQ(refreshed_, std::vector<int>{3});
}

// The postponement outlives the text that set it: ShowCaption in the next text changes the field,
// yet no refresh is recorded until ViewRedraw.
TEST_F(WindowWordsTest, APostponedRedrawWaitsForViewRedrawInALaterText) {
  EXPECT_EQ(Run("[PostponeRedraw()]"), kDone);
  EXPECT_EQ(Run("[ShowCaption(1)]"), kDone);
  EXPECT_EQ(Document(1).Caption, 1);
  EXPECT_TRUE(refreshed_.empty());
  EXPECT_EQ(Run("[ViewRedraw()]"), kDone);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

TEST_F(WindowWordsTest, RepaintEndsAPostponementAndDrawsADocumentWithoutACachedPicture) {
  Pump();  // the paints the set-up left waiting (its windows changed size) make no picture after this
  // With the cached picture gone, Repaint has to refresh the document, which is what the recorded
  // 1 shows.
  kv_FreePlotBitmap(1);
  EXPECT_EQ(Run("[PostponeRedraw()]"), kDone);
  EXPECT_EQ(Run("[Repaint()]"), kDone);
  EXPECT_EQ(Slot().RedrawPostponed, 0);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

// ErrorMessages clamps to 0 to 2, so 5 gives 2 and -3 gives 0. BringToTopAfterPlot stores the
// opposite of its argument: 0 sets g_NoBringToTop to 1 and 7 clears it. Its empty form succeeds
// and leaves the flag as it was.
TEST_F(WindowWordsTest, IntegerSwitchesClampOrFailOnMissingValues) {
  struct Case {
    const char *text;
    uint16_t result;
    int error_mode, no_bring_to_top, caption;
  } cases[] = {
      {"[ErrorMessages(5)]", kDone, 2, 0, 0},       {"[ErrorMessages(-3)]", kDone, 0, 0, 0},
      {"[ErrorMessages()]", kFailed, 1, 0, 0},      {"[ErrorMessages(,)]", kFailed, 1, 0, 0},
      {"[BringToTopAfterPlot(0)]", kDone, 1, 1, 0}, {"[BringToTopAfterPlot(0)][BringToTopAfterPlot()]", kDone, 1, 1, 0},
      {"[BringToTopAfterPlot(7)]", kDone, 1, 0, 0}, {"[BringToTopAfterPlot(x)]", kFailed, 1, 0, 0},
      {"[ShowCaption(4)]", kDone, 1, 0, 1},         {"[ShowCaption(-1)]", kDone, 1, 0, 0},
      {"[ShowCaption(1.5)]", kFailed, 1, 0, 0},
  };
  for (const Case &c : cases) {
    // Restarting the slot brings ErrorMode back to 1, the value expected in every row that does
    // not set it; the flag and the caption are reset by hand.
    kv_StartConversationSlot(Slot(), kWordsConversation, 1);
    g_NoBringToTop = 0;
    Document(1).Caption = 0;
    boxes_.clear();
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(Slot().ErrorMode, c.error_mode) << c.text;
    EXPECT_EQ(g_NoBringToTop, c.no_bring_to_top) << c.text;
    EXPECT_EQ(Document(1).Caption, c.caption) << c.text;
    // Each failing text must raise exactly one box, and a successful one none.
    EXPECT_EQ(boxes_.size(), c.result == kDone ? 0u : 1u) << c.text;
  }
  g_NoBringToTop = 0;
}

// The first value switches the fixed size on, followed by width and height. Size(0) only switches
// it off, so the width of 6.5 stays for later use.
TEST_F(WindowWordsTest, SizeReadsStraightIntoTheFixedPlotSize) {
  PlotDocument &d = Document(1);
  d.UserSize = 0;
  d.PlotWidth = 1.0;
  d.PlotHeight = 2.0;
  EXPECT_EQ(Run("[Size(1,6.5,4.25,1)]"), kDone);
  EXPECT_EQ(d.UserSize, 1);
  EXPECT_DOUBLE_EQ(d.PlotWidth, 6.5);
  EXPECT_DOUBLE_EQ(d.PlotHeight, 4.25);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
  EXPECT_EQ(Run("[Size(0)]"), kDone);
  EXPECT_EQ(d.UserSize, 0);
  EXPECT_DOUBLE_EQ(d.PlotWidth, 6.5);
  EXPECT_EQ(Run("[Size(1,2,3,x)]"), kFailed);
  EXPECT_EQ(Run("[Size()]"), kFailed);
}

TEST_F(WindowWordsTest, WindowWordsShowPlaceAndTileTheWindows) {
  EXPECT_EQ(Run("[DocMaximize()]"), kDone);
  EXPECT_TRUE(IsZoomed(g_DocumentWindows[1]));
  // A command may be written in lower case and without parentheses, and DocMinimize ignores an
  // argument it has no use for.
  EXPECT_EQ(Run("[docrestore][DocMinimize(whatever)]"), kDone);
  EXPECT_TRUE(IsIconic(g_DocumentWindows[1]));
  // One unknown command makes the whole text fail, even after a valid one.
  EXPECT_EQ(Run("[DocShow()][DocFoo()]"), kFailed);
  EXPECT_EQ(Run("[AppCaption(\"Tavrin plots\")]"), kDone);
  char title[64] = "";
  GetWindowTextA(frame_, title, sizeof title);
  EXPECT_STREQ(title, "Tavrin plots");
  EXPECT_EQ(Run("[AppBlink()]"), kFailed);

  // The first value picks the window: 0 is the frame, and 2 further down is document 2. The values
  // 40, 30, 500 and 400 are left, top, width and height.
  EXPECT_EQ(Run("[SetWindowPos(0,0,40,30,500,400,0)]"), kDone);
  RECT r{};
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 500);
  EXPECT_EQ(r.bottom - r.top, 400);
  EXPECT_EQ(Run("[SetWindowPos(2,0,5,6,200,100,0)]"), kDone);
  GetWindowRect(g_DocumentWindows[2], &r);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(g_ActiveDocument, 1);  // the command's document comes back in front
  // The right and bottom edges count as part of the client area: 209 - 10 + 1 gives a width of 200
  // and 119 - 20 + 1 a height of 100.
  EXPECT_EQ(Run("[SetClientRect(2,10,20,209,119)]"), kDone);
  GetClientRect(g_DocumentWindows[2], &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(Run("[SetClientRect(-1,10,20,209)]"), kFailed);
  // One value short of the seven in the successful call, so it is refused; the next line has all
  // seven but names a window 40.
  EXPECT_EQ(Run("[SetWindowPos(0,0,40,30,500,400)]"), kFailed);
  EXPECT_EQ(Run("[SetWindowPos(40,0,0,0,10,10,0)]"), kFailed);

  for (const char *tile : {"[WindowTile()]", "[WindowTile(1)]", "[WindowCascade()]"}) EXPECT_EQ(Run(tile), kDone);
  EXPECT_EQ(Run("[WindowTile(x)]"), kFailed);
}

// The end of a run must not enable the frame again: it stays disabled after Enable(0) and after a
// further text, until Enable(1).
TEST_F(WindowWordsTest, EnableZeroKeepsTheFrameDisabledWhileTextsStillRun) {
  EXPECT_EQ(Run("[Enable(0)]"), kDone);
  EXPECT_FALSE(IsWindowEnabled(frame_));
  EXPECT_EQ(Slot().ModalCheck, 0);
  EXPECT_EQ(Run("[ClearEditFlag()]"), kDone);
  EXPECT_FALSE(IsWindowEnabled(frame_));
  EXPECT_EQ(Run("[Enable(1)]"), kDone);
  EXPECT_TRUE(IsWindowEnabled(frame_));
  EXPECT_EQ(Run("[Enable()]"), kFailed);
}

TEST_F(WindowWordsTest, DirectoryNamesTheConversationsFolder) {
  const std::string docs = kv_Setup().UserDocumentsFolder;  // ends in its separator
  // A folder given with a closing separator is stored without it, whereas an empty or numeric
  // argument yields the documents folder with its separator.
  const std::string trimmed = docs.substr(0, docs.size() - 1);
  struct Case {
    const char *text;
    std::string folder;
  } cases[] = {
      {"[Directory(\"{userdocs}/\")]", trimmed},
      {"[Directory(\"{userdocs}/sub\")]", trimmed + "/sub"},
      {"[Directory(\"\")]", docs},
      {"[Directory(7)]", docs},
      {"[Directory(\"/tmp\")]", "/tmp"},
  };
  // The subfolder must exist before the loop, because Directory refuses a missing folder.
  CreateDirectoryA((trimmed + "/sub").c_str(), nullptr);
  for (const Case &c : cases) {
    EXPECT_EQ(Run(c.text), kDone) << c.text;
    EXPECT_STREQ(Slot().Directory, c.folder.c_str()) << c.text;
  }
  // A folder that does not exist is refused; the conversation keeps its folder.
  EXPECT_EQ(Run("[Directory(\"{userdocs}/missing\")]"), kFailed);
  // This is the folder of the last row above, so the order of the rows matters here.
  EXPECT_STREQ(Slot().Directory, "/tmp");
  RemoveDirectoryA((trimmed + "/sub").c_str());
}

// The flag carries over from row to row. 3 sets it to 1, the first -1 flips it to 0, the second
// flips it back to 1, and 0 clears it.
TEST_F(WindowWordsTest, DebugModeSetsAndTogglesTheFlag) {
  struct Case {
    const char *text;
    int flag;
  } cases[] = {{"[DebugMode(3)]", 1}, {"[DebugMode(-1)]", 0}, {"[DebugMode(-1)]", 1}, {"[DebugMode(0)]", 0}};
  g_DebugFlag = 0;
  for (const Case &c : cases) {
    EXPECT_EQ(Run(c.text), kDone) << c.text;
    EXPECT_EQ(g_DebugFlag, c.flag) << c.text;
  }
}

TEST_F(WindowWordsTest, MenuHideTakesTheMenuBarAwayUntilMenuShow) {
  HMENU shown = GetMenu(frame_);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Run("[MenuShow()]"), kDone);
  EXPECT_EQ(GetMenu(frame_), shown);
  // Hiding twice checks that the second MenuHide does not lose the menu that MenuShow later puts
  // back.
  EXPECT_EQ(Run("[DocMaximize()][MenuHide()][MenuHide()]"), kDone);
  EXPECT_EQ(GetMenu(frame_), nullptr);
  EXPECT_EQ(kv_FrameMenus().CurrentMenu, nullptr);
  EXPECT_TRUE(IsZoomed(g_DocumentWindows[1]));
  // Set beforehand to show that MenuShow also turns menu updates on again.
  Document(1).MenuUpdatesOff = 1;
  EXPECT_EQ(Run("[MenuShow()]"), kDone);
  EXPECT_EQ(GetMenu(frame_), shown);
  EXPECT_EQ(kv_FrameMenus().CurrentMenu, shown);
  EXPECT_EQ(Document(1).MenuUpdatesOff, 0);
}

// The failing rows expect 1 and 0, the state left by ViewToolbar(7,-3), so a refused command must
// change neither value. The size is bit 2 of Style, hence 2 for large.
TEST_F(WindowWordsTest, ViewToolbarShowsAndSizesTheToolbar) {
  struct Case {
    const char *text;
    uint16_t result;
    int shown, large;
  } cases[] = {
      {"[ViewToolbar(1,1)]", kDone, 1, 2}, {"[ViewToolbar(0,0)]", kDone, 0, 0},   {"[ViewToolbar(7,-3)]", kDone, 1, 0},
      {"[ViewToolbar(0)]", kFailed, 1, 0}, {"[ViewToolbar(a,1)]", kFailed, 1, 0}, {"[ViewToolbar()]", kFailed, 1, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(g_Toolbar.Visible, c.shown) << c.text;
    EXPECT_EQ(g_Toolbar.Style & 2, c.large) << c.text;
    // The toolbar window may be absent while hidden, so the handle is tested before its
    // visibility.
    EXPECT_EQ(g_ToolbarWindow != nullptr && IsWindowVisible(g_ToolbarWindow), c.shown == 1) << c.text;
  }
}

TEST_F(WindowWordsTest, SaveUndoTakesASnapshotWhenUndoIsAllowed) {
  const int allowed = g_AllowUndo;
  for (const int allow : {1, 0}) {
    // Purging first keeps the snapshot of the allowed pass from enabling Undo in the pass where it
    // is not allowed.
    kv_UndoPurgeFiles(1);
    g_AllowUndo = allow;
    // SaveUndo reports success even when undo is off; only the menu text and its enabled state
    // show that no snapshot was taken.
    EXPECT_EQ(Run("[SaveUndo()][ClearEditFlag()]"), kDone) << allow;
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), allow != 0 ? "&Undo Macro\tCtrl+Z" : "&Undo\tCtrl+Z") << allow;
    EXPECT_EQ(enabled, allow != 0) << allow;
  }
  g_AllowUndo = allowed;
  kv_UndoPurgeFiles(1);
}

TEST_F(WindowWordsTest, ViewStatusBarAndWindowStyleSetTheFrame) {
  const LONG style = GetWindowLongA(g_FrameWindow, GWL_STYLE);
  // Removing one style bit gives a value sure to differ from the current style if the frame has a
  // maximize box; a later row restores the original.
  const LONG restyled = style & ~WS_MAXIMIZEBOX;
  struct Case {
    std::string text;
    uint16_t result;
    int status_bar;
    LONG style;
  } cases[] = {
      {"[ViewStatusBar(0)]", kDone, 0, style},
      {"[ViewStatusBar(5)]", kDone, 1, style},
      {"[ViewStatusBar(-2)]", kDone, 0, style},
      {"[ViewStatusBar()]", kFailed, 0, style},
      {"[WindowStyle(" + std::to_string(restyled) + ")]", kDone, 0, restyled},
      {"[WindowStyle(" + std::to_string(style) + ")]", kDone, 0, style},
      {"[WindowStyle(x)]", kFailed, 0, style},
      {"[WindowStyle()]", kFailed, 0, style},
  };
  // Rows build on each other: the refused commands expect the status bar still hidden by
  // ViewStatusBar(-2) and the restored style.
  for (const Case &c : cases) {
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(kv_StatusBar().StatusBarShown, c.status_bar) << c.text;
    EXPECT_EQ(GetWindowLongA(g_FrameWindow, GWL_STYLE), c.style) << c.text;
  }
}

}  // namespace
