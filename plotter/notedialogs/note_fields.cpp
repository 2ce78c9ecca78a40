/*
 * Carries one note's settings between its NoteRecord and the controls of the dialog, and fills the
 * note list. kv_NoteDlgShowNote writes a record into the controls and kv_NoteDlgStoreNote rebuilds
 * the record from them, so the two must agree on flag bits, anchor values and the meaning of
 * Background -1. Nothing is remembered here between calls: edits live in the controls alone, so a
 * changed note has to be stored before another one is shown.
 */
#include "notedialogs/note_fields.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "text/value_text.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "notedialogs/note_dialog_ids.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "text/note_chain.h"

inline namespace kv_notedialogs {

namespace {

constexpr int kListWidth = 28;

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void ShowValue(HWND dialog, PlotDocument &scratch, int id, double value, int code) {
  char text[64];
  kv_FormatValueByCode(scratch, value, code, text);
  SetDlgItemTextA(dialog, id, text);
}

// Four significant digits, so a fraction of 0.123456 appears as 0.1235; storing the note
// afterwards reads back that rounded text.
void ShowFraction(HWND dialog, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  SetDlgItemTextA(dialog, id, text);
}

// The success flag is not passed on: the value starts at 0, and the caller gets whatever the
// control reader leaves in it.
double ReadValue(HWND dialog, PlotDocument &scratch, int id) {
  double value = 0;
  int ok = 0;
  kv_GetDlgItemValue(dialog, scratch, id, value, 1, ok);
  return value;
}

// A first line is used alone when its line break ends within the first 28 characters: "line
// one\r\nline two" gives "line one...". Otherwise text over 28 characters is cut there, and text
// of exactly 28 stays whole without dots. The strnlen bounds the read to the array.
std::string ListEntry(const NoteRecord &note) {
  const std::string text(note.Text, strnlen(note.Text, sizeof note.Text));
  if (text.empty()) return "Note " + std::to_string(note.Number);
  const size_t line_end = text.find("\r\n");
  if (line_end != std::string::npos && line_end + 2 <= kListWidth) return text.substr(0, line_end) + "...";
  if (text.size() > kListWidth) return text.substr(0, kListWidth) + "...";
  return text;
}

}  // namespace

// The edit control measures tab stops in quarters of an average character width, so 8 characters
// become 32 units; a single value in the message repeats across the line. For 0 or less the field
// keeps the stops it had.
void kv_NoteDlgTabStops(HWND dialog, int32_t tab_stops) {
  if (tab_stops <= 0) return;
  const INT every = 4 * tab_stops;
  HWND text = GetDlgItem(dialog, IDC_NOTE_TEXT);
  if (SendMessageA(text, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&every)) == FALSE)
    winport_log("The note text field takes no tab stops of %d characters", tab_stops);
  // Setting tab stops does not redraw an edit control, so text already shown needs this to move to
  // the new stops.
  InvalidateRect(text, nullptr, TRUE);
}

int32_t kv_NoteDefaultBackground(const PlotDocument &scratch) {
  if (scratch.bkPlotColor >= 0) return scratch.bkPlotColor;
  if (scratch.bkColor >= 0) return scratch.bkColor;
  return static_cast<int32_t>(GetSysColor(COLOR_WINDOW));
}

// The alignment is the second byte of the flags: 0x0200 shifted down gives 2, the right button.
// Values other than 1 and 2 fall to the left button, so one of the three is checked whatever the
// byte holds.
void kv_NoteDlgCheckAlignment(HWND dialog, int32_t flags) {
  const int alignment = (flags >> 8) & 0xFF;
  const int id = alignment == 1 ? IDC_NOTE_ALIGN_CENTRE : alignment == 2 ? IDC_NOTE_ALIGN_RIGHT : IDC_NOTE_ALIGN_LEFT;
  CheckRadioButton(dialog, IDC_NOTE_ALIGN_LEFT, IDC_NOTE_ALIGN_RIGHT, id);
}

void kv_NoteDlgShowNote(HWND dialog, PlotDocument &d, const NoteRecord &note, int valuesPerPoint) {
  kv_NoteDlgTabStops(dialog, note.TabStops);
  SetDlgItemTextA(dialog, IDC_NOTE_TEXT, std::string(note.Text, strnlen(note.Text, sizeof note.Text)).c_str());
  SendDlgItemMessageA(dialog, IDC_NOTE_TEXT, EM_LIMITTEXT, sizeof note.Text, 0);
  SendDlgItemMessageA(dialog, IDC_NOTE_TEXT, EM_SETSEL, 0, 0);
  // A note with a CurveLink has its text made by the drawing, so the field is shown but locked.
  const bool generated = note.CurveLink != 0;
  SetDlgItemTextA(dialog, IDC_NOTE_TEXT_LABEL,
                  generated ? "&Note: (Disabled for automatically-generated notes.)" : "&Note:");
  kv_EnableDlgItem(dialog, IDC_NOTE_TEXT, generated ? 0 : 1);
  if (!generated) SendDlgItemMessageA(dialog, IDC_NOTE_TEXT, EM_SCROLLCARET, 0, 0);
  SetDlgItemTextA(dialog, IDC_NOTE_CAPTION,
                  std::string(note.ButtonText, strnlen(note.ButtonText, sizeof note.ButtonText)).c_str());
  SendDlgItemMessageA(dialog, IDC_NOTE_CAPTION, EM_LIMITTEXT, sizeof note.ButtonText, 0);
  Check(dialog, IDC_NOTE_FRAME, (note.Flags & kNoteFramed) != 0);
  Check(dialog, IDC_NOTE_OPAQUE, (note.Flags & kNoteOpaque) != 0);
  Check(dialog, IDC_NOTE_HIDE, (note.Flags & kNoteHidden) != 0);
  Check(dialog, IDC_NOTE_BUTTON, (note.Flags & kNoteButton) != 0);
  Check(dialog, IDC_NOTE_VERTICAL, (note.Flags & kNoteVertical) != 0);
  kv_NoteDlgCheckAlignment(dialog, note.Flags);
  SetDlgItemInt(dialog, IDC_NOTE_TABS, static_cast<UINT>(note.TabStops), FALSE);
  SendDlgItemMessageA(dialog, IDC_NOTE_TABS_SPIN, UDM_SETPOS, 0, MAKELPARAM(note.TabStops, 0));
  // The picker needs a real colour, so -1 is resolved here; kv_NoteDlgStoreNote turns the same
  // colour back into -1.
  const int32_t background = note.Background == -1 ? kv_NoteDefaultBackground(d) : note.Background;
  SendDlgItemMessageA(dialog, IDC_NOTE_BACKGROUND, kPickerSetColor, static_cast<WPARAM>(background), 0);
  // In data space the location is in axis units and takes the axis number formats; in plot space
  // it is a fraction of the plot and is shown plainly.
  const bool data_space = (note.Flags & kNoteDataSpace) != 0;
  if (data_space) {
    ShowValue(dialog, d, IDC_NOTE_X, note.PosX, d.NumberFormatX);
    ShowValue(dialog, d, IDC_NOTE_Y, note.PosY, d.NumberFormatY);
    if (valuesPerPoint >= 3) ShowValue(dialog, d, IDC_NOTE_Z, note.PosZ, d.NumberFormatZ);
  } else {
    ShowFraction(dialog, IDC_NOTE_X, note.PosX);
    ShowFraction(dialog, IDC_NOTE_Y, note.PosY);
    if (valuesPerPoint >= 3) ShowFraction(dialog, IDC_NOTE_Z, note.PosZ);
  }
  Check(dialog, IDC_NOTE_ARROW, (note.Flags & kNoteArrow) != 0);
  // The leader's target uses the axis formats in either case, as the choice between plot and data
  // space concerns the note's location alone.
  ShowValue(dialog, d, IDC_NOTE_ARROW_X, note.ArrowX, d.NumberFormatX);
  ShowValue(dialog, d, IDC_NOTE_ARROW_Y, note.ArrowY, d.NumberFormatY);
  if (valuesPerPoint >= 3) ShowValue(dialog, d, IDC_NOTE_ARROW_Z, note.ArrowZ, d.NumberFormatZ);
  // The two low bits hold the horizontal anchor and the next two the vertical one: 9 is 1 + 8,
  // centre and bottom.
  const int across = note.Anchor & 3, down = note.Anchor & 12;
  CheckRadioButton(dialog, IDC_NOTE_ANCHOR_LEFT, IDC_NOTE_ANCHOR_RIGHT,
                   across == 1   ? IDC_NOTE_ANCHOR_CENTRE
                   : across == 2 ? IDC_NOTE_ANCHOR_RIGHT
                                 : IDC_NOTE_ANCHOR_LEFT);
  CheckRadioButton(dialog, IDC_NOTE_ANCHOR_TOP, IDC_NOTE_ANCHOR_BOTTOM,
                   down == 4   ? IDC_NOTE_ANCHOR_MIDDLE
                   : down == 8 ? IDC_NOTE_ANCHOR_BOTTOM
                               : IDC_NOTE_ANCHOR_TOP);
  CheckRadioButton(dialog, IDC_NOTE_PLOT_SPACE, IDC_NOTE_DATA_SPACE,
                   data_space ? IDC_NOTE_DATA_SPACE : IDC_NOTE_PLOT_SPACE);
}

void kv_NoteDlgStoreNote(HWND dialog, PlotDocument &scratch, uint32_t handle, int valuesPerPoint) {
  NoteRecord *note = kv_NoteAt(handle);
  if (note == nullptr) return;
  // The buffer is zeroed because it is copied whole into the record, including what lies beyond
  // the text.
  char text[sizeof note->Text] = "";
  GetDlgItemTextA(dialog, IDC_NOTE_TEXT, text, sizeof text);
  std::memcpy(note->Text, text, sizeof text);
  char caption[sizeof note->ButtonText] = "";
  GetDlgItemTextA(dialog, IDC_NOTE_CAPTION, caption, sizeof caption);
  // The caption field is filled with blanks, then overwritten by the caption and its terminator.
  // Reading must therefore stop at the terminator.
  std::memset(note->ButtonText, ' ', sizeof note->ButtonText);
  std::memcpy(note->ButtonText, caption, std::strlen(caption) + 1);
  // A colour key's text is the drawing's, never typed: the key keeps its text.
  int32_t flags = text[0] != '\0' || note->CurveLink != 0 ? kNoteHasText : 0;
  // The flags are built from nothing, so a bit that no control here supplies is lost on storing.
  // The data-space bit has to be set before the Z location below tests it.
  for (const auto &[id, bit] :
       {std::pair{IDC_NOTE_FRAME, kNoteFramed}, std::pair{IDC_NOTE_OPAQUE, kNoteOpaque},
        std::pair{IDC_NOTE_HIDE, kNoteHidden}, std::pair{IDC_NOTE_VERTICAL, kNoteVertical},
        std::pair{IDC_NOTE_DATA_SPACE, kNoteDataSpace}, std::pair{IDC_NOTE_BUTTON, kNoteButton}})
    if (kv_BoxChecked(dialog, id)) flags |= bit;
  note->TabStops = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_NOTE_TABS, nullptr, FALSE));
  note->PosX = ReadValue(dialog, scratch, IDC_NOTE_X);
  note->PosY = ReadValue(dialog, scratch, IDC_NOTE_Y);
  if ((flags & kNoteDataSpace) != 0 && valuesPerPoint >= 3) note->PosZ = ReadValue(dialog, scratch, IDC_NOTE_Z);
  if (kv_BoxChecked(dialog, IDC_NOTE_ALIGN_CENTRE))
    flags |= kNoteCentred;
  else if (kv_BoxChecked(dialog, IDC_NOTE_ALIGN_RIGHT))
    flags |= kNoteRightAligned;
  const auto colour = static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_NOTE_BACKGROUND, kPickerGetColor, 0, 0));
  // A colour equal to the default is stored as -1, even when it was picked by hand, and so follows
  // later changes of the document's background.
  note->Background = colour == kv_NoteDefaultBackground(scratch) ? -1 : colour;
  // With the box unchecked the leader fields are not read, and the record keeps its former target.
  if (kv_BoxChecked(dialog, IDC_NOTE_ARROW)) {
    flags |= kNoteArrow;
    note->ArrowX = ReadValue(dialog, scratch, IDC_NOTE_ARROW_X);
    note->ArrowY = ReadValue(dialog, scratch, IDC_NOTE_ARROW_Y);
    if (valuesPerPoint >= 3) note->ArrowZ = ReadValue(dialog, scratch, IDC_NOTE_ARROW_Z);
  }
  note->Flags = flags;
  note->Anchor = kv_BoxChecked(dialog, IDC_NOTE_ANCHOR_CENTRE)  ? 1
                 : kv_BoxChecked(dialog, IDC_NOTE_ANCHOR_RIGHT) ? 2
                                                                : 0;
  note->Anchor |= kv_BoxChecked(dialog, IDC_NOTE_ANCHOR_MIDDLE)   ? 4
                  : kv_BoxChecked(dialog, IDC_NOTE_ANCHOR_BOTTOM) ? 8
                                                                  : 0;
  // Matches the lock that kv_NoteAt left on the note's memory; the pointer must not be used after
  // this.
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
}

// Entries are added in chain order, so list index 0 stands for the first note. Without notes the
// list ends up empty.
void kv_NoteDlgFillList(HWND dialog, int n) {
  HWND list = GetDlgItem(dialog, IDC_NOTE_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumNotes < 1) return;
  kv_ForEachNote(*doc, [list](const NoteRecord &note, uint32_t) {
    const std::string entry = ListEntry(note);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  });
}

// Controls that serve the whole document, and IDC_NOTE_VERTICAL, are left alone. The text field is
// switched on even for a note with a CurveLink, which kv_NoteDlgShowNote locks, so whichever of
// the two runs last decides.
void kv_NoteDlgEnable(HWND dialog, bool on, int valuesPerPoint) {
  const int enable = on ? 1 : 0;
  for (int id : {96,
                 97,
                 98,
                 99,
                 100,
                 101,
                 102,
                 103,
                 105,
                 106,
                 IDC_NOTE_TEXT,
                 IDC_NOTE_CAPTION,
                 IDC_NOTE_TABS,
                 IDC_NOTE_X,
                 IDC_NOTE_Y,
                 IDC_NOTE_ARROW_X,
                 IDC_NOTE_ARROW_Y,
                 IDC_NOTE_FRAME,
                 IDC_NOTE_OPAQUE,
                 IDC_NOTE_BUTTON,
                 IDC_NOTE_HIDE,
                 IDC_NOTE_ARROW,
                 IDC_NOTE_TABS_SPIN,
                 IDC_NOTE_REMOVE,
                 IDC_NOTE_UNITS_GROUP,
                 IDC_NOTE_ANCHOR_GROUP,
                 IDC_NOTE_BACKGROUND})
    kv_EnableDlgItem(dialog, id, enable);
  // These loops run over number ranges, so the ids of the style, alignment, anchor and space
  // buttons must stay consecutive.
  for (int id = 16; id <= 23; ++id) kv_EnableDlgItem(dialog, id, enable);
  for (int id = IDC_NOTE_ALIGN_LEFT; id <= IDC_NOTE_ALIGN_RIGHT; ++id) kv_EnableDlgItem(dialog, id, enable);
  for (int id = IDC_NOTE_ANCHOR_LEFT; id <= IDC_NOTE_DATA_SPACE; ++id) kv_EnableDlgItem(dialog, id, enable);
  const bool z = on && valuesPerPoint >= 3;
  // The Z location depends on the data-space button as it stands now, so that button must already
  // show the note's choice.
  const int z_location = z && kv_BoxChecked(dialog, IDC_NOTE_DATA_SPACE) ? 1 : 0;
  kv_EnableDlgItem(dialog, IDC_NOTE_Z_LABEL, z_location);
  kv_EnableDlgItem(dialog, IDC_NOTE_Z, z_location);
  kv_EnableDlgItem(dialog, IDC_NOTE_ARROW_Z_LABEL, z ? 1 : 0);
  kv_EnableDlgItem(dialog, IDC_NOTE_ARROW_Z, z ? 1 : 0);
}

}  // namespace kv_notedialogs
