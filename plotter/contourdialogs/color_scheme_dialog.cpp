/*
 * Edits up to 256 custom colours through a window of ten rows that scrolls over the table. Each
 * colour is held twice, as separate components in the state's table for the edits and packed in
 * the scratch document for the pickers, and each handler that changes one updates the other.
 * Typing goes from edit to table to document to picker, while a picked colour goes the other way.
 * Programmatic writes to edits raise the same notifications as typing, which the filling flag lets
 * the command handler ignore.
 */
#include "contourdialogs/color_scheme_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "contourdialogs/color_file.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "files/file_dialog_hook.h"
#include "support/program_setup.h"

inline namespace kv_contourdialogs {

namespace {

// The highest first row that still leaves ten table entries to show; a larger value would make the
// rows read past the table.
constexpr int kLastFirstRow = kMaxUserColors - IDC_COLOR_ROWS;  // 246

struct Rgb {
  int red, green, blue;
};

// Shared by all openings, since the dialog procedure has no instance of its own. Open reloads the
// table and the first row each time, while the folder carries over.
struct ColorSchemeState {
  Rgb table[kMaxUserColors];
  int first_row = 0;
  char folder[256] = "";  // the folder the file dialogs offer; kept for the program run
  bool filling = false;   // the dialog is writing its own edits
};
ColorSchemeState state;

// The masks drop the high byte, so the parts are 0 to 255 even for a negative input. 0x00C08040
// gives red 64, green 128, blue 192, and Pack joins them to the same number.
Rgb Unpack(int32_t colour) { return {colour & 255, (colour & 65280) / 256, (colour & 16711680) / 65536}; }
int32_t Pack(const Rgb &c) { return c.red + 256 * c.green + 65536 * c.blue; }

void SetRowEdits(HWND dialog, int row) {
  const Rgb &c = state.table[state.first_row + row];
  const int values[3] = {c.red, c.green, c.blue};
  // SetDlgItemInt makes the edit send EN_UPDATE before it returns. Without the flag,
  // ComponentTyped would run for each number written here.
  state.filling = true;
  for (int j = 0; j < 3; ++j) SetDlgItemInt(dialog, IDC_COLOR_EDIT + 3 * row + j, static_cast<UINT>(values[j]), FALSE);
  state.filling = false;
}

// Takes the colour from the document and not from the table, so a caller must store the packed
// value before calling this.
void SetPicker(HWND dialog, PlotDocument &scratch, int row) {
  SendDlgItemMessageA(dialog, IDC_COLOR_PICKER + row, kPickerSetColor,
                      static_cast<WPARAM>(scratch.CustomColors[state.first_row + row]), 0);
}

void LabelRows(HWND dialog, PlotDocument &scratch) {
  const int count = scratch.NumUserColors;
  for (int i = 0; i < IDC_COLOR_ROWS; ++i) {
    const int k = state.first_row + i;
    // Rows at or past the count are disabled but keep their colours, which come back when the
    // count is raised.
    const BOOL on = k < count ? TRUE : FALSE;
    for (int j = 0; j < 3; ++j) {
      EnableWindow(GetDlgItem(dialog, IDC_COLOR_EDIT + 3 * i + j), on);
      EnableWindow(GetDlgItem(dialog, IDC_COLOR_UPDOWN + 3 * i + j), on);
    }
    EnableWindow(GetDlgItem(dialog, IDC_COLOR_PICKER + i), on);
    // With 6 colours and no scrolling the labels are Low, 2, 3, 4, 5, High, and then 7 to 10 on
    // disabled rows. A single colour is labelled Low because that test comes first.
    const std::string label = k == 0 ? "Low" : k == count - 1 ? "High" : std::to_string(k + 1);
    SetDlgItemTextA(dialog, IDC_COLOR_LABEL + i, label.c_str());
  }
}

void RefreshRows(HWND dialog, PlotDocument &scratch) {
  for (int i = 0; i < IDC_COLOR_ROWS; ++i) {
    SetRowEdits(dialog, i);
    SetPicker(dialog, scratch, i);
  }
  LabelRows(dialog, scratch);
}

void Open(HWND dialog, PlotDocument &doc) {
  state.first_row = 0;
  // An unusable count is replaced before anything is shown, since the labels and the count field
  // are built from it.
  if (doc.NumUserColors < 1 || doc.NumUserColors > kMaxUserColors) doc.NumUserColors = 6;
  if (state.folder[0] == ' ' || state.folder[0] == '\0') {
    const std::string folder = std::string(kv_Setup().UserDataFolder) + "Colors\\";
    std::snprintf(state.folder, sizeof state.folder, "%s", folder.c_str());
  }
  // The table has to be filled before the rows, because SetRowEdits reads it.
  for (int k = 0; k < kMaxUserColors; ++k) state.table[k] = Unpack(doc.CustomColors[k]);
  state.filling = true;
  for (int i = 0; i < IDC_COLOR_ROWS; ++i) {
    SetRowEdits(dialog, i);
    const Rgb &c = state.table[i];
    const int values[3] = {c.red, c.green, c.blue};
    for (int j = 0; j < 3; ++j)
      kv_AttachUpDown(dialog, IDC_COLOR_EDIT + 3 * i + j, IDC_COLOR_UPDOWN + 3 * i + j, 0, 255, values[j], TRUE);
    SetPicker(dialog, doc, i);
  }
  SetDlgItemInt(dialog, IDC_COLOR_COUNT, static_cast<UINT>(doc.NumUserColors), FALSE);
  kv_AttachUpDown(dialog, IDC_COLOR_COUNT, IDC_COLOR_COUNT_UPDOWN, 1, kMaxUserColors, doc.NumUserColors, TRUE);
  state.filling = false;
  HWND scroll = GetDlgItem(dialog, IDC_COLOR_SCROLL);
  // The position is the table index of the top row, so the range ends at 246 and not at 255.
  SetScrollRange(scroll, SB_CTL, 0, kLastFirstRow, FALSE);
  SetScrollPos(scroll, SB_CTL, state.first_row, TRUE);
  LabelRows(dialog, doc);
}

// Runs on every change of the text, so an emptied field counts as unreadable and gets the last
// good number back with a beep. Typing 300 is accepted as 3 and 30, and the third digit puts 30
// back. A new count needs fresh labels but no new colours.
void CountTyped(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(dialog, IDC_COLOR_COUNT, &read, TRUE));
  if (read != FALSE && n >= 1 && n <= kMaxUserColors) {
    scratch.NumUserColors = n;
    LabelRows(dialog, scratch);
    return;
  }
  MessageBeep(static_cast<UINT>(-1));
  // Restoring the number is itself a change of the text; the flag keeps it from calling this
  // function again.
  state.filling = true;
  SetDlgItemInt(dialog, IDC_COLOR_COUNT, static_cast<UINT>(scratch.NumUserColors), FALSE);
  state.filling = false;
}

void ComponentTyped(HWND dialog, PlotDocument &scratch, int id) {
  // Three edits belong to a row, in the order red, green, blue. Id 151 is 7 past the first, so it
  // is row 2 and component 1, green.
  const int row = (id - IDC_COLOR_EDIT) / 3, j = (id - IDC_COLOR_EDIT) % 3;
  const int k = state.first_row + row;
  // With no success pointer, an empty or unreadable edit counts as 0.
  const int value = static_cast<int>(GetDlgItemInt(dialog, id, nullptr, TRUE));
  Rgb &c = state.table[k];
  (j == 0 ? c.red : j == 1 ? c.green : c.blue) = value;
  scratch.CustomColors[k] = Pack(c);
  SetPicker(dialog, scratch, row);
}

void ColourChosen(HWND dialog, PlotDocument &scratch, int row) {
  const int k = state.first_row + row;
  const auto colour = static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_COLOR_PICKER + row, kPickerGetColor, 0, 0));
  // The document takes the picker's value whole, while the table keeps just the three low bytes.
  scratch.CustomColors[k] = colour;
  state.table[k] = Unpack(colour);
  SetRowEdits(dialog, row);
}

// A scroll request; false when it cannot move or is not one this dialog follows.
bool Scroll(HWND dialog, PlotDocument &scratch, int code, int position) {
  int to = state.first_row;
  // Line steps may leave the range and are refused below, while page steps stop at the ends: a
  // page down from 240 goes to 246, not 250. Dragging the thumb has no effect until it is
  // released, because SB_THUMBTRACK falls to the default.
  switch (code) {
    case SB_LINEUP: to -= 1; break;
    case SB_LINEDOWN: to += 1; break;
    case SB_PAGEUP: to = std::max(to - IDC_COLOR_ROWS, 0); break;
    case SB_PAGEDOWN: to = std::min(to + IDC_COLOR_ROWS, kLastFirstRow); break;
    case SB_THUMBPOSITION: to = position; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = kLastFirstRow; break;
    default: return false;
  }
  if (to == state.first_row || to < 0 || to > kLastFirstRow) return false;
  // The rows index the table through first_row, so it must change before they are refreshed.
  state.first_row = to;
  RefreshRows(dialog, scratch);
  SetScrollPos(GetDlgItem(dialog, IDC_COLOR_SCROLL), SB_CTL, state.first_row, TRUE);
  return true;
}

// Covers the whole table, including colours past the current count, and clears their high bytes.
void PackTable(PlotDocument &scratch) {
  for (int k = 0; k < kMaxUserColors; ++k) scratch.CustomColors[k] = Pack(state.table[k]);
}

void MakeDefaults(PlotDocument &doc) {
  char count[16], list[4096];
  std::snprintf(count, sizeof count, "%d", doc.NumUserColors);
  size_t used = 0;
  list[0] = '\0';
  // An entry takes at most 9 characters and the terminator, hence the 10. A full 256 colours need
  // 8 + 255 * 9 = 2303 characters, so the list fits.
  for (int k = 0; k < doc.NumUserColors && used + 10 < sizeof list; ++k)
    used += static_cast<size_t>(std::snprintf(list + used, sizeof list - used, k == 0 ? "%08x" : ",%08x",
                                              static_cast<unsigned>(doc.CustomColors[k])));
  // Scheme 2 is the one that uses the custom colours, so the list would have no effect under
  // another scheme.
  WritePrivateProfileStringA("Contour", "ColorScheme", "2", kv_Setup().DefaultSettingsPath);
  WritePrivateProfileStringA("Contour", "NumUserColors", count, kv_Setup().DefaultSettingsPath);
  WritePrivateProfileStringA("Contour", "CustomColors", list, kv_Setup().DefaultSettingsPath);
}

// The open or save dialog over the colour folder; the chosen path, empty when cancelled.
std::string ChooseFile(HWND dialog, bool save) {
  char path[257] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = "*.clr\0*.clr\0All files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = 256;
  ofn.lpstrInitialDir = state.folder;
  ofn.lpstrTitle = save ? "Save Color File" : "Open Color File";
  ofn.lpstrDefExt = "CLR";
  ofn.lpfnHook = kv_FileDlgHook;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
              (save ? OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN : OFN_FILEMUSTEXIST);
  if ((save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn)) == FALSE) return {};
  // nFileOffset is where the file name starts, and one less drops the backslash. For
  // C:\Colors\a.clr it is 10, so the first 9 characters, C:\Colors, are offered next time.
  if (ofn.nFileOffset > 1) {
    const size_t length = std::min<size_t>(ofn.nFileOffset - 1u, sizeof state.folder - 1);
    std::memcpy(state.folder, path, length);
    state.folder[length] = '\0';
  }
  return path;
}

void OpenFile(HWND dialog, PlotDocument &scratch) {
  const std::string path = ChooseFile(dialog, false);
  if (path.empty()) return;
  int32_t colours[kMaxUserColors];
  const int n = kv_ReadColorFile(path.c_str(), colours, kMaxUserColors);
  if (n < 0) return;
  // A file without a whole colour changes nothing. A file that could not be read has already left
  // above, without a beep.
  if (n == 0) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  // Replaces the first n colours; later ones keep their values and become unused as the count
  // drops to n.
  for (int k = 0; k < n; ++k) {
    scratch.CustomColors[k] = colours[k];
    state.table[k] = Unpack(colours[k]);
  }
  scratch.NumUserColors = n;
  state.filling = true;
  SetDlgItemInt(dialog, IDC_COLOR_COUNT, static_cast<UINT>(n), FALSE);
  state.filling = false;
  RefreshRows(dialog, scratch);
}

void SaveFile(HWND dialog, PlotDocument &scratch) {
  const std::string path = ChooseFile(dialog, true);
  if (path.empty()) return;
  int32_t colours[kMaxUserColors];
  const int n = scratch.NumUserColors;
  // Saves from the table, so the high byte of each colour in the file is 0.
  for (int k = 0; k < n; ++k) colours[k] = Pack(state.table[k]);
  kv_WriteColorFile(path.c_str(), colours, n);
}

BOOL Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  if (id == IDC_COLOR_COUNT) {
    // While the dialog writes its own edits the notification is still reported as handled, but
    // nothing is read back.
    if (code == EN_UPDATE && !state.filling) CountTyped(dialog, scratch);
    return TRUE;
  }
  if (id >= IDC_COLOR_EDIT && id < IDC_COLOR_EDIT + 3 * IDC_COLOR_ROWS) {
    if (code == EN_UPDATE && !state.filling) ComponentTyped(dialog, scratch, id);
    return TRUE;
  }
  if (id >= IDC_COLOR_PICKER && id < IDC_COLOR_PICKER + IDC_COLOR_ROWS) {
    if (code == kPickerChosen) ColourChosen(dialog, scratch, id - IDC_COLOR_PICKER);
    return TRUE;
  }
  switch (id) {
    case IDOK:
      // Packing comes first because MakeDefaults lists the document's colours, not the table's.
      PackTable(scratch);
      if (IsDlgButtonChecked(dialog, IDC_COLOR_MAKE_DEFAULTS) == BST_CHECKED) MakeDefaults(scratch);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_COLOR_OPEN: OpenFile(dialog, scratch); return TRUE;
    case IDC_COLOR_SAVE: SaveFile(dialog, scratch); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK kv_ColorSchemeDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  PlotDocument *scratch = kv_OpenersDocument(dialog, message);
  if (scratch == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Open(dialog, *scratch); return TRUE;
    case WM_COMMAND: return Command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_VSCROLL:
      // For a scroll bar control, lparam holds its window; requests from other scroll bars are
      // left alone.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) != IDC_COLOR_SCROLL) return FALSE;
      return Scroll(dialog, *scratch, LOWORD(wparam), static_cast<short>(HIWORD(wparam))) ? TRUE : FALSE;
    // Repacks the ten visible colours and hands them to their pickers at each repaint. FALSE
    // leaves the painting itself to the dialog manager.
    case WM_PAINT:
      for (int i = 0; i < IDC_COLOR_ROWS; ++i) {
        scratch->CustomColors[state.first_row + i] = Pack(state.table[state.first_row + i]);
        SetPicker(dialog, *scratch, i);
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace kv_contourdialogs
