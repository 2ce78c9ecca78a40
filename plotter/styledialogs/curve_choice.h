// The frame the bubble and vector dialogs share: settings kept curve by curve, the current curve chosen in the curve
// list, and source lists of the curves that give a curve its values.
#ifndef KORVEX_STYLEDIALOGS_CURVE_CHOICE_H
#define KORVEX_STYLEDIALOGS_CURVE_CHOICE_H

#include <initializer_list>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_styledialogs {

// The dialog's current curve, with its parts that show the current curve's settings and store its fields.
struct CurveChoice {
  int &current;
  void (*load)(HWND dialog, PlotDocument &scratch);
  void (*store)(HWND dialog, PlotDocument &scratch);
};

// Opening: fewer than two curves end the dialog with 0 (false); otherwise the curve list and the source lists are
// filled, and curve 1 is the current one and selected.
bool kv_OpenCurveChoice(const CurveChoice &choice, HWND dialog, const PlotDocument &scratch,
                        std::initializer_list<int> source_lists);
// The curve made the current one: selected in the curve list and its settings shown.
void kv_ChooseCurve(const CurveChoice &choice, HWND dialog, PlotDocument &scratch, int curve);
// A refused OK on a curve's settings: the box, the curve made the current one and the focus on the control.
void kv_RefuseCurveSettings(const CurveChoice &choice, HWND dialog, PlotDocument &scratch, const char *caption,
                            const char *text, int curve, int control);
// The dialog's messages besides the frame's: WM_COMMAND to the dialog's commands after a selection of the curve
// list (the current curve's fields stored, the selected curve shown) is taken, WM_DRAWITEM drawing a curve list's
// line.
INT_PTR kv_CurveChoiceMessage(const CurveChoice &choice, HWND dialog, PlotDocument &scratch, UINT message,
                              WPARAM wparam, LPARAM lparam,
                              BOOL (*command)(HWND dialog, PlotDocument &scratch, int id, int code));

// Opens the dialog over the owner for document n; after OK the document is marked and its extents checked
// again. The dialog's result.
INT_PTR kv_OpenCurveChoiceDialog(int n, const char *template_name, HWND owner, DLGPROC procedure, int help_context);

}  // namespace kv_styledialogs

#endif
