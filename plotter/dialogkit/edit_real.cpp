// EDIT_REAL: one number, date or time, within a range when the caller gives one.
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogkit/field_values.h"
#include "dialogkit/option_dialog.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "support/window_utils.h"
#include "support/frame_state.h"
#include "support/messages.h"
#include "support/text_utils.h"

double g_EditRealValue = 0, g_EditRealMin = 0, g_EditRealMax = 0;

namespace {

constexpr int kPromptSize = 256;

int32_t XNumberFormat() {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  return doc != nullptr ? doc->NumberFormatX : 0;
}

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

void Accept(HWND dialog) {
  double value = 0;
  if (!kv_ReadFieldValue(dialog, IDC_SHARED_TEXT, value, true)) return;
  if (g_EditRealMax > g_EditRealMin && (value < g_EditRealMin || value > g_EditRealMax)) {
    char text[128];
    std::snprintf(text, sizeof text, "Value must be in the range\r%10.4G ... %10.4G", g_EditRealMin, g_EditRealMax);
    kv_SqueezeBlanks(text, std::strlen(text) + 1);
    kv_MessageBox(dialog, text, "Out of range", MB_ICONEXCLAMATION | MB_OK);
    kv_SelectEditText(dialog, IDC_SHARED_TEXT);
    return;
  }
  g_EditRealValue = value;
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_EditRealDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      if (lparam != 0) ShowPrompt(dialog, reinterpret_cast<const char *>(lparam));
      SetDlgItemTextA(dialog, IDC_SHARED_TEXT, kv_FieldValueText(g_EditRealValue, XNumberFormat()).c_str());
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR kv_EditReal(HWND owner, const char *prompt) {
  return kv_DialogWithHelp("EDIT_REAL", owner, kv_EditRealDlgProc, reinterpret_cast<LPARAM>(prompt),
                           kSmallDialogHelpContext);
}
