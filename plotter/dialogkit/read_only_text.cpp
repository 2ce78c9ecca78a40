// READONLY: a read-only text that can be widened but not narrowed nor made taller or shorter, with Copy.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialogkit/option_dialog.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"

// Fills a caption and a text into the READONLY template, stretches the text field as the dialog
// widens, and puts text on the clipboard. The argument record's address arrives as lParam of
// WM_INITDIALOG, where Open sets the controls and then measures the windows. The resize and sizing
// cases work from those opening measurements, so Open has to run before either gives a useful
// size. They are kept file-wide and describe the dialog opened last.
inline namespace kv_dialogkit {

namespace {

constexpr UINT kNoMemoryMessage = 115;     // "Unable to allocate memory."
constexpr UINT kNoClipboardMessage = 121;  // "Unable to open Windows clipboard."

// Sizes at opening: the dialog's outer width and height, the text's outer size, the dialog's client width.
struct Sizes {
  int outer_width, outer_height, edit_width, edit_height, client_width;
};
Sizes sizes;

// Document numbers start at 1; 0, a number out of range or one without a window leaves the dialog
// where it was created.
void PlaceOverDocument(HWND dialog, int n) {
  if (n < 1 || n > kMaxDocuments || g_DocumentWindows[n] == nullptr) return;
  POINT corner{1, 1};
  ClientToScreen(g_DocumentWindows[n], &corner);
  // SWP_NOSIZE makes the two zero sizes ignored, so this only moves the dialog.
  SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL Open(HWND dialog, const ReadOnlyTextArgs *args) {
  if (args == nullptr) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  // A caption may fill all 32 characters without a NUL, so the read is bounded by the field's
  // size.
  std::string caption(args->Caption, strnlen(args->Caption, sizeof args->Caption));
  // For an all-blank caption the search gives npos, and npos + 1 wraps to 0, which erases
  // everything.
  caption.erase(caption.find_last_not_of(' ') + 1);
  SetWindowTextA(dialog, caption.c_str());
  SetDlgItemTextA(dialog, IDC_SHARED_TEXT, args->Text != nullptr ? args->Text : "");
  SetFocus(GetDlgItem(dialog, IDOK));
  PlaceOverDocument(dialog, args->Document);
  RECT outer{}, edit{}, client{};
  GetWindowRect(dialog, &outer);
  GetWindowRect(GetDlgItem(dialog, IDC_SHARED_TEXT), &edit);
  GetClientRect(dialog, &client);
  sizes = {outer.right - outer.left, outer.bottom - outer.top, edit.right - edit.left, edit.bottom - edit.top,
           client.right};
  // FALSE keeps the focus set on OK above; TRUE would let the system choose the control.
  return FALSE;
}

void Resize(HWND dialog, int client_width) {
  // Growth is counted from the opening width, so repeated resizing adds no drift: a 300-pixel text
  // opened in a 320-pixel client area becomes 380 at 400. A smaller client width, including the 0
  // of a minimized window, keeps 300.
  const int width = sizes.edit_width + std::max(0, client_width - sizes.client_width);
  SetWindowPos(GetDlgItem(dialog, IDC_SHARED_TEXT), nullptr, 0, 0, width, sizes.edit_height, SWP_NOMOVE | SWP_NOZORDER);
}

// The selection of the text, or all of it when nothing is selected, as CF_TEXT on the clipboard.
void Copy(HWND dialog) {
  HWND edit = GetDlgItem(dialog, IDC_SHARED_TEXT);
  const int length = GetWindowTextLengthA(edit);
  std::vector<char> text(static_cast<size_t>(length) + 1);
  GetWindowTextA(edit, text.data(), length + 1);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The offsets are clamped to the text actually read, so the copy below stays inside the buffer.
  end = std::min<DWORD>(end, static_cast<DWORD>(length));
  // With 10 characters, a selection from 3 to 7 copies 4 of them; a bare caret at 5 gives 5 to 5
  // and becomes 0 to 10.
  if (start >= end) start = 0, end = static_cast<DWORD>(length);
  // CF_TEXT needs a terminating NUL, which the extra zero-filled byte supplies; the clipboard
  // requires a movable block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, end - start + 1);
  char *bytes = block != nullptr ? static_cast<char *>(GlobalLock(block)) : nullptr;
  if (bytes == nullptr) {
    if (block != nullptr) GlobalFree(block);
    kv_ShowStringMessage(dialog, kNoMemoryMessage);
    return;
  }
  std::memcpy(bytes, text.data() + start, end - start);
  GlobalUnlock(block);
  if (!OpenClipboard(dialog)) {
    GlobalFree(block);
    kv_ShowStringMessage(dialog, kNoClipboardMessage);
    return;
  }
  EmptyClipboard();
  // On success the system owns the block and it must not be freed here; on failure it still
  // belongs to this function.
  if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
  CloseClipboard();
}

}  // namespace

INT_PTR CALLBACK kv_ReadOnlyTextDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, reinterpret_cast<const ReadOnlyTextArgs *>(lparam));
    case WM_SIZE: Resize(dialog, LOWORD(lparam)); return TRUE;
    // A dialog procedure hands back a message's result through DWLP_MSGRESULT, and returning TRUE
    // makes it count.
    case WM_SIZING:
      // Never narrower than at opening, and always as high.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT,
                        kv_KeepSizeWithin(wparam, *reinterpret_cast<RECT *>(lparam),
                                          {sizes.outer_width, sizes.outer_height}, {INT32_MAX, sizes.outer_height}));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_SHARED_COPY: Copy(dialog); return TRUE;
        case IDC_SHARED_HELP:
          kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR kv_ShowReadOnlyText(HWND owner, const ReadOnlyTextArgs &args) {
  return kv_DialogWithHelp("READONLY", owner, kv_ReadOnlyTextDlgProc, reinterpret_cast<LPARAM>(&args),
                           kReadOnlyHelpContext);
}

}  // namespace kv_dialogkit
