// The Help menu's commands, context-help mode, the About box and File > Save in the running frame.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dialogkit/testing/dialog_driver.h"
#include "documents/document_table.h"
#include "menucommands/about_box.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "framebase/frame_window_ids.h"
#include "menucommands/help_commands.h"
#include "toolbar/help_mode.h"
#include "frame_fixture.h"
#include "support/help.h"
#include "support/program_setup.h"
#include "support/status_bar.h"

namespace {

using HelpCommandsTest = FrameTest;

// Entering and leaving are tried twice over: first through kv_SetHelpMode with a table of modes,
// then through the menu command, which toggles.
TEST_F(HelpCommandsTest, HelpModeEntersAndLeavesWithPromptCursorAndToggle) {
  // The rows run in order on the same frame, so each starts from the state the row before left.
  // The repeated 1 and the repeated 0 check that asking for the current mode again changes
  // nothing, and 7 checks that it is stored as 1.
  struct Case {
    int mode, help_mode;
    const char *status;
  } cases[] = {{1, 1, "Select a command on which to get Help"},
               {1, 1, "Select a command on which to get Help"},
               {7, 1, "Select a command on which to get Help"},
               {0, 0, ""},
               {0, 0, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    kv_SetHelpMode(c.mode);
    EXPECT_EQ(g_HelpMode, c.help_mode);
    EXPECT_STREQ(kv_StatusBar().StatusText, c.status);
    EXPECT_EQ(kv_Cursors().CurrentCursor, c.help_mode == 1 ? kv_Cursors().HelpCursor : kv_Cursors().ArrowCursor);
  }
  // Help has to be installed before the command is sent: without it the tool shows a message box
  // and the mode stays 0, as the next test checks.
  InstallHelp();
  Command(IDM_CONTEXTHELP);
  EXPECT_EQ(g_HelpMode, 1);
  Command(IDM_CONTEXTHELP);  // carried out even in help mode
  EXPECT_EQ(g_HelpMode, 0);
  EXPECT_TRUE(boxes_.empty());
}

// Without help installed the help tool says so at once, where help would come from, and enters no help mode.
TEST_F(HelpCommandsTest, WithoutHelpTheHelpToolSaysSoAndEntersNoMode) {
  Command(IDM_CONTEXTHELP);
  EXPECT_EQ(g_HelpMode, 0);
  EXPECT_EQ(kv_Cursors().CurrentCursor, kv_Cursors().ArrowCursor);
  ASSERT_EQ(boxes_.size(), 1u);
  // rfind with position 0 can match only at the start of the text, so this is a test for a prefix;
  // the whole box is printed when it fails.
  EXPECT_EQ(boxes_[0].rfind("Help is not installed.", 0), 0u) << boxes_[0];
  EXPECT_NE(boxes_[0].find(kv_Setup().ProgramFolder), std::string::npos) << boxes_[0];
}

TEST_F(HelpCommandsTest, HelpItemsWithoutAHelpViewerSaySo) {
  for (UINT id : {IDM_HELPCONTENTS, IDM_SUPPORT, IDM_HELPSTART, IDM_HELPTOPIC}) {
    // Emptied for each command, so that the single box expected below belongs to this id and not
    // to an earlier one.
    boxes_.clear();
    Command(id);
    ASSERT_EQ(boxes_.size(), 1u) << id;
    // In plain words, naming where help comes from and no file of the help system.
    EXPECT_EQ(boxes_[0].rfind("Help is not installed.", 0), 0u) << boxes_[0];
    // An empty folder name would be found in whatever text the box holds, so the check after this
    // one would then prove nothing.
    ASSERT_NE(kv_Setup().ProgramFolder[0], '\0');
    EXPECT_NE(boxes_[0].find(kv_Setup().ProgramFolder), std::string::npos) << boxes_[0];
    EXPECT_EQ(boxes_[0].find(".ocx"), std::string::npos) << boxes_[0];
  }
}

// With no program to open web pages, Home Page, Forums, Register and the About box's Web Site each name the page
// they would open.
TEST_F(HelpCommandsTest, WebPagesNoBrowserOpensAreNamed) {
  const char *saved = std::getenv("PATH");
  // The value is copied before setenv runs, because the pointer from getenv may no longer hold the
  // old text afterwards. The new PATH is one folder with no programs in it, so no browser can be
  // found there.
  const std::string path = saved == nullptr ? "" : saved, empty = home_ + "/no-programs";
  mkdir(empty.c_str(), 0755);
  setenv("PATH", empty.c_str(), 1);
  const struct {
    UINT id;
    // Three rows end in a line break, so a longer address that merely begins the same way does not
    // match. The Register row stops after "ver=" and leaves open what follows it.
    std::string page;
  } cases[] = {{IDM_HOMEPAGE, std::string(kHomePageAddress) + "\n"},
               {IDM_FORUMS, std::string(kForumsAddress) + "\n"},
               {IDM_REGISTERFORUMS, "https://www.korvex.example/rf/rf.php?source=ondo&ver="},
               {IDM_ABOUT, std::string(kHomePageAddress) + "\n"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    boxes_.clear();
    DialogDriver driver;
    // The script serves the IDM_ABOUT row: the button brings up the box about the browser, and OK
    // then ends the dialog so that Command can return.
    driver.When("ABOUT", [](DialogControls &d) {
      d.Press(IDC_ABOUT_WEBSITE);
      d.Press(IDOK);
    });
    Command(c.id);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind("No web browser could be started for\n" + c.page, 0), 0u) << boxes_[0];
  }
  setenv("PATH", path.c_str(), 1);
}

TEST_F(HelpCommandsTest, AboutBoxShowsTitleVersionAndFittedPicture) {
  DialogDriver driver;
  std::string caption, version;
  RECT picture{};
  // The controls exist only while the dialog is up, so everything is read inside the script and
  // compared after the command has returned.
  driver.When("ABOUT", [&](DialogControls &d) {
    caption = d.Caption();
    version = d.Text(IDC_ABOUT_VERSION);
    GetClientRect(d.Item(IDC_ABOUT_PICTURE), &picture);
    d.Press(IDOK);
  });
  Command(IDM_ABOUT);
  EXPECT_EQ(caption, "About Korvex Ondo");
  EXPECT_EQ(version.rfind("Korvex Ondo Version ", 0), 0u) << version;
  // Being longer than the fixed words shows that something follows them, without tying the test to
  // one version number.
  EXPECT_GT(version.size(), std::string("Korvex Ondo Version ").size());
  BITMAP bitmap{};
  HBITMAP loaded = LoadBitmapA(kv_Setup().Instance, MAKEINTRESOURCEA(IDB_ABOUT_PICTURE));
  ASSERT_NE(loaded, nullptr);
  GetObjectA(loaded, sizeof bitmap, &bitmap);
  // GetObjectA has already copied the dimensions into the local structure, so the handle can go
  // before they are compared.
  DeleteObject(loaded);
  // The control's client area is two pixels larger than the bitmap each way: a picture of 100 by
  // 80 would need 102 by 82.
  EXPECT_EQ(picture.right, bitmap.bmWidth + 2);
  EXPECT_EQ(picture.bottom, bitmap.bmHeight + 2);
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"ABOUT 1"}));
}

// With a null owner the call returns 0 by itself; the driver is given no script to press anything.
TEST_F(HelpCommandsTest, AboutBoxWithoutOwnerEndsAtOnce) {
  DialogDriver driver;
  EXPECT_EQ(kv_ShowAboutBox(nullptr), 0);
}

TEST_F(HelpCommandsTest, ADoubleClickWithCtrlAndShiftInTheAboutBoxPlaysItsSound) {
  // The audio player: a script on PATH that keeps a copy of the file it is given.
  const std::string bin = home_ + "/bin", played = home_ + "/played.wav";
  mkdir(bin.c_str(), 0755);
  // The stream is a temporary that closes at the end of the statement, so the script is complete
  // before it is run. It copies its second argument, and names /bin/cp in full because PATH will
  // hold only this folder.
  std::ofstream(bin + "/aplay") << "#!/bin/sh\n/bin/cp \"$2\" '" << played << "'\n";
  chmod((bin + "/aplay").c_str(), 0755);
  const std::string saved_path = std::getenv("PATH");
  setenv("PATH", bin.c_str(), 1);
  HRSRC sound = FindResourceA(kv_Setup().Instance, "EASTEREGG", "WAVE");
  ASSERT_NE(sound, nullptr);
  // The length comes from SizeofResource, since sound data may contain zero bytes that would cut a
  // plain C string short.
  const std::string bytes(static_cast<const char *>(LockResource(LoadResource(kv_Setup().Instance, sound))),
                          SizeofResource(kv_Setup().Instance, sound));
  struct Case {
    std::vector<UINT> keys;
    bool plays;
  } cases[] = {{{VK_CONTROL, VK_SHIFT}, true}, {{VK_CONTROL}, false}, {{VK_SHIFT}, false}, {{}, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys.size());
    // The copy made by the first case has to go, or the cases that should stay silent would find
    // it and fail.
    std::remove(played.c_str());
    DialogDriver driver;
    driver.When("ABOUT", [&](DialogControls &d) {
      POINT empty{4, 4};  // a corner of the box without a control
      // The point is given in the dialog's client coordinates and turned into screen coordinates
      // for the injected mouse.
      ClientToScreen(d.window(), &empty);
      DWORD time = GetTickCount();
      for (UINT key : c.keys) winport_inject_key(key, TRUE, time);
      winport_inject_mouse_move(empty.x, empty.y, time);
      // Each event comes one millisecond after the last: with a start at 1000 the presses fall at
      // 1001 and 1003, close enough for a double click. The keys go down before the first press
      // and come up only after the last release, so they are held throughout.
      for (BOOL down : {TRUE, FALSE, TRUE, FALSE}) winport_inject_mouse_button(WINPORT_BUTTON_LEFT, down, ++time);
      for (UINT key : c.keys) winport_inject_key(key, FALSE, ++time);
    });
    Command(IDM_ABOUT);
    // The script presses no button, yet the box ends with 1 in all four cases; only the sound
    // depends on the keys.
    EXPECT_EQ(driver.Results(), (std::vector<std::string>{"ABOUT 1"}));
    if (c.plays)
      EXPECT_EQ(ReadFileText(played), bytes);
    else
      EXPECT_FALSE(std::ifstream(played).good());
  }
  setenv("PATH", saved_path.c_str(), 1);
}

TEST_F(HelpCommandsTest, SaveWritesTheDocumentUnderItsNameInItsLastForm) {
  PlotDocument &doc = *kv_Document(1);
  const std::string path = home_ + "/saved.grf";
  struct Case {
    int compressed;
  } cases[] = {{0}, {1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.compressed);
    // The old file is removed first, so that the bytes read below can only come from this save.
    std::remove(path.c_str());
    ChangeDocument1(path);
    // The form is set by hand here, because Save asks no question and goes by what the document
    // remembers.
    doc.SavedCompressed = c.compressed;
    Command(IDM_SAVE);
    const std::string bytes = ReadFileText(path);
    // This must stop the test on an empty file, since the next check reads the first byte.
    ASSERT_FALSE(bytes.empty());
    // The compressed form is one zlib stream (its first byte 0x78); the plain form is text.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]) == 0x78, c.compressed == 1);
    EXPECT_EQ(doc.Changed, 0);
  }
}

}  // namespace
