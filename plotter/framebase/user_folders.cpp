/*
 * Finds the shell's special folders and brings a user's files from the program folder into the
 * per-user folder at start-up. Files found at the destination mark work already done, so no
 * separate record is kept and the set-up can run at each start. Copies refuse to overwrite, which
 * keeps a repeated or half-finished run from replacing newer files.
 */
#include "framebase/user_folders.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <winport.h>

#include "support/user_file.h"

inline namespace kv_framebase {

namespace {

const char *const kSampleMacros[] = {"myfon000.mac", "print000.mac", "redto000.mac"};

bool Exists(const std::string &path) {
  OFSTRUCT of{};
  return OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

// Largest macro file compared: far above any macro.
constexpr uint64_t kMacroFileLimit = uint64_t{4} << 20;

// Two regular files hold the same bytes.
bool SameContent(const std::string &a, const std::string &b) {
  // A file that cannot be read or is over the limit counts as different, so MoveFile then keeps
  // the old one.
  std::string in_a, in_b;
  return kv_ReadUserFile(a.c_str(), kMacroFileLimit, in_a) == UserFile::kReadable &&
         kv_ReadUserFile(b.c_str(), kMacroFileLimit, in_b) == UserFile::kReadable && in_a == in_b;
}

// Copies without overwriting; the old file is deleted only when the new place holds it (copied now, or an
// identical file was already there), so a failed copy never loses the user's file.
void MoveFile(const std::string &from, const std::string &to) {
  if (!Exists(from)) return;
  if (CopyFileA(from.c_str(), to.c_str(), TRUE) || SameContent(from, to)) DeleteFileA(from.c_str());
}

// Compares without regard to case, as the names come from a directory listing.
bool IsSampleMacro(const char *name) {
  for (const char *sample : kSampleMacros)
    if (strcasecmp(name, sample) == 0) return true;
  return false;
}

void MoveUserMacros(const std::string &program_folder, const std::string &user_folder) {
  // This sample macro serves as the marker: once it is in the user's folder, the macros are taken
  // as moved and the search is skipped.
  const std::string marker = user_folder + "Macros/myfon000.mac";
  if (Exists(marker)) return;
  CreateDirectoryA((user_folder + "Macros").c_str(), nullptr);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((program_folder + "macros/*.mac").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string from = program_folder + "macros/" + found.cFileName;
    const std::string to = user_folder + "Macros/" + found.cFileName;
    // Samples are copied and stay in the program folder for other users; the user's own macros are
    // moved.
    if (IsSampleMacro(found.cFileName))
      CopyFileA(from.c_str(), to.c_str(), TRUE);
    else
      MoveFile(from, to);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void CopyExamples(const std::string &program_folder, const std::string &documents_folder) {
  if (documents_folder == program_folder) return;
  // The first example stands for the whole set: absent from the program folder, there is nothing
  // to copy; present in the documents folder, the set was copied before.
  if (!Exists(program_folder + "ex01.grf")) return;
  CreateDirectoryA(documents_folder.c_str(), nullptr);
  if (Exists(documents_folder + "ex01.grf")) return;
  for (int i = 1; i <= 16; ++i) {
    char name[16];
    // The names run from ex01.grf to ex16.grf; a missing one just fails to copy and the loop goes
    // on.
    std::snprintf(name, sizeof name, "ex%02d.grf", i);
    CopyFileA((program_folder + name).c_str(), (documents_folder + name).c_str(), TRUE);
  }
}

}  // namespace

int kv_GetSpecialFolder(int csidl, char *buffer) {
  std::memset(buffer, 0, 256);
  if (!SHGetSpecialFolderPathA(nullptr, buffer, csidl, TRUE)) buffer[0] = '\0';
  return static_cast<int>(std::strlen(buffer));
}

void kv_SetupUserDataFolders(const char *program_folder, const char *app_name, const char *user_data_folder,
                             const char *documents_folder) {
  const std::string program = program_folder;
  const std::string user = user_data_folder;
  // With both folders the same there is nothing to move, and the subfolders are not created
  // either.
  if (strcasecmp(program.c_str(), user.c_str()) != 0) {
    const std::string ini = std::string(app_name) + ".ini";
    if (Exists(user + ini)) {
      CreateDirectoryA((user + "Preferences").c_str(), nullptr);
      CreateDirectoryA((user + "Colors").c_str(), nullptr);
      CreateDirectoryA((user + "Macros").c_str(), nullptr);
    } else {
      // Once the preferences file is in the user's folder, later starts take the branch above. If
      // this move fails, the whole branch is tried again at the next start.
      MoveFile(program + ini, user + ini);
      MoveFile(program + "errlog.txt", user + "errlog.txt");
      // The folder has to exist before default.set goes into it, because copying a file does not
      // create its folder.
      CreateDirectoryA((user + "Preferences").c_str(), nullptr);
      MoveFile(program + "default.set", user + "Preferences/default.set");
      CreateDirectoryA((user + "Colors").c_str(), nullptr);
      MoveUserMacros(program, user);
    }
  }
  CopyExamples(program, documents_folder);
}

}  // namespace kv_framebase
