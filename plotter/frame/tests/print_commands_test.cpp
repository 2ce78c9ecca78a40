// File > Print with "Print to file" ticked: the job asks for its file, which a person could name, before the
// "Now printing" box shows; answered with the offered name, it lands in the folder the program's file dialogs went
// to last, and the user's documents folder gets nothing.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "frame_fixture.h"
#include "printing/print_state.h"
#include "support/command_mode.h"
#include "support/status_bar.h"

namespace {

class PrintCommandsTest : public FrameTest {};

TEST_F(PrintCommandsTest, PrintToFileAsksForTheFileInsteadOfWritingTheDocumentsFolder) {
  ChangeDocument1("");
  std::strncpy(kv_Document(1)->FileTitle, "Sketch", sizeof kv_Document(1)->FileTitle);
  const std::string saves = home_ + "/saves";
  std::filesystem::create_directories(saves);
  char before[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof before, before);
  ASSERT_TRUE(SetCurrentDirectoryA(saves.c_str()));
  kv_PrintState().PrintToFile = PD_PRINTTOFILE;
  g_CommandMode = 0;
  bool ticked = false, progress_shown = true;
  DialogDriver driver;
  driver.When("MYPRINT32", [&](DialogControls &d) {
    ticked = d.Checked(chx1);
    d.Press(IDOK);
  });
  // While the file is asked for, no "Now printing" box stands behind the question: the job has not begun.
  driver.When("", [&](DialogControls &d) {
    const HWND progress = kv_PrintState().PrintingDlg;
    progress_shown = progress != nullptr && IsWindowVisible(progress);
    d.Press(IDOK);
  });
  Command(IDM_PRINT);
  Pump();
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(progress_shown);
  // The Print dialog, then the dialog that asks for the file (made in memory: it has no template name).
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"MYPRINT32 1", " 1"}));
  // Nobody named another file: the offered name in the current folder.
  std::ifstream written(saves + "/Sketch.pdf", std::ios::binary);
  char head[5] = "";
  written.read(head, 4);
  EXPECT_STREQ(head, "%PDF");
  EXPECT_FALSE(std::filesystem::exists(home_ + "/Documents/Sketch.pdf"));
  EXPECT_TRUE(boxes_.empty());
  kv_PrintState().PrintToFile = 0;
  SetCurrentDirectoryA(before);
}

// While the job runs, its loop (the abort procedure) serves the program's messages but keeps a close for the job's
// end, since it could close the document printed; the close comes after the job.
std::vector<UINT> g_Seen;

LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLOSE || message == WM_APP) {
    g_Seen.push_back(message);
    return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

TEST_F(PrintCommandsTest, ACloseThatComesWhileTheJobRunsWaitsForItsEnd) {
  ChangeDocument1("");
  std::strncpy(kv_Document(1)->FileTitle, "Closing", sizeof kv_Document(1)->FileTitle);
  const ProcedureWindow made("PrintCloseRecorder", Recorder);
  HWND window = made.get();
  ASSERT_NE(window, nullptr);
  g_Seen.clear();
  kv_PrintState().PrintToFile = 0;
  g_CommandMode = 0;
  DialogDriver driver;
  driver.When("MYPRINT32", [](DialogControls &d) { d.Press(IDOK); });
  // The "Now printing" box opens as the job begins.
  driver.When("PRINTDIALOG", [&](DialogControls &) { PostMessageA(window, WM_CLOSE, 0, 0); });
  Command(IDM_PRINT);
  EXPECT_EQ(g_Seen, std::vector<UINT>{});
  Pump();
  EXPECT_EQ(g_Seen, std::vector<UINT>{WM_CLOSE});
  EXPECT_TRUE(std::filesystem::exists(home_ + "/Documents/Closing.pdf"));
}

// A saved document printed to the "PDF" printer, with "Print to file" ticked and without it: the file is named after
// the document without its ".grf", and the status bar says where it went.
TEST_F(PrintCommandsTest, ThePrintedFileIsNamedAfterTheDocumentAndTheStatusBarSaysWhereItWent) {
  const std::string saves = home_ + "/saves";
  std::filesystem::create_directories(saves);
  char before[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof before, before);
  ASSERT_TRUE(SetCurrentDirectoryA(saves.c_str()));
  for (const bool to_file : {false, true}) {
    SCOPED_TRACE(to_file ? "print to file" : "the printer's own file");
    ChangeDocument1("");
    std::strncpy(kv_Document(1)->FileTitle, "damped.grf", sizeof kv_Document(1)->FileTitle);
    kv_PrintState().PrintToFile = to_file ? PD_PRINTTOFILE : 0;
    kv_StatusBar().StatusHoldUntil = 0;
    g_CommandMode = 0;
    DialogDriver driver;
    driver.When("MYPRINT32", [](DialogControls &d) { d.Press(IDOK); });
    Command(IDM_PRINT);
    Pump();
    const std::string file = (to_file ? saves : home_ + "/Documents") + "/damped.pdf";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::string(kv_StatusBar().StatusText), "Printed to " + file);
  }
  kv_PrintState().PrintToFile = 0;
  SetCurrentDirectoryA(before);
}

}  // namespace
