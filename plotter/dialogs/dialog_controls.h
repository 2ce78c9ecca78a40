// Control routines the option dialogs share: the "Illegal number!" rejection, up-down controls beside edits, moving
// controls sideways when a dialog widens a field, and the size limits of resizable dialogs. Selecting an edit field
// again is kv_SelectEditText (support/window_utils.h).
#ifndef KORVEX_DIALOGS_DIALOG_CONTROLS_H
#define KORVEX_DIALOGS_DIALOG_CONTROLS_H

#include <cstdint>
#include <initializer_list>

#include <winport.h>

#include "support/window_utils.h"  // kv_SelectEditText

inline namespace kv_dialogs {

constexpr UINT kIllegalNumberMessage = 91;  // "Illegal number!"

// After the number in the edit failed to read: ends the dialog with 0 when the user is leaving with Cancel (the
// message is WM_COMMAND with wParam 2, or Cancel has the focus); otherwise shows "Illegal number!" over the dialog
// and selects the field again.
void kv_RejectIllegalNumber(HWND dialog, UINT message, WPARAM wparam, int edit);

// Creates the up-down control `id` right of the edit with the edit as its buddy, range lower..upper and the
// position; with buddy_int the control writes the edit's text, which shows the position at once. The control is as
// high as the edit and 0.8 of that wide, odd. Returns the control, nullptr when it could not be made.
HWND kv_AttachUpDown(HWND dialog, int edit, int id, int lower, int upper, int position, int buddy_int);

void kv_SetUpDownPos(HWND updown, int position);

// Every control of the dialog whose left edge lies right of threshold_x moves right by dx (dialog client units).
void kv_ShiftControlsRightOf(HWND dialog, int threshold_x, int dx);

// Moves the dialog's control right by dx, top, size and order unchanged.
void kv_ShiftDlgItem(HWND dialog, int id, int dx);

// WM_SIZING of a resizable dialog: keeps the dragged rectangle between the least and the most size by moving the
// edge being dragged (edge: WMSZ_...). TRUE when it corrected the rectangle.
BOOL kv_KeepSizeWithin(WPARAM edge, RECT &rect, SIZE least, SIZE most);

// "st", "nd", "rd" for 1, 2, 3, "th" for any other number.
const char *kv_OrdinalSuffix(int n);

// Enabling of several controls, check boxes, and the colour of a colour button (KorvexColorPicker).
void kv_EnableItems(HWND dialog, std::initializer_list<int> ids, bool on);
void kv_CheckBox(HWND dialog, int id, bool on);
bool kv_BoxChecked(HWND dialog, int id);
void kv_SetPicker(HWND dialog, int id, int32_t colour);
int32_t kv_PickerColour(HWND dialog, int id);

}  // namespace kv_dialogs

#endif
