/*
 * Carries out the label menu on one label of the active document. The label number is checked once
 * in kv_LabelCommand, and Toggle and Delete rely on that check. Both save an undo state first and
 * end in Finish, which marks the document changed and redraws it; copying changes nothing and
 * skips Finish.
 */
#include "menucommands/label_commands.h"

#include <algorithm>
#include <cstring>

#include "commands/active_document.h"
#include "menucommands/label_clipboard.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/point_labels_dialog.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/label_flags.h"

inline namespace kv_menucommands {

namespace {

void Finish(int n) {
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_Document(n)->Changed = 1;
  kv_RefreshDocument(n);
}

void Toggle(int n, int32_t bit, const char *action) {
  PlotDocument &d = *kv_Document(n);
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoLabels, action);
  // Exclusive or flips this one flag and leaves the others, so giving the command twice restores
  // the label.
  d.LabelData[g_ContextLabel - 1].Flags ^= bit;
  Finish(n);
}

void Delete(int n) {
  PlotDocument &d = *kv_Document(n);
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoRecord | kUndoLabels, "Delete label");
  const int count = d.NumPointLabels;
  // Closes the gap by moving later labels down one place. Deleting label 2 of 5 runs j through 2,
  // 3 and 4, then blanks the template at index 4; for the last label the loop does not run.
  for (int j = g_ContextLabel; j < count; ++j) kv_CopyPointLabel(d, j, j + 1);
  std::memset(d.LabelData[count - 1].Template, ' ', sizeof d.LabelData[count - 1].Template);
  d.NumPointLabels = count - 1;
  Finish(n);
}

}  // namespace

bool kv_LabelCommand(HWND frame, int id) {
  if (id < kLabelEdit || id > kLabelCopy) return false;
  const int n = g_ActiveDocument;
  const PlotDocument *d = kv_Document(n);
  const bool valid = d != nullptr && d->LabelData != nullptr && g_ContextLabel >= 1 &&
                     g_ContextLabel <= std::min(d->NumPointLabels, d->PointLabelCapacity);
  if (id == kLabelCopy) {
    kv_CopyPointLabelText(n);
    return true;
  }
  // Editing comes before the label check because it needs only a document; the dialog receives the
  // label number as it is, even 0.
  if (id == kLabelEdit) {
    if (d != nullptr && kv_OpenPointLabelsDialog(frame, n, g_ContextLabel) > 0) Finish(n);
    return true;
  }
  if (!valid) {
    winport_log("Label command %d: document %d has no label %d", id, n, g_ContextLabel);
    return true;
  }
  switch (id) {
    case kLabelDelete: Delete(n); return true;
    case kLabelFrame: Toggle(n, kLabelFramed, "Label frame"); return true;
    case kLabelOpaque: Toggle(n, kLabelOpaqueBox, "Label opacity"); return true;
    // Only kLabelMouseActivated can arrive here, since the range test and the cases above account
    // for the other ids.
    default: Toggle(n, kLabelUnderMouse, "Label mouse-activated"); return true;
  }
}

}  // namespace kv_menucommands
