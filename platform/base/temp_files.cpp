// The temporary folder and temporary file names.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/file_errors.h"
#include "base/paths.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

// The number is upper-case hex without leading zeros: stem "/tmp/abc" and 31 give
// "/tmp/abc1F.tmp".
std::string tempName(const std::string &stem, UINT number) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", number);
  return stem + hex + ".tmp";
}

}  // namespace

extern "C" {

DWORD WINAPI GetTempPathA(DWORD size, LPSTR buffer) {
  const char *env = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string folder = env && *env ? wp::fullPath(env) : std::string("/tmp");
  if (folder.empty()) {
    SetLastError(wp::fileErrorFromErrno(errno, "."));
    return 0;
  }
  if (folder.back() != '/') folder += '/';
  return wp::copyResult(folder, buffer, size);
}

UINT WINAPI GetTempFileNameA(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
  if (!pathName || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string stem = *pathName ? wp::resolvePath(pathName) : std::string(".");
  if (stem.back() != '/') stem += '/';
  // At most three characters of the prefix are used, and strnlen reads no further.
  if (prefix) stem.append(prefix, strnlen(prefix, 3));
  // 0xFFFF gives the longest number, four digits, so passing here means both copies below fit in
  // MAX_PATH with their NUL.
  if (tempName(stem, 0xFFFF).size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }

  // A given number just forms a name; no file is created or looked for. 0x12345 puts 2345 in the
  // name but is returned whole.
  if (unique != 0) {
    const std::string name = tempName(stem, unique & 0xFFFF);
    std::memcpy(tempFileName, name.c_str(), name.size() + 1);
    return unique;
  }
  // Start from the clock and the process, and step past names that exist, over all 65535 numbers at most.
  UINT number = (GetTickCount() ^ static_cast<UINT>(getpid()) * 2654435761u) % 0xFFFF + 1;
  // The step runs through 1 to 65535 and wraps from 65535 to 1, so it skips 0, the failure result.
  for (UINT tried = 0; tried < 0xFFFF; ++tried, number = number % 0xFFFF + 1) {
    const std::string name = tempName(stem, number);
    // O_EXCL makes the test and the creation one step, so two processes cannot get the same name.
    // The empty file stays behind to hold it.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      std::memcpy(tempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    if (errno == EEXIST) continue;
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_DIRECTORY : wp::fileErrorFromErrno(errno, name));
    return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

}  // extern "C"
