/*
 * Fills list boxes with the curves of a document and runs two modal dialogs that let the user pick
 * one or several of them. kv_PickCurve and kv_PickCurves settle the cases that need no question,
 * then pass a PickCurveRequest to their dialog procedure, which opens through OpenPicker and
 * leaves resizing, drawing and teardown to PickerMessage. Lines carry the curve number as item
 * data, and selections are turned back into curves through it. The single picker hands its curve
 * back as the dialog result, while the multiple picker writes into the document's PickedCurves.
 * Both keep their state in file-level variables set during WM_INITDIALOG, so they cannot be
 * nested.
 */
#include "dialogs/curve_picker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/help.h"
#include "support/program_setup.h"
#include "documents/curve_visibility.h"
#include "support/help_contexts.h"

inline namespace kv_dialogs {

namespace {

// A text field up to its NUL, without trailing blanks.
template <size_t N>
std::string Field(const char (&field)[N]) {
  // The length is bounded by the array, so a field filled to its last character needs no NUL.
  std::string text(field, strnlen(field, N));
  // For a blank or empty field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Numbered(int i, const std::string &text) { return std::to_string(i) + ": " + text; }

int FirstShown(const PlotDocument &doc) { return kv_ShownCurves(doc).first; }
int LastShown(const PlotDocument &doc) { return kv_ShownCurves(doc).last; }

// The first source with text wins: legend, curve label, then the Y axis label, then a generic
// name. The data process modes come first and ignore the legend. A number past NumCurves gets an
// unnumbered "New ..." text and returns before the per-curve arrays are read.
std::string BaseText(const PlotDocument &doc, int i) {
  if (doc.DataProcessMode != 0) {
    const std::string label = Field(i == FirstShown(doc) ? doc.YAxis[1] : doc.YAxis[2]);
    if (!label.empty()) return Numbered(i, label);
    return Numbered(i, i == FirstShown(doc) ? "Primary record" : "Integrated record");
  }
  if (i > doc.NumCurves)
    return doc.DocumentKind == kKindOneD      ? "New group"
           : doc.DocumentKind == kKindXYZSets ? "New data set"
                                              : "New curve";
  if (const std::string legend = Field(doc.Legend[i]); !legend.empty()) return Numbered(i, legend);
  if (const std::string label = Field(doc.CurveLabel[i]); !label.empty()) return Numbered(i, label);
  // Axis labels can stand for curves only when there are exactly two and the second is on axis 2,
  // so that each label belongs to one curve.
  if (doc.YAxisType == 2 && doc.NumCurves == 2 && doc.AxisNum[2] == 2) {
    if (i == FirstShown(doc) && !Field(doc.YAxis[1]).empty()) return Numbered(i, Field(doc.YAxis[1]));
    if (i == LastShown(doc) && !Field(doc.YAxis[2]).empty()) return Numbered(i, Field(doc.YAxis[2]));
  }
  const bool sets = kv_KindTraits(doc.DocumentKind).dataSets;
  // Curve 3 without any text becomes "3: Curve#3", or "3: Data set #3" for the kinds with data
  // sets.
  return Numbered(i, (sets ? "Data set #" : "Curve#") + std::to_string(i));
}

// The order decides when several flags are set: a hidden curve with error values reads "
// (hidden)". The index is not tested here; kv_CurveListText does that.
const char *RoleText(const PlotDocument &doc, int i) {
  if (doc.CurveHidden[i] != 0) return " (hidden)";
  if (doc.HoldsErrorValues[i] != 0) return " (error values)";
  if (doc.HoldsBubbleValues[i] != 0) return " (bubble values)";
  if (doc.HoldsVectorAngles[i] != 0) return " (vector angles)";
  if (doc.HoldsVectorMagnitudes[i] != 0) return " (vector magnitudes)";
  return "";
}

// The prompt in at most 39 characters: up to its NUL, or without the blanks that pad a full 40.
std::string PromptText(const char *prompt) {
  const size_t length = strnlen(prompt, kPickPromptSize);
  // A full 40 characters without a NUL are cut to 39 and then lose their trailing blanks; a
  // shorter prompt keeps its blanks.
  std::string text(prompt, std::min<size_t>(length, kPickPromptSize - 1));
  if (length == kPickPromptSize) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What the picker dialogs keep of their opening size; one picker is open at a time.
struct PickerLayout {
  int document;
  SIZE outer, client, list;                  // the dialog's outer and client size, the list's outer size
  std::vector<std::pair<int, POINT>> below;  // controls that move down as the dialog grows: id, position
};
// Written by OpenPicker and read by PickerMessage and ResizePicker as long as the dialog lives.
PickerLayout layout;

POINT PositionInDialog(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(dialog, &corner);
  return corner;
}

// Fills the list and registers for plot clicks; false when there is nothing to pick.
bool OpenPicker(HWND dialog, const PickCurveRequest &request, std::initializer_list<int> below) {
  // WM_DRAWITEM takes its document from here, so it is set before lines are added.
  layout.document = request.document;
  SetWindowTextA(dialog, request.prompt);
  kv_FillCurveListBox(request.document, dialog, kCurveListId, 1);
  // On this path the plot pick has not begun and the sizes are not recorded; the callers end the
  // dialog at once.
  if (SendDlgItemMessageA(dialog, kCurveListId, LB_GETCOUNT, 0, 0) <= 0) return false;
  RECT outer{}, client{}, list{};
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &client);
  GetWindowRect(GetDlgItem(dialog, kCurveListId), &list);
  layout = {request.document,
            {outer.right - outer.left, outer.bottom - outer.top},
            {client.right, client.bottom},
            {list.right - list.left, list.bottom - list.top},
            {}};
  // The positions are kept in client coordinates because SetWindowPos takes a child's position
  // that way.
  for (int id : below) layout.below.emplace_back(id, PositionInDialog(dialog, id));
  kv_BeginPlotPick(dialog, 1, 0, 0);
  return true;
}

// The list grows with the client area (never below its first size); the buttons below it move down with it.
void ResizePicker(HWND dialog, int width, int height) {
  const int dx = width - layout.client.cx, dy = height - layout.client.cy;
  SetWindowPos(GetDlgItem(dialog, kCurveListId), nullptr, 0, 0, layout.list.cx + std::max(dx, 0),
               layout.list.cy + std::max(dy, 0), SWP_NOMOVE | SWP_NOZORDER);
  if (dy < 0) return;
  for (const auto &[id, at] : layout.below)
    SetWindowPos(GetDlgItem(dialog, id), nullptr, at.x, at.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The messages both pickers answer alike; -1 for the others.
INT_PTR PickerMessage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE: ResizePicker(dialog, LOWORD(lparam), HIWORD(lparam)); return TRUE;
    case WM_SIZING:
      // A dialog procedure's return value only says that the message was handled; the result of
      // WM_SIZING itself has to go through DWLP_MSGRESULT. The opening outer size is the lower
      // limit, since the drag rectangle is that of the whole window.
      SetWindowLongPtrA(
          dialog, DWLP_MSGRESULT,
          kv_KeepSizeWithin(wparam, *reinterpret_cast<RECT *>(lparam), layout.outer, {INT32_MAX, INT32_MAX}));
      return TRUE;
    case WM_DRAWITEM:
      if (wparam != kCurveListId) return FALSE;
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), layout.document);
      return TRUE;
    // Ends the plot pick however the dialog closes; FALSE leaves the default handling in place.
    case WM_DESTROY: kv_EndPlotPick(dialog); return FALSE;
    default: return -1;
  }
}

// The curve of the list's current line, 0 when none is selected.
int CurrentCurve(HWND dialog) {
  const LRESULT line = SendDlgItemMessageA(dialog, kCurveListId, LB_GETCURSEL, 0, 0);
  return line == LB_ERR ? 0 : static_cast<int>(SendDlgItemMessageA(dialog, kCurveListId, LB_GETITEMDATA, line, 0));
}

// The curve OK takes: the current line's, else that of the line with the focus frame; 0 for an empty list.
int ChosenCurve(HWND dialog) {
  if (const int current = CurrentCurve(dialog); current > 0) return current;
  // OpenPicker selects no line, so OK pressed straight away ends up here and takes the line with
  // the caret.
  const LRESULT line = SendDlgItemMessageA(dialog, kCurveListId, LB_GETCARETINDEX, 0, 0);
  return line < 0 ? 0 : static_cast<int>(SendDlgItemMessageA(dialog, kCurveListId, LB_GETITEMDATA, line, 0));
}

}  // namespace

std::string kv_CurveListText(const PlotDocument &doc, int i, bool role) {
  std::string text = BaseText(doc, i);
  // RoleText indexes its arrays with i, so numbers outside 1 to kMaxCurves get no role.
  if (role && i >= 1 && i <= kMaxCurves) text += RoleText(doc, i);
  return text;
}

void kv_FillCurveListBox(int n, HWND dialog, int list, int role) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  for (int i = FirstShown(*doc); i <= LastShown(*doc); ++i) {
    const std::string text = kv_CurveListText(*doc, i, role != 0);
    const LRESULT line = SendDlgItemMessageA(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The index returned by LB_ADDSTRING is used because a sorting list may insert the line
    // anywhere; a negative one means the line was not added.
    if (line >= 0) SendDlgItemMessageA(dialog, list, LB_SETITEMDATA, static_cast<WPARAM>(line), i);
  }
}

int kv_PickCurve(HWND owner, int n, const char *prompt) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves < 1) return 0;
  // With first and last shown curve equal the difference is 0, and there is nothing to ask.
  if (LastShown(*doc) - FirstShown(*doc) < 1) return FirstShown(*doc);
  const std::string text = PromptText(prompt);
  // A help context that is already set is kept; the picker's own is the fallback.
  const HelpContextScope help(g_HelpContext != 0 ? g_HelpContext : kPickCurveHelpContext);
  // The request points into the local text. That holds because DialogBoxParamA returns only after
  // the dialog has closed.
  const PickCurveRequest request{text.c_str(), n};
  const INT_PTR chosen = DialogBoxParamA(kv_Setup().Instance, "PICKCURVE1", owner, kv_PickCurveDlgProc,
                                         reinterpret_cast<LPARAM>(&request));
  // DialogBoxParamA gives -1 when the dialog cannot be created, which callers see as no choice.
  return chosen < 0 ? 0 : static_cast<int>(chosen);
}

void kv_PickCurves(HWND owner, int n, const char *prompt) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  PickedCurveList &picked = doc->PickedCurves;
  // Cleared before anything else, so the early return and a dialog that fails to open leave no
  // curves from an earlier pick.
  picked.Count = 0;
  if (doc->NumCurves <= 0) return;
  if (LastShown(*doc) - FirstShown(*doc) <= 0) {
    picked.Count = 1;
    // Curves is filled from index 1, here as in TakeSelection.
    picked.Curves[1] = FirstShown(*doc);
    return;
  }
  const std::string text = PromptText(prompt);
  const HelpContextScope help(kPickCurveHelpContext);
  const PickCurveRequest request{text.c_str(), n};
  DialogBoxParamA(kv_Setup().Instance, "MULTIPICK", owner, kv_MultiPickDlgProc, reinterpret_cast<LPARAM>(&request));
}

void kv_SelectCurveInList(HWND dialog, int list, int multi) {
  if (g_PlotPick.SelectedCurve < 1) return;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, list, LB_GETCOUNT, 0, 0));
  for (int line = 0; line < count; ++line) {
    if (SendDlgItemMessageA(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(line), 0) != g_PlotPick.SelectedCurve)
      continue;
    if (multi == 0) {
      SendDlgItemMessageA(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    } else {
      const BOOL selected = SendDlgItemMessageA(dialog, list, LB_GETSEL, static_cast<WPARAM>(line), 0) > 0;
      // LB_SETSEL takes the new state in wParam and the line in lParam, the other way round from
      // the line messages above.
      SendDlgItemMessageA(dialog, list, LB_SETSEL, !selected, line);
    }
    return;
  }
}

INT_PTR CALLBACK kv_PickCurveDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenPicker(dialog, *reinterpret_cast<const PickCurveRequest *>(lparam), {IDOK, IDCANCEL}))
        EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kCurveListId:
          // The test for a current curve keeps a double click without a selected line from closing
          // the dialog with 0, which would read as a cancel.
          if (HIWORD(wparam) == LBN_DBLCLK && CurrentCurve(dialog) > 0) EndDialog(dialog, CurrentCurve(dialog));
          return TRUE;
        case kPlotPickLeftPress: kv_SelectCurveInList(dialog, kCurveListId, 0); return TRUE;
        case IDOK: EndDialog(dialog, ChosenCurve(dialog)); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: {
      const INT_PTR handled = PickerMessage(dialog, message, wparam, lparam);
      return handled < 0 ? FALSE : handled;
    }
  }
}

namespace {

// Set in WM_INITDIALOG and used without a null test by the OK and Cancel paths; kv_PickCurves has
// already made sure that the document exists.
PlotDocument *multi_pick_document = nullptr;

// Line -1 makes LB_SETSEL act on all lines, which works in a multiple-selection list box only.
void SelectAll(HWND dialog, BOOL select) { SendDlgItemMessageA(dialog, kCurveListId, LB_SETSEL, select, -1); }

// The curves of the selected lines, in list order, into PickedCurves.
void TakeSelection(HWND dialog) {
  PickedCurveList &picked = multi_pick_document->PickedCurves;
  const LRESULT count = SendDlgItemMessageA(dialog, kCurveListId, LB_GETSELCOUNT, 0, 0);
  // The clamp matches the size of the lines array below, and the clamped count is what
  // LB_GETSELITEMS is told it may write.
  picked.Count = count == LB_ERR ? 0 : static_cast<int32_t>(std::min<LRESULT>(count, kMaxCurves));
  if (picked.Count <= 0) return;
  int lines[kMaxCurves];
  picked.Count = static_cast<int32_t>(SendDlgItemMessageA(
      dialog, kCurveListId, LB_GETSELITEMS, static_cast<WPARAM>(picked.Count), reinterpret_cast<LPARAM>(lines)));
  // LB_GETSELITEMS can fail with a negative value, which must not stay behind as a count.
  if (picked.Count < 0) picked.Count = 0;
  for (int k = 0; k < picked.Count; ++k)
    picked.Curves[k + 1] = static_cast<int32_t>(
        SendDlgItemMessageA(dialog, kCurveListId, LB_GETITEMDATA, static_cast<WPARAM>(lines[k]), 0));
}

}  // namespace

INT_PTR CALLBACK kv_MultiPickDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto &request = *reinterpret_cast<const PickCurveRequest *>(lparam);
      multi_pick_document = kv_Document(request.document);
      if (!OpenPicker(dialog, request, {IDOK, IDCANCEL, kMultiPickNote})) {
        multi_pick_document->PickedCurves.Count = 0;
        EndDialog(dialog, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kSelectAllButton: SelectAll(dialog, TRUE); return TRUE;
        case kDeselectAllButton: SelectAll(dialog, FALSE); return TRUE;
        case kPlotPickLeftPress: kv_SelectCurveInList(dialog, kCurveListId, 1); return TRUE;
        case IDOK:
          TakeSelection(dialog);
          // The selection is read before the dialog ends, while the list still exists;
          // kv_PickCurves ignores the 1 and its result is in PickedCurves.
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          multi_pick_document->PickedCurves.Count = 0;
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: {
      const INT_PTR handled = PickerMessage(dialog, message, wparam, lparam);
      return handled < 0 ? FALSE : handled;
    }
  }
}

}  // namespace kv_dialogs
