// What every common dialog shares: the extended error, the size check of the caller's record, the Help message to
// the owner, the caller's hook, and running the dialog from the caller's template or the layer's own.
#pragma once

#include <initializer_list>

#include "comdlg/template_builder.h"
#include "winport/commdlg.h"

namespace wp::comdlg {

// The error CommDlgExtendedError reports next (0 for a plain cancel).
void setError(DWORD code);
// True when `given` is one of the accepted sizes; else sets CDERR_STRUCTSIZE.
bool sizeAccepted(DWORD given, std::initializer_list<size_t> accepted);
// Sends the "commdlg_help" message to the owner, with the caller's record.
void requestHelp(HWND dlg, HWND owner, const void *record);

// Ties a dialog's state to its window.
void attach(HWND dlg, void *state);
void *attached(HWND dlg);
template <class T>
T *stateOf(HWND dlg) {
  return static_cast<T *>(attached(dlg));
}

// The hook's answer: nonzero when it handled the message (then the dialog's own handling is skipped).
UINT_PTR callHook(UINT_PTR(CALLBACK *hook)(HWND, UINT, WPARAM, LPARAM), HWND dlg, UINT msg, WPARAM wParam,
                  LPARAM lParam);

// Runs the modal dialog from the caller's template (`useCustom`: the resource `name` of `instance`) or the built
// one; the DialogBox result, or -1 with the error set (CDERR_FINDRESFAILURE, CDERR_DIALOGFAILURE).
INT_PTR runDialog(bool useCustom, HINSTANCE instance, LPCSTR name, TemplateBuilder &built, HWND owner, DLGPROC proc,
                  LPARAM state);

// A text of a control.
std::string itemText(HWND dlg, int id);

}  // namespace wp::comdlg
