// POLAROPTIONS: the angular unit and the bits of PolarOptions, with Apply and Make defaults.
#include <array>

#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"

// Supplies the callbacks through which the shared option dialog code runs the polar options. Fill
// shows the record's option word and angle unit, and Read packs the controls back into the word.
// The unit buttons bypass Read: Other stores a click in the record at once, and Read then takes
// the unit from there, so the record must hold the latest click before Read runs.
inline namespace kv_scaledialogs {

namespace {

constexpr int kOptionBoxes = 8;  // values 1..128
constexpr int32_t kDegreesBit = 1024, kGridStartUnit = 4096;
constexpr std::array<const char *, 7> kGridStarts = {"Center",          "1st radial line", "2nd radial line",
                                                     "3rd radial line", "4th radial line", "5th radial line",
                                                     "6th radial line"};

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  CheckRadioButton(dialog, IDC_POLAR_RADIANS, IDC_POLAR_DEGREES,
                   d.PolarAngleUnit == 1 ? IDC_POLAR_DEGREES : IDC_POLAR_RADIANS);
  for (int k = 0; k < kOptionBoxes; ++k)
    CheckDlgButton(dialog, IDC_POLAR_FIRST_OPTION + k, (d.PolarOptions & (1 << k)) != 0 ? BST_CHECKED : BST_UNCHECKED);
  for (const char *entry : kGridStarts)
    SendDlgItemMessageA(dialog, IDC_POLAR_GRID_START, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  // The start circle is a number above the option bits: 9221 is 2 * 4096 + 1024 + 5, which selects
  // "2nd radial line" and checks the first and third boxes.
  SendDlgItemMessageA(dialog, IDC_POLAR_GRID_START, CB_SETCURSEL,
                      static_cast<WPARAM>((d.PolarOptions / kGridStartUnit) % 8), 0);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  int32_t options = 0;
  for (int k = 0; k < kOptionBoxes; ++k)
    if (IsDlgButtonChecked(dialog, IDC_POLAR_FIRST_OPTION + k) == BST_CHECKED) options |= 1 << k;
  if (d.PolarAngleUnit == 1) options |= kDegreesBit;
  const LRESULT start = SendDlgItemMessageA(dialog, IDC_POLAR_GRID_START, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when no entry is selected, which counts as "Center", like 0.
  if (start > 0) options += kGridStartUnit * static_cast<int32_t>(start);
  d.PolarOptions = options;
  return true;
}

void MakeDefaults(const PlotDocument &scratch) { kv_WriteDefaultWord("PolarOptions", scratch.PolarOptions); }

INT_PTR Other(HWND, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id != IDC_POLAR_RADIANS && id != IDC_POLAR_DEGREES) return FALSE;
  // The two ids must be adjacent, as degrees has to give 1.
  scratch.PolarAngleUnit = static_cast<uint8_t>(id - IDC_POLAR_RADIANS);
  return TRUE;
}

const OptionDialog kPolar = {"Polar plot options", Fill, Read, nullptr, MakeDefaults, Other, kPlaceClientTopLeft};

}  // namespace

INT_PTR CALLBACK kv_PolarOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kPolar, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
