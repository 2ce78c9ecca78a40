/*
 * Turns failed file operations into message boxes and a module's version resource into text.
 * kv_ShowIoError gathers the system error and whether the file exists, then kv_IoErrorText picks
 * the wording and asks kv_FileErrorText for the reason of a failed write. That wording sits in one
 * shared string, so a returned pointer holds only until the next kv_IoErrorText call.
 */
#include "support/io_messages.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/messages.h"
#include "support/text_utils.h"

inline namespace kv_support {

namespace {

std::string text;

}  // namespace

std::string kv_FileErrorText(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL: return "the disk is full";
    case ERROR_PATH_NOT_FOUND: return "its folder does not exist";
    case ERROR_DIRECTORY: return "its folder does not exist or is not a folder";
    case ERROR_ACCESS_DENIED: return "access is denied";
    case ERROR_FILENAME_EXCED_RANGE: return "its name is too long";
    default: break;
  }
  // Hides the shared string of the same name, which kv_IoErrorText is composing when it calls
  // here. Error 32 gives "system error 0x00000020".
  char text[48];
  std::snprintf(text, sizeof text, "system error 0x%08X", static_cast<unsigned>(error));
  return text;
}

const char *kv_IoErrorText(int status, UnitMode mode, const char *file_name, bool exists, DWORD error) {
  const std::string name(file_name, static_cast<size_t>(kv_TextLength(file_name, std::strlen(file_name))));
  switch (status) {
    case 7: text = "Bad character (illegal number) in " + name; return text.c_str();
    case 9:
      // Outside a write, status 9 leaves the switch for the generic text, as status 30 does
      // outside a read.
      if (mode != UnitMode::kWrite) break;
      text = "Error writing to or opening " + name + (error != 0 ? ": " + kv_FileErrorText(error) + "." : "") +
             "\r\rThis message is probably the result of:\r1) Insufficient disk space.\r2) Invalid drive:\\path "
             "specification.";
      return text.c_str();
    case 21:
      text = exists ? name + " already exists.  You must specify a new filename."
                    : name + "\rCannot find this file.\r\rPlease verify that the correct path and filename are given.";
      return text.c_str();
    case 30:
      if (mode != UnitMode::kRead) break;
      text = name + " is marked as read-only.  Please select a different filename.";
      return text.c_str();
    default: break;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%10d", status);
  text = std::string("I/O error number ") + number + " operating on " + name;
  return text.c_str();
}

int kv_ShowIoError(HWND owner, int status, UnitMode mode, const char *file_name) {
  // Read first, because the window and file calls below can replace the thread's last error; it is
  // put back before returning.
  const DWORD error = GetLastError();
  std::string caption = "I/O Error";
  if (owner != nullptr) {
    char title[512] = "";
    GetWindowTextA(owner, title, sizeof title);
    caption = title;
    // "Korvex - plot1" becomes "Korvex"; a title without the separator is kept whole.
    const size_t dash = caption.find(" - ");
    if (dash != std::string::npos) caption.resize(dash);
  }
  const bool exists = GetFileAttributesA(file_name) != INVALID_FILE_ATTRIBUTES;
  const char *message = kv_IoErrorText(status, mode, file_name, exists, error);
  const int answer =
      kv_ReportMessage(owner, message, caption.c_str(), MB_ICONEXCLAMATION | (owner == nullptr ? MB_TASKMODAL : 0));
  SetLastError(error);
  return answer;
}

void kv_VersionText(unsigned major, unsigned minor, unsigned release, unsigned build, bool prerelease, char *out,
                    size_t size) {
  const char *beta = prerelease ? " beta" : "";
  if (build != 0)
    std::snprintf(out, size, "%u.%u.%u.%u%s", major, minor, release, build, beta);
  else if (release != 0)
    std::snprintf(out, size, "%u.%u.%u%s", major, minor, release, beta);
  else
    std::snprintf(out, size, "%u.%u%s", major, minor, beta);
}

int kv_FormatVersionString(HMODULE module, char *destination, int length) {
  // The length counts the NUL, so below 1 nothing can be written and the destination stays
  // untouched.
  if (length < 1) return 0;
  destination[0] = '\0';
  char path[256] = "";
  GetModuleFileNameA(module, path, sizeof path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return 0;
  std::vector<char> block(size);
  // Will point into block, so it is valid only while block lives.
  VS_FIXEDFILEINFO *info = nullptr;
  UINT info_size = 0;
  if (!GetFileVersionInfoA(path, 0, size, block.data()) ||
      !VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&info), &info_size) || info == nullptr)
    return 0;
  char version[64];
  // Each DWORD packs two numbers: 0x00050001 is major 5, minor 1.
  kv_VersionText(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                 LOWORD(info->dwFileVersionLS), (info->dwFileFlags & VS_FF_PRERELEASE) != 0, version, sizeof version);
  std::snprintf(destination, static_cast<size_t>(length), "%s", version);
  // Measured after any truncation: "5.1" returns 4, but with length 3 it is cut to "5." and
  // returns 3.
  return static_cast<int>(std::strlen(destination)) + 1;
}

}  // namespace kv_support
