#include "files/atomic_text_file.h"

#include <cctype>
#include <cstring>

#include "support/command_mode.h"
#include "support/io_messages.h"
#include "support/messages.h"

std::string kv_FolderOf(const std::string &path) {
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path.c_str(), drive, folder, name, extension);
  std::string result = std::string(drive) + folder;
  return result.empty() ? std::string(".") : result;
}

std::string kv_TemporaryFileIn(const std::string &folder) {
  char name[MAX_PATH];
  if (GetTempFileNameA(folder.c_str(), "KVX", 0, name) == 0) return std::string();
  return name;
}

namespace {

bool IsTemporaryFileName(const char *name) {
  if (std::strncmp(name, "KVX", 3) != 0) return false;
  size_t digits = 0;
  for (name += 3; std::isxdigit(static_cast<unsigned char>(*name)) && !std::islower(static_cast<unsigned char>(*name));
       ++name)
    ++digits;
  return digits >= 1 && digits <= 4 && std::strcmp(name, ".tmp") == 0;
}

}  // namespace

int kv_RemoveInterruptedSavesIn(const std::string &folder) {
  std::string stem = folder;
  if (!stem.empty() && stem.back() != '/' && stem.back() != '\\') stem += '/';
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((stem + "KVX*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((found.dwFileAttributes & kNotAFile) != 0 || !IsTemporaryFileName(found.cFileName)) continue;
    const std::string path = stem + found.cFileName;
    if (DeleteFileA(path.c_str())) {
      ++removed;
      winport_log("%s: removed, left by an interrupted save", path.c_str());
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return removed;
}

void kv_ReportWriteFailure(HWND owner, const std::string &target, int status) {
  if (g_CommandMode == 0) {
    kv_ShowIoError(owner, status, UnitMode::kWrite, target.c_str());
    return;
  }
  const bool exists = GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  kv_ReportMessage(owner, kv_IoErrorText(status, UnitMode::kWrite, target.c_str(), exists));
}

StagedFile::StagedFile(const char *target) : target_(target), staged_(kv_TemporaryFileIn(kv_FolderOf(target))) {
  if (!staged_.empty())
    file_ = CreateFileA(staged_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  failed_ = file_ == INVALID_HANDLE_VALUE;
}

StagedFile::~StagedFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  if (!staged_.empty()) DeleteFileA(staged_.c_str());
}

void StagedFile::Flush() {
  DWORD done = 0;
  if (!failed_ &&
      (!WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &done, nullptr) || done != buffer_.size()))
    failed_ = true;
  buffer_.clear();
}

bool StagedFile::Commit() {
  Flush();
  // On the disk before it takes the target's name, so that a crash leaves the old file or the whole new one.
  if (!failed_ && !FlushFileBuffers(file_)) failed_ = true;
  if (file_ != INVALID_HANDLE_VALUE && !CloseHandle(file_)) failed_ = true;
  file_ = INVALID_HANDLE_VALUE;
  if (failed_ || !MoveFileExA(staged_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return false;
  staged_.clear();
  return true;
}

bool kv_WriteFileAtomically(const char *target, const std::string &bytes) {
  StagedFile file(target);
  file.text() = bytes;
  return file.Commit();
}

int kv_WriteTextFileSafely(HWND owner, const char *target, const std::string &bytes) {
  if (kv_WriteFileAtomically(target, bytes)) return 1;
  kv_ReportWriteFailure(owner, target);
  return 0;
}
