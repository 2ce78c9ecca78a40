/*
 * Maps eight radio buttons to font slots and opens the font dialog on the document copy for the
 * chosen slot. The kit reaches Fill and Other through the kFonts table. Radio clicks and the edit
 * button arrive as separate commands, so current_slot carries the choice between them, and Fill
 * resets it for each run.
 */
#include "textdialogs/fonts_dialog.h"

#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "files/font_line.h"
#include "support/window_utils.h"
#include "textdialogs/font_choice.h"
#include "support/frame_link.h"
#include "documents/scale_type_names.h"

inline namespace kv_textdialogs {

namespace {

constexpr int kFirstSlotRadio = 48, kZAxisRadio = 55, kEditButton = 16;

int current_slot = 1;

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  for (int k = 1; k <= 8; ++k) {
    const LOGFONTA stored = d.FontSlot[k];
    kv_CopyLogFont(stored, d.FontSlot[k]);
  }
  const int kind = d.DocumentKind;
  // Radio 55 stands for slot 8; without Z values or a triangle scale it is both disabled and
  // hidden.
  if (!kv_HoldsZValues(kind) && d.ScaleType != kTriangleScale) {
    kv_EnableDlgItem(dialog, kZAxisRadio, 0);
    ShowWindow(GetDlgItem(dialog, kZAxisRadio), SW_HIDE);
  }
  current_slot = 1;
  CheckRadioButton(dialog, kFirstSlotRadio, kZAxisRadio, kFirstSlotRadio);
  return TRUE;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  static const UINT help_message = RegisterWindowMessageA("commdlg_help");
  // A failed registration yields 0, which is also WM_NULL, so 0 must not match.
  if (message == help_message && help_message != 0) {
    kv_SendToFrame(message, wparam, lparam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id >= kFirstSlotRadio && id <= kZAxisRadio) {
    // Radio 48 gives slot 1 and radio 55 gives slot 8.
    current_slot = id - kFirstSlotRadio + 1;
    return TRUE;
  }
  if (id == kEditButton) {
    int result = 0;
    kv_ChooseCopyFont(dialog, scratch, current_slot, result);
    return TRUE;
  }
  return FALSE;
}

const OptionDialog kFonts = {"Fonts", Fill, nullptr, nullptr, nullptr, Other, kPlaceAsTemplate};

}  // namespace

INT_PTR CALLBACK kv_FontsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The Edit button shares its id with the kit's Make defaults button, which this dialog does not have.
  return kv_OptionDialogMessage(kFonts, dialog, message, wparam, lparam);
}

}  // namespace kv_textdialogs
