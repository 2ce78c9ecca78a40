/*
 * Takes the program's path out of a shell-open command line and reads the version stamped in that
 * file.
 */
#include "program_file.h"

#include <winport.h>

std::string ExecutablePath(const std::string &line) {
  const size_t quote = line.find('"');
  if (quote == std::string::npos) return line;
  const size_t end = line.find('"', quote + 1);
  // An unclosed quote takes the rest of the line.
  return line.substr(quote + 1, end == std::string::npos ? std::string::npos : end - quote - 1);
}

void ReadFileVersion(const std::string &path, uint32_t version[2]) {
  version[0] = version[1] = 0;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0) return;
  std::string block(size, '\0');
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return;
  VS_FIXEDFILEINFO *info = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&info), &length) || info == nullptr ||
      length < sizeof *info)
    return;
  version[0] = info->dwFileVersionMS;
  version[1] = info->dwFileVersionLS;
}
