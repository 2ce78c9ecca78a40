/*
 * Replaces files by writing the new content to a temporary file and moving it over the target at
 * the end. Content gathers in a buffer, is flushed to the temporary file, and takes the target's
 * name only in Commit. A failure in any step is remembered and blocks the move. A separate
 * reporter tells the user or the log, and the convenience functions wrap the whole sequence.
 */
#include "files/atomic_text_file.h"

#include "support/command_mode.h"
#include "support/io_messages.h"
#include "support/messages.h"

inline namespace kv_files {

std::string kv_FolderOf(const std::string &path) {
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path.c_str(), drive, folder, name, extension);
  std::string result = std::string(drive) + folder;
  return result.empty() ? std::string(".") : result;
}

void kv_ReportWriteFailure(HWND owner, const std::string &target, int status) {
  if (g_CommandMode == 0) {
    kv_ShowIoError(owner, status, UnitMode::kWrite, target.c_str());
    return;
  }
  // Taken first, because the attribute query below can overwrite the system error.
  const DWORD error = GetLastError();
  const bool exists = GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  kv_ReportMessage(owner, kv_IoErrorText(status, UnitMode::kWrite, target.c_str(), exists, error));
  SetLastError(error);
}

StagedFile::StagedFile(const char *target) : target_(target) {
  if (staged_.Make(kv_FolderOf(target)))
    file_ =
        CreateFileA(staged_.path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  failed_ = file_ == INVALID_HANDLE_VALUE;
}

StagedFile::~StagedFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  // Deletion comes after the handle is closed, as a file opened without sharing cannot be deleted
  // while open.
  if (!staged_.path().empty()) DeleteFileA(staged_.path().c_str());
}

void StagedFile::Flush() {
  DWORD done = 0;
  // A short write counts as a failure, and once failed_ is set nothing more is written.
  if (!failed_ &&
      (!WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &done, nullptr) || done != buffer_.size()))
    failed_ = true;
  buffer_.clear();
}

bool StagedFile::Commit() {
  Flush();
  // On the disk before it takes the target's name, so that a crash leaves the old file or the whole new one.
  if (!failed_ && !FlushFileBuffers(file_)) failed_ = true;
  // The handle is closed before the move because it was opened without sharing; a failing close
  // also prevents the move.
  if (file_ != INVALID_HANDLE_VALUE && !CloseHandle(file_)) failed_ = true;
  file_ = INVALID_HANDLE_VALUE;
  return !failed_ && staged_.MoveOver(target_);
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

}  // namespace kv_files
