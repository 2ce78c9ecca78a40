/*
 * Runs the dialog that adds, edits, places and removes the notes of a document. Notes are edited
 * in the document itself, while fonts and arrow sizes go to a scratch document until OK. Open
 * therefore takes an undo snapshot, which Cancel steps back to. The fields belong to the note in
 * state.current, so handlers call StoreCurrent before they switch notes and ShowCurrent
 * afterwards. Clicks on the plot arrive as commands and fill the position field that has the
 * focus.
 */
#include "notedialogs/note_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "annotations/note_position.h"
#include "text/value_text.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "mouse/mouse_state.h"
#include "mouse/nearest_point.h"
#include "notedialogs/note_dialog_ids.h"
#include "notedialogs/note_fields.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "text/note_chain.h"
#include "textdialogs/font_choice.h"
#include "undo/undo.h"
#include "support/frame_link.h"

inline namespace kv_notedialogs {

namespace {

constexpr int kNoteFontSlot = 7;
constexpr int32_t kShowColorKey = 0x20;

// What one opening of the dialog works on.
struct NoteDialogState {
  int document = 0;
  uint32_t current = 0;  // the note shown; 0 none
  int values_per_point = 0;
  int32_t vector_options = 0;  // VectorPlotOptions at the opening, put back by Cancel
  bool picking = false;
};
// Shared by all handlers, so it serves one open dialog at a time; Open and Close both reset it.
NoteDialogState state;

PlotDocument *Doc() { return kv_Document(state.document); }

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

// Shows the current note, selects its list entry and checks its alignment, or empties and disables the controls.
void ShowCurrent(HWND dialog, PlotDocument &scratch) {
  // A note that kv_NoteAt returns must be released with GlobalUnlock once it is no longer used, as
  // is done here and in the other handlers.
  NoteRecord *note = kv_NoteAt(state.current);
  if (note == nullptr) {
    SetDlgItemTextA(dialog, IDC_NOTE_TEXT, "");
    kv_NoteDlgEnable(dialog, false, state.values_per_point);
    return;
  }
  kv_NoteDlgShowNote(dialog, scratch, *note, state.values_per_point);
  // Note numbers start at 1 and list entries at 0, so the list must already be filled in the order
  // of the numbers.
  SendDlgItemMessageA(dialog, IDC_NOTE_LIST, LB_SETCURSEL, static_cast<WPARAM>(note->Number - 1), 0);
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(state.current));
}

void StoreCurrent(HWND dialog, PlotDocument &scratch) {
  kv_NoteDlgStoreNote(dialog, scratch, state.current, state.values_per_point);
}

void LoadAlignmentIcons(HWND dialog) {
  const char *const names[] = {"ILEFT", "ICENTER", "IRIGHT"};
  bool missing = false;
  for (int k = 0; k < 3; ++k) {
    // Loaded without LR_SHARED, so the dialog owns the icons and FreeAlignmentIcons must destroy
    // them. The loop relies on the three button ids being consecutive in the order of the names.
    HANDLE icon = LoadImageA(kv_Setup().Instance, names[k], IMAGE_ICON, 16, 16, 0);
    if (icon == nullptr) {
      missing = true;
      continue;
    }
    SendDlgItemMessageA(dialog, IDC_NOTE_ALIGN_LEFT + k, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  if (missing) winport_log("The alignment icons are not in the resources: the buttons keep their captions");
}

void FreeAlignmentIcons(HWND dialog) {
  for (int id = IDC_NOTE_ALIGN_LEFT; id <= IDC_NOTE_ALIGN_RIGHT; ++id) {
    HANDLE icon = reinterpret_cast<HANDLE>(SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_ICON, 0));
    if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));
  }
}

BOOL Open(HWND dialog, LPARAM lparam) {
  state = NoteDialogState{};
  LPARAM parameter = 0;
  PlotDocument *doc = kv_OptionDialogOpening(lparam, state.document, parameter) ? Doc() : nullptr;
  if (doc == nullptr) {
    winport_log("The note dialog has no document %d", state.document);
    EndDialog(dialog, 0);
    return TRUE;
  }
  PlotDocument &scratch = kv_BeginDialogDocument(dialog, state.document, *doc);
  state.values_per_point = kv_ValuesPerPoint(scratch);
  state.vector_options = doc->VectorPlotOptions;
  // Taken before any note can change, and even when undo is switched off, because Cancel depends
  // on it. Accept drops it again in that case.
  kv_UndoSaveState(state.document, kUndoNotes, "Note");
  SendDlgItemMessageA(dialog, IDC_NOTE_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)),
                      FALSE);
  kv_AttachUpDown(dialog, IDC_NOTE_TABS, IDC_NOTE_TABS_SPIN, 1, 255, 8, 0);
  kv_NoteDlgFillList(dialog, state.document);
  // A positive parameter is the number of the note to show; without one, or when it is not found,
  // the first note is shown.
  if (parameter > 0) state.current = kv_FindNote(state.document, static_cast<int>(parameter));
  if (state.current == 0) state.current = doc->FirstNote;
  if (state.values_per_point < 3)
    for (int id : {IDC_NOTE_Z, IDC_NOTE_ARROW_Z, IDC_NOTE_Z_LABEL, IDC_NOTE_ARROW_Z_LABEL}) {
      kv_EnableDlgItem(dialog, id, 0);
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }
  ShowCurrent(dialog, scratch);
  kv_BeginTextFormatRow(dialog, IDC_NOTE_TEXT_PICKER);
  LoadAlignmentIcons(dialog);
  kv_Mouse().NotePicking = 1;
  // A three-value plot in 3D view takes no clicks. Close ends the pick only if state.picking says
  // it was begun.
  if (state.values_per_point < 3 || doc->Settled.View3D == 0) {
    state.picking = true;
    kv_BeginPlotPick(dialog, 0, 0, 0);
  }
  kv_MoveToClientTopLeft(dialog);
  return TRUE;
}

void SelectNote(HWND dialog, PlotDocument &scratch) {
  const auto index = SendDlgItemMessageA(dialog, IDC_NOTE_LIST, LB_GETCURSEL, 0, 0);
  if (index < 0) return;
  // Must come before state.current changes, or the edits would be stored in the newly selected
  // note.
  StoreCurrent(dialog, scratch);
  state.current = kv_FindNote(state.document, static_cast<int>(index) + 1);
  ShowCurrent(dialog, scratch);
}

void AddNote(HWND dialog, PlotDocument &scratch) {
  StoreCurrent(dialog, scratch);
  uint32_t handle = 0;
  int count = 0;
  if (kv_AddNote(state.document, handle, count) == 0) {
    kv_MessageBox(kv_ActiveOwner(), "Cannot allocate note", "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  state.current = handle;
  if (NoteRecord *note = kv_NoteAt(handle); note != nullptr) {
    kv_PlaceNewNote(*Doc(), *note);
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
  }
  // The controls were disabled while there was no note, so the first one enables them. The list is
  // filled before ShowCurrent, which selects the new entry in it.
  if (count == 1) kv_NoteDlgEnable(dialog, true, state.values_per_point);
  kv_NoteDlgFillList(dialog, state.document);
  ShowCurrent(dialog, scratch);
  // The new note's text is typed at once.
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_NOTE_TEXT)), TRUE);
}

void RemoveNote(HWND dialog, PlotDocument &scratch) {
  NoteRecord *note = kv_NoteAt(state.current);
  if (note == nullptr) return;
  if (note->CurveLink >= 1 && note->CurveLink <= 100) Doc()->VectorPlotOptions &= 0x7FFFFFDF;
  // Copied while the note is still locked, since the record is gone after the deletion. Removing
  // note 3 shows note 2; removing note 1 looks for number 1 again.
  const int number = note->Number;
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(state.current));
  kv_DeleteNote(state.document, state.current);
  kv_NoteDlgFillList(dialog, state.document);
  state.current = kv_FindNote(state.document, number > 1 ? number - 1 : number);
  ShowCurrent(dialog, scratch);
}

// The focused field's value from a plot click at device point `at`.
void Pick(HWND dialog, PlotDocument &d, POINT at) {
  // Saves what has been typed so far. The values picked below only go into the controls and reach
  // the note at the next StoreCurrent.
  StoreCurrent(dialog, d);
  const int focus = GetDlgCtrlID(GetFocus());
  double x = g_PlotPick.PickX, y = g_PlotPick.PickY;
  char text[64];
  if ((focus == IDC_NOTE_X || focus == IDC_NOTE_Y) && state.current != 0) {
    // In data space a click fills both X and Y, whichever of the two has the focus.
    if (IsDlgButtonChecked(dialog, IDC_NOTE_DATA_SPACE) == BST_CHECKED) {
      kv_FormatValueByCode(d, x, d.NumberFormatX, text);
      SetDlgItemTextA(dialog, IDC_NOTE_X, text);
      kv_FormatValueByCode(d, y, d.NumberFormatY, text);
      SetDlgItemTextA(dialog, IDC_NOTE_Y, text);
      return;
    }
    const double x0 = std::min(d.Settled.ExtentXLow, d.Settled.ExtentXHigh),
                 x1 = std::max(d.Settled.ExtentXLow, d.Settled.ExtentXHigh);
    const double y0 = std::min(d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1]),
                 y1 = std::max(d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1]);
    if (x < x0 || x > x1 || y < y0 || y > y1 || d.Settled.ExtentXHigh == d.Settled.ExtentXLow ||
        d.Settled.ExtentYHigh[1] == d.Settled.ExtentYLow[1])
      return;
    // In plot space a position is a share of the shown range, X from the low end and Y down from
    // the high end, rounded to hundredths. With X at 0..50 a click at 12.34 gives 0.2468, shown as
    // 0.25; with Y at 0..10 a click at 8 gives 0.2. The test above has ruled out a zero range.
    const double fx = (x - d.Settled.ExtentXLow) / (d.Settled.ExtentXHigh - d.Settled.ExtentXLow);
    const double fy = (d.Settled.ExtentYHigh[1] - y) / (d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]);
    for (const auto &[id, f] : {std::pair{IDC_NOTE_X, fx}, std::pair{IDC_NOTE_Y, fy}}) {
      std::snprintf(text, sizeof text, "%g", std::round(f * 100) * 0.01);
      SetDlgItemTextA(dialog, id, text);
    }
    return;
  }
  if ((focus == IDC_NOTE_ARROW_X || focus == IDC_NOTE_ARROW_Y) &&
      IsDlgButtonChecked(dialog, IDC_NOTE_ARROW) == BST_CHECKED) {
    if (IsDlgButtonChecked(dialog, IDC_NOTE_SNAP) == BST_CHECKED) {
      POINT found{};
      int curve = 0, index = 0;
      kv_FindNearestPoint(state.document, at, found, curve, index, 0);
      // The clicked position stays when no point was found; otherwise the arrow ends exactly on
      // the data point.
      if (curve != 0 && index != 0) x = kv_Mouse().PickedX, y = kv_Mouse().PickedY;
    }
    kv_FormatValueByCode(d, x, d.NumberFormatX, text);
    SetDlgItemTextA(dialog, IDC_NOTE_ARROW_X, text);
    kv_FormatValueByCode(d, y, d.NumberFormatY, text);
    SetDlgItemTextA(dialog, IDC_NOTE_ARROW_Y, text);
    return;
  }
  Beep();
}

void ClampTabStops(HWND dialog) {
  BOOL read = FALSE;
  // An unreadable field counts as 0 and so becomes 1, and 300 becomes 255.
  const int value = std::clamp(static_cast<int>(GetDlgItemInt(dialog, IDC_NOTE_TABS, &read, TRUE)), 1, 255);
  NoteRecord *note = kv_NoteAt(state.current);
  if (note == nullptr) return;
  if (note->TabStops != value) {
    note->TabStops = value;
    SetDlgItemInt(dialog, IDC_NOTE_TABS, static_cast<UINT>(value), FALSE);
    kv_NoteDlgTabStops(dialog, value);
    InvalidateRect(GetDlgItem(dialog, IDC_NOTE_TEXT), nullptr, TRUE);
  }
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(state.current));
}

// The order matters: the shown note is stored before the empty ones are looked for, so text just
// typed keeps its note and text just cleared lets it go.
void Accept(HWND dialog, PlotDocument &scratch) {
  PlotDocument *doc = Doc();
  if (g_AllowUndo == 0) kv_UndoDropLast(state.document);
  // The note font chosen with "Font >>" is the document's, kept with or without a note shown.
  if (doc != nullptr) {
    doc->FontSlot[kNoteFontSlot] = scratch.FontSlot[kNoteFontSlot];
    doc->FontColor[kNoteFontSlot] = scratch.FontColor[kNoteFontSlot];
  }
  if (state.current == 0 || doc == nullptr) {
    EndDialog(dialog, 1);
    return;
  }
  StoreCurrent(dialog, scratch);
  if (NoteRecord *note = kv_NoteAt(state.current)) {
    if (note->ButtonText[0] == '\0') std::memcpy(note->ButtonText, "Note", 5);
    // The button shows only if the note has both the button and the text flag and is not hidden.
    const bool shown = (note->Flags & (kNoteButton | kNoteHasText | kNoteHidden)) == (kNoteButton | kNoteHasText);
    kv_ShowNoteButton(*note, shown);
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(state.current));
  }
  uint32_t handle = doc->FirstNote;
  // next is read before the note is unlocked and perhaps deleted, because its record cannot be
  // used afterwards. The guard, taken from NumNotes before any deletion, ends the loop even if the
  // chain runs in a circle.
  for (int guard = doc->NumNotes; handle != 0 && guard-- > 0;) {
    NoteRecord *note = kv_NoteAt(handle);
    if (note == nullptr) break;
    const uint32_t next = note->Next;
    const bool empty = note->Text[0] == '\0' && note->CurveLink == 0;  // a colour key's text is the drawing's
    GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
    if (empty) kv_DeleteNote(state.document, handle);
    handle = next;
  }
  kv_ForEachNote(*doc, [](const NoteRecord &note, uint32_t) { kv_SizeNoteButton(note); });
  // The arrows dialog wrote these sizes to the scratch document; here they reach the real one.
  doc->NoteArrowHeadHeight = scratch.NoteArrowHeadHeight;
  doc->NoteArrowHeadWidth = scratch.NoteArrowHeadWidth;
  doc->NoteArrowLineWidth = scratch.NoteArrowLineWidth;
  EndDialog(dialog, 1);
}

// Brings back the notes as they were at the opening, including added and removed ones. The vector
// options, which RemoveNote may have changed, are put back from state.
void Cancel(HWND dialog) {
  kv_UndoStep(state.document);
  if (PlotDocument *doc = Doc()) doc->VectorPlotOptions = state.vector_options;
  EndDialog(dialog, 0);
}

BOOL Command(HWND dialog, PlotDocument &scratch, int id, int code, LPARAM lparam) {
  HWND text = GetDlgItem(dialog, IDC_NOTE_TEXT);
  // The formatting row sees each command first. It gets no text box while that is disabled, as it
  // is when no note is shown.
  if (kv_TextFormatCommand(dialog, id, code, IsWindowEnabled(text) ? text : nullptr, 4096, IDC_NOTE_TEXT_PICKER))
    return TRUE;
  switch (id) {
    case IDC_NOTE_LIST:
      if (code == LBN_SELCHANGE) SelectNote(dialog, scratch);
      return TRUE;
    case IDC_NOTE_PLOT_SPACE:
    case IDC_NOTE_DATA_SPACE:
      // Z can be typed only for a position in data space, and only when the plot has three values
      // per point.
      if (state.values_per_point >= 3) {
        const int on = id == IDC_NOTE_DATA_SPACE ? 1 : 0;
        kv_EnableDlgItem(dialog, IDC_NOTE_Z_LABEL, on);
        kv_EnableDlgItem(dialog, IDC_NOTE_Z, on);
      }
      return TRUE;
    case IDC_NOTE_TABS:
      if (code == EN_KILLFOCUS) ClampTabStops(dialog);
      return TRUE;
    case kPlotPickLeftPress:
      // The casts to int16_t keep the sign of each half, so 0xFFFB is read as -5 and not as 65531.
      Pick(dialog, scratch, POINT{static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))});
      return TRUE;
    case IDC_NOTE_ADD: AddNote(dialog, scratch); return TRUE;
    case IDC_NOTE_REMOVE: RemoveNote(dialog, scratch); return TRUE;
    case IDC_NOTE_ARROWS:
      DialogBoxParamA(kv_Setup().Instance, "NOTEARROWS", dialog, kv_NoteArrowsDlgProc, 0);
      return TRUE;
    case IDC_NOTE_FONT: {
      int result = 0;
      // The choice goes into the scratch document, and Accept copies slot kNoteFontSlot to the
      // real one.
      kv_ChooseCopyFont(dialog, scratch, kNoteFontSlot, result);
      return TRUE;
    }
    case kHelpButton:
      kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return TRUE;
    case IDOK: Accept(dialog, scratch); return TRUE;
    case IDCANCEL: Cancel(dialog); return TRUE;
    default: return FALSE;
  }
}

// Runs for OK and Cancel alike, as it is called on WM_DESTROY. The state is reset last because
// state.picking is still needed.
void Close(HWND dialog) {
  kv_EndTextFormatRow(dialog);
  FreeAlignmentIcons(dialog);
  if (state.picking) kv_EndPlotPick(dialog);
  kv_Mouse().NotePicking = 0;
  state = NoteDialogState{};
}

}  // namespace

INT_PTR CALLBACK kv_NoteDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Handled before the lookup below, since Open is what creates the scratch document.
  if (message == WM_INITDIALOG) return Open(dialog, lparam);
  PlotDocument *scratch = kv_DialogDocument(dialog);
  if (scratch == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND: return Command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam), lparam);
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(dialog, IDC_NOTE_TABS_SPIN)) {
        // The spin buttons show their effect on the text at once; the note gets the new value when
        // the field loses the focus. The low word of UDM_GETPOS holds the position.
        kv_NoteDlgTabStops(dialog, LOWORD(SendMessageA(reinterpret_cast<HWND>(lparam), UDM_GETPOS, 0, 0)));
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      Close(dialog);
      kv_EndDialogDocument(dialog);
      return FALSE;
    default: return FALSE;
  }
}

// note arrives in Open as the parameter, so 0 opens the dialog on the first note.
INT_PTR kv_OpenNoteDialog(int n, HWND owner, int note) {
  return kv_OpenOptionDialog(n, "NOTE", owner, kv_NoteDlgProc, note, kNoteHelpContext, kFollowMarkModified);
}

}  // namespace kv_notedialogs
