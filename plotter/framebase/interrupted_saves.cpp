/*
 * Gathers the folders the program may have saved into and has each swept once for left temporary
 * files, adding up the counts. The folder names come from the setup, the globals and the
 * recent-file list, so these must be filled before the call.
 */
#include "framebase/interrupted_saves.h"

#include <cstring>
#include <set>
#include <string>

#include "commands/conversation_slots.h"
#include "documents/program_settings.h"
#include "files/atomic_text_file.h"
#include "files/file_names.h"
#include "support/program_setup.h"
#include "support/recent_files.h"
#include "support/temporary_files.h"

inline namespace kv_framebase {

namespace {

// A folder field's text without the blanks that fill it; empty when it names none.
std::string FolderField(const char *field, size_t size) {
  // strnlen keeps the read inside a field that is full and has no NUL. Blanks inside a name stay;
  // those at its end go.
  std::string text(field, strnlen(field, size));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int kv_RemoveInterruptedSaves() {
  std::set<std::string> folders = {
      FolderField(kv_Setup().UserDataFolder, sizeof kv_Setup().UserDataFolder),
      kv_FolderOf(FolderField(kv_Setup().DefaultSettingsPath, sizeof kv_Setup().DefaultSettingsPath)),
      FolderField(g_SettingsFolder, sizeof g_SettingsFolder),
      FolderField(kv_FileNames().SavePath, sizeof kv_FileNames().SavePath),
      FolderField(g_DefaultPath, sizeof g_DefaultPath),
      kv_TemporaryFolder(),
  };
  // The recent-file list is numbered from 1, hence the inclusive upper bound.
  for (int i = 1; i <= kRecentFiles; ++i) {
    const std::string name = FolderField(kv_RecentFileList().RecentFiles[i], kRecentFileLength);
    if (!name.empty()) folders.insert(kv_FolderOf(name));
  }
  int removed = 0;
  // Unset fields give an empty name, which is skipped, as is ".", the current directory.
  for (const std::string &folder : folders)
    if (!folder.empty() && folder != ".") removed += kv_RemoveLeftTemporaryFilesIn(folder);
  return removed;
}

}  // namespace kv_framebase
