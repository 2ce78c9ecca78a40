// Curve lists and the curve pickers (dialogs PICKCURVE1 for one curve, MULTIPICK for several): each line names a
// curve of a document by its number and legend, or by what the curve holds; a click on a curve in the plot picks
// its line.
#ifndef KORVEX_DIALOGS_CURVE_PICKER_H
#define KORVEX_DIALOGS_CURVE_PICKER_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_dialogs {

constexpr int kCurveListId = 130;
constexpr int kPickPromptSize = 40;

// The list line of curve i of the document; with role, the first of its roles (hidden, error values, ...) follows.
std::string kv_CurveListText(const PlotDocument &doc, int i, bool role);

// Appends a line for each shown curve of document n to the list box, its item data the curve number.
void kv_FillCurveListBox(int n, HWND dialog, int list, int role);

// The curve of document n the user picks in PICKCURVE1 under the prompt (at most 39 characters shown): 0 when it
// has no curves or the user cancels; a single shown curve without asking.
int kv_PickCurve(HWND owner, int n, const char *prompt);

// The curves of document n the user picks in MULTIPICK, into its PickedCurves in list order: none after Cancel or
// when it has no curves, a single shown curve without asking.
void kv_PickCurves(HWND owner, int n, const char *prompt);

// The line of the plot pick's SelectedCurve (when it is 1 or more) becomes the current one (multi 0) or changes
// its selection.
void kv_SelectCurveInList(HWND dialog, int list, int multi);

// The dialogs' procedures; their creation parameter points to the PickCurveRequest.
struct PickCurveRequest {
  const char *prompt;
  int document;
};
INT_PTR CALLBACK kv_PickCurveDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_MultiPickDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

constexpr int kSelectAllButton = 16;
constexpr int kDeselectAllButton = 17;
constexpr int kMultiPickNote = 96;

}  // namespace kv_dialogs

#endif
