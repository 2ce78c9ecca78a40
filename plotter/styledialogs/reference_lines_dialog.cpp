/*
 * Edits the document's reference lines through one set of controls, which show the line numbered
 * current. Load copies that record to the controls; Store brings back value, width and label,
 * while axis, type, colour and check boxes go into the record as they change. So Store has to run
 * before current moves to another line, as it does on a list selection and in Add. Fill sets mode
 * first, because the list texts, number formats and usable controls depend on it. List position
 * and record number differ by one throughout.
 */
#include "styledialogs/reference_lines_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "text/value_text.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "documents/reference_lines.h"
#include "styledialogs/source_curves.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/text_style_buttons.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "documents/scale_type_names.h"

inline namespace kv_styledialogs {

namespace {

// An X line has none of the axis bits; kAxisBits is the sum of the other three, 0x01 + 0x08 +
// 0x10.
constexpr int32_t kOnY = 0x01, kLabel = 0x02, kOnPlot = 0x04, kOnX2 = 0x08, kOnY2 = 0x10, kAxisBits = 0x19;
constexpr int kLabelLimit = 80;
constexpr const char *kLineTypes[] = {"1 - Solid",       "2 - Long dash",    "3 - Dotted",          "4 - Dash dot",
                                      "5 - Medium dash", "6 - Dash dot dot", "7 - Dash dot dot dot"};
// Check boxes and the flag each sets.
constexpr std::pair<int, int32_t> kFlagBoxes[] = {
    {IDC_REFLINE_ON_PLOT, kOnPlot}, {IDC_REFLINE_FRAME, 0x20}, {IDC_REFLINE_OPAQUE, 0x40}, {IDC_REFLINE_HIDE, 0x80}};
// The axis radios and the on-plot box are missing here because their state also depends on mode
// and scale, which EnableEditing handles. The Add button is left out since it has to work while
// there are no lines.
constexpr int kEditingControls[] = {IDC_REFLINE_VALUE,
                                    IDC_REFLINE_LABEL,
                                    IDC_REFLINE_WIDTH,
                                    IDC_REFLINE_LIST,
                                    IDC_REFLINE_TYPE,
                                    IDC_REFLINE_GROUP,
                                    96,
                                    97,
                                    98,
                                    99,
                                    100,
                                    IDC_REFLINE_COLOR,
                                    16,
                                    17,
                                    18,
                                    19,
                                    20,
                                    21,
                                    22,
                                    23,
                                    IDC_REFLINE_DELETE,
                                    IDC_REFLINE_FRAME,
                                    IDC_REFLINE_OPAQUE,
                                    IDC_REFLINE_HIDE};

// kOneD has Y lines alone and ignores the axis flags, kPlane offers all four axes, and kSpace
// offers X and Y and does without the on-plot box.
enum Mode { kOneD = 1, kPlane = 2, kSpace = 3 };
Mode mode = kPlane;
// Counts from 1 and stays 1 when there are no lines, so Load then shows the unused first record.
int current = 1;
// The control last noted as focused. Clicking a text style button takes the focus away from the
// label, so Command looks here to tell whether the label was being edited.
int focus_id = 0;

ReferenceLine &Line(PlotDocument &scratch, int i) { return scratch.RefLines[i]; }

Mode ModeOf(const PlotDocument &doc) {
  if (doc.DocumentKind == kKindOneD) return kOneD;
  return kv_KindTraits(doc.DocumentKind).zSurface ? kSpace : kPlane;
}

// The order decides when several bits are set: Y wins over X2, and X2 over Y2.
int RadioOf(int32_t flags) {
  if ((flags & kOnY) != 0) return IDC_REFLINE_Y;
  if ((flags & kOnX2) != 0) return IDC_REFLINE_X2;
  if ((flags & kOnY2) != 0) return IDC_REFLINE_Y2;
  return IDC_REFLINE_X;
}

// The number format of the line's axis (an X line of a polar plot: format 0).
int FormatOf(PlotDocument &doc, int32_t flags) {
  // One-dimensional documents use the Y format whatever the flags say. An X2 line takes its format
  // from NumberFormatZ.
  switch (mode == kOneD ? IDC_REFLINE_Y : RadioOf(flags)) {
    case IDC_REFLINE_Y: return doc.NumberFormatY;
    case IDC_REFLINE_X2: return doc.NumberFormatZ;
    case IDC_REFLINE_Y2: return doc.NumberFormatY2;
    default: return doc.ScaleType == kPolarScale ? 0 : doc.NumberFormatX;
  }
}

std::string ValueText(PlotDocument &scratch, double value, int32_t flags) {
  char text[64] = "";
  kv_FormatValueByCode(scratch, value, FormatOf(scratch, flags), text);
  return text;
}

std::string EntryText(PlotDocument &scratch, int i) {
  static constexpr const char *kPrefixes[] = {"X=", "Y=", "X2=", "Y2="};
  const int radio = mode == kOneD ? IDC_REFLINE_Y : RadioOf(Line(scratch, i).RefLineFlags);
  // The index requires the four radio ids to be consecutive in the order X, Y, X2, Y2; AxisChosen
  // and the CheckRadioButton ranges depend on the same order.
  return kPrefixes[radio - IDC_REFLINE_X] +
         ValueText(scratch, Line(scratch, i).RefLineValue, Line(scratch, i).RefLineFlags);
}

// A list box cannot change the text of an entry, so it is deleted and inserted again at the same
// position. That loses the selection, which is set again; LB_SETCURSEL sends no LBN_SELCHANGE, so
// this does not start another store and load.
void ReplaceEntry(HWND dialog, PlotDocument &scratch, int i) {
  HWND list = GetDlgItem(dialog, IDC_REFLINE_LIST);
  SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(i - 1), 0);
  SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(i - 1),
               reinterpret_cast<LPARAM>(EntryText(scratch, i).c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(i - 1), 0);
}

void FillList(HWND dialog, PlotDocument &scratch) {
  SendDlgItemMessageA(dialog, IDC_REFLINE_LIST, LB_RESETCONTENT, 0, 0);
  for (int i = 1; i <= scratch.NumRefLines; ++i)
    SendDlgItemMessageA(dialog, IDC_REFLINE_LIST, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(EntryText(scratch, i).c_str()));
  SendDlgItemMessageA(dialog, IDC_REFLINE_LIST, LB_SETCURSEL, static_cast<WPARAM>(current - 1), 0);
}

void CheckFlagBoxes(HWND dialog, int32_t flags) {
  for (auto [id, bit] : kFlagBoxes)
    if (id != IDC_REFLINE_ON_PLOT || mode != kSpace) CheckDlgButton(dialog, id, (flags & bit) != 0);
}

void Load(HWND dialog, PlotDocument &scratch) {
  const ReferenceLine &line = Line(scratch, current);
  if (mode != kOneD) CheckRadioButton(dialog, IDC_REFLINE_X, IDC_REFLINE_Y2, RadioOf(line.RefLineFlags));
  SetDlgItemTextA(dialog, IDC_REFLINE_VALUE, ValueText(scratch, line.RefLineValue, line.RefLineFlags).c_str());
  // Line types count from 1 and combo positions from 0: type 3 selects position 2, "3 - Dotted".
  SendDlgItemMessageA(dialog, IDC_REFLINE_TYPE, CB_SETCURSEL, static_cast<WPARAM>(line.RefLineType - 1), 0);
  kv_ShowLengthMils(dialog, IDC_REFLINE_WIDTH, line.RefLineWidth);
  SendDlgItemMessageA(dialog, IDC_REFLINE_COLOR, kPickerSetColor, static_cast<WPARAM>(line.RefLineColor), 0);
  // The record's text is padded with blanks and need not end in a zero, so its length is bounded
  // by the field.
  std::string label(line.RefLineText, strnlen(line.RefLineText, sizeof line.RefLineText));
  // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  label.erase(label.find_last_not_of(' ') + 1);
  SetDlgItemTextA(dialog, IDC_REFLINE_LABEL, label.c_str());
  CheckFlagBoxes(dialog, line.RefLineFlags);
}

// The value field into the current line; false (the field reported it) when it cannot be read.
bool StoreValue(HWND dialog, PlotDocument &scratch) {
  double value = 0.0;
  int ok = 0;
  kv_GetDlgItemValue(dialog, scratch, IDC_REFLINE_VALUE, value, 1, ok);
  if (ok == 0) return false;
  Line(scratch, current).RefLineValue = value;
  return true;
}

// Width and label are stored even when the value cannot be read; the result reports on the value
// alone. Add and Read stop on false.
bool Store(HWND dialog, PlotDocument &scratch) {
  const bool read = StoreValue(dialog, scratch);
  ReferenceLine &line = Line(scratch, current);
  line.RefLineWidth = kv_ReadLengthMils(dialog, IDC_REFLINE_WIDTH);
  char label[kLabelLimit] = "";
  GetDlgItemTextA(dialog, IDC_REFLINE_LABEL, label, sizeof label);
  // The field is filled with blanks and the label copied over them without its terminator, the
  // form Load strips again. An empty label also clears kLabel.
  std::memset(line.RefLineText, ' ', sizeof line.RefLineText);
  std::memcpy(line.RefLineText, label, std::strlen(label));
  line.RefLineFlags = label[0] != '\0' ? line.RefLineFlags | kLabel : line.RefLineFlags & ~kLabel;
  return read;
}

// The axis radios of the mode.
std::vector<int> Radios() {
  switch (mode) {
    case kOneD: return {};
    case kSpace: return {IDC_REFLINE_X, IDC_REFLINE_Y};
    default: return {IDC_REFLINE_X, IDC_REFLINE_Y, IDC_REFLINE_X2, IDC_REFLINE_Y2};
  }
}

void EnableEditing(HWND dialog, PlotDocument &scratch, bool on) {
  for (int id : kEditingControls) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  const bool polar = scratch.ScaleType == kPolarScale;
  // On a polar scale the X2 and Y2 radios stay disabled even while editing is on.
  for (int id : Radios()) kv_EnableDlgItem(dialog, id, on && (!polar || id <= IDC_REFLINE_Y) ? 1 : 0);
  if (mode != kSpace) kv_EnableDlgItem(dialog, IDC_REFLINE_ON_PLOT, on ? 1 : 0);
}

BOOL Fill(HWND dialog, PlotDocument &doc, LPARAM) {
  // Starts picking positions in the plot; the WM_DESTROY branch of Other ends it.
  kv_BeginPlotPick(dialog, 0, 0, 0);
  g_PlotPick.SnapToStep = 1;
  mode = ModeOf(doc);
  // The module's variables outlive the dialog, so a new opening must not start from the previous
  // one's line.
  current = 1;
  FillList(dialog, doc);
  for (const char *type : kLineTypes)
    SendDlgItemMessageA(dialog, IDC_REFLINE_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
  // The template shows the axis buttons; one-dimensional documents have only Y, named by a text in their place.
  if (mode == kOneD) {
    for (int id : {IDC_REFLINE_X, IDC_REFLINE_Y, IDC_REFLINE_X2, IDC_REFLINE_Y2}) {
      kv_EnableDlgItem(dialog, id, 0);
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }
    ShowWindow(GetDlgItem(dialog, IDC_REFLINE_Y_ONLY), SW_SHOW);
  } else {
    if (doc.ScaleType == kPolarScale) {
      SetDlgItemTextA(dialog, IDC_REFLINE_X, "A,\xB0=");
      SetDlgItemTextA(dialog, IDC_REFLINE_Y, "R=");
      for (int id : {IDC_REFLINE_X2, IDC_REFLINE_Y2}) {
        kv_EnableDlgItem(dialog, id, 0);
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
      }
    }
  }
  Load(dialog, doc);
  SendDlgItemMessageA(dialog, IDC_REFLINE_LABEL, EM_LIMITTEXT, kLabelLimit + 1, 0);
  if (doc.NumRefLines <= 0) {
    // A negative count is brought to 0, since Add and Delete compare with 0 exactly.
    doc.NumRefLines = 0;
    EnableEditing(dialog, doc, false);
    SetFocus(GetDlgItem(dialog, IDC_REFLINE_ADD));
    focus_id = IDC_REFLINE_ADD;
    // FALSE goes with the focus set by hand, following the WM_INITDIALOG convention; TRUE would
    // let the dialog manager choose the control.
    return FALSE;
  }
  if (doc.NumRefLines >= kMaxRefLines) kv_EnableDlgItem(dialog, IDC_REFLINE_ADD, 0);
  focus_id = IDC_REFLINE_LIST;
  return TRUE;
}

void Add(HWND dialog, PlotDocument &doc) {
  if (doc.NumRefLines >= kMaxRefLines) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  // With no lines there is nothing to store, but the controls are still disabled. Otherwise the
  // line on show is stored first, and an unreadable value cancels the addition before the count
  // changes.
  if (doc.NumRefLines == 0)
    EnableEditing(dialog, doc, true);
  else if (!Store(dialog, doc))
    return;
  current = ++doc.NumRefLines;
  if (mode != kOneD) CheckRadioButton(dialog, IDC_REFLINE_X, IDC_REFLINE_Y2, IDC_REFLINE_X);
  // The record starts as the controls show it: an X line, solid, black, 0.03 inch, at 0, no label.
  ReferenceLine &line = Line(doc, current);
  kv_InitRefLine(line);
  const int x_format = doc.NumberFormatX;
  SetDlgItemTextA(dialog, IDC_REFLINE_VALUE, x_format == 5 || x_format == 6 || x_format == 13 ? "" : "0");
  SendDlgItemMessageA(dialog, IDC_REFLINE_TYPE, CB_SETCURSEL, 0, 0);
  kv_ShowLengthMils(dialog, IDC_REFLINE_WIDTH, line.RefLineWidth);
  SendDlgItemMessageA(dialog, IDC_REFLINE_COLOR, kPickerSetColor, 0, 0);
  SetDlgItemTextA(dialog, IDC_REFLINE_LABEL, "");
  const char *entry = mode == kOneD ? "Y=0" : "X=0";
  // The entry is appended, so with four lines the fifth record goes with list position 4.
  SendDlgItemMessageA(dialog, IDC_REFLINE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  SendDlgItemMessageA(dialog, IDC_REFLINE_LIST, LB_SETCURSEL, static_cast<WPARAM>(current - 1), 0);
  CheckFlagBoxes(dialog, line.RefLineFlags);
  if (doc.NumRefLines >= kMaxRefLines) kv_EnableDlgItem(dialog, IDC_REFLINE_ADD, 0);
}

void Delete(HWND dialog, PlotDocument &doc) {
  if (doc.NumRefLines == 0) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  for (int i = current; i < doc.NumRefLines; ++i) kv_CopyRefLine(doc, i, i + 1);
  kv_InitRefLine(Line(doc, doc.NumRefLines));
  --doc.NumRefLines;
  if (current > 1) --current;
  FillList(dialog, doc);
  // Nothing is stored beforehand, as the controls belong to the deleted line. After the last
  // deletion this shows the record just reset, and editing is then disabled.
  Load(dialog, doc);
  if (doc.NumRefLines <= kMaxRefLines - 1) kv_EnableDlgItem(dialog, IDC_REFLINE_ADD, 1);
  if (doc.NumRefLines == 0) EnableEditing(dialog, doc, false);
}

void AxisChosen(HWND dialog, PlotDocument &scratch, int radio) {
  static constexpr int32_t kBits[] = {0, kOnY, kOnX2, kOnY2};
  ReferenceLine &line = Line(scratch, current);
  // The old axis is cleared before the new one is set, leaving the other flags alone: 0x4A with Y2
  // chosen becomes 0x42, then 0x52. This comes before ReplaceEntry, which takes prefix and number
  // format from the flags.
  line.RefLineFlags = (line.RefLineFlags & ~kAxisBits) | kBits[radio - IDC_REFLINE_X];
  StoreValue(dialog, scratch);
  ReplaceEntry(dialog, scratch, current);
}

// A click in the plot gives the focused value its position on the line's axis.
void PlotClicked(HWND dialog, PlotDocument &scratch) {
  HWND focus = GetFocus();
  const bool value_focused = focus == GetDlgItem(dialog, IDC_REFLINE_VALUE) ||
                             focus == GetDlgItem(dialog, IDC_REFLINE_X) || focus == GetDlgItem(dialog, IDC_REFLINE_Y);
  if (!value_focused || scratch.NumRefLines == 0) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  const int32_t flags = Line(scratch, current).RefLineFlags;
  // Y2 lines take the picked Y like Y lines do. In one-dimensional documents the axis bits do not
  // matter.
  const bool on_y = mode == kOneD || (flags & (kOnY | kOnY2)) != 0;
  // Just the field's text changes here; the record follows when the field loses the focus or Store
  // runs.
  SetDlgItemTextA(dialog, IDC_REFLINE_VALUE,
                  ValueText(scratch, on_y ? g_PlotPick.PickY : g_PlotPick.PickX, flags).c_str());
}

BOOL Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  if (id >= kFirstTextStyleButton && id <= kLastTextStyleButton) {
    if (focus_id == IDC_REFLINE_LABEL)
      kv_TextStyleButton(dialog, id, IDC_REFLINE_LABEL, kLabelLimit);
    else
      MessageBeep(static_cast<UINT>(-1));
    return TRUE;
  }
  for (auto [box, bit] : kFlagBoxes) {
    // In kSpace the on-plot id is passed over, so it ends in the default case of the switch.
    if (id != box || (box == IDC_REFLINE_ON_PLOT && mode == kSpace)) continue;
    int32_t &flags = Line(scratch, current).RefLineFlags;
    flags = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? flags | bit : flags & ~bit;
    return TRUE;
  }
  switch (id) {
    case IDC_REFLINE_ADD: Add(dialog, scratch); return TRUE;
    case IDC_REFLINE_DELETE: Delete(dialog, scratch); return TRUE;
    case IDC_REFLINE_LIST:
      if (code == LBN_SETFOCUS) focus_id = id;
      if (code != LBN_SELCHANGE) return FALSE;
      // The list has already moved to the new line, but current still names the old one, so the
      // controls are stored into the record they show.
      Store(dialog, scratch);
      current = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0)) + 1;
      Load(dialog, scratch);
      return TRUE;
    case IDC_REFLINE_X:
    case IDC_REFLINE_Y:
    case IDC_REFLINE_X2:
    case IDC_REFLINE_Y2:
      if (scratch.NumRefLines > 0) AxisChosen(dialog, scratch, id);
      return TRUE;
    case IDC_REFLINE_VALUE:
      if (code == EN_SETFOCUS) focus_id = id;
      // Leaving the field stores the value and renews the list entry; an unreadable value leaves
      // both as they were.
      if (code == EN_KILLFOCUS && scratch.NumRefLines > 0 && StoreValue(dialog, scratch))
        ReplaceEntry(dialog, scratch, current);
      return TRUE;
    case IDC_REFLINE_LABEL:
    case IDC_REFLINE_WIDTH:
      if (code == EN_SETFOCUS) focus_id = id;
      return TRUE;
    case IDC_REFLINE_TYPE:
      if (code == CBN_SETFOCUS) focus_id = id;
      if (code == CBN_SELCHANGE)
        Line(scratch, current).RefLineType =
            static_cast<int32_t>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)) + 1;
      return TRUE;
    case IDC_REFLINE_COLOR:
      if (code != kPickerChosen) return FALSE;
      Line(scratch, current).RefLineColor =
          static_cast<int32_t>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
      focus_id = id;
      return TRUE;
    case kTextColorPicker:
      if (code == kPickerChosen) kv_TextColorChosen(dialog);
      return TRUE;
    case kPlotPickLeftPress: PlotClicked(dialog, scratch); return TRUE;
    default: return FALSE;
  }
}

bool Read(HWND dialog, PlotDocument &scratch) {
  // The line on show may hold a value, width or label not yet in its record. With no lines there
  // is nothing to read, and OK goes through.
  if (scratch.NumRefLines > 0 && !Store(dialog, scratch)) return false;
  if (mode == kSpace && scratch.NumRefLines > 0) Line(scratch, current).RefLineFlags |= kOnPlot;
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, scratch, LOWORD(wparam), HIWORD(wparam));
    // FALSE lets the message be handled further after the pick has ended.
    case WM_DESTROY: kv_EndPlotPick(dialog); return FALSE;
    default: return FALSE;
  }
}

const OptionDialog kParts = {.action = "Reference Line",
                             .fill = Fill,
                             .read = Read,
                             .other = Other,
                             .place = kPlaceClientTopLeft,
                             .apply_button = 0};

}  // namespace

INT_PTR CALLBACK kv_RefLinesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kParts, dialog, message, wparam, lparam);
}

INT_PTR kv_RefLinesCommand(int n, HWND owner, bool one_d) {
  const PlotDocument *doc = kv_Document(n);
  // A missing document counts as not spatial and gets the plain template. one_d forces that
  // template too and adds the extents check to what follows. ModeOf is called without touching
  // mode, which Fill sets for the dialog.
  const bool space = doc != nullptr && ModeOf(*doc) == kSpace && !one_d;
  return kv_OpenOptionDialog(n, space ? "REFLINE3" : "REFLINE", owner, kv_RefLinesDlgProc, 0, kRefLinesHelpContext,
                             one_d ? kFollowMarkModified | kFollowCheckExtents : kFollowMarkModified);
}

}  // namespace kv_styledialogs
