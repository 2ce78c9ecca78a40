#include "dde/formats.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "user/registered_names.h"
#include "winport/base.h"
#include "winport/clipformats.h"

namespace wp::dde {
namespace {

constexpr UINT kFirstRegistered = 0xC000;

}  // namespace

bool putFormat(MetaWriter &out, UINT format) {
  out.u32(format);
  if (format < kFirstRegistered) return true;
  std::string name;
  if (!user::registeredName(format, name)) return false;
  out.name(name);
  return true;
}

bool getFormat(MetaReader &in, UINT &format) {
  if (!in.u32(format)) return false;
  if (format < kFirstRegistered) return true;
  std::string name;
  if (!in.name(name) || name.empty()) return false;
  format = user::registerName(name.c_str());
  return format != 0;
}

}  // namespace wp::dde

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
