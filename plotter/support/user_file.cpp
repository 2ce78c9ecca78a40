/*
 * Opens a path, judges it by the open handle, reads it in blocks and words any refusal for the
 * user. Checking and reading both go through Open and so apply the same tests, and a read
 * continues on the handle that was tested, so its bytes come from that very file. The resulting
 * state passes to kv_UserFileRefusal for the text and to kv_UserFileRefused for the report;
 * kv_RefusedAsOutput combines the check and the report for a path about to be written.
 */
#include "support/user_file.h"

#include <vector>

#include <winport.h>

#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_support {

namespace {

// The file opened for reading, with its state; the handle is INVALID_HANDLE_VALUE unless the file is readable.
UserFile Open(const char *path, uint64_t limit, HANDLE &file) {
  // The platform opens without waiting, so a FIFO without a writer does not hold the program.
  file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken before GetFileAttributesA, which may overwrite the last error.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return UserFile::kMissing;
    // CreateFileA does not open a folder with these flags, so a folder arrives here and is told
    // from other failures by its attributes.
    const DWORD attributes = GetFileAttributesA(path);
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return folder ? UserFile::kNotAFile : UserFile::kUnreadable;
  }
  LARGE_INTEGER size{};
  UserFile state = UserFile::kReadable;
  // The kind is tested before the size, since a file size has no meaning for a pipe or a device.
  if (GetFileType(file) != FILE_TYPE_DISK)
    state = UserFile::kNotAFile;
  else if (!GetFileSizeEx(file, &size))
    state = UserFile::kUnreadable;
  else if (static_cast<uint64_t>(size.QuadPart) > limit)
    state = UserFile::kTooLarge;
  if (state != UserFile::kReadable) {
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
  return state;
}

}  // namespace

UserFile kv_CheckUserFile(const char *path, uint64_t limit) {
  HANDLE file;
  const UserFile state = Open(path, limit, file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return state;
}

UserFile kv_ReadUserFile(const char *path, uint64_t limit, std::string &bytes) {
  bytes.clear();
  HANDLE file;
  UserFile state = Open(path, limit, file);
  if (state != UserFile::kReadable) return state;
  std::vector<char> block(65536);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
      state = UserFile::kUnreadable;
      break;
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (got > limit - bytes.size()) {
      state = UserFile::kTooLarge;
      break;
    }
    // Appending only after the test keeps bytes.size() within limit, so the subtraction cannot
    // wrap: with a limit of 1000 and 990 bytes stored, 10 more are taken and 11 refused.
    bytes.append(block.data(), got);
  }
  CloseHandle(file);
  // A read that breaks off midway hands back nothing, not the part read so far.
  if (state != UserFile::kReadable) bytes.clear();
  return state;
}

std::string kv_UserFileRefusal(UserFile state, const char *what, const char *path, uint64_t limit,
                               const char *outcome) {
  // A missing file is no refusal, so kv_UserFileRefused returns false for it and reports nothing.
  if (state == UserFile::kReadable || state == UserFile::kMissing) return "";
  const std::string reason = state == UserFile::kNotAFile   ? "is not a file (a folder, a pipe or a device)"
                             : state == UserFile::kTooLarge ? "is over " + std::to_string(limit) + " bytes"
                                                            : "cannot be read";
  return std::string("The ") + what + " " + path + " " + reason + " and was " + outcome + ".";
}

bool kv_UserFileRefused(UserFile state, const char *what, const char *path, uint64_t limit, const char *outcome) {
  const std::string text = kv_UserFileRefusal(state, what, path, limit, outcome);
  if (text.empty()) return false;
  kv_ReportMessage(kv_ActiveOwner(), text.c_str());
  return true;
}

bool kv_RefusedAsOutput(const char *path, const char *what) {
  // No size exceeds this limit, so size never refuses an output path. A missing or unreadable path
  // is not refused here either.
  const UserFile state = kv_CheckUserFile(path, UINT64_MAX);
  return state == UserFile::kNotAFile && kv_UserFileRefused(state, what, path, UINT64_MAX, "not written");
}

}  // namespace kv_support
