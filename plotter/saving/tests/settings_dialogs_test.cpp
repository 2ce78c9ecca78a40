// Save Preferences and Get Preferences through their file dialogs, answered by the dialog hook; Get Preferences
// can be undone.
#include <filesystem>
#include <functional>
#include <string>

#include "documents/program_settings.h"
#include "files_fixture.h"
#include "saving/settings_dialogs.h"
#include "support/command_mode.h"
#include "support/help.h"
#include "undo/undo.h"

namespace {

// Fixture that types typed_ into the settings dialog and clicks OK from inside the modal call,
// keeping the caption and help context it saw for the test to check afterwards.
class SettingsDialogsTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_CommandMode = 0;
    std::snprintf(g_SettingsFolder, sizeof g_SettingsFolder, "%s", home_.c_str());
    winport_set_dialog_hook(&SettingsDialogsTest::OnDialog, this);
  }
  void TearDown() override {
    winport_set_dialog_hook(nullptr, nullptr);
    // Reading settings leaves an undo state for document 1, which is dropped before the base
    // fixture is torn down.
    kv_UndoPurgeFiles(1);
    FilesTest::TearDown();
  }
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<SettingsDialogsTest *>(context);
    HWND dlg = dialog->hwnd;
    // An empty typed_ leaves the dialog unanswered.
    if (event != WINPORT_DIALOG_OPENED || !GetDlgItem(dlg, cmb13) || self->typed_.empty()) return FALSE;
    char caption[64] = "";
    GetWindowTextA(dlg, caption, sizeof caption);
    self->caption_ = caption;
    // Read while the dialog is open, within the HelpContextScope that surrounds the dialog call.
    self->help_context_ = g_HelpContext;
    SetDlgItemTextA(dlg, cmb13, self->typed_.c_str());
    SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
    return FALSE;
  }
  std::string typed_, caption_;
  int help_context_ = 0;
};

TEST_F(SettingsDialogsTest, SavedSettingsAreReadBackAndTheReadingUndone) {
  std::filesystem::create_directory(PathOf("sets"));
  SetBlankPadded(Doc().Title1, "saved title");
  // A relative name without extension: the file must appear as sets/look.set under the starting
  // folder, and g_SettingsFolder must move to sets.
  typed_ = "sets/look";
  kv_SavePreferencesDlg(1);
  EXPECT_EQ(caption_, "Save Preferences");
  EXPECT_EQ(help_context_, 18184);
  ASSERT_TRUE(std::filesystem::exists(PathOf("sets/look.set")));
  EXPECT_EQ(std::string(g_SettingsFolder), PathOf("sets"));

  // A different title between saving and reading makes both the reading and its undoing visible.
  SetBlankPadded(Doc().Title1, "later title");
  typed_ = PathOf("sets/look.set");
  EXPECT_EQ(kv_GetPreferencesDlg(1), 1);
  EXPECT_EQ(caption_, "Get Preferences");
  EXPECT_EQ(help_context_, 18181);
  // The title is padded with blanks, so only the 11 characters of "saved title" are compared.
  EXPECT_EQ(std::string(Doc().Title1, 11), "saved title");
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Preferences\tCtrl+Z");
  kv_UndoStep(1);
  EXPECT_EQ(std::string(Doc().Title1, 11), "later title");
}

}  // namespace
