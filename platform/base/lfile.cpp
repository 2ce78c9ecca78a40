// The 16-bit style file calls, over the file handles of CreateFileA. An HFILE is a file handle's id.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/handle_table.h"
#include "base/modules.h"
#include "base/paths.h"
#include "base/user_folders.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

HANDLE handleOf(HFILE file) { return wp::makeHandle<HANDLE>(static_cast<uint32_t>(file)); }

HFILE hfileOf(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? HFILE_ERROR : static_cast<HFILE>(wp::handleId(handle));
}

// The access of an OF_ mode; 0 for the undefined value 3.
DWORD accessOf(UINT mode) {
  switch (mode & 3) {
    case OF_READ: return GENERIC_READ;
    case OF_WRITE: return GENERIC_WRITE;
    case OF_READWRITE: return GENERIC_READ | GENERIC_WRITE;
    default: return 0;
  }
}

DWORD shareOf(UINT mode) {
  switch (mode & 0x70) {
    case OF_SHARE_EXCLUSIVE: return 0;
    case OF_SHARE_DENY_WRITE: return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;  // compatibility mode and deny-none
  }
}

// A name without a folder is looked for beside the program, in the current folder and in the Windows folder, in
// that order; when it is in none of them, the current folder's name stands.
std::string searchFor(const std::string &name) {
  const std::string places[] = {wp::parentFolder(wp::modulePath(wp::mainModule())), ".", wp::layerFolder()};
  for (const std::string &place : places) {
    const std::string path = wp::resolvePath((place + "/" + name).c_str());
    if (access(path.c_str(), F_OK) == 0) return path;
  }
  return name;
}

HFILE openHandle(LPCSTR path, UINT mode, DWORD disposition, DWORD attributes) {
  if (!accessOf(mode)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  return hfileOf(CreateFileA(path, accessOf(mode), shareOf(mode), nullptr, disposition, attributes, nullptr));
}

}  // namespace

extern "C" {

HFILE WINAPI _lcreat(LPCSTR pathName, int attribute) {
  if (attribute & ~1) {  // hidden and system attributes cannot be stored
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  return openHandle(pathName, OF_READWRITE, CREATE_ALWAYS, attribute ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

HFILE WINAPI _lopen(LPCSTR pathName, int mode) {
  return openHandle(pathName, static_cast<UINT>(mode), OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes) {
  DWORD done = 0;
  return ReadFile(handleOf(file), buffer, bytes, &done, nullptr) ? done : static_cast<UINT>(HFILE_ERROR);
}

// A count of 0 cuts the file (or extends it) at the current position.
UINT WINAPI _lwrite(HFILE file, LPCSTR buffer, UINT bytes) {
  if (bytes == 0) return SetEndOfFile(handleOf(file)) ? 0 : static_cast<UINT>(HFILE_ERROR);
  DWORD done = 0;
  return WriteFile(handleOf(file), buffer, bytes, &done, nullptr) ? done : static_cast<UINT>(HFILE_ERROR);
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin) {
  const DWORD position = SetFilePointer(handleOf(file), offset, nullptr, static_cast<DWORD>(origin));
  if (position == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return HFILE_ERROR;
  return static_cast<LONG>(position);
}

HFILE WINAPI _lclose(HFILE file) {
  if (wp::handles::kindOf(static_cast<uint32_t>(file)) != wp::HandleKind::File) {
    SetLastError(ERROR_INVALID_HANDLE);
    return HFILE_ERROR;
  }
  return CloseHandle(handleOf(file)) ? 0 : HFILE_ERROR;
}

HFILE WINAPI OpenFile(LPCSTR fileName, LPOFSTRUCT reopen, UINT style) {
  if (!reopen || (!fileName && !(style & OF_REOPEN))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  const std::string given = (style & OF_REOPEN)
                                ? std::string(reopen->szPathName, strnlen(reopen->szPathName, OFS_MAXPATHNAME))
                                : wp::posixPath(fileName);
  const bool search = !(style & (OF_CREATE | OF_REOPEN | OF_PARSE)) && given.find('/') == std::string::npos;
  const std::string path = wp::fullPath(search ? searchFor(given) : wp::resolvePath(given.c_str()));

  reopen->cBytes = sizeof(OFSTRUCT);
  reopen->fFixedDisk = 1;
  reopen->nErrCode = 0;
  reopen->Reserved1 = reopen->Reserved2 = 0;
  const size_t kept = std::min(path.size(), static_cast<size_t>(OFS_MAXPATHNAME - 1));
  std::memcpy(reopen->szPathName, path.c_str(), kept);
  reopen->szPathName[kept] = '\0';
  if (style & OF_PARSE) return 0;

  HFILE result;
  if (style & OF_DELETE) {
    result = DeleteFileA(path.c_str()) ? 1 : HFILE_ERROR;
  } else {
    result =
        openHandle(path.c_str(), style, (style & OF_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (result != HFILE_ERROR && (style & OF_EXIST)) CloseHandle(handleOf(result));
  }
  if (result == HFILE_ERROR) reopen->nErrCode = static_cast<WORD>(GetLastError());
  return result;
}

}  // extern "C"
