/*
 * Runs the modal options dialog: Open fills the controls from the program's preferences, Accept
 * reads them back on OK, and the command then updates the menus and refreshes the open documents.
 * The unit buttons and the two file-list combos store their choice as soon as it is made, while
 * the other controls are read only in Accept. Open also remembers the two text options, so that
 * Accept can tell whether the registry has to be written.
 */
#include "menucommands/general_options_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

#include "axes/length_units.h"
#include "support/regional_settings.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "files/file_dialog_hook.h"
#include "framebase/configuration.h"
#include "menucommands/general_options_ids.h"
#include "preferences/general_options.h"
#include "preferences/preference_values.h"
#include "documents/drawing_settings.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/menu_state.h"
#include "support/number_utils.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "undo/undo.h"
#include "support/help_contexts.h"

inline namespace kv_menucommands {

namespace {

constexpr char kInternationalKey[] = "Software\\Korvex\\International\\";

// The file dialogs' view and sort codes by combo position; a code not listed shows the last view and the first sort.
constexpr std::array<int, 5> kViews = {28717, 28718, 28713, 28715, 28716};
constexpr std::array<int, 4> kSorts = {30210, 30211, 30212, 30213};

// The characters the two text options had when the dialog opened.
char opening_decimal = '.', opening_separator = '/';

// True for 5.1 and 5.2 but not for 6.0, so the test is narrower than WindowsXpOrLater, which
// accepts 6.0 as well.
bool FileViewShown() { return kv_Configuration().WinMajorVersion == 5 && kv_Configuration().WinMinorVersion >= 1; }
bool WindowsXpOrLater() {
  FrameConfiguration &config = kv_Configuration();
  return config.WinMajorVersion > 5 || (config.WinMajorVersion == 5 && config.WinMinorVersion >= 1);
}

// The inverse of CodeAt: in kViews the code 28713 is at position 2, and a code that is not found
// gives the caller's default position.
template <size_t N>
int Position(const std::array<int, N> &codes, int code, int otherwise) {
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? otherwise : static_cast<int>(it - codes.begin());
}

// CB_GETCURSEL returns -1 when nothing is selected, so the lower bound matters as much as the
// upper one. Position 1 in kSorts gives 30211.
template <size_t N>
int CodeAt(const std::array<int, N> &codes, LRESULT position, int otherwise) {
  return position >= 0 && position < static_cast<LRESULT>(N) ? codes[static_cast<size_t>(position)] : otherwise;
}

// An entry's position is its only link to a code, so the entries must be listed in the same order
// as kViews or kSorts.
void FillCombo(HWND dialog, int id, std::initializer_list<const char *> entries, int selected) {
  for (const char *entry : entries) SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// A hidden control that stays enabled can still answer its keyboard mnemonic, so each one is
// disabled as well as hidden.
void HideFileView(HWND dialog) {
  for (int id : {IDC_GENOPT_VIEW_GROUP, IDC_GENOPT_VIEW_LABEL, IDC_GENOPT_SORT_LABEL, IDC_GENOPT_VIEW, IDC_GENOPT_SORT,
                 IDC_GENOPT_DESCENDING}) {
    kv_EnableDlgItem(dialog, id, 0);
    ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }
}

int ScreenBits() {
  // A null window gives the context of the whole screen, which has to be released again after the
  // query.
  HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return bits;
}

BOOL Open(HWND dialog) {
  FileListState &file_list = kv_FileList();
  ProgramPreferences &p = g_Preferences;
  const auto options = kv_GeneralOptions();
  // Option numbers count from 1, hence the index less one. The option is cleared before the loop
  // below, so that its disabled box shows unchecked on a screen of fewer than 24 bits per pixel.
  if (ScreenBits() < 24) {
    *options[kAntiAliasOption - 1] = 0;
    kv_EnableDlgItem(dialog, IDC_GENOPT_FIRST_OPTION + kAntiAliasOption - 1, 0);
  }
  // The check box ids must run consecutively in the order of the kv_GeneralOptions pointers;
  // Accept relies on the same match.
  for (int k = 0; k < kGeneralOptions; ++k)
    CheckDlgButton(dialog, IDC_GENOPT_FIRST_OPTION + k, *options[k] != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_GENOPT_ANTIALIAS_POINTS, static_cast<UINT>(p.AntiAliasMaxPoints), TRUE);
  // The unit is added to the first radio id, so a stored value outside 0..3 would name a control
  // beyond the group. A stored 7 becomes 3.
  g_LengthUnit = std::clamp(g_LengthUnit, 0, 3);
  CheckRadioButton(dialog, IDC_GENOPT_INCHES, IDC_GENOPT_CENTIMETERS, IDC_GENOPT_INCHES + g_LengthUnit);
  // Zero and negative counts become 1, the same lower limit that Accept applies.
  if (p.MaxHeaderLines < 2) p.MaxHeaderLines = 1;
  SetDlgItemInt(dialog, IDC_GENOPT_HEADER_LINES, static_cast<UINT>(p.MaxHeaderLines), TRUE);
  SetDlgItemTextA(dialog, IDC_GENOPT_DECIMAL, std::string(1, g_DecimalSymbol[0]).c_str());
  SetDlgItemTextA(dialog, IDC_GENOPT_DATE_SEPARATOR, std::string(1, kv_Regional().DateSeparator[0]).c_str());
  // Kept for TakeCharacter, which compares the accepted characters with these to decide whether
  // the registry needs writing.
  opening_decimal = g_DecimalSymbol[0];
  opening_separator = kv_Regional().DateSeparator[0];
  if (FileViewShown()) {
    FillCombo(dialog, IDC_GENOPT_VIEW, {"Thumbnails", "Tiles", "Icons", "List", "Details"},
              Position(kViews, file_list.FileListView, 4));
    FillCombo(dialog, IDC_GENOPT_SORT, {"Name", "Size", "Type", "Date Modified"},
              Position(kSorts, file_list.FileListSortBy, 0));
    CheckDlgButton(dialog, IDC_GENOPT_DESCENDING, file_list.FileListSortDescending != 0 ? BST_CHECKED : BST_UNCHECKED);
  } else {
    HideFileView(dialog);
  }
  kv_CenterWindowOnParent(dialog);
  return TRUE;
}

// GetDlgItemInt returns 0 for text that is not a number, and the success flag is not passed on.
// Callers that cannot use 0 must set their own minimum, as Accept does for the header lines.
int ReadInt(HWND dialog, int id) {
  BOOL read = FALSE;
  return static_cast<int>(GetDlgItemInt(dialog, id, &read, TRUE));
}

// The one-character option from the edit into the program's text; the registry's value as well when it changed.
void TakeCharacter(HWND dialog, int id, char (&target)[2], char opening, const char *value) {
  // Room for one character and the terminator, so GetDlgItemTextA cuts longer input to its first
  // character.
  char text[2] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  target[0] = text[0];
  target[1] = '\0';
  if (target[0] == opening) return;
  // The program's own text is already set here, so a registry key that cannot be opened costs only
  // the stored copy.
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kInternationalKey, 0, const_cast<char *>(""), 0, 0x3F, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  // The size of a REG_SZ value includes its terminator: one character and the zero make 2 bytes.
  RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE *>(target), 2);
  RegCloseKey(key);
}

void Accept(HWND dialog) {
  ProgramPreferences &p = g_Preferences;
  // The state must be saved before the first option is overwritten, or undo would bring back the
  // new values. Without an active document nothing is saved.
  if (g_AllowUndo != 0 && kv_Document(g_ActiveDocument) != nullptr)
    kv_UndoSaveState(g_ActiveDocument, kUndoRecord, "General options");
  const auto options = kv_GeneralOptions();
  for (int k = 0; k < kGeneralOptions; ++k)
    *options[k] = IsDlgButtonChecked(dialog, IDC_GENOPT_FIRST_OPTION + k) == BST_CHECKED ? 1 : 0;
  p.MaxHeaderLines = std::max(ReadInt(dialog, IDC_GENOPT_HEADER_LINES), 1);
  // Runs once the check boxes and header lines are stored. The anti-alias limit is read only
  // afterwards and is therefore written to the drawing settings separately.
  kv_HandDownPreferences(p);
  p.AntiAliasMaxPoints = ReadInt(dialog, IDC_GENOPT_ANTIALIAS_POINTS);
  kv_ChangeDrawingSettings().AntiAliasMaxPoints = p.AntiAliasMaxPoints;
  TakeCharacter(dialog, IDC_GENOPT_DECIMAL, g_DecimalSymbol, opening_decimal, "sDecimal");
  TakeCharacter(dialog, IDC_GENOPT_DATE_SEPARATOR, kv_ChangeRegional().DateSeparator, opening_separator, "sDate");
  if (WindowsXpOrLater())
    kv_FileList().FileListSortDescending = IsDlgButtonChecked(dialog, IDC_GENOPT_DESCENDING) == BST_CHECKED;
}

}  // namespace

INT_PTR CALLBACK kv_GenOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return Open(dialog);
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  // The radio ids are consecutive, so the distance from the first one is the unit itself: the
  // second button stores 1.
  if (id >= IDC_GENOPT_INCHES && id <= IDC_GENOPT_CENTIMETERS) {
    g_LengthUnit = id - IDC_GENOPT_INCHES;
    return TRUE;
  }
  switch (id) {
    case IDC_GENOPT_VIEW:
      // Windows does not send CBN_SELCHANGE for CB_SETCURSEL, so filling the combo in Open does
      // not come through here.
      if (HIWORD(wparam) == CBN_SELCHANGE)
        kv_FileList().FileListView = CodeAt(kViews, SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0), 28716);
      return TRUE;
    case IDC_GENOPT_SORT:
      if (HIWORD(wparam) == CBN_SELCHANGE)
        kv_FileList().FileListSortBy = CodeAt(kSorts, SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0), 30210);
      return TRUE;
    case IDC_GENOPT_HELP:
      kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return TRUE;
    case IDOK:
      Accept(dialog);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

void kv_GeneralOptionsCommand(HWND frame) {
  const HelpContextScope help(kGeneralOptionsHelpContext);
  const INT_PTR result = DialogBoxParamA(kv_Setup().Instance, "GENOPTIONS", frame, kv_GenOptionsDlgProc, 0);
  // DialogBoxParamA returns -1 when the dialog cannot be created. OK ends it with 1 and Cancel
  // with 0, so only OK leads to the refresh below.
  if (result == -1) winport_log("The General options dialog could not be opened (error %u)", GetLastError());
  if (result != 0 && result != -1) {
    kv_UpdateMenus();
    // A document is refreshed only if its handle still names a window and that window's first
    // extra long holds the same number, which leaves out stale or reused handles.
    for (int n = 1; n <= kMaxDocuments; ++n)
      if (g_DocumentWindows[n] != nullptr && IsWindow(g_DocumentWindows[n]) &&
          GetWindowLongA(g_DocumentWindows[n], 0) == n)
        kv_RefreshDocument(n);
  }
}

}  // namespace kv_menucommands
