// The profile calls over profile_store and profile_document.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "registry/profile_store.h"
#include "winport/base.h"
#include "winport/profile.h"

namespace {

using wp::profile::Document;

// One pair of matching quotes around a value is not part of it.
std::string_view unquote(std::string_view value) {
  // The size test keeps a lone quote as it is. Only the outer pair goes, so ""a"" becomes "a" with
  // its inner quotes.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Copies a text, cut to the buffer; returns the characters copied.
DWORD copyText(std::string_view text, LPSTR buffer, DWORD size) {
  // Without this return, size - 1 below would wrap to a huge count.
  if (size == 0) return 0;
  const size_t n = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// Copies texts as a list of NUL-terminated texts closed by one more NUL. A list cut to the buffer still ends with
// two NULs and returns size - 2.
DWORD copyList(const std::vector<std::string> &items, LPSTR buffer, DWORD size) {
  if (size == 0) return 0;
  std::string joined;
  for (const std::string &item : items) {
    joined += item;
    joined += '\0';
  }
  // An empty list is still closed by two NULs when the buffer has room for them.
  if (joined.empty()) {
    buffer[0] = '\0';
    if (size >= 2) buffer[1] = '\0';
    return 0;
  }
  // One byte cannot hold both NULs, and size - 2 below would wrap.
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  // The strict comparison keeps a byte for the closing NUL. The items "a" and "bc" join to 5
  // bytes: a size of 6 takes them whole and returns 5, while a size of 5 keeps "a", NUL, "b", adds
  // two NULs and returns 3.
  if (joined.size() < size) {
    std::memcpy(buffer, joined.data(), joined.size());
    buffer[joined.size()] = '\0';
    return static_cast<DWORD>(joined.size());
  }
  std::memcpy(buffer, joined.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// A null text has no line break, so optional arguments can be passed without a check.
bool hasLineBreak(const char *text) { return text && std::strpbrk(text, "\r\n"); }

// The leading integer of a text: optional sign, then decimal digits or "0x" and hex digits, wrapping at 32 bits.
std::optional<UINT> leadingInteger(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  // Either sign is stepped over, but only '-' sets the flag.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  UINT value = 0;
  // At least one hex digit must follow the prefix. A bare "0x" takes the decimal branch and reads
  // as 0.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
    for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      // For "0x1F" this gives 1, then 1 * 16 + 15 = 31.
      value = value * 16u + static_cast<UINT>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
  } else {
    // No digit at all is reported as no number, so the caller can keep its default; "12abc" still
    // gives 12.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
      value = value * 10u + static_cast<UINT>(text[i] - '0');
  }
  // Unsigned subtraction gives the two's complement pattern: "-1" returns 0xFFFFFFFF.
  return negative ? 0u - value : value;
}

// Turns the error code of an update into the Win32 result; on success the last error is left as it
// was.
BOOL finishWrite(DWORD error) {
  if (error == ERROR_SUCCESS) return TRUE;
  SetLastError(error);
  return FALSE;
}

}  // namespace

extern "C" {

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                                      DWORD nSize, LPCSTR lpFileName) {
  if (!lpReturnedString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The default loses its trailing blanks.
  std::string_view fallback = lpDefault ? lpDefault : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
  DWORD result = 0;
  DWORD error = ERROR_SUCCESS;
  wp::profile::read(wp::profile::profilePath(lpFileName), [&](const Document &document) {
    // A null section asks for the section names, whatever the key is.
    if (!lpAppName) {
      result = copyList(document.sectionNames(), lpReturnedString, nSize);
    } else if (!lpKeyName) {
      const std::vector<std::string> keys = document.keyNames(lpAppName);
      // A section without keys yields the default as a plain text with a single NUL, not as a
      // list.
      result = keys.empty() ? copyText(fallback, lpReturnedString, nSize) : copyList(keys, lpReturnedString, nSize);
    } else if (const std::optional<std::string> value = document.value(lpAppName, lpKeyName)) {
      // Only a stored value loses its quotes; the default is copied with any it has.
      result = copyText(unquote(*value), lpReturnedString, nSize);
    } else {
      result = copyText(fallback, lpReturnedString, nSize);
      error = ERROR_FILE_NOT_FOUND;
    }
  });
  // Set after the read, on success too, so nothing done during the read can replace the code the
  // caller sees.
  SetLastError(error);
  return result;
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  // The default stands unless a number is found. A negative one comes back as its 32-bit pattern.
  UINT result = static_cast<UINT>(nDefault);
  if (!lpAppName || !lpKeyName) return result;
  wp::profile::read(wp::profile::profilePath(lpFileName), [&](const Document &document) {
    if (const std::optional<std::string> value = document.value(lpAppName, lpKeyName))
      if (const std::optional<UINT> number = leadingInteger(unquote(*value))) result = *number;
  });
  return result;
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    // With no section, key or value the call only flushes, and every write is on disk already.
    if (!lpKeyName && !lpString) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A line break would split the line and change the file's structure.
  if (hasLineBreak(lpAppName) || hasLineBreak(lpKeyName) || hasLineBreak(lpString)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return finishWrite(wp::profile::update(wp::profile::profilePath(lpFileName), [&](Document &document) {
    // The order of these tests matters: a null key deletes the whole section even if a value was
    // passed. A null value deletes the key, whereas an empty one is stored.
    if (!lpKeyName) return document.deleteSection(lpAppName);
    if (!lpString) return document.deleteKey(lpAppName, lpKeyName);
    return document.setValue(lpAppName, lpKeyName, lpString);
  }));
}

DWORD WINAPI GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  if (!lpAppName || !lpReturnedString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD result = 0;
  wp::profile::read(wp::profile::profilePath(lpFileName), [&](const Document &document) {
    result = copyList(document.entries(lpAppName), lpReturnedString, nSize);
  });
  return result;
}

DWORD WINAPI GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
  if (!lpszReturnBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD result = 0;
  wp::profile::read(wp::profile::profilePath(lpFileName), [&](const Document &document) {
    result = copyList(document.sectionNames(), lpszReturnBuffer, nSize);
  });
  return result;
}

BOOL WINAPI WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName || hasLineBreak(lpAppName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // All entries are copied and checked before the update starts, so a bad one leaves the file
  // untouched.
  std::vector<std::string> body;
  // Steps over each entry and its NUL until an empty entry closes the list, so "a=1", "b=2" and a
  // final NUL give two entries. A null list skips the loop.
  for (const char *entry = lpString; entry && *entry; entry += std::strlen(entry) + 1) {
    if (hasLineBreak(entry)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    body.emplace_back(entry);
  }
  return finishWrite(wp::profile::update(wp::profile::profilePath(lpFileName), [&](Document &document) {
    // A null list removes the section, while an empty list replaces its body with no entries.
    return lpString ? document.replaceSection(lpAppName, body) : document.deleteSection(lpAppName);
  }));
}

DWORD WINAPI GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize) {
  // A null file name stands for WIN.INI; the three calls from here on differ from the private ones
  // only in that.
  return GetPrivateProfileStringA(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, nullptr);
}

UINT WINAPI GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault) {
  return GetPrivateProfileIntA(lpAppName, lpKeyName, nDefault, nullptr);
}

BOOL WINAPI WriteProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
  return WritePrivateProfileStringA(lpAppName, lpKeyName, lpString, nullptr);
}

}  // extern "C"
