// EDIT_REAL: one number, date or time, within a range when the caller gives one.
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogkit/option_dialog.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "support/window_utils.h"
#include "text/value_text.h"
#include "documents/document_table.h"
#include "support/window_utils.h"
#include "support/messages.h"
#include "support/text_utils.h"
#include "text/dialog_values.h"

inline namespace kv_dialogkit {

namespace {

constexpr int kPromptSize = 256;

// The prompt up to its NUL (256 characters at most): the text before the last backslash becomes the caption, what
// follows it the prompt.
void ShowPrompt(HWND dialog, const char *prompt) {
  std::string collected;
  for (int i = 0; i < kPromptSize && prompt[i] != '\0'; ++i) {
    if (prompt[i] == '\\') {
      SetWindowTextA(dialog, collected.c_str());
      collected.clear();
    } else {
      collected += prompt[i];
    }
  }
  SetDlgItemTextA(dialog, IDC_SHARED_PROMPT, collected.c_str());
}

EditRealArgs &ArgsOf(HWND dialog) { return *reinterpret_cast<EditRealArgs *>(GetWindowLongPtrA(dialog, DWLP_USER)); }

void Accept(HWND dialog) {
  EditRealArgs &args = ArgsOf(dialog);
  double value = 0;
  int ok = 0;
  kv_GetDlgItemValue(dialog, *kv_DialogDocument(dialog), IDC_SHARED_TEXT, value, 1, ok);
  if (ok == 0) return;
  if (args.Max > args.Min && (value < args.Min || value > args.Max)) {
    char text[128];
    std::snprintf(text, sizeof text, "Value must be in the range\r%10.4G ... %10.4G", args.Min, args.Max);
    kv_SqueezeBlanks(text, std::strlen(text) + 1);
    kv_MessageBox(dialog, text, "Out of range", MB_ICONEXCLAMATION | MB_OK);
    kv_SelectEditText(dialog, IDC_SHARED_TEXT);
    return;
  }
  args.Value = value;
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_EditRealDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      const EditRealArgs &args = ArgsOf(dialog);
      if (args.Prompt != nullptr) ShowPrompt(dialog, args.Prompt);
      // The number is shown and read in the X axis's format of a copy of the caller's document.
      static const PlotDocument blank{};
      const PlotDocument *doc = kv_Document(args.Document);
      const PlotDocument &d =
          kv_BeginDialogDocument(dialog, doc != nullptr ? args.Document : 0, doc != nullptr ? *doc : blank);
      char text[64];
      kv_FormatValueByCode(d, args.Value, d.NumberFormatX, text);
      SetDlgItemTextA(dialog, IDC_SHARED_TEXT, text);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY: kv_EndDialogDocument(dialog); return FALSE;
    default: return FALSE;
  }
}

INT_PTR kv_EditReal(HWND owner, EditRealArgs &args) {
  return kv_DialogWithHelp("EDIT_REAL", owner, kv_EditRealDlgProc, reinterpret_cast<LPARAM>(&args),
                           kSmallDialogHelpContext);
}

}  // namespace kv_dialogkit
