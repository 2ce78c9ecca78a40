/*
 * Keeps the per-thread error, the link from a dialog window to its state, and the modal run the
 * common dialogs share. An entry point clears the error, checks its record and passes its
 * procedure and state to runDialog; the procedure attaches the state and looks it up for later
 * messages. CommDlgExtendedError reports whatever error was set last on the calling thread.
 */
#include "comdlg/common.h"

#include <string>

#include "winport/base.h"
#include "winport/resource.h"

namespace wp::comdlg {
namespace {

// Per thread, so dialogs on different threads do not overwrite each other's result.
thread_local DWORD t_error = 0;
constexpr char kStateProperty[] = "winport.comdlg.state";

}  // namespace

void setError(DWORD code) { t_error = code; }

bool sizeAccepted(DWORD given, std::initializer_list<size_t> accepted) {
  for (size_t size : accepted)
    if (given == size) return true;
  setError(CDERR_STRUCTSIZE);
  return false;
}

void requestHelp(HWND dlg, HWND owner, const void *record) {
  static const UINT message = RegisterWindowMessageA(HELPMSGSTRINGA);
  if (owner && message) SendMessageA(owner, message, reinterpret_cast<WPARAM>(dlg), reinterpret_cast<LPARAM>(record));
}

void attach(HWND dlg, void *state) { SetPropA(dlg, kStateProperty, state); }
void *attached(HWND dlg) { return GetPropA(dlg, kStateProperty); }

UINT_PTR callHook(UINT_PTR(CALLBACK *hook)(HWND, UINT, WPARAM, LPARAM), HWND dlg, UINT msg, WPARAM wParam,
                  LPARAM lParam) {
  return hook ? hook(dlg, msg, wParam, lParam) : 0;
}

INT_PTR runDialog(bool useCustom, HINSTANCE instance, LPCSTR name, TemplateBuilder &built, HWND owner, DLGPROC proc,
                  LPARAM state) {
  INT_PTR result;
  if (useCustom) {
    // Looked up first so that a missing template gets its own error instead of the general dialog
    // failure.
    if (!FindResourceA(instance, name, RT_DIALOG)) {
      setError(CDERR_FINDRESFAILURE);
      return -1;
    }
    result = DialogBoxParamA(instance, name, owner, proc, state);
  } else {
    result = DialogBoxIndirectParamA(nullptr, built.get(), owner, proc, state);
  }
  if (result == -1) {
    winport_log("Common dialog: the dialog cannot be shown (error %u)", static_cast<unsigned>(GetLastError()));
    setError(CDERR_DIALOGFAILURE);
  }
  return result;
}

std::string itemText(HWND dlg, int id) {
  HWND item = GetDlgItem(dlg, id);
  if (!item) return {};
  std::string text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
  // The buffer has room for the NUL, and resizing to the copied length drops it: "abc" takes 4
  // bytes and ends as 3.
  text.resize(static_cast<size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace wp::comdlg

extern "C" DWORD WINAPI CommDlgExtendedError(void) { return wp::comdlg::t_error; }
