// The procedure both point-label dialogs run: the label list, Add, Delete, Label All, Copy, the arrowheads, OK,
// Cancel and Help, with what the XY and the 3D dialog do their own way given as the kind's parts.
#ifndef KORVEX_LABELDIALOGS_LABEL_DIALOG_RUN_H
#define KORVEX_LABELDIALOGS_LABEL_DIALOG_RUN_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_labeldialogs {

struct LabelDialogKind {
  // The opening after the run's copy is made and the current label chosen: the kind's captions, the label list and
  // what the kind picks points with; false after the dialog was refused.
  bool (*open)(HWND dialog, PlotDocument &scratch);
  // The list's text of label k.
  std::string (*entry)(PlotDocument &doc, int k);
  // The controls that work on a label, enabled; disabled when there is no label, with what showed its place.
  void (*enable_label_controls)(HWND dialog, bool on);
  // The current label shown as the dialog opens on it, and after another became the current one.
  void (*show_label)(HWND dialog, PlotDocument &scratch);
  void (*follow_label)(HWND dialog, PlotDocument &scratch);
  // The controls of the current label saved into the copy; `all` adds what a new label does not take over.
  void (*save_edits)(HWND dialog, PlotDocument &scratch, bool all);
  // Add, once there is room and the current label is saved: the new label made the current one and shown.
  void (*add)(HWND dialog, PlotDocument &scratch);
  void (*label_all)(HWND dialog, PlotDocument &scratch);
  // OK's saving of the edits.
  void (*save_for_ok)(HWND dialog, PlotDocument &scratch);
  // Optional: the kind's own buttons; false for other ids.
  bool (*command)(HWND dialog, PlotDocument &scratch, int id) = nullptr;
  // Optional: the kind's own messages, handled before the rest; false when a message is not the kind's.
  bool (*message)(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam,
                  INT_PTR &result) = nullptr;
  // Optional: what leaves the document window as it was before OK, Cancel, Help and the last label's deletion.
  void (*leave_window)() = nullptr;
};

INT_PTR kv_LabelDialogMessage(const LabelDialogKind &kind, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_labeldialogs

#endif
