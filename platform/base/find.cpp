// Folder searches: FindFirstFileA, FindNextFileA, FindClose.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/close_handle.h"
#include "base/file_errors.h"
#include "base/file_info.h"
#include "base/handle_table.h"
#include "base/paths.h"
#include "base/wildcard.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

// The matching entries of a folder, read in full when the search starts.
struct FindSearch {
  std::vector<WIN32_FIND_DATAA> entries;
  // FindFirstFileA hands out entry 0 itself and sets this to 1; FindNextFileA advances it from
  // there.
  size_t next = 0;
};

wp::HandleStore<FindSearch, wp::HandleKind::FindSearch> g_searches;

// The store gives back the owning pointer as a temporary, so the search and its entries are freed
// before this returns.
bool closeSearch(HANDLE handle) { return g_searches.take(handle) != nullptr; }

// Registers the closer during static initialization; the comma expression only gives the constant
// a value.
[[maybe_unused]] const bool g_registered = (wp::setHandleCloser(wp::HandleKind::FindSearch, closeSearch), true);

// The entry as Win32 describes it; false when the entry vanished or its name does not fit.
bool describe(const std::string &folder, const char *name, WIN32_FIND_DATAA &data) {
  const size_t length = std::strlen(name);
  // The terminator must fit too, so with MAX_PATH at 260 the longest name is 259 bytes.
  if (length >= MAX_PATH) return false;
  struct statx st;
  const std::string path = folder + "/" + name;
  // The first call follows symbolic links; a dangling link fails there, and the second call
  // describes the link itself.
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0 &&
      statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
    return false;
  // Clearing the record first leaves a folder's size fields at zero.
  data = WIN32_FIND_DATAA{};
  data.dwFileAttributes = wp::fileAttributes(st.stx_mode);
  // Not every file system reports a birth time; the mask tells, and the modification time stands
  // in.
  const statx_timestamp &created = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime;
  data.ftCreationTime = wp::fileTime(created.tv_sec, created.tv_nsec);
  data.ftLastAccessTime = wp::fileTime(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
  data.ftLastWriteTime = wp::fileTime(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
  if (!S_ISDIR(st.stx_mode)) {
    // A file of 5 GiB, 0x140000000 bytes, gives high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(st.stx_size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(st.stx_size);
  }
  std::memcpy(data.cFileName, name, length + 1);
  return true;
}

BOOL failWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

extern "C" {

// Builds the whole result before returning, so files created or removed later do not alter what
// FindNextFileA hands out.
HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) {
  if (!fileName || !findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = wp::posixPath(fileName);
  const size_t slash = path.find_last_of('/');
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "." : wp::resolvePath(path.substr(0, slash + 1).c_str());
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR *dir = opendir(folder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : wp::fileErrorFromErrno(errno, folder));
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_unique<FindSearch>();
  while (const dirent *entry = readdir(dir)) {
    WIN32_FIND_DATAA data;
    if (wp::wildcardMatch(pattern, entry->d_name) && describe(folder, entry->d_name, data))
      search->entries.push_back(data);
  }
  closedir(dir);
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir promises no order. Names that differ only in case fall through to strcmp, which puts
  // A.txt before a.txt.
  std::sort(search->entries.begin(), search->entries.end(), [](const auto &a, const auto &b) {
    const int c = strcasecmp(a.cFileName, b.cFileName);
    return c != 0 ? c < 0 : std::strcmp(a.cFileName, b.cFileName) < 0;
  });
  *findData = search->entries[0];
  search->next = 1;
  const HANDLE handle = g_searches.add<HANDLE>(std::move(search));
  if (!handle) {
    // The store has already destroyed the search here, so only the error is left to set.
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);  // the handle space is exhausted
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL WINAPI FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findData) {
  if (!findData) return failWith(ERROR_INVALID_PARAMETER);
  FindSearch *search = g_searches.get(findFile);
  if (!search) return failWith(ERROR_INVALID_HANDLE);
  // At the end next stays put, so further calls keep failing the same way.
  if (search->next >= search->entries.size()) return failWith(ERROR_NO_MORE_FILES);
  *findData = search->entries[search->next++];
  return TRUE;
}

BOOL WINAPI FindClose(HANDLE findFile) {
  if (!closeSearch(findFile)) return failWith(ERROR_INVALID_HANDLE);
  return TRUE;
}

}  // extern "C"
