// The wide registry calls: names and string values are converted between UTF-16 and the store's Windows-1252.
#include <cstring>
#include <optional>

#include "base/cp1252.h"
#include "registry/reg_access.h"
#include "registry/reg_tree.h"
#include "winport/base.h"

namespace {

// Keeps NULL apart from an empty text, because the ANSI calls may treat them differently:
// RegCreateKeyExA refuses a NULL subkey but takes "" as the key itself.
std::optional<std::string> narrowed(LPCWSTR text) {
  if (!text) return std::nullopt;
  return wp::cp1252::fromUtf16(std::u16string_view(text));
}

// The pointer belongs to the optional. Passing a temporary works within a single call expression,
// since it lives until that call has returned; the pointer must not be kept longer.
const char *orNull(const std::optional<std::string> &text) { return text ? text->c_str() : nullptr; }

}  // namespace

extern "C" {

LSTATUS WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
  return RegOpenKeyExA(hKey, orNull(narrowed(lpSubKey)), ulOptions, samDesired, phkResult);
}

LSTATUS WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR, DWORD dwOptions, REGSAM samDesired,
                               const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                               LPDWORD lpdwDisposition) {
  return RegCreateKeyExA(hKey, orNull(narrowed(lpSubKey)), Reserved, nullptr, dwOptions, samDesired,
                         lpSecurityAttributes, phkResult, lpdwDisposition);
}

LSTATUS WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE *lpData,
                              DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  const std::optional<std::string> name = narrowed(lpValueName);
  // Only text is converted; numbers and binary data pass through byte for byte.
  if (!wp::reg::isStringType(dwType)) return RegSetValueExA(hKey, orNull(name), Reserved, dwType, lpData, cbData);
  // cbData counts bytes, so 7 bytes give 3 units and the odd one is dropped. The copy also spares
  // lpData from having to be aligned for 16-bit access.
  std::u16string units(cbData / sizeof(char16_t), u'\0');
  if (!units.empty()) std::memcpy(units.data(), lpData, units.size() * sizeof(char16_t));
  const std::string text = wp::cp1252::fromUtf16(units);
  return RegSetValueExA(hKey, orNull(name), Reserved, dwType, reinterpret_cast<const BYTE *>(text.data()),
                        static_cast<DWORD>(text.size()));
}

LSTATUS WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  const std::optional<std::string> name = narrowed(lpValueName);
  DWORD type;
  std::string data;
  const LONG result = wp::reg::readValue(hKey, name ? *name : std::string(), type, data);
  if (result != ERROR_SUCCESS) return result;
  if (!wp::reg::isStringType(type)) return wp::reg::deliverValue(type, data, lpType, lpData, lpcbData);
  // The size reported must be that of the UTF-16 form: "ab" with its NUL is 3 bytes in the store
  // and 6 for the caller. Converting before deliverValue makes size queries and the check for room
  // use the larger number.
  const std::u16string text = wp::cp1252::toUtf16(data);
  return wp::reg::deliverValue(
      type, std::string_view(reinterpret_cast<const char *>(text.data()), text.size() * sizeof(char16_t)), lpType,
      lpData, lpcbData);
}

}  // extern "C"
