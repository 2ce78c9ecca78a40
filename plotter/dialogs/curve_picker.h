// Curve lists and the one-curve picker (dialog PICKCURVE1): each line names a curve of a document by its number and
// legend, or by what the curve holds.
#ifndef KORVEX_DIALOGS_CURVE_PICKER_H
#define KORVEX_DIALOGS_CURVE_PICKER_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"

constexpr int kCurveListId = 130;
constexpr int kPickPromptSize = 40;

// The list line of curve i of the document; with role, the first of its roles (hidden, error values, ...) follows.
std::string kv_CurveListText(const PlotDocument &doc, int i, bool role);

// Appends a line for each shown curve of document n to the list box, its item data the curve number.
void kv_FillCurveListBox(int n, HWND dialog, int list, int role);

// The curve of document n the user picks in PICKCURVE1 under the prompt (at most 39 characters shown): 0 when it
// has no curves or the user cancels; a single shown curve without asking.
int kv_PickCurve(HWND owner, int n, const char *prompt);

// The dialog's procedure; its creation parameter points to the PickCurveRequest.
struct PickCurveRequest {
  const char *prompt;
  int document;
};
INT_PTR CALLBACK kv_PickCurveDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

#endif
