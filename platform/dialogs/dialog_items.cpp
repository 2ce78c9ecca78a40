// The dialog item calls: controls by id, their texts and numbers, check marks and radio groups.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "dialogs/dialog_state.h"
#include "winport/base.h"
#include "winport/controls.h"

namespace {

// The number GetDlgItemInt reads: blanks, an optional sign (signed only), digits, blanks; nothing else.
bool parseInt(const char *p, bool isSigned, long long &value) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  // A plus sign is consumed here too and leaves negative false. In an unsigned read the sign stays
  // in place and fails the digit test below.
  if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  value = 0;
  // INT_MIN is widened before it is negated, because its positive counterpart does not fit an int.
  // So "-2147483648" is accepted in a signed read, while "2147483648" is refused.
  const long long limit = isSigned ? (negative ? -static_cast<long long>(INT_MIN) : INT_MAX) : UINT_MAX;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    // Checking after each digit stops a long run of digits before value can overflow.
    if (value > limit) return false;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return false;
  if (negative) value = -value;
  return true;
}

}  // namespace

extern "C" {

HWND WINAPI GetDlgItem(HWND dlg, int id) {
  if (!IsWindow(dlg)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Walks direct children only, so a control nested inside another control is not found. When ids
  // repeat, the first one in z-order wins.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetDlgCtrlID(c) == id) return c;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dlg, id);
  return item ? SendMessageA(item, msg, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
  HWND item = GetDlgItem(dlg, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR buffer, int max) {
  HWND item = GetDlgItem(dlg, id);
  if (item) return static_cast<UINT>(GetWindowTextA(item, buffer, max));
  // A missing control still leaves the caller with a terminated, empty string.
  if (buffer && max > 0) buffer[0] = 0;
  return 0;
}

BOOL WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  // The longest result, "-2147483648", takes 11 characters and a terminator.
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemTextA(dlg, id, text);
}

UINT WINAPI GetDlgItemInt(HWND dlg, int id, BOOL *translated, BOOL isSigned) {
  // Cleared first so that each early return reports failure; the returned 0 alone cannot be told
  // from a typed 0.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dlg, id);
  if (!item) return 0;
  const int length = GetWindowTextLengthA(item);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(item, text.data(), length + 1);
  long long value = 0;
  if (!parseInt(text.c_str(), isSigned != FALSE, value)) return 0;
  if (translated) *translated = TRUE;
  // A negative number travels as its bit pattern: -5 returns 4294967291, which the caller casts
  // back to int.
  return static_cast<UINT>(value);
}

BOOL WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND item = GetDlgItem(dlg, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (!IsWindow(dlg)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(c);
    // Every child with an id in the range gets a message, so gaps in the numbering do no harm. If
    // check lies outside first..last, the whole group ends up cleared.
    if (id >= first && id <= last) SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

}  // extern "C"
