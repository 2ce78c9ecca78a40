/*
 * Edits the error bar settings of a scratch document through a dialog with one child page that
 * serves both tabs. On a change of tab or curve the page is saved under the old direction and
 * curve, then shown again for the new ones. Type, method, source curve and colour are written as
 * soon as they are chosen, while typed numbers wait for such a change or for the final read. The
 * page, curve and direction are file-wide state shared by both dialog procedures, so they serve
 * one open dialog.
 */
#include "styledialogs/error_bars_dialog.h"

#include <algorithm>
#include <string>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "styledialogs/source_curves.h"
#include "styledialogs/style_dialog_choices.h"
#include "styledialogs/style_dialog_ids.h"
#include "support/program_setup.h"
#include "support/window_utils.h"

inline namespace kv_styledialogs {

namespace {

// The method that takes its amounts from source curves; it is also the last row of
// kAmountControls.
constexpr int kDifferentError = 3;
constexpr int kMaxFrequency = 32767;
constexpr const char *kTabs[] = {"Vertical", "Horizontal"};
// The page's controls that each amount enables.
constexpr int kAmountControls[4][2] = {{148, 0}, {149, 0}, {150, 151}, {IDC_ERRBAR_POSITIVE, IDC_ERRBAR_NEGATIVE}};

// Set by Fill and cleared on WM_DESTROY; the helpers that fill or read the page rely on it.
HWND page = nullptr;
// Curve number from 1, used directly as an array index; the row in the curve list is one less.
int current = 1;
// 0 for vertical and 1 for horizontal: both the tab's index and the first index of the
// per-direction arrays.
int direction = 0;
// The display buttons' pictures: none, plus, minus and both of each direction (icons 201-204 and 205-208).
constexpr int kFirstDisplayIcon = 201;
HICON display_icons[2][4] = {};

void LoadDisplayIcons() {
  for (int k = 0; k < 8; ++k) {
    // Loaded without LR_SHARED, so the handles belong to this file and DestroyDisplayIcons must
    // free them. For example k = 5 puts icon 206 into [1][1], the horizontal plus picture.
    display_icons[k / 4][k % 4] = static_cast<HICON>(
        LoadImageA(kv_Setup().Instance, MAKEINTRESOURCEA(kFirstDisplayIcon + k), IMAGE_ICON, 32, 32, 0));
    // A missing icon is only logged; the dialog still opens, with no picture on that button.
    if (display_icons[k / 4][k % 4] == nullptr)
      winport_log("The error bar display icon %d is not in the resources", kFirstDisplayIcon + k);
  }
}

void DestroyDisplayIcons() {
  for (auto &row : display_icons)
    for (HICON &icon : row) {
      if (icon != nullptr) DestroyIcon(icon);
      // Cleared so that a second call cannot destroy the same handle again.
      icon = nullptr;
    }
}

// Caps the loops over curves at kMaxCurves, whatever count the document holds.
int Curves(PlotDocument &scratch) { return std::min(scratch.NumCurves, kMaxCurves); }

// Maps k, the position of an edit field after IDC_ERRBAR_FIRST_VALUE, to its array. It returns a
// reference, so the same mapping serves reading, writing and copying between curves.
double &Value(PlotDocument &doc, int k, int curve, int dir) {
  switch (k) {
    case 0: return doc.ErrorBarFixed[dir][curve];
    case 1: return doc.ErrorBarPercent[dir][curve];
    case 2: return doc.ErrorBarPlus[dir][curve];
    default: return doc.ErrorBarMinus[dir][curve];
  }
}

// Enables the controls of the chosen amount and disables those of the others. Amount 2, for
// instance, enables 150 and 151 and disables 148, 149 and both source lists. An amount outside 0
// to 3 leaves the controls as they are, and a 0 in the table is only filler.
void EnableByAmount(HWND p, int amount) {
  if (amount < 0 || amount > kDifferentError) return;
  for (int a = 0; a <= kDifferentError; ++a)
    for (int id : kAmountControls[a])
      if (id != 0) kv_EnableDlgItem(p, id, a == amount ? 1 : 0);
}

void ShowFrequency(HWND dialog, PlotDocument &scratch) {
  // The reference makes the correction reach the document: a frequency of 0 or less becomes 1
  // there, not just on screen.
  int32_t &frequency = scratch.ErrorBarFrequency[current];
  frequency = std::max(frequency, 1);
  SetDlgItemInt(dialog, IDC_ERRBAR_FREQUENCY, static_cast<UINT>(frequency), FALSE);
}

void StoreFrequency(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  scratch.ErrorBarFrequency[current] = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_ERRBAR_FREQUENCY, &read, FALSE));
}

// Colour and frequency sit on the dialog itself because a curve has one of each for both
// directions; the rest depends on the direction and is shown on the page.
void ShowCurve(HWND dialog, PlotDocument &scratch) {
  kv_ShowErrorBarPage(page, scratch, current, direction);
  SendDlgItemMessageA(dialog, IDC_ERRBAR_COLOR, kPickerSetColor, static_cast<WPARAM>(scratch.ErrorBarColor[current]),
                      0);
  ShowFrequency(dialog, scratch);
}

// Adds the curves in number order to the list and to both source combos. Other code here takes row
// + 1 as the curve number, so the rows must stay in this order.
void AddCurveRows(HWND dialog, PlotDocument &scratch) {
  for (int c = 1; c <= Curves(scratch); ++c) {
    const std::string entry = kv_SourceCurveEntry(scratch, c);
    const LRESULT line =
        SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETITEMDATA, static_cast<WPARAM>(line), c);
    for (int combo : {IDC_ERRBAR_POSITIVE, IDC_ERRBAR_NEGATIVE}) {
      const LRESULT row = SendDlgItemMessageA(page, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
      SendDlgItemMessageA(page, combo, CB_SETITEMDATA, static_cast<WPARAM>(row), c);
    }
  }
  SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETCURSEL, 0, 0);
}

BOOL Fill(HWND dialog, PlotDocument &doc, LPARAM) {
  StyleDialogChoices &choices = kv_StyleDialogChoices();
  HWND tabs = GetDlgItem(dialog, IDC_ERRBAR_TABS);
  // Comes before AddCurveRows, which also fills the two combos on this page.
  page = CreateDialogParamA(kv_Setup().Instance, "ERRORBARTAB", tabs, kv_ErrorBarTabDlgProc, 0);
  if (page == nullptr) {
    winport_log("The error bars dialog could not make its page ERRORBARTAB (error %u)",
                static_cast<unsigned>(GetLastError()));
    EndDialog(dialog, -1);
    return TRUE;
  }
  current = 1;
  direction = 0;
  AddCurveRows(dialog, doc);
  kv_ShowLengthMils(dialog, IDC_ERRBAR_WIDTH, doc.ErrorBarWidth);
  kv_ShowLengthMils(dialog, IDC_ERRBAR_PEN_WIDTH, doc.ErrorBarPenWidth);
  for (int t = 0; t < 2; ++t) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char *>(kTabs[t]);
    SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(t), reinterpret_cast<LPARAM>(&item));
  }
  // Selecting a tab by message sends no TCN_SELCHANGE, so direction is set by hand above and
  // ShowCurve does the first display.
  SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
  // Must come before ShowCurve, which hands these icons to the display buttons.
  LoadDisplayIcons();
  const bool single = doc.NumCurves <= 1;
  // With a single curve there is no other one to take separate amounts from, so that choice is
  // disabled.
  if (single) {
    kv_EnableDlgItem(page, IDC_ERRBAR_DIFFERENT, 0);
    kv_EnableDlgItem(page, IDC_ERRBAR_DIFFERENT_LABEL, 0);
    if (doc.ErrorBarMethod[0][1] == kDifferentError) doc.ErrorBarMethod[0][1] = 0;
  }
  // A lone curve gets the box checked and, further down, greyed; Read still skips the copying
  // because it asks for at least two curves.
  if (doc.NumCurves == 1) choices.ApplyToAllCurves = 1;
  CheckDlgButton(dialog, IDC_ERRBAR_ALL_CURVES, choices.ApplyToAllCurves != 0);
  kv_EnableDlgItem(dialog, IDC_STYLE_CURVES, choices.ApplyToAllCurves != 0 ? 0 : 1);
  ShowCurve(dialog, doc);
  // Follows ShowCurve, which has raised the frequency of curve 1 to at least 1, the lower end of
  // the range given here.
  kv_AttachUpDown(dialog, IDC_ERRBAR_FREQUENCY, IDC_STYLE_UPDOWN, 1, kMaxFrequency, doc.ErrorBarFrequency[1], 1);
  if (doc.NumCurves == 1) kv_EnableDlgItem(dialog, IDC_ERRBAR_ALL_CURVES, 0);
  // Done after the tabs are inserted, since the display area depends on the height of the tab row.
  kv_CenterPageInTab(page, tabs);
  return TRUE;
}

// The current direction of the current curve, its colour and frequency, to every other curve.
void ApplyToAll(PlotDocument &doc) {
  // Only the direction on the page is copied, so the other direction keeps its own settings in
  // each curve. Colour and frequency have no direction and are copied whichever tab is open.
  const int r = direction, j = current;
  for (int c = 1; c <= Curves(doc); ++c) {
    if (c == j) continue;
    // The type number includes the direction, which is why it can be copied only within the same
    // direction.
    doc.ErrorBarType[r][c] = doc.ErrorBarType[r][j];
    doc.ErrorBarMethod[r][c] = doc.ErrorBarMethod[r][j];
    for (int k = 0; k < 4; ++k) Value(doc, k, c, r) = Value(doc, k, j, r);
    for (int s : {1, 2}) doc.ErrorBarSourceCurves[r][s][c] = doc.ErrorBarSourceCurves[r][s][j];
    doc.ErrorBarColor[c] = doc.ErrorBarColor[j];
    doc.ErrorBarFrequency[c] = doc.ErrorBarFrequency[j];
  }
}

// Saves the page and frequency before ApplyToAll, so the copies carry what was typed last. It
// refuses nothing and returns true for any input.
bool Read(HWND dialog, PlotDocument &scratch) {
  kv_SaveErrorBarPage(page, scratch, current, direction);
  StoreFrequency(dialog, scratch);
  if (kv_StyleDialogChoices().ApplyToAllCurves != 0 && scratch.NumCurves >= 2) ApplyToAll(scratch);
  scratch.ErrorBarWidth = kv_ReadLengthMils(dialog, IDC_ERRBAR_WIDTH);
  scratch.ErrorBarPenWidth = kv_ReadLengthMils(dialog, IDC_ERRBAR_PEN_WIDTH);
  return true;
}

INT_PTR Notify(HWND dialog, PlotDocument &scratch, const NMHDR &header) {
  if (header.idFrom != IDC_ERRBAR_TABS) return FALSE;
  // Arrives before the switch, while direction still names the tab being left, so the values go to
  // the right side.
  if (header.code == TCN_SELCHANGING) {
    kv_SaveErrorBarPage(page, scratch, current, direction);
    // A dialog procedure passes its answer through DWLP_MSGRESULT; FALSE there permits the change
    // of tab, while the TRUE returned only says the message was handled.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, FALSE);
    return TRUE;
  }
  if (header.code == TCN_SELCHANGE) {
    // The clamp turns -1, the answer when no tab is selected, into the vertical direction.
    direction = std::clamp(static_cast<int>(SendMessageA(header.hwndFrom, TCM_GETCURSEL, 0, 0)), 0, 1);
    kv_ShowErrorBarPage(page, scratch, current, direction);
    return TRUE;
  }
  return FALSE;
}

BOOL Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  StyleDialogChoices &choices = kv_StyleDialogChoices();
  switch (id) {
    case IDC_STYLE_CURVES:
      if (code != LBN_SELCHANGE) return FALSE;
      // Both saves must precede the new value of current, or the old curve's fields would be
      // written into the new curve.
      kv_SaveErrorBarPage(page, scratch, current, direction);
      StoreFrequency(dialog, scratch);
      current = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0)) + 1;
      ShowCurve(dialog, scratch);
      return TRUE;
    case IDC_ERRBAR_COLOR: {
      if (code != kPickerChosen) return FALSE;
      const auto colour = static_cast<int32_t>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
      scratch.ErrorBarColor[current] = colour;
      // The colour reaches the other curves at once here; the remaining settings are copied only
      // when the dialog is read.
      if (choices.ApplyToAllCurves != 0)
        for (int c = 1; c <= Curves(scratch); ++c) scratch.ErrorBarColor[c] = colour;
      return TRUE;
    }
    case IDC_ERRBAR_ALL_CURVES:
      choices.ApplyToAllCurves = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
      // While the settings go to all curves the list is disabled, which keeps the current curve
      // fixed as the one copied from.
      kv_EnableDlgItem(dialog, IDC_STYLE_CURVES, choices.ApplyToAllCurves != 0 ? 0 : 1);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_NOTIFY: return Notify(dialog, scratch, *reinterpret_cast<const NMHDR *>(lparam));
    case WM_DRAWITEM:
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), g_ActiveDocument);
      return TRUE;
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children are destroyed, so the page still exists and
      // can close itself through its own WM_CLOSE.
      if (page != nullptr && IsWindow(page)) SendMessageA(page, WM_CLOSE, 0, 0);
      page = nullptr;
      // Follows the closing of the page, whose buttons show these icons without owning them.
      DestroyDisplayIcons();
      return FALSE;
    default: return FALSE;
  }
}

const OptionDialog kParts = {.action = "Error bars", .fill = Fill, .read = Read, .other = Other, .apply_button = 0};

}  // namespace

INT_PTR CALLBACK kv_ErrorBarsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kParts, dialog, message, wparam, lparam);
}

// Writes button and combo choices straight into the document found through the page window, under
// the shared direction and curve. The typed values are not handled here but in
// kv_SaveErrorBarPage.
INT_PTR CALLBACK kv_ErrorBarTabDlgProc(HWND p, UINT message, WPARAM wparam, LPARAM lparam) {
  PlotDocument *doc = kv_DialogDocument(p);  // the page is a child of the dialog
  if (doc == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: DestroyWindow(p); return TRUE;
    case WM_DRAWITEM:
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), g_ActiveDocument);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id >= IDC_ERRBAR_NONE && id <= IDC_ERRBAR_BOTH) {
        // None is 0 in both directions; the others are 1 to 3 for vertical and 5 to 7 for
        // horizontal. Both on the horizontal tab gives 4 * 1 + 3 = 7, and showing it takes 7 % 4 =
        // 3, the fourth button.
        doc->ErrorBarType[direction][current] = id == IDC_ERRBAR_NONE ? 0 : 4 * direction + id - IDC_ERRBAR_NONE;
        return TRUE;
      }
      if (id >= IDC_ERRBAR_FIXED && id <= IDC_ERRBAR_DIFFERENT) {
        doc->ErrorBarMethod[direction][current] = id - IDC_ERRBAR_FIXED;
        EnableByAmount(p, id - IDC_ERRBAR_FIXED);
        return TRUE;
      }
      if ((id == IDC_ERRBAR_POSITIVE || id == IDC_ERRBAR_NEGATIVE) && HIWORD(wparam) == CBN_SELCHANGE) {
        const auto row = static_cast<int32_t>(SendDlgItemMessageA(p, id, CB_GETCURSEL, 0, 0));
        // Row 0 is curve 1. The middle index is 1 for the positive side and 2 for the negative
        // side.
        doc->ErrorBarSourceCurves[direction][id == IDC_ERRBAR_POSITIVE ? 1 : 2][current] = row + 1;
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

// Covers the values and sources alone, because type and method were stored when their buttons were
// clicked.
void kv_SaveErrorBarPage(HWND p, PlotDocument &scratch, int curve, int dir) {
  for (int k = 0; k < 4; ++k) Value(scratch, k, curve, dir) = kv_ReadReal(p, IDC_ERRBAR_FIRST_VALUE + k);
  for (int s : {1, 2}) {
    const LRESULT row = SendDlgItemMessageA(p, s == 1 ? IDC_ERRBAR_POSITIVE : IDC_ERRBAR_NEGATIVE, CB_GETCURSEL, 0, 0);
    // An empty selection reports -1 and is stored as 0, meaning no curve. Showing subtracts 1
    // again, so 0 becomes -1 and clears the combo, while curve 3 returns to row 2.
    scratch.ErrorBarSourceCurves[dir][s][curve] = row < 0 ? 0 : static_cast<int32_t>(row) + 1;
  }
}

void kv_ShowErrorBarPage(HWND p, PlotDocument &doc, int curve, int dir) {
  for (int k = 0; k < 4; ++k)
    SendDlgItemMessageA(p, IDC_ERRBAR_NONE + k, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(display_icons[std::clamp(dir, 0, 1)][k]));
  CheckRadioButton(p, IDC_ERRBAR_NONE, IDC_ERRBAR_BOTH, IDC_ERRBAR_NONE + doc.ErrorBarType[dir][curve] % 4);
  // A method outside 0 to 3 leaves the radio buttons and the enabled controls as they were.
  const int amount = doc.ErrorBarMethod[dir][curve];
  if (amount >= 0 && amount <= kDifferentError)
    CheckRadioButton(p, IDC_ERRBAR_FIXED, IDC_ERRBAR_DIFFERENT, IDC_ERRBAR_FIXED + amount);
  EnableByAmount(p, amount);
  for (int k = 0; k < 4; ++k) kv_ShowReal(p, IDC_ERRBAR_FIRST_VALUE + k, Value(doc, k, curve, dir), 0);
  for (int s : {1, 2})
    SendDlgItemMessageA(p, s == 1 ? IDC_ERRBAR_POSITIVE : IDC_ERRBAR_NEGATIVE, CB_SETCURSEL,
                        static_cast<WPARAM>(doc.ErrorBarSourceCurves[dir][s][curve] - 1), 0);
}

void kv_CenterPageInTab(HWND p, HWND tab) {
  RECT area{}, size{};
  GetClientRect(tab, &area);
  // With FALSE the message turns the tab control's rectangle into the display area below the tabs.
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  GetWindowRect(p, &size);
  const int width = size.right - size.left, height = size.bottom - size.top;
  int x = area.left, y = area.top;
  // Half the spare width is rounded to a multiple of 8: a spare width of 50 gives (25 + 4) / 8 * 8
  // = 24. A page wider than the area can move left of its edge.
  if (const int dx = ((area.right - area.left - width) / 2 + 4) / 8 * 8; dx != 0) x += dx;
  // A page taller than the area stays at its top, so its first controls are not pushed up under
  // the tabs.
  if (const int dy = (area.bottom - area.top - height) / 2; dy >= 1) y += dy;
  // The position is relative to the tab control, as the page was created as its child.
  SetWindowPos(p, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR kv_ErrorBarsCommand(HWND owner) {
  return kv_OpenOptionDialog("ERRORBARS", owner, kv_ErrorBarsDlgProc, 0, kErrorBarsHelpContext,
                             kFollowMarkModified | kFollowCheckExtents);
}

}  // namespace kv_styledialogs
