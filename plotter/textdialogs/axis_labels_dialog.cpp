/*
 * Edits the custom axis labels of a scratch document through a page of ten rows. Fill prepares the
 * controls and shows the first page, Scroll stores the visible rows before it shows others, and
 * Read stores them and packs the labels in use to the front. Row r stands for label state.first +
 * r - 1, and that state is shared by the whole module, so it describes one open dialog at a time.
 * The dialog procedure offers commands to Command first and leaves the rest to the option dialog
 * code, which works through the kAxisLabels table.
 */
#include "textdialogs/axis_labels_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "axes/length_units.h"
#include "text/value_text.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "support/number_utils.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "textdialogs/text_dialog_ids.h"

inline namespace kv_textdialogs {

namespace {

constexpr int kRows = 10;
// The highest label row 1 may show; beyond it row 10 would pass the last record.
constexpr int kLastFirst = kMaxAxisTextLabels - kRows + 1;  // 91
constexpr int kTextLimit = 80;
constexpr int kTextRead = 78;
// The position in this list is the Axis code stored in a label, so the order is part of the data.
constexpr const char *kLocations[] = {"X bottom", "X top", "Y left", "Y right", "Z"};

struct AxisLabelsState {
  int first = 1;        // the label in row 1
  int current_row = 0;  // 1..10 while a text edit has the focus
  // The location boxes offer axes + 2 entries: four for an XY document, five when there is a Z
  // axis.
  int axes = 2;
};
AxisLabelsState state;

bool InMillimetres() { return g_LengthUnit > 1; }

AxisTextLabel &Label(PlotDocument &scratch, int k) { return scratch.AxisTextLabels[k]; }

// A record is free when its text is empty or blank up to the NUL; its value and axis don't count.
// The loop is bounded by the field because a full text has no NUL.
bool IsFree(const AxisTextLabel &label) {
  for (char c : label.Text) {
    if (c == '\0') return true;
    if (c != ' ') return false;
  }
  return true;
}

// Blank-padded, NUL-ended when shorter than the field; a text of blanks only frees the record.
void StoreText(AxisTextLabel &label, const char *text) {
  std::memset(label.Text, ' ', sizeof label.Text);
  const size_t n = std::min(std::strlen(text), sizeof label.Text);
  std::memcpy(label.Text, text, n);
  if (n < sizeof label.Text) label.Text[n] = '\0';
  // Blanks alone are reduced to an empty text, so a freed record has a NUL in its first character.
  if (IsFree(label)) label.Text[0] = '\0';
}

// from and to must differ: the source is freed after the copy, so moving a label onto itself would
// erase it.
void Move(PlotDocument &scratch, int from, int to) {
  Label(scratch, to) = Label(scratch, from);
  StoreText(Label(scratch, from), "");
}

// Codes 0 and 1 are the two X sides, 2 and 3 the two Y sides, and higher codes are Z.
int FormatOf(PlotDocument &d, int32_t location) {
  if (location <= 1) return d.NumberFormatX;
  return location <= 3 ? d.NumberFormatY : d.NumberFormatZ;
}

void ShowRow(HWND dialog, PlotDocument &scratch, int row, const AxisTextLabel *label) {
  char text[kTextLimit + 1] = "";
  // The whole field is copied, NUL or not, so it must fit the local buffer; the next line ends the
  // text at 80 characters at the latest.
  if (label != nullptr) std::memcpy(text, label->Text, sizeof label->Text);
  text[kTextLimit] = '\0';
  SetDlgItemTextA(dialog, IDC_XLABEL_TEXT + row - 1, text);
  char value[64] = "", offset[32] = "";
  int location = -1;
  if (label != nullptr && !IsFree(*label)) {
    kv_FormatValueByCode(scratch, label->Value, FormatOf(scratch, label->Axis), value);
    // Offsets are stored in thousandths of an inch: 500 shows as 0.5 inches or 500 * 0.0254 = 12.7
    // mm.
    kv_FormatReal(label->Offset * (InMillimetres() ? 0.0254 : 0.001), 0, offset, sizeof offset);
    // An axis the box doesn't list, such as Z in an XY document, leaves the box without a
    // selection.
    location = label->Axis >= 0 && label->Axis <= state.axes + 1 ? label->Axis : -1;
  }
  SetDlgItemTextA(dialog, IDC_XLABEL_VALUE + row - 1, value);
  SetDlgItemTextA(dialog, IDC_XLABEL_OFFSET + row - 1, offset);
  SendDlgItemMessageA(dialog, IDC_XLABEL_LOCATION + row - 1, CB_SETCURSEL, static_cast<WPARAM>(location), 0);
}

// The labels from first on, those in use packed into the ten rows.
void FillPacked(HWND dialog, PlotDocument &scratch) {
  int row = 1;
  for (int j = state.first; j <= kMaxAxisTextLabels && row <= kRows; ++j) {
    if (IsFree(Label(scratch, j))) continue;
    const int l = state.first + row - 1;
    // This changes the records, not just the display: with first = 1 and labels 1 and 4 in use,
    // label 4 moves to 2. The target l is never beyond j, so no label still to be visited is
    // overwritten.
    if (j != l) Move(scratch, j, l);
    ShowRow(dialog, scratch, row++, &Label(scratch, l));
  }
  for (; row <= kRows; ++row) ShowRow(dialog, scratch, row, nullptr);
}

void FillPage(HWND dialog, PlotDocument &scratch) {
  // Unlike FillPacked, this keeps gaps: a free record shows as an empty row, so rows keep their
  // places while the user scrolls.
  for (int row = 1; row <= kRows; ++row) ShowRow(dialog, scratch, row, &Label(scratch, state.first + row - 1));
  SetScrollPos(GetDlgItem(dialog, IDC_XLABEL_SCROLL), SB_CTL, state.first, TRUE);
}

int32_t OffsetOf(HWND dialog, int row) {
  char text[64] = "";
  GetDlgItemTextA(dialog, IDC_XLABEL_OFFSET + row - 1, text, sizeof text);
  // Reverses the conversion in ShowRow: 12.7 mm gives 12700 / 25.4 = 500. Rounding brings it back
  // to a whole thousandth.
  double value = kv_TextToReal(text) * 1000;
  if (InMillimetres()) value /= 25.4;
  return static_cast<int32_t>(std::lround(value));
}

// The ten rows into labels first..first+9; false (the rest of the rows unread) when a value is refused.
bool StorePage(HWND dialog, PlotDocument &scratch) {
  for (int row = 1; row <= kRows; ++row) {
    AxisTextLabel &label = Label(scratch, state.first + row - 1);
    double value = 0;
    int ok = 0;
    // The value is read before the record is touched, so a refused row leaves its label as it was;
    // the rows above it are already stored.
    kv_GetDlgItemValue(dialog, scratch, IDC_XLABEL_VALUE + row - 1, value, 1, ok);
    if (ok == 0) return false;
    label.Value = value;
    char text[kTextRead + 1] = "";
    GetDlgItemTextA(dialog, IDC_XLABEL_TEXT + row - 1, text, sizeof text);
    StoreText(label, text);
    const LRESULT location = SendDlgItemMessageA(dialog, IDC_XLABEL_LOCATION + row - 1, CB_GETCURSEL, 0, 0);
    // A box without a selection returns a negative index, which is stored as 0, "X bottom".
    label.Axis = location < 0 ? 0 : static_cast<int32_t>(location);
    label.Offset = OffsetOf(dialog, row);
  }
  return true;
}

// The labels in use moved to the front in their order; their count.
int32_t Pack(PlotDocument &scratch) {
  int32_t count = 0;
  for (int k = 1; k <= kMaxAxisTextLabels; ++k) {
    if (IsFree(Label(scratch, k))) {
      int next = k + 1;
      while (next <= kMaxAxisTextLabels && IsFree(Label(scratch, next))) ++next;
      // No label in use is left behind k, so count is final. With 1, 3 and 4 in use, 3 moves to 2,
      // 4 moves to 3 and the count is 3.
      if (next > kMaxAxisTextLabels) break;
      Move(scratch, next, k);
    }
    ++count;
  }
  return count;
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM parameter) {
  if (d.DocumentKind == kKindOneD) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  // The state outlives the dialog, so what an earlier run left in it has to be reset.
  state = AxisLabelsState{};
  state.axes = d.DocumentKind == kKindXY ? 2 : 3;
  SetDlgItemTextA(dialog, IDC_XLABEL_OFFSET_TITLE, InMillimetres() ? "&Offset, mm" : "&Offset, inches");
  // The boxes need their entries before FillPacked selects one in each row.
  for (int row = 1; row <= kRows; ++row)
    for (int k = 0; k < state.axes + 2; ++k)
      SendDlgItemMessageA(dialog, IDC_XLABEL_LOCATION + row - 1, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(kLocations[k]));
  if (state.axes == 3) {
    SetDlgItemTextA(dialog, IDC_XLABEL_VALUE_TITLE, "&X/Y/Z value");
    SetWindowTextA(dialog, "X,Y,Z Labels");
  }
  const int p = static_cast<int>(std::clamp<LPARAM>(parameter, 0, kMaxAxisTextLabels));
  // The requested label is placed in the last row where possible: 25 gives first = 16, and 25 - 16
  // = 9 is the offset of row 10.
  state.first = p != 0 ? std::max(p - 9, 1) : 1;
  FillPacked(dialog, d);
  HWND scroll = GetDlgItem(dialog, IDC_XLABEL_SCROLL);
  SetScrollRange(scroll, SB_CTL, 1, kLastFirst, FALSE);
  SetScrollPos(scroll, SB_CTL, state.first, TRUE);
  kv_BeginTextFormatRow(dialog, IDC_TEXT_PICKER);
  if (p <= 1) return TRUE;
  kv_SelectEditText(dialog, IDC_XLABEL_VALUE + p - state.first);
  // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move the
  // focus to its default control.
  return FALSE;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  // Packing moves records away from the rows that show them, so it waits until the whole page has
  // been stored.
  if (!StorePage(dialog, scratch)) return false;
  scratch.NumAxisTextLabels = Pack(scratch);
  return true;
}

int Scrolled(int code, int thumb) {
  switch (code) {
    // Line steps aren't limited here: they can give 0 or 92, which Scroll turns down, as it does
    // the 0 for ignored codes.
    case SB_LINEUP: return state.first - 1;
    case SB_LINEDOWN: return state.first + 1;
    case SB_PAGEUP: return std::max(state.first - kRows, 1);
    case SB_PAGEDOWN: return std::min(state.first + kRows, kLastFirst);
    case SB_TOP: return 1;
    case SB_BOTTOM: return kLastFirst;
    case SB_THUMBPOSITION: return thumb;
    default: return 0;  // thumb tracking
  }
}

void Scroll(HWND dialog, PlotDocument &scratch, int code, int thumb) {
  const int first = Scrolled(code, thumb);
  if (first < 1 || first > kLastFirst || first == state.first) return;
  // The rows must be stored while state.first still names their labels. If a value is refused, the
  // page stays where it is.
  if (!StorePage(dialog, scratch)) return;
  state.first = first;
  FillPage(dialog, scratch);
}

void Clear(HWND dialog, PlotDocument &scratch) {
  for (int row = 1; row <= kRows; ++row) {
    for (int id : {IDC_XLABEL_VALUE, IDC_XLABEL_TEXT, IDC_XLABEL_OFFSET}) SetDlgItemTextA(dialog, id + row - 1, "");
    SendDlgItemMessageA(dialog, IDC_XLABEL_LOCATION + row - 1, CB_SETCURSEL, 0, 0);
  }
  for (int k = 1; k <= kMaxAxisTextLabels; ++k) {
    Label(scratch, k) = AxisTextLabel{};
    // The zeroed record gets the same blank padding as any other freed label.
    StoreText(Label(scratch, k), "");
  }
  state.first = 1;
  state.current_row = 0;
  scratch.NumAxisTextLabels = 0;
  SetScrollPos(GetDlgItem(dialog, IDC_XLABEL_SCROLL), SB_CTL, 1, TRUE);
}

HWND CurrentText(HWND dialog) {
  // Row 0 or below means that no label text has the focus, so a format command gets no edit field.
  return state.current_row >= 1 && state.current_row <= kRows
             ? GetDlgItem(dialog, IDC_XLABEL_TEXT + state.current_row - 1)
             : nullptr;
}

bool Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  if (kv_TextFormatCommand(dialog, id, code, CurrentText(dialog), kTextLimit, IDC_TEXT_PICKER)) return true;
  if (id == IDC_XLABEL_CLEAR) {
    Clear(dialog, scratch);
    return true;
  }
  // The range covers the value fields as well as the text fields, which relies on the value ids
  // lying below the text ids. A value field gives a row of 0 or less, so entering one ends the
  // text's role as the current field.
  if (id >= IDC_XLABEL_VALUE && id < IDC_XLABEL_TEXT + kRows && code == EN_SETFOCUS) {
    state.current_row = id - IDC_XLABEL_TEXT + 1;
    return true;
  }
  if (id >= IDC_XLABEL_LOCATION && id < IDC_XLABEL_LOCATION + kRows) {
    state.current_row = 0;
    return true;
  }
  return false;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_VSCROLL || GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) != IDC_XLABEL_SCROLL) return FALSE;
  // The thumb position arrives in 16 bits and is read as signed, so a negative one fails the range
  // check in Scroll.
  Scroll(dialog, scratch, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
  return TRUE;
}

const OptionDialog kAxisLabels = {
    .action = "X Labels", .fill = Fill, .read = Read, .other = Other, .place = kPlaceCenterOnParent, .apply_button = 0};

}  // namespace

INT_PTR CALLBACK kv_AxisLabelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Controls can send commands before the dialog has its document, so a null scratch skips
  // Command.
  if (PlotDocument *scratch = kv_DialogDocument(dialog);
      message == WM_COMMAND && scratch != nullptr && Command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam)))
    return TRUE;
  // The format row is ended here, and the message still goes on to the general handler.
  if (message == WM_DESTROY) kv_EndTextFormatRow(dialog);
  return kv_OptionDialogMessage(kAxisLabels, dialog, message, wparam, lparam);
}

}  // namespace kv_textdialogs
