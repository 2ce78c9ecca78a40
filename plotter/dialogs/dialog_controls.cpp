/*
 * Helpers that set, read and place the controls of a dialog. Placement goes through RectInDialog,
 * which brings a window's screen rectangle into the dialog's client coordinates, the ones
 * SetWindowPos expects for a child of the dialog; ShiftRight and the creation of up-down controls
 * build on it. KeepLength limits one axis of a rectangle for kv_KeepSizeWithin. Nothing is stored
 * here between calls: the state lives in the windows and in the caller's rectangle.
 */
#include "dialogs/dialog_controls.h"

#include <algorithm>

#include "dialogs/color_picker.h"

#include "support/window_utils.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/window_utils.h"

inline namespace kv_dialogs {

void kv_EnableItems(HWND dialog, std::initializer_list<int> ids, bool on) {
  for (const int id : ids) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void kv_CheckBox(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// A three-state box in the indeterminate state counts as not checked.
bool kv_BoxChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void kv_SetPicker(HWND dialog, int id, int32_t colour) {
  // Passing through uint32_t keeps a negative colour from being sign-extended into a 64-bit
  // WPARAM: -1 travels as 0xFFFFFFFF.
  SendDlgItemMessageA(dialog, id, kPickerSetColor, static_cast<WPARAM>(static_cast<uint32_t>(colour)), 0);
}

int32_t kv_PickerColour(HWND dialog, int id) {
  return static_cast<int32_t>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
}

namespace {

// The window's rectangle in the client coordinates of the dialog.
RECT RectInDialog(HWND window, HWND dialog) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
  return rect;
}

void ShiftRight(HWND window, HWND dialog, int dx) {
  const RECT rect = RectInDialog(window, dialog);
  SetWindowPos(window, nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

struct ControlShift {
  HWND dialog;
  int threshold_x, dx;
};

// EnumChildWindows callback (lParam: a ControlShift): moves the child when its left edge lies right of the threshold.
BOOL CALLBACK ShiftIfRightOf(HWND child, LPARAM lparam) {
  const ControlShift &shift = *reinterpret_cast<const ControlShift *>(lparam);
  if (RectInDialog(child, shift.dialog).left > shift.threshold_x) ShiftRight(child, shift.dialog, shift.dx);
  return TRUE;
}

// One side of a dragged rectangle: its length kept within least..most, the dragged end giving way.
bool KeepLength(LONG &low, LONG &high, bool low_dragged, LONG least, LONG most) {
  // The upper bound is raised to `least` when needed, because std::clamp requires ordered bounds;
  // least wins over a smaller most. With low 0, high 50 and limits 100..300, dragging the low end
  // gives low = 50 - 100 = -50, dragging the high end gives high = 100.
  const LONG length = high - low, kept = std::clamp(length, least, std::max(least, most));
  if (kept == length) return false;
  if (low_dragged)
    low = high - kept;
  else
    high = low + kept;
  return true;
}

}  // namespace

void kv_RejectIllegalNumber(HWND dialog, UINT message, WPARAM wparam, int edit) {
  const HWND focus = GetFocus();
  // The whole wParam is compared, so its high word must be 0, as it is for a button click. The
  // focus test covers a field left by clicking Cancel, where the message being handled is not yet
  // the Cancel command.
  if ((message == WM_COMMAND && wparam == IDCANCEL) ||
      (focus != nullptr && GetDlgCtrlID(focus) == IDCANCEL && GetParent(focus) == dialog)) {
    EndDialog(dialog, 0);
    return;
  }
  kv_ShowStringMessage(dialog, kIllegalNumberMessage);
  kv_SelectEditText(dialog, edit);
}

HWND kv_AttachUpDown(HWND dialog, int edit, int id, int lower, int upper, int position, int buddy_int) {
  HWND field = GetDlgItem(dialog, edit);
  if (field == nullptr) return nullptr;
  const RECT rect = RectInDialog(field, dialog);
  int height = rect.bottom - rect.top;
  DWORD style = WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS;
  if (kv_Setup().WinXPOrLater == 0) {
    height += 1;
    style |= WS_BORDER;
  }
  // Truncated to an integer, then made odd by setting the lowest bit: height 20 gives 16, then 17.
  const int width = static_cast<int>(0.8 * height) | 1;
  if (buddy_int != 0) style |= UDS_SETBUDDYINT;
  HWND updown = CreateUpDownControl(style, rect.right + 1, rect.top, width, height, dialog, id,
                                    reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), field,
                                    upper, lower, position);
  if (updown == nullptr) {
    winport_log("kv_AttachUpDown: the up-down control %d beside edit %d could not be made", id, edit);
    return nullptr;
  }
  if (buddy_int != 0) SetDlgItemInt(dialog, edit, static_cast<UINT>(position), TRUE);
  SetWindowPos(updown, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return updown;
}

// The position travels in the low word, so it has to fit 16 signed bits, -32768..32767.
void kv_SetUpDownPos(HWND updown, int position) { SendMessageA(updown, UDM_SETPOS, 0, MAKELPARAM(position, 0)); }

void kv_ShiftControlsRightOf(HWND dialog, int threshold_x, int dx) {
  ControlShift shift{dialog, threshold_x, dx};
  EnumChildWindows(dialog, ShiftIfRightOf, reinterpret_cast<LPARAM>(&shift));
}

void kv_ShiftDlgItem(HWND dialog, int id, int dx) {
  if (HWND control = GetDlgItem(dialog, id); control != nullptr) ShiftRight(control, dialog, dx);
}

BOOL kv_KeepSizeWithin(WPARAM edge, RECT &rect, SIZE least, SIZE most) {
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  // Both axes are corrected before the results are combined; calling KeepLength inside the ||
  // would skip the height whenever the width had changed.
  const bool width = KeepLength(rect.left, rect.right, left, least.cx, most.cx);
  const bool height = KeepLength(rect.top, rect.bottom, top, least.cy, most.cy);
  return width || height ? TRUE : FALSE;
}

const char *kv_OrdinalSuffix(int n) {
  switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

}  // namespace kv_dialogs
