// Files written beside their target and moved over it once complete, so that a failure leaves the old file.
#ifndef KORVEX_FILES_ATOMIC_TEXT_FILE_H
#define KORVEX_FILES_ATOMIC_TEXT_FILE_H

#include <string>

#include <winport.h>

#include "support/temporary_files.h"

inline namespace kv_files {

// The folder of a path, with its trailing separator; "." when the path names none.
std::string kv_FolderOf(const std::string &path);

// Reports a failed write of the target with the I/O status's message (9: "Error writing to or opening <target>"
// with the system's reason, GetLastError as it is called, and its likely causes) in the I/O error box over the owner;
// in command mode a beep and an error-log line. The system error is as it was when it returns.
void kv_ReportWriteFailure(HWND owner, const std::string &target, int status = 9);

// A file written beside its target through a text buffer and moved over the target by Commit; a file that is not
// committed is deleted.
class StagedFile {
 public:
  explicit StagedFile(const char *target);
  ~StagedFile();
  StagedFile(const StagedFile &) = delete;
  StagedFile &operator=(const StagedFile &) = delete;

  // The buffer to append to.
  std::string &text() { return buffer_; }
  // Writes the buffer out once it holds 256 KB.
  void Spill() {
    if (buffer_.size() >= kSpillBytes) Flush();
  }
  // Writes the rest and moves the file over the target; false when any step failed (the target left as it was).
  bool Commit();

 private:
  static constexpr size_t kSpillBytes = 256 * 1024;
  void Flush();

  std::string target_;
  TemporaryFile staged_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::string buffer_;
  bool failed_ = false;
};

// Writes the bytes into a temporary file beside the target and moves it over the target; false (the target left as
// it was, nothing reported) when that fails.
bool kv_WriteFileAtomically(const char *target, const std::string &bytes);

// kv_WriteFileAtomically; 1 written, 0 after the failure was reported.
int kv_WriteTextFileSafely(HWND owner, const char *target, const std::string &bytes);

}  // namespace kv_files

#endif
