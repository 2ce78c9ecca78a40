// The HIDECURVES dialog: the checked curves of a document are hidden, the others shown.
#include <algorithm>
#include <vector>

#include "curveedit/curveedit_ids.h"
#include "curveedit/move_curves.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/curve_picker.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/document_refresh.h"
#include "support/help.h"
#include "support/program_setup.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/frame_link.h"
#include "support/help_contexts.h"

inline namespace kv_curveedit {

namespace {

constexpr int kCheckWidth = 16, kCheckHeight = 15;

HBITMAP check_mark = nullptr;

// Counted by the list box itself; an error gives -1, so the loops over the lines do not run.
int Lines(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETCOUNT, 0, 0)); }

// The message gives a negative value on error, which counts as not selected.
bool Selected(HWND dialog, int line) { return SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETSEL, line, 0) > 0; }

void Select(HWND dialog, int line, bool on) { SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_SETSEL, on, line); }

// The list box selection stands for the check marks: a line is selected exactly when its curve is
// to be hidden. Curves hidden already are selected here, in the dialog's own copy of the document,
// so that Cancel has nothing to put back.
BOOL Open(HWND dialog, int n) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) {
    winport_log("Hide curves: there is no document %d", n);
    EndDialog(dialog, 0);
    return TRUE;
  }
  check_mark = LoadBitmapA(kv_Setup().Instance, MAKEINTRESOURCEA(IDB_HIDE_CHECK));
  const PlotDocument &scratch = kv_BeginDialogDocument(dialog, n, *doc);
  kv_FillCurveListBox(n, dialog, IDC_CURVE_LIST, 0);
  for (int line = 0; line < Lines(dialog); ++line) {
    const auto c = SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETITEMDATA, line, 0);
    // Each line carries its curve number as item data, so line order and curve numbers need not
    // agree. The range check also drops the -1 of a failed request before it is used as an index.
    if (c >= 1 && c <= kMaxCurves && scratch.CurveHidden[c] != 0) Select(dialog, line, true);
  }
  kv_BeginPlotPick(dialog, 1, 0, 0);
  return TRUE;
}

// Every curve is shown but those of the checked lines; the document changes only when that differs.
void Accept(HWND dialog) {
  const int n = kv_DialogDocumentNumber(dialog);
  PlotDocument &scratch = *kv_DialogDocument(dialog), &doc = *kv_Document(n);
  const int count = std::clamp(scratch.NumCurves, 0, kMaxCurves);
  // All flags are cleared first, so unchecking a line is enough to show its curve again.
  std::fill_n(scratch.CurveHidden + 1, count, 0);
  for (int line = 0; line < Lines(dialog); ++line) {
    const auto c = SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETITEMDATA, line, 0);
    if (Selected(dialog, line) && c >= 1 && c <= count) scratch.CurveHidden[c] = 1;
  }
  // Leaving without a change returns 0, which spares the user an empty undo step and the caller a
  // redraw.
  if (std::equal(scratch.CurveHidden + 1, scratch.CurveHidden + count + 1, doc.CurveHidden + 1))
    return (void)EndDialog(dialog, 0);
  // The snapshot has to hold the old flags, so it comes before the document is overwritten.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoRecord, "Hide curves");
  doc = scratch;
  EndDialog(dialog, 1);
}

// A curve line as the curve lists draw it, never highlighted: a checked line shows the check mark at its left, and
// the text starts after it.
void DrawLine(HWND dialog, const DRAWITEMSTRUCT &item) {
  // An item number of -1 is sent when an empty list gets the focus; there is no line to draw.
  if (item.itemID == static_cast<UINT>(-1)) return;
  // Clears the whole line first, since the text drawn below starts further right and would leave
  // an old check mark standing.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  DRAWITEMSTRUCT plain = item;
  // With the selected state removed, the shared drawing code shows the line in plain colours; the
  // check mark alone tells the state.
  plain.itemState &= ~static_cast<UINT>(ODS_SELECTED);
  const int base = LOWORD(GetDialogBaseUnits());
  // With a base unit of 8 pixels the text moves right by 2 + 16 - 4 = 14.
  plain.rcItem.left += base / 4 + kCheckWidth - base / 2;
  kv_DrawCurveListLine(plain, kv_DialogDocumentNumber(dialog));
  if ((item.itemState & ODS_SELECTED) == 0 || check_mark == nullptr) return;
  HDC source = CreateCompatibleDC(item.hDC);
  HGDIOBJ old = SelectObject(source, check_mark);
  // Centres the mark in the line: for a line from 100 to 120 the top is (220 - 15) / 2 = 102.
  const int top = (item.rcItem.top + item.rcItem.bottom - kCheckHeight) / 2;
  // SRCAND lets the white of the bitmap take on the background, so only its dark pixels show.
  BitBlt(item.hDC, item.rcItem.left, top, kCheckWidth, kCheckHeight, source, 0, 0, SRCAND);
  // The mark has to leave the memory context before that is deleted, and a bitmap still selected
  // into a context cannot be deleted at WM_DESTROY.
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace

void kv_OpenHideCurves(int n) {
  if (kv_Document(n) == nullptr) return;
  // The help context lasts only while the dialog is open; the lambda ends it before the document
  // is redrawn.
  const INT_PTR result = [n] {
    const HelpContextScope help(kHideHelpContext);
    return DialogBoxParamA(kv_Setup().Instance, "HIDECURVES", kv_ActiveOwner(), kv_HideCurvesDlgProc, n);
  }();
  // Covers Cancel, an unchanged selection and a dialog that could not be opened, which gives -1.
  if (result <= 0) return;
  // Hidden curves may count towards the extents, so these are worked out anew only when the
  // preference asks for it.
  if (g_RecalcExtents != 0) kv_Document(n)->ExtentsState = 0;
  kv_UpdateMenus();
  kv_RefreshDocument(n);
}

INT_PTR CALLBACK kv_HideCurvesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, static_cast<int>(lparam));
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kPlotPickLeftPress: kv_SelectCurveInList(dialog, IDC_CURVE_LIST, 1); return TRUE;
        case IDC_HIDE_ALL:
        case IDC_HIDE_NONE:
          // A line number of -1 applies the message to every line at once.
          SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_SETSEL, LOWORD(wparam) == IDC_HIDE_ALL, -1);
          return TRUE;
        case IDC_HIDE_INVERT:
          for (int line = 0; line < Lines(dialog); ++line) Select(dialog, line, !Selected(dialog, line));
          return TRUE;
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_DRAWITEM:
      if (wparam != IDC_CURVE_LIST) return FALSE;
      DrawLine(dialog, *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
      return TRUE;
    case WM_DESTROY:
      kv_EndPlotPick(dialog);
      kv_EndDialogDocument(dialog);
      // The mark is loaded for each opening of the dialog and freed here; the null afterwards
      // keeps DrawLine from using a deleted bitmap.
      if (check_mark != nullptr) DeleteObject(check_mark);
      check_mark = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace kv_curveedit
