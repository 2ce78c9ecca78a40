// NUMBERFORMATS: the number format, thousands separator, decimals and orientation of each axis, and the document's
// hexadecimal, date and time settings, with a sample of the current axis's format and a running clock.
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

#include "axes/date_pictures.h"
#include "axes/number_format.h"
#include "axes/number_format_list.h"
#include "support/regional_settings.h"
#include "axes/time_pictures.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/date_format_check.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/numeric_edits.h"
#include "documents/document_table.h"
#include "dialogs/text_sample.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"
#include "support/number_utils.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "support/window_utils.h"
#include "documents/scale_type_names.h"

// Sets the number format of each axis and the document's date, time and hexadecimal settings,
// writing most changes into the document as they are made. Command picks the action by control id,
// works on the axis in state.axis and has ShowSample redraw the example; ShowAxis reloads the
// controls for another axis. The decimals field is different: StoreDecimals takes it when the axis
// or the fixed box changes and again in Read. A picture chosen from a list is written into its
// edit, and the edit's change notification stores it through FieldChanged. Fill prepares the state
// that the other functions share.
inline namespace kv_scaledialogs {

namespace {

// The stated size must match the number of entries: a missing one would be a null pointer, and
// Fill copies each entry into a std::string.
constexpr std::array<const char *, 25> kDatePictures = {
    "<none>",      "M/d/yyyy",   "M/d/yy",       "MM/dd/yy",    "MM/dd/yyyy", "M-d-yyyy",     "M-d-yy",
    "MM-dd-yy",    "MM-dd-yyyy", "d/M/yyyy",     "d/M/yy",      "dd/MM/yy",   "dd/MM/yyyy",   "d-M-yyyy",
    "d-M-yy",      "dd-MM-yy",   "dd-MM-yyyy",   "MMM d, yyyy", "MMM d 'yy",  "MMMM d, yyyy", "MMMM d 'yy",
    "d MMM, yyyy", "d MMM 'yy",  "d MMMM, yyyy", "d MMMM 'yy"};
constexpr std::array<const char *, 6> kTimePictures = {"h:mm:ss tt", "hh:mm:ss tt", "hh:mm:ss.0 tt",
                                                       "H:mm:ss",    "HH:mm:ss",    "HH:mm:ss.0"};
constexpr UINT_PTR kClock = 1;

enum Mode { kOneD = 1, kXY = 2, kThreeD = 3, kFourD = 4 };

// The axis counts from 0, while ThousandsSeparators, decimalplaces and LabelDir are indexed from
// 1, hence the axis + 1 in the functions below.
struct State {
  int axis = 0;  // 0 X, 1 Y, 2 Z or X2, 3 Y2 or A
  int mode = kXY;
  float sample = 1234.567F;
  bool list_writing = false;    // a list is writing into the date or time field
  bool date_was_empty = false;  // the document's date picture was empty (the user's) at the opening
  std::array<std::string, kDatePictures.size()> dates;
};
State state;

// Returns a reference, so ListChosen can assign the new format through it. Axis 3 falls under the
// default.
int32_t &Format(PlotDocument &d, int axis) {
  switch (axis) {
    case 0: return d.NumberFormatX;
    case 1: return d.NumberFormatY;
    case 2: return d.NumberFormatZ;
    default: return d.NumberFormatY2;
  }
}

Mode ModeOf(const PlotDocument &d) {
  switch (d.DocumentKind) {
    case 3:
    case 4:
    case 7: return kThreeD;
    case 8:
    case 9: return kFourD;
    case 6: return kOneD;
    // A triangular scale has three axes, so such a document is treated like the three-axis kinds
    // and its third button is not renamed X2.
    default: return d.ScaleType == kTriangleScale ? kThreeD : kXY;
  }
}

// The sample control is hidden and only holds the text and the place; WM_PAINT draws the text
// there. Changing the text would therefore show nothing, so the control's rectangle is invalidated
// in the dialog itself.
void ShowSample(HWND dialog, PlotDocument &d) {
  const int slot = state.axis + 1;
  char text[128] = "";
  const int length = kv_FormatNumberFor(&d, text, sizeof text, state.sample, 0, Format(d, state.axis),
                                        d.ThousandsSeparators[slot], d.decimalplaces[slot]);
  // A length of zero or less gives an empty sample instead of an index before the buffer.
  text[length > 0 ? length : 0] = '\0';
  SetDlgItemTextA(dialog, IDC_NUM_SAMPLE, text);
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, IDC_NUM_SAMPLE), &r);
  // Converts the rectangle from screen to dialog coordinates, treating it as its two corner
  // points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  InvalidateRect(dialog, &r, TRUE);
}

// The character in the parentheses of "Use 1000 Separator (,)": the monetary one for the currency formats.
void SeparatorLabel(HWND dialog, int code) {
  // Only the character after the parenthesis is replaced, so the wording of the label may differ:
  // with a point as separator, "(,)" becomes "(.)". A label without a parenthesis is left alone.
  char text[64] = "";
  GetDlgItemTextA(dialog, IDC_NUM_SEPARATORS, text, sizeof text);
  char *open = std::strchr(text, '(');
  if (open == nullptr || open[1] == '\0') return;
  open[1] = (code == 3 || code == 4 ? kv_Regional().MoneyThousandsSeparator : kv_Regional().ThousandsSeparator)[0];
  SetDlgItemTextA(dialog, IDC_NUM_SEPARATORS, text);
}

// A negative count means that the decimals are not fixed; the field then shows 0 and is disabled
// together with its spin control.
void ShowDecimals(HWND dialog, PlotDocument &scratch) {
  const int32_t decimals = scratch.decimalplaces[state.axis + 1];
  const bool fixed = decimals >= 0;
  CheckDlgButton(dialog, IDC_NUM_FIXED, fixed ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_NUM_DECIMALS, static_cast<UINT>(fixed ? decimals : 0), FALSE);
  kv_EnableItems(dialog, {IDC_NUM_DECIMALS}, fixed);
  kv_EnableItems(dialog, {IDC_NUM_DECIMALS_SPIN}, fixed);
}

// Stores the field for the axis in state.axis, so it has to run before that axis changes. The
// number is read as signed and clamped: -3 gives 0, 20 gives 12 and an unreadable text gives 0.
// The field is rewritten to show what was stored.
void StoreDecimals(HWND dialog, PlotDocument &scratch) {
  int32_t &decimals = scratch.decimalplaces[state.axis + 1];
  if (!kv_BoxChecked(dialog, IDC_NUM_FIXED)) {
    decimals = -1;
    return;
  }
  BOOL ok = FALSE;
  const auto typed = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_NUM_DECIMALS, &ok, TRUE));
  decimals = std::clamp(ok != FALSE ? typed : 0, 0, 12);
  SetDlgItemInt(dialog, IDC_NUM_DECIMALS, static_cast<UINT>(decimals), FALSE);
}

// The second X and Y axes of XY documents show, and keep, the orientation of the first ones.
void ShowOrientation(HWND dialog, PlotDocument &scratch) {
  const bool follows = state.mode == kXY && state.axis >= 2;
  // In an XY document axis 2 reads slot 1 and axis 3 reads slot 2, the slots of the first X and Y
  // axes. The buttons are disabled in that case, so Command gets no click that would store a
  // separate orientation.
  const int slot = (follows ? state.axis - 2 : state.axis) + 1;
  CheckRadioButton(dialog, IDC_NUM_HORIZONTAL, IDC_NUM_HORIZONTAL + 2, IDC_NUM_HORIZONTAL + scratch.LabelDir[slot]);
  for (int id = IDC_NUM_HORIZONTAL; id <= IDC_NUM_HORIZONTAL + 2; ++id) kv_EnableItems(dialog, {id}, !follows);
}

void ShowAxis(HWND dialog, PlotDocument &d) {
  CheckDlgButton(dialog, IDC_NUM_SEPARATORS, d.ThousandsSeparators[state.axis + 1] == 1 ? BST_CHECKED : BST_UNCHECKED);
  const int code = Format(d, state.axis);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so showing the format does not run ListChosen.
  SendDlgItemMessageA(dialog, IDC_NUM_FORMAT, LB_SETCURSEL, static_cast<WPARAM>(kv_ListPosFromNumberFormat(code)), 0);
  ShowSample(dialog, d);
  SeparatorLabel(dialog, code);
  ShowDecimals(dialog, d);
  ShowOrientation(dialog, d);
}

void ShowToday(HWND dialog, PlotDocument &scratch) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64] = "";
  // The size of DateFormat goes along with the picture, so its extent does not depend on a
  // terminator.
  kv_FormatDatePicture(text, sizeof text, now.wYear, now.wMonth, now.wDay, scratch.DateFormat,
                       sizeof scratch.DateFormat);
  SetDlgItemTextA(dialog, IDC_NUM_TODAY, text);
}

void ShowClock(HWND dialog, PlotDocument &scratch) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64] = "";
  // The time is passed as hours with a fraction: 14:30:36 is 14 + 0.5 + 0.01 = 14.51.
  kv_FormatTimeOfDay(now.wHour + now.wMinute / 60.0 + now.wSecond / 3600.0, scratch.TimeFormat,
                     sizeof scratch.TimeFormat, text);
  SetDlgItemTextA(dialog, IDC_NUM_CLOCK, text);
}

// Copies at most N - 1 characters into a cleared field, so the result is terminated and has no
// remains of a longer text behind it. The text must not lie inside the field, which is cleared
// first.
template <size_t N>
void Store(char (&field)[N], const char *text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

// The axis radio buttons by mode; the opening axis (parameter - 1) when its button can be used, else X.
BOOL ChooseAxis(HWND dialog, PlotDocument &d, LPARAM parameter) {
  if (state.mode == kXY) {
    SetDlgItemTextA(dialog, IDC_NUM_FIRST_AXIS + 2, "X2 axis");
    if (d.XAxisMode == 0) kv_EnableItems(dialog, {IDC_NUM_FIRST_AXIS + 2}, false);
    if (d.YAxisType == 0) kv_EnableItems(dialog, {IDC_NUM_FIRST_AXIS + 3}, false);
  } else if (state.mode == kThreeD) {
    ShowWindow(GetDlgItem(dialog, IDC_NUM_FIRST_AXIS + 3), SW_HIDE);
    // Hiding alone would not do: the test below asks only whether the button is enabled, and an
    // opening axis of 4 would be accepted.
    kv_EnableItems(dialog, {IDC_NUM_FIRST_AXIS + 3}, false);
  } else if (state.mode == kFourD) {
    SetDlgItemTextA(dialog, IDC_NUM_FIRST_AXIS + 3, "A axis");
  }
  if (state.mode == kOneD) {
    for (int k = 0; k < 3; ++k) kv_EnableItems(dialog, {IDC_NUM_FIRST_AXIS + k}, false);
    state.axis = 1;
  } else {
    // A parameter of 0 gives axis -1, which has no button and so ends at X.
    state.axis = static_cast<int>(parameter) - 1;
    HWND button = state.axis >= 0 && state.axis <= 3 ? GetDlgItem(dialog, IDC_NUM_FIRST_AXIS + state.axis) : nullptr;
    if (button == nullptr || IsWindowEnabled(button) == FALSE) state.axis = 0;
  }
  CheckRadioButton(dialog, IDC_NUM_FIRST_AXIS, IDC_NUM_FIRST_AXIS + 3, IDC_NUM_FIRST_AXIS + state.axis);
  if (state.mode != kOneD) return TRUE;
  // The usual focus is not wanted here, so the list gets it and FALSE tells Windows to leave the
  // focus where it was put.
  SetFocus(GetDlgItem(dialog, IDC_NUM_FORMAT));
  return FALSE;
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM parameter) {
  state.mode = ModeOf(d);
  state.sample = 1234.567F;
  state.list_writing = false;
  for (size_t k = 0; k < kDatePictures.size(); ++k) {
    state.dates[k] = kDatePictures[k];
    // Puts the user's date separator into the pictures with slashes: with a point, "M/d/yyyy"
    // becomes "M.d.yyyy". Pictures written with hyphens stay as they are.
    if (kv_Regional().DateSeparator[0] != '/' && kv_Regional().DateSeparator[0] != '\0')
      for (char &c : state.dates[k])
        if (c == '/') c = kv_Regional().DateSeparator[0];
  }
  char text[64] = "";
  kv_FormatReal(state.sample, 8, text, sizeof text);
  SetDlgItemTextA(dialog, IDC_NUM_VALUE, text);
  kv_SubclassNumericEdits(GetDlgItem(dialog, IDC_NUM_VALUE));
  const BOOL focus = ChooseAxis(dialog, d, parameter);
  ShowWindow(GetDlgItem(dialog, IDC_NUM_SAMPLE), SW_HIDE);
  // Rows are added in list position order, because ListChosen turns the selected row straight back
  // into a format code.
  for (int position = 0; position < kNumberFormatChoices; ++position)
    SendDlgItemMessageA(dialog, IDC_NUM_FORMAT, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(kv_NumberFormatName(kv_NumberFormatFromListPos(position))));
  for (const std::string &picture : state.dates)
    SendDlgItemMessageA(dialog, IDC_NUM_DATE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(picture.c_str()));
  for (const char *picture : kTimePictures)
    SendDlgItemMessageA(dialog, IDC_NUM_TIME_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(picture));
  // Has to be noted before the next line fills the empty picture; Read uses it to decide whether
  // the picture may go back to empty.
  state.date_was_empty = d.DateFormat[0] == '\0';
  if (state.date_was_empty) Store(d.DateFormat, kv_Regional().DatePicture);
  state.list_writing = true;  // the fields' change notifications leave the lists alone while they are filled
  SetDlgItemTextA(dialog, IDC_NUM_DATE, std::string(d.DateFormat, strnlen(d.DateFormat, sizeof d.DateFormat)).c_str());
  SetDlgItemTextA(dialog, IDC_NUM_TIME, std::string(d.TimeFormat, strnlen(d.TimeFormat, sizeof d.TimeFormat)).c_str());
  state.list_writing = false;
  ShowToday(dialog, d);
  // Any size other than 1 or 2 becomes 3, so one of the three buttons can be checked.
  if (d.HexSize != 1 && d.HexSize != 2) d.HexSize = 3;
  CheckRadioButton(dialog, IDC_NUM_HEX_SIZE, IDC_NUM_HEX_SIZE + 2, IDC_NUM_HEX_SIZE - 1 + d.HexSize);
  CheckRadioButton(dialog, IDC_NUM_HEX_PREFIX, IDC_NUM_HEX_PREFIX + 2, IDC_NUM_HEX_PREFIX + d.HexPrefix);
  // The 0 and 12 are the limits StoreDecimals clamps to and should change together with them.
  // ShowAxis then puts the axis's own count into the field.
  kv_AttachUpDown(dialog, IDC_NUM_DECIMALS, IDC_NUM_DECIMALS_SPIN, 0, 12, 0, 1);
  ShowAxis(dialog, d);
  SeparatorLabel(dialog, d.NumberFormatX);
  CheckDlgButton(dialog, IDC_NUM_SPLIT, d.SplitDateTime != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_NUM_NSEW, d.NSEW != 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowClock(dialog, d);
  // The clock is shown once before the timer starts, since the first tick comes only after a
  // second.
  SetTimer(dialog, kClock, 1000, nullptr);
  return focus;
}

// Finishes what the notifications have not stored: the date picture's empty form and the decimals
// of the current axis. The time picture needs no reading, because FieldChanged stored it at each
// change. A result of 0 from the check refuses and moves the focus to the format list.
bool Read(HWND dialog, PlotDocument &d) {
  char text[64] = "";
  GetDlgItemTextA(dialog, IDC_NUM_DATE, text, sizeof text);
  // An empty picture stays empty while it shows the user's picture; any other (a new document's is the program's)
  // is stored as shown.
  Store(d.DateFormat, state.date_was_empty && std::strcmp(text, kv_Regional().DatePicture) == 0 ? "" : text);
  // The program-wide setting follows the X axis, which has slot 1.
  g_DelineateThousands = d.ThousandsSeparators[1];
  StoreDecimals(dialog, d);
  if (kv_CheckDateFormats(dialog, d, kDateCheckWarn) == 0) {
    SetFocus(GetDlgItem(dialog, IDC_NUM_FORMAT));
    return false;
  }
  // With format 12 on the Y axis, BarLabelFmt keeps its former value.
  if (d.NumberFormatY != 12) d.BarLabelFmt = d.NumberFormatY;
  return true;
}

// After OK or Apply: the status bar's read-outs use the formats.
void Stored(HWND, PlotDocument &) {
  if (g_StatusWindow == nullptr || kv_StatusBar().StatusBarShown == 0) return;
  InvalidateRect(g_StatusWindow, nullptr, TRUE);
  // Forces the repaint now instead of waiting until the message queue is empty.
  UpdateWindow(g_StatusWindow);
}

// Runs for typing and for text set by the program alike. The sample is redrawn only when the
// current axis has one of the format codes tested for that picture; code 13 is tested for both.
void FieldChanged(HWND dialog, PlotDocument &d, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const int code = Format(d, state.axis);
  if (id == IDC_NUM_DATE) {
    Store(d.DateFormat, text);
    ShowToday(dialog, d);
    if (code == 6 || code == 13) ShowSample(dialog, d);
  } else {
    Store(d.TimeFormat, text);
    if (code == 5 || code == 13 || code == 20) ShowSample(dialog, d);
  }
  // Typed text need not match a list row, so the list's selection is cleared with -1. A picture
  // that came from the list keeps its row selected.
  if (!state.list_writing)
    SendDlgItemMessageA(dialog, id == IDC_NUM_DATE ? IDC_NUM_DATE_LIST : IDC_NUM_TIME_LIST, LB_SETCURSEL,
                        static_cast<WPARAM>(-1), 0);
}

void ListChosen(HWND dialog, PlotDocument &d, int id) {
  const auto position = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0));
  if (id == IDC_NUM_FORMAT) {
    if (position < 0) return;
    Format(d, state.axis) = kv_NumberFormatFromListPos(position);
    ShowSample(dialog, d);
    SeparatorLabel(dialog, Format(d, state.axis));
    return;
  }
  const bool date = id == IDC_NUM_DATE_LIST;
  // LB_GETCURSEL gives a negative value when no row is selected, which must not be used as an
  // index.
  if (position < 0 || position >= static_cast<int>(date ? kDatePictures.size() : kTimePictures.size())) return;
  // SetDlgItemTextA sends EN_CHANGE before it returns, so FieldChanged stores the picture while
  // this flag is set. Clearing the flag earlier would lose the row just chosen.
  state.list_writing = true;
  SetDlgItemTextA(
      dialog, date ? IDC_NUM_DATE : IDC_NUM_TIME,
      date ? state.dates[static_cast<size_t>(position)].c_str() : kTimePictures[static_cast<size_t>(position)]);
  state.list_writing = false;
}

// "Restore default Date/Time formats": the user's pictures from the registry; a beep when they cannot be read.
void RestorePictures(HWND dialog) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  auto read = [key](const char *name, char(&picture)[sizeof kv_Regional().DatePicture]) {
    char value[sizeof picture] = {};
    // One byte is held back, so the zeroed buffer stays terminated even if the registry value has
    // no terminator. A value that does not fit fails the query and leaves the former picture in
    // place.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(value), &size) == ERROR_SUCCESS &&
        type == REG_SZ)
      Store(picture, value);
  };
  read("sShortDate", kv_ChangeRegional().DatePicture);
  read("sTimeFormat", kv_ChangeRegional().TimePicture);
  RegCloseKey(key);
  // Setting the two edits sends their change notifications, and FieldChanged then stores the
  // pictures in the document and clears the list selections.
  SetDlgItemTextA(dialog, IDC_NUM_TIME, kv_Regional().TimePicture);
  SetDlgItemTextA(dialog, IDC_NUM_DATE, kv_Regional().DatePicture);
}

// Returns whether the control belongs to this dialog's own handling; notifications that need no
// action still count as handled.
bool Command(HWND dialog, PlotDocument &d, int id, int code) {
  if (id >= IDC_NUM_FIRST_AXIS && id <= IDC_NUM_FIRST_AXIS + 3) {
    // The decimals still belong to the axis being left, so they are stored before state.axis
    // changes.
    StoreDecimals(dialog, d);
    state.axis = id - IDC_NUM_FIRST_AXIS;
    ShowAxis(dialog, d);
  } else if (id == IDC_NUM_FORMAT || id == IDC_NUM_DATE_LIST || id == IDC_NUM_TIME_LIST) {
    if (code == LBN_SELCHANGE) ListChosen(dialog, d, id);
  } else if (id == IDC_NUM_DATE || id == IDC_NUM_TIME) {
    if (code == EN_CHANGE) FieldChanged(dialog, d, id);
  } else if (id == IDC_NUM_VALUE) {
    // The sample number is taken when the field loses the focus, so a half-typed number is not
    // shown.
    if (code != EN_KILLFOCUS) return true;
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    state.sample = static_cast<float>(kv_TextToReal(text));
    ShowSample(dialog, d);
  } else if (id == IDC_NUM_SEPARATORS) {
    d.ThousandsSeparators[state.axis + 1] = kv_BoxChecked(dialog, id) ? 1 : 0;
    ShowSample(dialog, d);
  } else if (id == IDC_NUM_FIXED) {
    StoreDecimals(dialog, d);
    ShowDecimals(dialog, d);
    ShowSample(dialog, d);
  } else if (id == IDC_NUM_SPLIT || id == IDC_NUM_NSEW) {
    (id == IDC_NUM_SPLIT ? d.SplitDateTime : d.NSEW) = kv_BoxChecked(dialog, id) ? 1 : 0;
  } else if (id >= IDC_NUM_HEX_SIZE && id <= IDC_NUM_HEX_PREFIX + 2) {
    // The ranges test relies on the size buttons being numbered before the prefix buttons. The
    // size is stored as 1 to 3 and the prefix as 0 to 2.
    if (id < IDC_NUM_HEX_PREFIX)
      d.HexSize = id - IDC_NUM_HEX_SIZE + 1;
    else
      d.HexPrefix = id - IDC_NUM_HEX_PREFIX;
    // Only format 14 is tested here, so with another format on the current axis the sample is not
    // redrawn.
    if (Format(d, state.axis) == 14) ShowSample(dialog, d);
  } else if (id >= IDC_NUM_HORIZONTAL && id <= IDC_NUM_HORIZONTAL + 2) {
    d.LabelDir[state.axis + 1] = id - IDC_NUM_HORIZONTAL;
  } else if (id == IDC_NUM_RESTORE) {
    RestorePictures(dialog);
  } else {
    return false;
  }
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, scratch, LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
    case WM_TIMER:
      if (wparam == kClock) ShowClock(dialog, scratch);
      return TRUE;
    // Returning FALSE leaves the rest of the painting to the dialog's default handling.
    case WM_PAINT: kv_DrawTextSample(scratch, dialog, IDC_NUM_SAMPLE); return FALSE;
    case WM_DESTROY: KillTimer(dialog, kClock); return FALSE;
    default: return FALSE;
  }
}

// The entries are given by position, so they must follow the order of OptionDialog's members. The
// null pointer stands in the place of make_defaults.
const OptionDialog kNumberFormats = {"Number format", Fill, Read, Stored, nullptr, Other, kPlaceClientTopLeft};

}  // namespace

INT_PTR CALLBACK kv_NumberFormatsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kNumberFormats, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
