/*
 * Filters typed characters in edit controls by replacing their window procedure. A character that
 * Passes rejects does not reach the control; everything else goes on to the procedure saved in
 * edit_procedure. That one saved procedure serves all the subclassed edits.
 */
#include "dialogs/numeric_edits.h"

#include <cctype>
#include <cstring>

#include <strings.h>

inline namespace kv_dialogs {

namespace {

WNDPROC edit_procedure = nullptr;  // the edit class's procedure, taken from the first edit made numeric

bool Passes(HWND edit, unsigned char c) {
  if (std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == '\b' || c == 3 || c == 22 || c == 24) return true;
  if (c != 'e' && c != 'E') return false;
  char text[33] = "";
  GetWindowTextA(edit, text, sizeof text);
  return text[0] != '\0' && std::strpbrk(text, "eE") == nullptr;
}

}  // namespace

void kv_SubclassNumericEdits(HWND control) {
  char name[33] = "";
  GetClassNameA(control, name, sizeof name);
  if (strncasecmp(name, "edit", 4) != 0) return;
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(kv_NumericEditProc)));
  // Subclassing an edit a second time returns kv_NumericEditProc itself; saving that would make it
  // call itself without end.
  if (edit_procedure == nullptr && previous != kv_NumericEditProc) edit_procedure = previous;
}

LRESULT CALLBACK kv_NumericEditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CHAR && !Passes(edit, static_cast<unsigned char>(wparam))) return 1;
  return CallWindowProcA(edit_procedure, edit, message, wparam, lparam);
}

}  // namespace kv_dialogs
