// Registered clipboard formats: names shared by the user's processes, the same id for the same name in each.
#include <algorithm>
#include <cstring>
#include <string>

#include "user/registered_names.h"
#include "winport/base.h"
#include "winport/clipformats.h"

extern "C" {

UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat) { return wp::user::registerName(lpszFormat); }

int WINAPI GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount) {
  std::string name;
  if (!lpszFormatName || cchMaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!wp::user::registeredName(format, name)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const size_t n = std::min(name.size(), static_cast<size_t>(cchMaxCount - 1));
  std::memcpy(lpszFormatName, name.data(), n);
  lpszFormatName[n] = '\0';
  return static_cast<int>(n);
}

}  // extern "C"
