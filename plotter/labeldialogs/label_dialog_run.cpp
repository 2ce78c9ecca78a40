/*
 * Runs the dialog procedure of both point-label dialogs and calls the LabelDialogKind it is given
 * for what XY and 3D do differently. WM_INITDIALOG makes the scratch copy and picks the current
 * label; later messages fetch that copy, are offered to the kind first and then go to the shared
 * commands. Edits stay in the controls until save_edits writes them to the label that
 * g_LabelDialog.current_label names, so SelectLabel and Add save before the current label changes.
 * WM_DESTROY resets that global state for the next opening.
 */
#include "labeldialogs/label_dialog_run.h"

#include <algorithm>

#include "dialogkit/option_dialog.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/label_dialog_parts.h"
#include "labeldialogs/label_dialog_state.h"
#include "labeldialogs/point_labels_dialog.h"
#include "support/help.h"
#include "support/program_setup.h"

inline namespace kv_labeldialogs {

namespace {

void LeaveWindow(const LabelDialogKind &kind) {
  if (kind.leave_window != nullptr) kind.leave_window();
}

BOOL Open(const LabelDialogKind &kind, HWND dialog, LPARAM parameter) {
  const auto *opening = reinterpret_cast<const PointLabelsOpening *>(parameter);
  if (opening == nullptr) {
    winport_log("A point-label dialog was opened without its document");
    EndDialog(dialog, 0);
    return TRUE;
  }
  PlotDocument *run = kv_BeginLabelDialog(dialog, opening->document);
  if (run == nullptr) return TRUE;
  PlotDocument &scratch = *run;
  PointLabelDialogState &s = g_LabelDialog;
  // The requested label is forced into 1 to NumPointLabels: with 5 labels, 9 opens on 5 and 0 on
  // 1. The XY kind.open reads the result, so it is set before that call; kv_FinishLabelOpening
  // still gets the unclamped number.
  s.current_label = scratch.NumPointLabels > 0 ? std::clamp(opening->label, 1, scratch.NumPointLabels) : 0;
  if (!kind.open(dialog, scratch)) return TRUE;
  if (s.current_label == 0) {
    kind.enable_label_controls(dialog, false);
  } else {
    kind.show_label(dialog, scratch);
  }
  return kv_FinishLabelOpening(dialog, scratch, opening->label);
}

void SelectLabel(const LabelDialogKind &kind, HWND dialog, PlotDocument &scratch) {
  const int selected = kv_NewlySelectedLabel(dialog);
  if (selected == 0) return;
  // Saved while current_label still names the old label; after the switch the same controls would
  // be written over the newly selected one.
  kind.save_edits(dialog, scratch, true);
  g_LabelDialog.current_label = selected;
  kind.follow_label(dialog, scratch);
}

void Add(const LabelDialogKind &kind, HWND dialog, PlotDocument &scratch) {
  if (!kv_RoomForLabel(scratch)) return;
  if (g_LabelDialog.current_label == 0) kind.enable_label_controls(dialog, true);
  kind.save_edits(dialog, scratch, false);
  kind.add(dialog, scratch);
}

void Delete(const LabelDialogKind &kind, HWND dialog, PlotDocument &scratch) {
  if (g_LabelDialog.current_label == 0) return;
  kv_RemoveCurrentLabel(scratch);
  kv_FillLabelList(dialog, scratch, kind.entry);
  // The count of labels may have dropped to none, which leaves current_label at 0; otherwise
  // another label is current now and the controls must show it.
  if (g_LabelDialog.current_label > 0) {
    kind.follow_label(dialog, scratch);
    return;
  }
  LeaveWindow(kind);
  kind.enable_label_controls(dialog, false);
}

void Cancel(const LabelDialogKind &kind, HWND dialog, PlotDocument &scratch) {
  LeaveWindow(kind);
  kv_CancelLabelDialog(dialog, scratch);
}

BOOL Command(const LabelDialogKind &kind, HWND dialog, PlotDocument &scratch, int id, int code) {
  switch (id) {
    case IDC_LABEL_LIST:
      if (code != LBN_SELCHANGE) return FALSE;
      SelectLabel(kind, dialog, scratch);
      return TRUE;
    case IDC_LABEL_ADD: Add(kind, dialog, scratch); return TRUE;
    case IDC_LABEL_DELETE: Delete(kind, dialog, scratch); return TRUE;
    case IDC_LABEL_ALL: kind.label_all(dialog, scratch); return TRUE;
    case IDC_LABEL_COPY: kv_CopyLabelOptionsToAll(dialog, scratch); return TRUE;
    case IDC_LABEL_OMIT_HEADS: kv_LabelHeadsSwitched(dialog, scratch); return TRUE;
    case IDOK:
      LeaveWindow(kind);
      kind.save_for_ok(dialog, scratch);
      kv_AcceptLabelDialog(dialog, scratch);
      return TRUE;
    case IDCANCEL: Cancel(kind, dialog, scratch); return TRUE;
    case kHelpButton:
      LeaveWindow(kind);
      kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return TRUE;
    default:
      if (kind.command != nullptr && kind.command(dialog, scratch, id)) return TRUE;
      return kv_LabelOptionCommand(dialog, scratch, id, code) ? TRUE : FALSE;
  }
}

}  // namespace

INT_PTR kv_LabelDialogMessage(const LabelDialogKind &kind, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) return Open(kind, dialog, lparam);
  if (message == WM_DESTROY) {
    // The XY opening looks for its first visible curve only while that field is 0, so state left
    // from an earlier run would give it a stale curve.
    g_LabelDialog = PointLabelDialogState{};
    kv_EndDialogDocument(dialog);
    return TRUE;
  }
  PlotDocument *scratch = kv_DialogDocument(dialog);
  if (scratch == nullptr) return FALSE;
  INT_PTR result = FALSE;
  // The kind can take a WM_COMMAND here before Command sees it, as the XY picker does with its
  // jump buttons.
  if (kind.message != nullptr && kind.message(dialog, *scratch, message, wparam, lparam, result)) return result;
  switch (message) {
    case WM_COMMAND: return Command(kind, dialog, *scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_CLOSE: Cancel(kind, dialog, *scratch); return TRUE;
    default: return FALSE;
  }
}

}  // namespace kv_labeldialogs
