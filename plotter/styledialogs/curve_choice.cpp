/*
 * Runs the part that curve-by-curve style dialogs have in common. A dialog passes a CurveChoice
 * that refers to its own current-curve variable and brings two functions moving settings between
 * the controls and the scratch document. A new selection in the list stores the old curve, changes
 * the number and loads the new curve. Curve numbers start at 1, list rows at 0.
 */
#include "styledialogs/curve_choice.h"

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/curve_list_lines.h"
#include "documents/document_table.h"
#include "styledialogs/source_curves.h"
#include "styledialogs/style_dialog_ids.h"

inline namespace kv_styledialogs {

// Does not load the settings of curve 1; after false, EndDialog has already been called.
bool kv_OpenCurveChoice(const CurveChoice &choice, HWND dialog, const PlotDocument &scratch,
                        std::initializer_list<int> source_lists) {
  if (scratch.NumCurves < 2) {
    EndDialog(dialog, 0);
    return false;
  }
  // The choice is const, but current is a reference, so this writes the dialog's own variable.
  choice.current = 1;
  kv_FillSourceCurveLists(dialog, scratch, {IDC_STYLE_CURVES}, source_lists);
  SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETCURSEL, 0, 0);
  return true;
}

// Stores nothing first, so edits still in the fields are replaced by the loaded settings.
void kv_ChooseCurve(const CurveChoice &choice, HWND dialog, PlotDocument &scratch, int curve) {
  choice.current = curve;
  SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETCURSEL, static_cast<WPARAM>(curve - 1), 0);
  choice.load(dialog, scratch);
}

void kv_RefuseCurveSettings(const CurveChoice &choice, HWND dialog, PlotDocument &scratch, const char *caption,
                            const char *text, int curve, int control) {
  kv_RefuseOk(caption, text);
  kv_ChooseCurve(choice, dialog, scratch, curve);
  SetFocus(GetDlgItem(dialog, control));
}

INT_PTR kv_CurveChoiceMessage(const CurveChoice &choice, HWND dialog, PlotDocument &scratch, UINT message,
                              WPARAM wparam, LPARAM lparam,
                              BOOL (*command)(HWND dialog, PlotDocument &scratch, int id, int code)) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) != IDC_STYLE_CURVES) return command(dialog, scratch, LOWORD(wparam), HIWORD(wparam));
      if (HIWORD(wparam) != LBN_SELCHANGE) return FALSE;
      // Must run while current still names the old curve, or its fields would land in the newly
      // selected one.
      choice.store(dialog, scratch);
      if (const int c = kv_SelectedListCurve(dialog, IDC_STYLE_CURVES); c >= 1) choice.current = c;
      choice.load(dialog, scratch);
      return TRUE;
    case WM_DRAWITEM:
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), g_ActiveDocument);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR kv_OpenCurveChoiceDialog(const char *template_name, HWND owner, DLGPROC procedure, int help_context) {
  return kv_OpenOptionDialog(template_name, owner, procedure, 0, help_context,
                             kFollowMarkModified | kFollowCheckExtents);
}

}  // namespace kv_styledialogs
