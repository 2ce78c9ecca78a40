// _splitpath and _makepath on POSIX paths.
#include <algorithm>
#include <string>
#include <string_view>

#include "winport/files.h"

namespace {

// Copies a part into a buffer of the given size, cut to fit; a NULL buffer skips the part.
void copyPart(char *buffer, std::string_view part, size_t size) {
  if (!buffer) return;
  const size_t kept = std::min(part.size(), size - 1);
  std::copy_n(part.data(), kept, buffer);
  buffer[kept] = '\0';
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

extern "C" {

void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext) {
  const std::string_view whole = path ? path : "";
  const size_t slash = whole.find_last_of("/\\");
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view name = whole.substr(nameStart);
  const size_t dot = name.find_last_of('.');
  copyPart(drive, {}, _MAX_DRIVE);
  copyPart(dir, whole.substr(0, nameStart), _MAX_DIR);
  copyPart(fname, name.substr(0, dot), _MAX_FNAME);
  copyPart(ext, dot == std::string_view::npos ? std::string_view() : name.substr(dot), _MAX_EXT);
}

// POSIX paths have no drives, so the drive part is not used.
void _makepath(char *path, const char *, const char *dir, const char *fname, const char *ext) {
  if (!path) return;
  std::string result = dir ? dir : "";
  if (!result.empty() && !isSeparator(result.back())) result += '/';
  if (fname) result += fname;
  if (ext && *ext) {
    if (*ext != '.') result += '.';
    result += ext;
  }
  copyPart(path, result, _MAX_PATH);
}

}  // extern "C"
