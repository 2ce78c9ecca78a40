// TRIANGLEFLAGS: orientation, the fractions range, one classification and the colour of its boundaries, with Apply
// and Make defaults. A change of the range has the data checked against it again.
#include <array>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "scalechecks/plot_option_checks.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"
#include "textdialogs/font_choice.h"

inline namespace kv_scaledialogs {

namespace {

constexpr int32_t kClockwise = 2, kFractions = 4096;
constexpr std::array<int32_t, 4> kClasses = {1, 8, 16, 32};  // boxes 302..305
constexpr int kClassSlot = 7;                                // the font slot of the classification labels

int32_t opening_range = 0;  // kFractions as found at opening, or after the last Apply

void ShowRange(HWND dialog, int32_t options) {
  CheckDlgButton(dialog, IDC_TRIANGLE_FRACTIONS, (options & kFractions) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

BOOL Fill(HWND dialog, PlotDocument &scratch, LPARAM) {
  int32_t &options = scratch.TriangleOptions;
  opening_range = options & kFractions;
  CheckDlgButton(dialog, IDC_TRIANGLE_CLOCKWISE, (options & kClockwise) != 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowRange(dialog, options);
  int32_t kept = 0;
  for (size_t k = 0; k < kClasses.size() && kept == 0; ++k) kept = options & kClasses[k];
  for (int32_t c : kClasses)
    if (c != kept) options &= ~c;
  options &= ~static_cast<int32_t>(0x80000000u);
  for (size_t k = 0; k < kClasses.size(); ++k)
    CheckDlgButton(dialog, IDC_TRIANGLE_FIRST_CLASS + static_cast<int>(k),
                   kClasses[k] == kept ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, IDC_TRIANGLE_COLOR, kPickerSetColor, static_cast<WPARAM>(scratch.TriangleClassColor), 0);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  int32_t options = (kv_BoxChecked(dialog, IDC_TRIANGLE_CLOCKWISE) ? kClockwise : 0) +
                    (kv_BoxChecked(dialog, IDC_TRIANGLE_FRACTIONS) ? kFractions : 0);
  for (size_t k = 0; k < kClasses.size(); ++k)
    if (kv_BoxChecked(dialog, IDC_TRIANGLE_FIRST_CLASS + static_cast<int>(k))) {
      options += kClasses[k];
      break;
    }
  scratch.TriangleOptions = options;
  return true;
}

// After OK or Apply: a new range has the data checked, which may change the options; the dialog follows.
void Stored(HWND dialog, PlotDocument &scratch) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr || (doc->TriangleOptions & kFractions) == opening_range) return;
  kv_CheckPlotOptions(g_ActiveDocument);
  opening_range = doc->TriangleOptions & kFractions;
  scratch.TriangleOptions = doc->TriangleOptions;
  ShowRange(dialog, doc->TriangleOptions);
}

void MakeDefaults(const PlotDocument &scratch) {
  kv_WriteDefaultWord("TriangleOptions", scratch.TriangleOptions);
  kv_WriteDefaultColor("TriangleClassColor", scratch.TriangleClassColor);
}

// "Font >>": the font of the classification labels, chosen in the boundary colour, which the font's colour then
// becomes; the slot keeps its own colour.
void ChooseFont(HWND dialog, PlotDocument &d) {
  const int32_t own = d.FontColor[kClassSlot];
  d.FontColor[kClassSlot] = d.TriangleClassColor;
  int result = 0;
  kv_ChooseCopyFont(dialog, d, kClassSlot, result);
  if (result > 0) {
    d.TriangleClassColor = d.FontColor[kClassSlot];
    SendDlgItemMessageA(dialog, IDC_TRIANGLE_COLOR, kPickerSetColor, static_cast<WPARAM>(d.TriangleClassColor), 0);
  }
  d.FontColor[kClassSlot] = own;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id == IDC_TRIANGLE_FONT) {
    ChooseFont(dialog, scratch);
    return TRUE;
  }
  if (id == IDC_TRIANGLE_COLOR && HIWORD(wparam) == kPickerChosen) {
    scratch.TriangleClassColor =
        static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_TRIANGLE_COLOR, kPickerGetColor, 0, 0));
    return TRUE;
  }
  if (id < IDC_TRIANGLE_FIRST_CLASS || id >= IDC_TRIANGLE_FIRST_CLASS + static_cast<int>(kClasses.size())) return FALSE;
  if (kv_BoxChecked(dialog, id))
    for (int other = IDC_TRIANGLE_FIRST_CLASS; other < IDC_TRIANGLE_FIRST_CLASS + 4; ++other)
      if (other != id) CheckDlgButton(dialog, other, BST_UNCHECKED);
  return TRUE;
}

const OptionDialog kTriangle = {"Triangle Plot Options", Fill, Read, Stored, MakeDefaults, Other, kPlaceClientTopLeft};

}  // namespace

INT_PTR CALLBACK kv_TriangleOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kTriangle, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
