// An interactive save of a document without a file name: the "Save KORVEX File" dialog, answered through the
// dialog hook, chooses the file and its form, and the file is written.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/document_file.h"
#include "files/file_dialog_hook.h"
#include "files/file_names.h"
#include "files_fixture.h"
#include "support/command_mode.h"
#include "support/help.h"

namespace {

// Drives the save dialog from inside the program's own call, since a modal dialog gives the test
// no turn until it closes. SetUp gives the document one curve and installs OnDialog as hook; a
// test stores its reply in answer_, then SaveInteractively runs the whole save while the hook
// notes what the dialog shows and plays the reply. The noted caption, help context and dialog
// count are read once the save has returned. The last test swaps in a hook of its own that reads
// the file list's view and cancels.
class SaveDialogTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_CommandMode = 0;
    AllocCurves(8);
    SetCurve(1, {1, 2, 3}, {0.5, 0.25, 0.125});
    // Starts as changed, so that a finished save (0 afterwards) can be told from a cancelled one
    // (still 1).
    Doc().Changed = 1;
    std::snprintf(kv_FileNames().SavePath, sizeof kv_FileNames().SavePath, "%s", home_.c_str());
    std::snprintf(kv_FileNames().UserFilter, sizeof kv_FileNames().UserFilter, "*.grf");
    winport_set_dialog_hook(&SaveDialogTest::OnDialog, this);
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it has to go before the fixture does.
    winport_set_dialog_hook(nullptr, nullptr);
    FilesTest::TearDown();
  }

  int SaveInteractively() {
    // Neither 0 nor 1, so a save that leaves the result unset fails the tests of both outcomes.
    int result = -9;
    kv_WriteDocumentFile(nullptr, 1, 1, result, 0);
    return result;
  }

  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<SaveDialogTest *>(context);
    HWND dlg = dialog->hwnd;
    // Other events and dialogs without the file name box pass untouched. An empty answer_ has to
    // be caught here too, because calling an empty std::function throws.
    if (event != WINPORT_DIALOG_OPENED || !GetDlgItem(dlg, cmb13) || !self->answer_) return FALSE;
    char caption[64] = "";
    GetWindowTextA(dlg, caption, sizeof caption);
    self->caption_ = caption;
    // Read while the dialog is open: the help context is back at 0 when the save returns.
    self->help_context_ = g_HelpContext;
    HWND types = GetDlgItem(dlg, cmb1);
    char first[64] = "";
    SendMessageA(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    self->first_type_ = first;
    ++self->dialogs_;
    self->answer_(dlg);
    return FALSE;
  }

  std::function<void(HWND)> answer_;
  std::string caption_, first_type_;
  int help_context_ = -1;
  int dialogs_ = 0;
};

TEST_F(SaveDialogTest, ADocumentWithoutAFileNameAsksForOneAndIsWritten) {
  answer_ = [](HWND dlg) { TypeFileName(dlg, "plot"); };
  ASSERT_EQ(SaveInteractively(), 1);
  EXPECT_EQ(caption_, "Save KORVEX File");
  EXPECT_EQ(help_context_, 0x4706);
  EXPECT_EQ(g_HelpContext, 0);
  EXPECT_EQ(first_type_, "KORVEX Files (*.grf)");
  const std::string path = PathOf("plot.grf");
  // The signature is 11 characters and its CR LF two more, hence 13.
  EXPECT_EQ(ReadFileText(path).substr(0, 13), "KORVEX v1.6\r\n");
  EXPECT_STREQ(Doc().FileName, path.c_str());
  EXPECT_STREQ(kv_FileNames().FileName, path.c_str());
  EXPECT_STREQ(kv_FileNames().SavePath, home_.c_str());
  EXPECT_STREQ(kv_FileNames().UserFilter, "*.grf");
  EXPECT_EQ(Doc().Changed, 0);
  EXPECT_EQ(Doc().SavedCompressed, 0);
}

// A remembered filter that is not a type of the dialog's own is listed first, so "*.csv" pushes
// the compressed type to index 2. After the save the filter and folder remembered are those just
// used: "*.grfz" and "sub".
TEST_F(SaveDialogTest, TheCompressedTypeWritesTheCompressedFormAndIsRemembered) {
  std::snprintf(kv_FileNames().UserFilter, sizeof kv_FileNames().UserFilter, "*.csv");
  mkdir(PathOf("sub").c_str(), 0700);
  answer_ = [](HWND dlg) {
    ChooseFileType(dlg, 2);  // after the "*.csv" entry and the plain one
    TypeFileName(dlg, "sub/plot");
  };
  ASSERT_EQ(SaveInteractively(), 1);
  EXPECT_EQ(first_type_, "*.csv");
  const std::string compressed = ReadFileText(PathOf("sub/plot.grfz"));
  ASSERT_GE(compressed.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x78);  // a zlib stream
  EXPECT_EQ(Doc().SavedCompressed, 1);
  EXPECT_STREQ(kv_FileNames().UserFilter, "*.grfz");
  EXPECT_STREQ(kv_FileNames().SavePath, PathOf("sub").c_str());
}

TEST_F(SaveDialogTest, CancelWritesNothing) {
  answer_ = [](HWND dlg) { SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0); };
  EXPECT_EQ(SaveInteractively(), 0);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(Doc().Changed, 1);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(std::filesystem::exists(PathOf("plot.grf")));
}

// The document has a name here, so the dialog comes up only because that file is read-only: one
// message, then one dialog, and the old file keeps its bytes.
TEST_F(SaveDialogTest, AReadOnlyKnownFileAsksForAnotherName) {
  const std::string locked = PathOf("locked.grf");
  WriteBytesForTest(locked, "old");
  chmod(locked.c_str(), 0444);
  std::snprintf(Doc().FileName, sizeof Doc().FileName, "%s", locked.c_str());
  answer_ = [](HWND dlg) { TypeFileName(dlg, "other"); };
  ASSERT_EQ(SaveInteractively(), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], locked + " is read-only.  Select a different filename.");
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(ReadFileText(locked), "old");
  EXPECT_EQ(ReadFileText(PathOf("other.grf")).substr(0, 11), "KORVEX v1.6");
}

LRESULT g_ViewShown = -1;

// Once the dialog is idle (its hook has set the file list up), records the list's view and cancels.
BOOL RecordViewAndCancel(const WINPORT_DIALOG *dialog, UINT event, void *) {
  if (event != WINPORT_DIALOG_IDLE || !dialog->modal || !GetDlgItem(dialog->hwnd, cmb13)) return FALSE;
  HWND view = FindWindowExA(dialog->hwnd, nullptr, "SHELLDLL_DefView", nullptr);
  HWND list = FindWindowExA(view, nullptr, "SysListView32", nullptr);
  // Without a list yet the dialog stays open, and a later idle event tries again.
  if (list == nullptr) return FALSE;
  g_ViewShown = SendMessageA(list, LVM_GETVIEW, 0, 0);
  SendMessageA(GetDlgItem(dialog->hwnd, IDCANCEL), BM_CLICK, 0, 0);
  return FALSE;
}

TEST_F(SaveDialogTest, TheFileListOpensInThePreferredView) {
  const struct {
    int command;
    LRESULT view;
  } cases[] = {{28716, LV_VIEW_DETAILS}, {28715, LV_VIEW_LIST}};
  // The preference outlives the test, so it is put back at the end.
  const int preferred = kv_FileList().FileListView;
  winport_set_dialog_hook(RecordViewAndCancel, nullptr);
  for (const auto &c : cases) {
    kv_FileList().FileListView = c.command;
    g_ViewShown = -1;
    EXPECT_EQ(SaveInteractively(), 0);
    EXPECT_EQ(g_ViewShown, c.view) << c.command;
  }
  kv_FileList().FileListView = preferred;
}

}  // namespace
