// The file list of the program's open dialog (Get Preferences) opens in the remembered view; the view the user
// leaves it in is remembered, except small icons, and kept in the preferences file.
#include <string>

#include "support/command_ids.h"
#include "files/file_dialog_hook.h"
#include "frame_fixture.h"
#include "preferences/preferences_file.h"
#include "support/program_setup.h"

namespace {

struct ListView {
  LRESULT view;
  bool wide;  // item spacing wider than the system's icon spacing (thumbnails)
  bool operator==(const ListView &o) const { return view == o.view && wide == o.wide; }
};

class FileDialogViewTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    previous_hook_ = winport_set_dialog_hook(&FileDialogViewTest::OnDialog, this);
  }
  void TearDown() override {
    winport_set_dialog_hook(previous_hook_, nullptr);
    FrameTest::TearDown();
  }

  // Opens Get Preferences; once the dialog is idle (the hook has set the list up), records the list's view, gives
  // it the view command (or small icons for 0) and cancels.
  ListView OpenAndChoose(int command) {
    command_ = command;
    shown_ = ListView{-1, false};
    Command(IDM_GETPREFS);
    return shown_;
  }

 private:
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<FileDialogViewTest *>(context);
    if (event != WINPORT_DIALOG_IDLE || !dialog->modal || !GetDlgItem(dialog->hwnd, cmb13)) return FALSE;
    HWND view = FindWindowExA(dialog->hwnd, nullptr, "SHELLDLL_DefView", nullptr);
    HWND list = FindWindowExA(view, nullptr, "SysListView32", nullptr);
    if (list == nullptr) return FALSE;
    const auto spacing = static_cast<SHORT>(LOWORD(SendMessageA(list, LVM_GETITEMSPACING, FALSE, 0)));
    self->shown_ = ListView{SendMessageA(list, LVM_GETVIEW, 0, 0), spacing > GetSystemMetrics(SM_CXICONSPACING)};
    if (self->command_ != 0)
      SendMessageA(view, WM_COMMAND, static_cast<WPARAM>(self->command_), 0);
    else
      SendMessageA(list, LVM_SETVIEW, LV_VIEW_SMALLICON, 0);
    SendMessageA(GetDlgItem(dialog->hwnd, IDCANCEL), BM_CLICK, 0, 0);
    return FALSE;
  }

  WINPORT_DIALOG_HOOK previous_hook_ = nullptr;
  int command_ = 0;
  ListView shown_{};
};

TEST_F(FileDialogViewTest, TheListOpensInTheRememberedViewAndTheChosenOneIsRemembered) {
  struct Case {
    int command;  // 0: small icons
    ListView shows;
    int remembered;
  } cases[] = {
      {28715, {LV_VIEW_DETAILS, false}, 28715}, {28717, {LV_VIEW_LIST, false}, 28717},
      {28713, {LV_VIEW_ICON, true}, 28713},     {28718, {LV_VIEW_ICON, false}, 28718},
      {0, {LV_VIEW_TILE, false}, 28718},        {28716, {LV_VIEW_TILE, false}, 28716},
  };
  kv_FileList().FileListView = 28716;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(OpenAndChoose(c.command), c.shows);
    EXPECT_EQ(kv_FileList().FileListView, c.remembered);
  }
}

TEST_F(FileDialogViewTest, TheChosenViewIsKeptInThePreferencesFile) {
  kv_FileList().FileListView = 28716;
  OpenAndChoose(28715);
  ASSERT_EQ(kv_WritePreferences(1), 1);
  EXPECT_NE(ReadFileText(kv_Setup().IniPath).find("GOFN_InitialView=28715"), std::string::npos);
  kv_FileList().FileListView = 28716;
  kv_ReadPreferences(1);
  EXPECT_EQ(kv_FileList().FileListView, 28715);
  EXPECT_EQ(OpenAndChoose(28716), (ListView{LV_VIEW_LIST, false}));
}

}  // namespace
