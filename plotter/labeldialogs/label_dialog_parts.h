// What the point-label dialogs of XY and 3D documents share: the label's option controls, its position fields, the
// leader settings, the scratch copy's own label block, and OK and Cancel.
#ifndef KORVEX_LABELDIALOGS_LABEL_DIALOG_PARTS_H
#define KORVEX_LABELDIALOGS_LABEL_DIALOG_PARTS_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"
#include "documents/label_flags.h"

inline namespace kv_labeldialogs {

// The label list 130, one entry a label, the current one selected.
void kv_FillLabelList(HWND dialog, PlotDocument &doc, std::string (*entry)(PlotDocument &doc, int label));
// Template, check boxes, background and the two radio groups of the label.
void kv_ShowLabelOptions(HWND dialog, PlotDocument &doc, const PointLabel &label);
// The position fields 155 and 157: data values in the axes' read-out formats, or inches with the offset flag.
void kv_ShowLabelPosition(HWND dialog, PlotDocument &doc, const PointLabel &label);
void kv_ReadLabelPosition(HWND dialog, PlotDocument &doc, PointLabel &label);
void kv_ReadLabelTemplate(HWND dialog, char (&field)[64]);
// The label Label All copies: the flags the option controls show, the offset in inches when Offset is checked, the
// background the colour button shows (-1 for the document's default), the template, and no box yet.
PointLabel kv_LabelModel(HWND dialog, PlotDocument &doc);
// A click on an option control (300-304, 48-55, 501) applied to the current label; false for other ids.
bool kv_LabelOptionCommand(HWND dialog, PlotDocument &doc, int id, int code);
// Copy: the current label's flags, background and offset given to every other label.
void kv_CopyLabelOptionsToAll(HWND dialog, PlotDocument &doc);
// A label block of `total` zeroed records for Label All, or nullptr after the box that says why (`count_text`
// names what was counted in the too-many message).
PointLabel *kv_NewLabelBlock(HWND dialog, long long total, const char *count_text, uint32_t &handle);
// The scratch copy takes the new block in place of its own: all `total` records in use.
void kv_TakeLabelBlock(PlotDocument &doc, PointLabel *labels, uint32_t handle, int total);

// At opening: document n's "Edit labels" snapshot and the dialog run's copy with its own label block; nullptr when
// the dialog has ended (no document window: result 0; no memory for the block: after the box).
PlotDocument *kv_BeginLabelDialog(HWND dialog, int n);
// The label the list selects when it is another than the current one; 0 otherwise.
int kv_NewlySelectedLabel(HWND dialog);
// Room for one more label in the scratch copy, grown when full; false after the beep when there is none.
bool kv_RoomForLabel(PlotDocument &doc);
// The current label removed: the later ones move down, the current one stays within range.
void kv_RemoveCurrentLabel(PlotDocument &doc);
// Omit arrowheads (305) switched.
void kv_LabelHeadsSwitched(HWND dialog, PlotDocument &doc);
// The opening's last steps, once the current label is shown or, with none, the label controls are disabled: the
// default radios when there is no label, the leader fields, and the focus on the text when opened on a label (label
// 1 or more). The WM_INITDIALOG result.
BOOL kv_FinishLabelOpening(HWND dialog, PlotDocument &doc, int label);
// An opening that cannot go on, with its box when `text` is not null: the snapshot dropped, the block released.
void kv_RefuseLabelDialog(HWND dialog, PlotDocument &doc, const char *text);
// OK after the edits are saved: the leader settings read, the record copied back, result 1.
void kv_AcceptLabelDialog(HWND dialog, PlotDocument &doc);
// Cancel: the snapshot dropped, the document left as it was, result 0.
void kv_CancelLabelDialog(HWND dialog, PlotDocument &doc);

}  // namespace kv_labeldialogs

#endif
