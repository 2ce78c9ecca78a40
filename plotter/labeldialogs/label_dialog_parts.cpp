/*
 * Runs the point-label dialogs on a scratch copy of the document that has its own label block, so
 * the document keeps its labels until OK. kv_BeginLabelDialog resets the shared g_LabelDialog,
 * saves an undo state and makes the copy; kv_FinishLabelOpening then shows the leader settings.
 * While the dialog is open, the other functions carry values between the controls and the current
 * label, numbered from 1 with 0 for none. The dialog ends through accepting, which hands the
 * scratch block to the document, or through cancelling or refusing, which free it and drop the
 * undo state.
 */
#include "labeldialogs/label_dialog_parts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "axes/length_units.h"
#include "axes/number_format.h"
#include "text/value_text.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/label_dialog_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "text/dialog_values.h"
#include "undo/undo.h"
#include "support/frame_link.h"

inline namespace kv_labeldialogs {

namespace {

constexpr int kDefaultHead = 150;
constexpr int kMostLabels = 14128181;

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// A negative colour means unset: the plot's colour is tried first, then the document's, then the
// system's window colour.
int32_t DefaultBackground(PlotDocument &d) {
  return d.bkPlotColor >= 0 ? d.bkPlotColor
         : d.bkColor >= 0   ? d.bkColor
                            : static_cast<int32_t>(GetSysColor(COLOR_WINDOW));
}

void EnableHeads(HWND dialog, bool on) {
  for (int id :
       {IDC_LABEL_ARROW_WIDTH_CAPTION, IDC_LABEL_ARROW_HEIGHT_CAPTION, IDC_LABEL_ARROW_WIDTH, IDC_LABEL_ARROW_HEIGHT})
    kv_EnableDlgItem(dialog, id, on ? 1 : 0);
}

// Arrowhead sizes of 0 or less become the defaults and are shown.
void ShowHeads(HWND dialog, PlotDocument &scratch) {
  int32_t *leader = scratch.PointLabelLeader;  // [0] line width, [1] height, [2] width
  // The height is settled first because a missing width is half of it: 0 and 0 become a height of
  // 150 and a width of 75. The -1 that stands for omitted heads is replaced in the same way.
  if (leader[1] <= 0) leader[1] = kDefaultHead;
  if (leader[2] <= 0) leader[2] = leader[1] / 2;
  kv_SetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_HEIGHT, leader[1]);
  kv_SetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_WIDTH, leader[2]);
}

// Undoes the one lock that a label block carries while in use, then frees it; a handle of 0 means
// no block.
void FreeBlock(uint32_t handle) {
  if (handle == 0) return;
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  GlobalUnlock(block);
  GlobalFree(block);
}

// The scratch copy's own label block: the document keeps its block until OK.
bool OwnLabelBlock(PlotDocument &d) {
  // Without a block there is nothing to share, so this counts as success.
  if (d.LabelDataHandle == 0 || d.PointLabelCapacity <= 0) return true;
  // The whole capacity is copied, not just the labels in use, so PointLabelCapacity stays true for
  // the new block.
  const size_t bytes = static_cast<size_t>(d.PointLabelCapacity) * sizeof(PointLabel);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto *labels = block != nullptr ? static_cast<PointLabel *>(GlobalLock(block)) : nullptr;
  if (labels == nullptr) {
    if (block != nullptr) GlobalFree(block);
    // The handle still names the document's block here. Clearing it keeps kv_RefuseLabelDialog
    // from freeing labels that the document goes on using.
    d.LabelDataHandle = 0;
    return false;
  }
  std::memcpy(labels, d.LabelData, bytes);
  d.LabelData = labels;
  d.LabelDataHandle = kv_HandleId(block);
  return true;
}

double ReadInches(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  double inches = 0;
  kv_ParseLengthInches(text, inches);
  return inches;
}

// The flags the option controls show.
int32_t OptionFlags(HWND dialog) {
  // Absolute position, left and middle have no bit of their own: they are what remains when the
  // bits of their groups are clear.
  int32_t flags = 0;
  for (const auto &[id, bit] :
       {std::pair{IDC_LABEL_VALUE_ONLY, kLabelValueOnly}, std::pair{IDC_LABEL_OPAQUE, kLabelOpaqueBox},
        std::pair{IDC_LABEL_FRAME, kLabelFramed}, std::pair{IDC_LABEL_VERTICAL, kLabelVertical},
        std::pair{IDC_LABEL_OFFSET, kLabelOffset}, std::pair{IDC_LABEL_MOUSE, kLabelUnderMouse},
        std::pair{IDC_LABEL_CENTRE, kLabelCentred}, std::pair{IDC_LABEL_RIGHT, kLabelRightAligned},
        std::pair{IDC_LABEL_TOP, kLabelTopAligned}, std::pair{IDC_LABEL_BOTTOM, kLabelBottomAligned}})
    if (kv_BoxChecked(dialog, id)) flags |= bit;
  return flags;
}

// The background the colour button shows; -1 when it is the document's default.
int32_t PickedBackground(HWND dialog, PlotDocument &scratch) {
  const auto colour = static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_LABEL_BACKGROUND, kPickerGetColor, 0, 0));
  // Storing -1 lets the label follow the default if that changes later. Picking the very colour
  // that is the default therefore also gives -1.
  return colour == DefaultBackground(scratch) ? -1 : colour;
}

}  // namespace

// Row k - 1 must show label k, as the selection is turned back into a label number by adding 1;
// the list box must not sort its entries.
void kv_FillLabelList(HWND dialog, PlotDocument &scratch, std::string (*entry)(PlotDocument &doc, int label)) {
  HWND list = GetDlgItem(dialog, IDC_LABEL_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int k = 1; k <= scratch.NumPointLabels; ++k)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry(scratch, k).c_str()));
  // With no current label this sends -1, which clears the selection.
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(g_LabelDialog.current_label - 1), 0);
}

void kv_ShowLabelOptions(HWND dialog, PlotDocument &scratch, const PointLabel &label) {
  std::string text(label.Template, strnlen(label.Template, sizeof label.Template));
  // For a template of nothing but blanks the search gives npos, and npos + 1 is 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  SetDlgItemTextA(dialog, IDC_LABEL_TEXT, text.c_str());
  const int32_t f = label.Flags;
  Check(dialog, IDC_LABEL_VALUE_ONLY, (f & kLabelValueOnly) != 0);
  Check(dialog, IDC_LABEL_OPAQUE, (f & kLabelOpaqueBox) != 0);
  Check(dialog, IDC_LABEL_FRAME, (f & kLabelFramed) != 0);
  Check(dialog, IDC_LABEL_VERTICAL, (f & kLabelVertical) != 0);
  Check(dialog, IDC_LABEL_MOUSE, (f & kLabelUnderMouse) != 0);
  SendDlgItemMessageA(dialog, IDC_LABEL_BACKGROUND, kPickerSetColor,
                      static_cast<WPARAM>(label.Background == -1 ? DefaultBackground(scratch) : label.Background), 0);
  // CheckRadioButton clears the whole range of ids between its first and last, so the ids of each
  // group must stay consecutive.
  CheckRadioButton(dialog, IDC_LABEL_OFFSET, IDC_LABEL_ABSOLUTE,
                   (f & kLabelOffset) != 0 ? IDC_LABEL_OFFSET : IDC_LABEL_ABSOLUTE);
  // If both alignment bits are set, centred wins here; in the vertical group below, top wins over
  // bottom.
  CheckRadioButton(dialog, IDC_LABEL_LEFT, IDC_LABEL_RIGHT,
                   (f & kLabelCentred) != 0        ? IDC_LABEL_CENTRE
                   : (f & kLabelRightAligned) != 0 ? IDC_LABEL_RIGHT
                                                   : IDC_LABEL_LEFT);
  CheckRadioButton(dialog, IDC_LABEL_TOP, IDC_LABEL_BOTTOM,
                   (f & kLabelTopAligned) != 0      ? IDC_LABEL_TOP
                   : (f & kLabelBottomAligned) != 0 ? IDC_LABEL_BOTTOM
                                                    : IDC_LABEL_MIDDLE);
}

// An offset label holds lengths in inches, shown in the user's length unit; any other holds axis
// values, shown in the number format of the axis concerned.
void kv_ShowLabelPosition(HWND dialog, PlotDocument &scratch, const PointLabel &label) {
  char x[64], y[64];
  if ((label.Flags & kLabelOffset) != 0) {
    kv_FormatLength(label.PositionX, x, 1);
    kv_FormatLength(label.PositionY, y, 1);
  } else {
    kv_FormatValueByCode(scratch, label.PositionX, kv_ReadoutFormatCode(scratch.NumberFormatX), x);
    kv_FormatValueByCode(scratch, label.PositionY, kv_ReadoutFormatCode(scratch.NumberFormatY), y);
  }
  SetDlgItemTextA(dialog, IDC_LABEL_POSITION_X, x);
  SetDlgItemTextA(dialog, IDC_LABEL_POSITION_Y, y);
}

// The label's own flag decides how the two fields are read, so it must already agree with the kind
// of position they show.
void kv_ReadLabelPosition(HWND dialog, PlotDocument &scratch, PointLabel &label) {
  if ((label.Flags & kLabelOffset) != 0) {
    label.PositionX = ReadInches(dialog, IDC_LABEL_POSITION_X);
    label.PositionY = ReadInches(dialog, IDC_LABEL_POSITION_Y);
    return;
  }
  int ok = 0;
  double x = label.PositionX, y = label.PositionY;  // the record is packed: read through aligned copies
  kv_GetDlgItemValue(dialog, scratch, IDC_LABEL_POSITION_X, x, 1, ok);
  kv_GetDlgItemValue(dialog, scratch, IDC_LABEL_POSITION_Y, y, 1, ok);
  label.PositionX = x, label.PositionY = y;
}

void kv_ReadLabelTemplate(HWND dialog, char (&field)[64]) {
  // One byte more than the field, so that 64 characters and the NUL fit.
  char text[sizeof field + 1] = "";
  GetDlgItemTextA(dialog, IDC_LABEL_TEXT, text, sizeof text);
  // The field is filled with blanks and has no NUL: "abc" is followed by 61 blanks, and 64
  // characters fill it completely. Readers must therefore limit the length, as kv_ShowLabelOptions
  // does with strnlen.
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
}

// Builds a label from the controls alone, without touching the current one. For an absolute
// position the coordinates stay 0 and are left for the caller to set.
PointLabel kv_LabelModel(HWND dialog, PlotDocument &scratch) {
  PointLabel model{};
  model.Flags = OptionFlags(dialog);
  if ((model.Flags & kLabelOffset) != 0) {
    model.PositionX = ReadInches(dialog, IDC_LABEL_POSITION_X);
    model.PositionY = ReadInches(dialog, IDC_LABEL_POSITION_Y);
  }
  model.Background = PickedBackground(dialog, scratch);
  kv_ReadLabelTemplate(dialog, model.Template);
  model.BoxLeft = model.BoxTop = model.BoxRight = model.BoxBottom = -1;
  return model;
}

// Returns whether the command belonged to an option control, not whether a label changed. The
// caller can go on to its own commands when the result is false.
bool kv_LabelOptionCommand(HWND dialog, PlotDocument &scratch, int id, int code) {
  // These are range tests, so the numbering of the control ids matters: an id added inside either
  // range is treated as an option.
  const bool option = (id >= IDC_LABEL_OFFSET && id <= IDC_LABEL_BOTTOM) ||
                      (id >= IDC_LABEL_VALUE_ONLY && id <= IDC_LABEL_MOUSE) ||
                      (id == IDC_LABEL_BACKGROUND && code == kPickerChosen);
  if (!option) return false;
  // With no label selected the controls still switch on screen, and kv_LabelModel can read them
  // later.
  if (g_LabelDialog.current_label == 0) return true;
  PointLabel &label = kv_DialogLabel(scratch, g_LabelDialog.current_label);
  // Clears the given bits before setting the new ones; for an alignment group the mask covers the
  // group, so the old choice cannot remain beside the new one.
  const auto set = [&](int32_t bits, int32_t on) { label.Flags = (label.Flags & ~bits) | on; };
  switch (id) {
    case IDC_LABEL_VALUE_ONLY: set(kLabelValueOnly, kv_BoxChecked(dialog, id) ? kLabelValueOnly : 0); break;
    case IDC_LABEL_FRAME: set(kLabelFramed, kv_BoxChecked(dialog, id) ? kLabelFramed : 0); break;
    case IDC_LABEL_OPAQUE: set(kLabelOpaqueBox, kv_BoxChecked(dialog, id) ? kLabelOpaqueBox : 0); break;
    case IDC_LABEL_VERTICAL: set(kLabelVertical, kv_BoxChecked(dialog, id) ? kLabelVertical : 0); break;
    case IDC_LABEL_MOUSE: set(kLabelUnderMouse, kv_BoxChecked(dialog, id) ? kLabelUnderMouse : 0); break;
    case IDC_LABEL_OFFSET:
      label.Flags |= kLabelOffset;
      // The stored numbers were axis values and would make no sense as inches, so the offset
      // starts at 0 in the label and in both fields.
      label.PositionX = label.PositionY = 0;
      SetDlgItemTextA(dialog, IDC_LABEL_POSITION_X, "0");
      SetDlgItemTextA(dialog, IDC_LABEL_POSITION_Y, "0");
      break;
    case IDC_LABEL_ABSOLUTE: label.Flags &= ~kLabelOffset; break;
    case IDC_LABEL_LEFT:
    case IDC_LABEL_CENTRE:
    case IDC_LABEL_RIGHT:
      set(kLabelHorizontalAlignment, id == IDC_LABEL_CENTRE  ? kLabelCentred
                                     : id == IDC_LABEL_RIGHT ? kLabelRightAligned
                                                             : 0);
      break;
    case IDC_LABEL_TOP:
    case IDC_LABEL_MIDDLE:
    case IDC_LABEL_BOTTOM:
      set(kLabelVerticalAlignment, id == IDC_LABEL_TOP      ? kLabelTopAligned
                                   : id == IDC_LABEL_BOTTOM ? kLabelBottomAligned
                                                            : 0);
      break;
    case IDC_LABEL_BACKGROUND: label.Background = PickedBackground(dialog, scratch); break;
    default: break;
  }
  return true;
}

// Gives every other label the current one's options and background; each keeps its own text.
void kv_CopyLabelOptionsToAll(HWND dialog, PlotDocument &scratch) {
  const int current = g_LabelDialog.current_label;
  if (current == 0) return;
  PointLabel &source = kv_DialogLabel(scratch, current);
  // The option commands store flags and colour as they change, but not typed coordinates, so these
  // are fetched before copying.
  kv_ReadLabelPosition(dialog, scratch, source);
  for (int k = 1; k <= scratch.NumPointLabels; ++k) {
    if (k == current) continue;
    PointLabel &label = kv_DialogLabel(scratch, k);
    label.Flags = source.Flags;
    label.Background = source.Background;
    // An absolute position is not copied, as that would put all labels on the same spot.
    if ((source.Flags & kLabelOffset) != 0) label.PositionX = source.PositionX, label.PositionY = source.PositionY;
  }
}

// Returns a locked, zeroed block for total labels, or null after telling the user why; handle is
// written on success alone. The caller owns the block until it passes it to kv_TakeLabelBlock.
PointLabel *kv_NewLabelBlock(HWND dialog, long long total, const char *count_text, uint32_t &handle) {
  char text[256];
  // Tested before the size is multiplied out, which bounds the number of bytes asked for.
  if (total > kMostLabels) {
    std::snprintf(text, sizeof text,
                  "The maximum number of labels that may be allocated is %d. The total number of %s is %lld. Cannot "
                  "proceed.",
                  kMostLabels, count_text, total);
    kv_MessageBox(dialog, text, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(total) * sizeof(PointLabel));
  auto *labels = block != nullptr ? static_cast<PointLabel *>(GlobalLock(block)) : nullptr;
  // A total of 0 is refused as well, with the allocation message.
  if (labels == nullptr || total == 0) {
    if (block != nullptr) GlobalFree(block);
    std::snprintf(text, sizeof text, "Error allocating %lld labels. Cannot continue.", total);
    kv_MessageBox(dialog, text, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  handle = kv_HandleId(block);
  return labels;
}

// The document becomes the owner of the new block, and labels must be the locked address of
// handle. The count equals the capacity afterwards, so the next label added makes the block grow.
void kv_TakeLabelBlock(PlotDocument &d, PointLabel *labels, uint32_t handle, int total) {
  FreeBlock(d.LabelDataHandle);
  d.LabelData = labels;
  d.LabelDataHandle = handle;
  d.NumPointLabels = d.PointLabelCapacity = total;
}

PlotDocument *kv_BeginLabelDialog(HWND dialog, int n) {
  PointLabelDialogState &s = g_LabelDialog;
  // Clears what an earlier dialog left, the current label included, before anything reads it.
  s = PointLabelDialogState{};
  s.document = n;
  const PlotDocument *doc = kv_Document(s.document);
  if (doc == nullptr || s.document > kMaxDocuments || !IsWindow(g_DocumentWindows[s.document])) {
    // Nothing has been saved or copied at this point, so ending the dialog is enough;
    // kv_RefuseLabelDialog would drop an undo state that was not made.
    EndDialog(dialog, 0);
    return nullptr;
  }
  UpdateWindow(g_DocumentWindows[s.document]);
  // Saved before any editing. Cancelling and refusing drop it under the same test of g_AllowUndo,
  // so that setting must not change while the dialog is open.
  if (g_AllowUndo != 0) kv_UndoSaveState(s.document, kUndoRecord | kUndoLabels, "Edit labels");
  PlotDocument &scratch = kv_BeginDialogDocument(dialog, s.document, *doc);
  if (OwnLabelBlock(scratch)) return &scratch;
  kv_RefuseLabelDialog(dialog, scratch, "Cannot copy the point labels: no memory.");
  return nullptr;
}

// Gives 0 both for no selection and for the label already current, so a repeated click causes no
// reload. Row 2 means label 3.
int kv_NewlySelectedLabel(HWND dialog) {
  const auto index = SendDlgItemMessageA(dialog, IDC_LABEL_LIST, LB_GETCURSEL, 0, 0);
  return index < 0 || index + 1 == g_LabelDialog.current_label ? 0 : static_cast<int>(index) + 1;
}

bool kv_RoomForLabel(PlotDocument &d) {
  if (d.NumPointLabels >= d.PointLabelCapacity) kv_GrowPointLabels(d);
  // Tested again because the block may not have grown.
  if (d.NumPointLabels < d.PointLabelCapacity) return true;
  MessageBeep(MB_ICONEXCLAMATION);
  return false;
}

// Needs a current label of at least 1. The later labels move down one place, so removing 2 of 5
// leaves the former 3 as the new current label 2.
void kv_RemoveCurrentLabel(PlotDocument &d) {
  int &current = g_LabelDialog.current_label;
  for (int k = current; k < d.NumPointLabels; ++k) kv_CopyPointLabel(d, k, k + 1);
  // LabelData counts from 0, so this is the last label in use; its text is blanked before the
  // count drops.
  std::memset(d.LabelData[d.NumPointLabels - 1].Template, ' ', sizeof d.LabelData[0].Template);
  --d.NumPointLabels;
  // Removing the last label selects the one before it; removing the sole label leaves 0, which
  // means none.
  current = std::min(current, d.NumPointLabels);
}

BOOL kv_FinishLabelOpening(HWND dialog, PlotDocument &scratch, int label) {
  const int current = g_LabelDialog.current_label;
  if (current == 0) {
    // No label has set the radio buttons, so each group gets a starting choice: offset, left and
    // middle.
    CheckRadioButton(dialog, IDC_LABEL_OFFSET, IDC_LABEL_ABSOLUTE, IDC_LABEL_OFFSET);
    CheckRadioButton(dialog, IDC_LABEL_LEFT, IDC_LABEL_RIGHT, IDC_LABEL_LEFT);
    CheckRadioButton(dialog, IDC_LABEL_TOP, IDC_LABEL_BOTTOM, IDC_LABEL_MIDDLE);
  }
  const int32_t *leader = scratch.PointLabelLeader;
  kv_SetDlgItemLengthMils(dialog, IDC_LABEL_LINE_WIDTH, leader[0]);
  // A negative height is the mark for omitted heads that kv_AcceptLabelDialog stores. A height of
  // 0 is not omitted and gets the default size.
  const bool omitted = leader[1] < 0;
  Check(dialog, IDC_LABEL_OMIT_HEADS, omitted);
  EnableHeads(dialog, !omitted);
  if (!omitted) ShowHeads(dialog, scratch);
  if (current > 0 && label >= 1) {
    SetFocus(GetDlgItem(dialog, IDC_LABEL_TEXT));
    // FALSE tells the dialog manager that the focus has been set here; with TRUE it would choose
    // the control itself.
    return FALSE;
  }
  return TRUE;
}

void kv_LabelHeadsSwitched(HWND dialog, PlotDocument &scratch) {
  const bool omitted = kv_BoxChecked(dialog, IDC_LABEL_OMIT_HEADS);
  EnableHeads(dialog, !omitted);
  // Ticking the box leaves the sizes in the scratch copy, so unticking it brings them back; sizes
  // opened as -1 become the defaults.
  if (!omitted) ShowHeads(dialog, scratch);
}

// Ends a dialog that cannot go on, silently when text is null. The scratch block is freed without
// comparing it to the document's, so the copy must own its block or have a handle of 0.
void kv_RefuseLabelDialog(HWND dialog, PlotDocument &scratch, const char *text) {
  if (text != nullptr) kv_MessageBox(kv_ActiveOwner(), text, "Point Labels", MB_OK | MB_ICONEXCLAMATION);
  if (g_AllowUndo != 0) kv_UndoDropLast(g_LabelDialog.document);
  FreeBlock(scratch.LabelDataHandle);
  EndDialog(dialog, 0);
}

void kv_AcceptLabelDialog(HWND dialog, PlotDocument &scratch) {
  int32_t *leader = scratch.PointLabelLeader;
  leader[0] = kv_GetDlgItemLengthMils(dialog, IDC_LABEL_LINE_WIDTH);
  if (kv_BoxChecked(dialog, IDC_LABEL_OMIT_HEADS)) {
    // Both sizes become -1, which kv_FinishLabelOpening recognizes by the height at the next
    // opening.
    leader[1] = leader[2] = -1;
  } else {
    leader[2] = kv_GetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_WIDTH);
    leader[1] = kv_GetDlgItemLengthMils(dialog, IDC_LABEL_ARROW_HEIGHT);
  }
  PlotDocument &doc = *kv_Document(g_LabelDialog.document);
  // The assignment below overwrites the document's handle, so its old block has to be freed first.
  // If both share one block, it must survive.
  if (doc.LabelDataHandle != scratch.LabelDataHandle) FreeBlock(doc.LabelDataHandle);
  // From here the document owns the scratch copy's label block, so the scratch copy must not free
  // it. The undo state is kept, which makes the edit undoable.
  doc = scratch;
  EndDialog(dialog, 1);
}

void kv_CancelLabelDialog(HWND dialog, PlotDocument &scratch) {
  // The document is unchanged, so the state saved at opening would be an undo step without effect.
  if (g_AllowUndo != 0) kv_UndoDropLast(g_LabelDialog.document);
  const PlotDocument *doc = kv_Document(g_LabelDialog.document);
  // A block the document also uses is left alone; if the document is gone, the scratch block has
  // no other owner and is freed.
  if (doc == nullptr || doc->LabelDataHandle != scratch.LabelDataHandle) FreeBlock(scratch.LabelDataHandle);
  EndDialog(dialog, 0);
}

}  // namespace kv_labeldialogs
