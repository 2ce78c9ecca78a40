// Special folders of the shell, mapped to the per-user folders.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "base/user_folders.h"
#include "winport/shell.h"

namespace {

struct SpecialFolder {
  std::string path;
  unsigned mode;  // for a folder created on request
};

// The folder of a CSIDL (flags removed); an empty path for folders this layer does not know.
SpecialFolder specialFolder(int csidl) {
  switch (csidl) {
    case CSIDL_PERSONAL: return {wp::homeFolder() + "/Documents", 0755};
    case CSIDL_APPDATA: return {wp::userConfigFolder(), 0700};
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA: return {wp::userDataFolder(), 0700};
    default: return {{}, 0};
  }
}

HRESULT folderPath(int csidl, bool create, bool verify, LPSTR path) {
  if (path) path[0] = '\0';
  const SpecialFolder folder = specialFolder(csidl);
  if (!path || folder.path.empty()) return E_INVALIDARG;
  if (folder.path.size() >= MAX_PATH) return E_FAIL;
  struct stat st;
  bool exists = stat(folder.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (!exists && create) {
    exists = wp::makeFolders(folder.path, folder.mode);
    if (!exists) return E_FAIL;
  }
  std::memcpy(path, folder.path.c_str(), folder.path.size() + 1);
  return exists || !verify ? S_OK : S_FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI SHGetSpecialFolderPathA(HWND, LPSTR path, int csidl, BOOL create) {
  return folderPath(csidl & ~CSIDL_FLAG_MASK, create || (csidl & CSIDL_FLAG_CREATE), true, path) == S_OK;
}

HRESULT WINAPI SHGetFolderPathA(HWND, int csidl, HANDLE token, DWORD flags, LPSTR path) {
  // Tokens of other users do not exist here.
  if (token || (flags != SHGFP_TYPE_CURRENT && flags != SHGFP_TYPE_DEFAULT)) {
    if (path) path[0] = '\0';
    return E_INVALIDARG;
  }
  return folderPath(csidl & ~CSIDL_FLAG_MASK, (csidl & CSIDL_FLAG_CREATE) != 0, !(csidl & CSIDL_FLAG_DONT_VERIFY),
                    path);
}

}  // extern "C"
