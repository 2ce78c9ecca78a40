/*
 * Runs the common file dialog for a settings file and hands the chosen name to the code that
 * writes or reads it. Both commands go through one chooser, which takes its differences from a
 * save flag. They share g_SettingsFolder, so the folder used by one command is where the next
 * dialog of either opens. A cancelled or failed dialog ends the command before any settings are
 * touched.
 */
#include "saving/settings_dialogs.h"

#include <algorithm>
#include <cstring>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/file_dialog_hook.h"
#include "files/settings_file.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/frame_link.h"
#include "support/help_contexts.h"

inline namespace kv_saving {

namespace {

constexpr char kFilters[] = "Settings file (*.set)\0*.set\0All files (*.*)\0*.*\0";

// The settings-file dialog; false when it ended without a file. g_SettingsFolder follows the chosen folder.
bool ChooseSettingsFile(bool save, char (&name)[256]) {
  // The buffer works both ways: its text fills the name box on opening, and the chosen path comes
  // back in it.
  std::strcpy(name, "*.SET");
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = kv_ActiveOwner();
  ofn.lpstrFilter = kFilters;
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrTitle = save ? "Save Preferences" : "Get Preferences";
  ofn.lpstrDefExt = "SET";
  ofn.lpstrInitialDir = g_SettingsFolder[0] == ' ' || g_SettingsFolder[0] == '\0' ? nullptr : g_SettingsFolder;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_SHOWHELP | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN : 0);
  ofn.lpfnHook = kv_FileDlgHook;
  const BOOL chosen = [&] {
    const HelpContextScope help(save ? kSaveHelpContext : kGetHelpContext);
    return save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  }();
  if (!chosen) {
    kv_ShowCommDlgError(kv_ActiveOwner());
    return false;
  }
  // nFileOffset is where the bare name starts, and one less drops the separator:
  // "C:\sets\look.set" has offset 8, so the 7 characters "C:\sets" are kept.
  if (ofn.nFileOffset > 1) {
    const size_t folder = std::min<size_t>(ofn.nFileOffset - 1, sizeof g_SettingsFolder - 1);
    std::memcpy(g_SettingsFolder, name, folder);
    g_SettingsFolder[folder] = '\0';
  }
  return true;
}

}  // namespace

void kv_SavePreferencesDlg(int n) {
  char name[256];
  if (ChooseSettingsFile(true, name)) kv_SaveSettingsFile(n, name);
}

int kv_GetPreferencesDlg(int n) {
  char name[256];
  if (!ChooseSettingsFile(false, name)) return 0;
  // The undo state has to be taken before the file is read, since the reading overwrites the
  // settings it must bring back.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoSettingsFile, "Preferences");
  kv_ReadSettingsFile(n, name);
  return 1;
}

}  // namespace kv_saving
