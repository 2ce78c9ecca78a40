// Path texts, and the calls that ask for full paths and the current folder.
#include "base/paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/file_errors.h"
#include "base/user_folders.h"
#include "winport/base.h"
#include "winport/files.h"

namespace wp {

std::string posixPath(const char *path) {
  std::string p = path ? path : "";
  for (char &c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string parentFolder(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string currentFolder() {
  std::vector<char> buffer(4096);
  // getcwd reports ERANGE when the buffer is too small, so the buffer doubles from 4096 until the
  // path fits; any other failure returns "" and leaves errno for the caller.
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string fullPath(const std::string &path) {
  std::string joined = path;
  if (path.empty() || path[0] != '/') {
    const std::string base = currentFolder();
    if (base.empty()) return {};
    joined = base + "/" + path;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(start, end - start);
    // ".." drops the last part kept and does nothing at the root, so "/a/../../b" becomes "/b".
    // Symbolic links are not consulted, so the result can differ from the folder the system would
    // reach.
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string &part : parts) result += "/" + part;
  // No parts left means the root, so "/.." gives "/". Testing both cases at once keeps "/" from
  // becoming "//".
  if (result.empty() || (path.size() > 0 && path.back() == '/')) result += "/";
  return result;
}

DWORD copyResult(const std::string &text, LPSTR buffer, DWORD size) {
  // The strict < leaves room for the NUL: a text of 4 characters returns 4 with size 5, but 5 with
  // size 4 or a null buffer.
  if (buffer && text.size() < size) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  return static_cast<DWORD>(text.size() + 1);
}

}  // namespace wp

extern "C" {

DWORD WINAPI GetFullPathNameA(LPCSTR fileName, DWORD size, LPSTR buffer, LPSTR *filePart) {
  if (!fileName || !*fileName) {
    SetLastError(fileName ? ERROR_INVALID_NAME : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string full = wp::fullPath(wp::posixPath(fileName));
  if (full.empty()) {
    // fullPath returns "" only when the current folder cannot be read, and errno then holds the
    // reason.
    SetLastError(wp::fileErrorFromErrno(errno, "."));
    return 0;
  }
  const DWORD result = wp::copyResult(full, buffer, size);
  if (result < size && filePart) *filePart = full.back() == '/' ? nullptr : buffer + full.find_last_of('/') + 1;
  return result;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  const std::string folder = wp::currentFolder();
  if (folder.empty()) {
    SetLastError(wp::fileErrorFromErrno(errno, "."));
    return 0;
  }
  return wp::copyResult(folder, buffer, size);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName) {
  if (!pathName || !*pathName) {
    SetLastError(pathName ? ERROR_INVALID_NAME : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = wp::resolvePath(pathName);
  if (chdir(path.c_str()) != 0) {
    // ENOTDIR arises both when the path itself is a file and when something above it is one. Only
    // in the first case does access find the path, which gives ERROR_DIRECTORY.
    SetLastError(errno == ENOTDIR && access(path.c_str(), F_OK) == 0 ? ERROR_DIRECTORY
                                                                     : wp::fileErrorFromErrno(errno, path));
    return FALSE;
  }
  return TRUE;
}

UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) { return wp::copyResult(wp::layerFolder(), buffer, size); }

}  // extern "C"
