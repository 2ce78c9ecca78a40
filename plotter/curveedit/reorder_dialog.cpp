// The REORDER dialog: works on its document directly, after the undo snapshot "Reorder curves"; Cancel
// undoes what it moved.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "curveedit/curve_slots.h"
#include "curveedit/curveedit_ids.h"
#include "curveedit/reorder_curves.h"
#include "dialogs/curve_list_lines.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/curve_visibility.h"

inline namespace kv_curveedit {

namespace {

// Shared by the dialog procedure and its helpers, and started afresh by Open. A row keeps its slot
// for the life of the dialog; when a curve moves, its data changes slots and its text changes
// rows, so slots stays as filled while texts is rearranged.
struct ReorderState {
  int document = 0;
  std::vector<int> slots;          // the curve slot of each row
  std::vector<std::string> texts;  // the text each row shows
  int selected = -1;
  int changed = 0;
};
ReorderState state;

template <size_t N>
std::string Trimmed(const char (&field)[N]) {
  // strnlen stops at N, because a field filled to its end has no terminating zero.
  std::string text(field, strnlen(field, N));
  // For a field of blanks the search returns npos, and npos + 1 is 0, so the whole text is erased
  // and the callers see it as empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The first name that is not blank wins: legend, then label, then the axis title for the outer
// rows of a two-axis pair, then the number.
std::string RowText(const PlotDocument &doc, int c, bool first_row, bool last_row) {
  if (doc.DataProcessMode != 0) return Trimmed(first_row ? doc.YAxis[1] : doc.YAxis[2]);
  if (c > doc.NumCurves) return "New curve";
  std::string text = Trimmed(doc.Legend[c]);
  if (text.empty()) text = Trimmed(doc.CurveLabel[c]);
  const bool two_axes = doc.YAxisType == 2 && doc.NumCurves == 2 && doc.AxisNum[2] == 2;
  if (text.empty() && two_axes && first_row) text = Trimmed(doc.YAxis[1]);
  if (text.empty() && two_axes && last_row) text = Trimmed(doc.YAxis[2]);
  if (text.empty()) text = "Curve #" + std::to_string(c);
  // One remark at most is added, in this order: curve 3 that both holds errors and is hidden reads
  // "Curve #3 (errors)".
  if (doc.HoldsErrorValues[c] != 0) return text + " (errors)";
  if (doc.CurveHidden[c] != 0) return text + " (hidden)";
  if (doc.HoldsBubbleValues[c] != 0) return text + " (bubble magnitudes)";
  if (doc.HoldsVectorAngles[c] != 0) return text + " (vector angles)";
  if (doc.HoldsVectorMagnitudes[c] != 0) return text + " (vector magnitudes)";
  return text;
}

// Curve slot s moves to slot d: the curves that take values from s name d from now on.
void MoveSlot(PlotDocument &doc, int s, int d) {
  for (int c = 1; c <= doc.NumCurves; ++c) {
    if (doc.HoldsErrorValues[s] != 0)
      for (int dir = 0; dir < 2; ++dir)
        for (int side = 1; side <= 2; ++side)
          if (doc.ErrorBarSourceCurves[dir][side][c] == s) doc.ErrorBarSourceCurves[dir][side][c] = d;
    if (doc.HoldsBubbleValues[s] != 0 && doc.Bubbles[c].AmplitudeCurve == s) doc.Bubbles[c].AmplitudeCurve = d;
    if (doc.HoldsVectorAngles[s] != 0 && doc.Vectors[c].AngleCurve == s) doc.Vectors[c].AngleCurve = d;
    if (doc.HoldsVectorMagnitudes[s] != 0 && doc.Vectors[c].MagnitudeCurve == s) doc.Vectors[c].MagnitudeCurve = d;
  }
  kv_CopyCurveSlot(doc, s, d);
}

// Rebuilds the list from state, then sets the buttons to match the selection. LB_SETCURSEL sends
// no LBN_SELCHANGE, so calling this from that notification does not loop. A selection of -1 clears
// the highlight and turns the four buttons off.
void ShowRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_CURVE_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string &text : state.texts)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(state.selected), 0);
  const int last = static_cast<int>(state.slots.size()) - 1;
  const bool row = state.selected >= 0;
  EnableWindow(GetDlgItem(dialog, IDC_REORDER_UP), row && state.selected > 0);
  EnableWindow(GetDlgItem(dialog, IDC_REORDER_TOP), row && state.selected > 0);
  EnableWindow(GetDlgItem(dialog, IDC_REORDER_DOWN), row && state.selected < last);
  EnableWindow(GetDlgItem(dialog, IDC_REORDER_BOTTOM), row && state.selected < last);
}

// The curve of row r goes to row to; the rows between shift by one towards r's old place.
void MoveRow(HWND dialog, int to) {
  PlotDocument &doc = *kv_Document(state.document);
  const int r = state.selected, spare = doc.NumCurves + 1;
  // Down with nothing selected asks for row 0, which is a real row, so r is checked as well as to.
  if (r < 0 || to < 0 || to >= static_cast<int>(state.slots.size()) || to == r) return;
  const int step = to < r ? -1 : 1;
  // The spare slot frees r's slot for the shift. Row 3 to row 0 with slots 1 to 5 copies 4 to 6, 3
  // to 4, 2 to 3, 1 to 2, then 6 to 1: the order becomes 4, 1, 2, 3, 5.
  MoveSlot(doc, state.slots[r], spare);
  for (int i = r; i != to; i += step) MoveSlot(doc, state.slots[i + step], state.slots[i]);
  MoveSlot(doc, spare, state.slots[to]);
  const std::string text = state.texts[r];
  state.texts.erase(state.texts.begin() + r);
  // With the old entry erased first, index to is right in both directions.
  state.texts.insert(state.texts.begin() + to, text);
  state.selected = to;
  state.changed = 1;
  ShowRows(dialog);
}

BOOL Open(HWND dialog, int n) {
  state = ReorderState{};
  const PlotDocument *found = kv_Document(n);
  if (found == nullptr) {
    winport_log("Reorder curves: there is no document %d", n);
    EndDialog(dialog, 0);
    return TRUE;
  }
  state.document = n;
  // Taken once, before the first move, so that Cancel needs a single undo step however many moves
  // were made.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoDataChange, "Reorder curves");
  const PlotDocument &doc = *found;
  if (doc.DocumentKind == kKindOneD) {
    SetWindowTextA(dialog, "Reorder Groups");
    SetDlgItemTextA(dialog, IDC_REORDER_LABEL, "&Group:");
  }
  // The rows cover the shown curves, which need not start at 1: with curves 3 to 5 shown, row 0
  // stands for slot 3. Moves therefore go through slots and never use a row number as a curve
  // number.
  const int first = kv_ShownCurves(doc).first, last = kv_ShownCurves(doc).last;
  for (int c = first; c <= last; ++c) {
    state.slots.push_back(c);
    state.texts.push_back(RowText(doc, c, c == first, c == last));
  }
  ShowRows(dialog);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK kv_ReorderDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, static_cast<int>(lparam));
    case WM_DRAWITEM:
      if (wparam != IDC_CURVE_LIST) return FALSE;
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_CURVE_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE) {
            const LRESULT row = SendDlgItemMessageA(dialog, IDC_CURVE_LIST, LB_GETCURSEL, 0, 0);
            state.selected = row == LB_ERR ? -1 : static_cast<int>(row);
            ShowRows(dialog);
          }
          return TRUE;
        case IDC_REORDER_UP: MoveRow(dialog, state.selected - 1); return TRUE;
        case IDC_REORDER_DOWN: MoveRow(dialog, state.selected + 1); return TRUE;
        case IDC_REORDER_TOP: MoveRow(dialog, 0); return TRUE;
        case IDC_REORDER_BOTTOM: MoveRow(dialog, static_cast<int>(state.slots.size()) - 1); return TRUE;
        // kv_ReorderCurves marks the document changed when this result is above 0, so OK without a
        // move leaves the mark alone.
        case IDOK: EndDialog(dialog, state.changed); return TRUE;
        case IDCANCEL:
          if (g_AllowUndo != 0) kv_UndoStep(state.document);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace kv_curveedit
