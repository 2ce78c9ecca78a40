// PROBFLAGS: inverted probability scales and the range of the probabilities, with Apply and Make defaults. A change
// of the range has the data checked against it again.
#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "scalechecks/plot_option_checks.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"

inline namespace kv_scaledialogs {

namespace {

constexpr int32_t kNoTopX = 1, kNoRightY = 2, kFractions = 4;

int32_t opening_range = 0;  // kFractions as found at opening, or after the last Apply

void ShowRange(HWND dialog, int32_t flags) {
  CheckRadioButton(dialog, IDC_PROB_PERCENT, IDC_PROB_FRACTION,
                   (flags & kFractions) != 0 ? IDC_PROB_FRACTION : IDC_PROB_PERCENT);
}

BOOL Fill(HWND dialog, PlotDocument &scratch, LPARAM) {
  const int32_t flags = scratch.ProbabilityFlags;
  opening_range = flags & kFractions;
  CheckDlgButton(dialog, IDC_PROB_TOP_X, (flags & kNoTopX) == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_PROB_RIGHT_Y, (flags & kNoRightY) == 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowRange(dialog, flags);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  int32_t &flags = scratch.ProbabilityFlags;
  flags = IsDlgButtonChecked(dialog, IDC_PROB_TOP_X) == BST_CHECKED ? flags & ~kNoTopX : flags | kNoTopX;
  flags = IsDlgButtonChecked(dialog, IDC_PROB_RIGHT_Y) == BST_CHECKED ? flags & ~kNoRightY : flags | kNoRightY;
  return true;
}

// After OK or Apply: a new range has the data checked, which may set the range back; the dialog follows.
void Stored(HWND dialog, PlotDocument &scratch) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr || (doc->ProbabilityFlags & kFractions) == opening_range) return;
  kv_CheckPlotOptions(g_ActiveDocument);
  opening_range = doc->ProbabilityFlags & kFractions;
  scratch.ProbabilityFlags = doc->ProbabilityFlags;
  ShowRange(dialog, doc->ProbabilityFlags);
}

void MakeDefaults(const PlotDocument &scratch) { kv_WriteDefaultWord("ProbabilityOptions", scratch.ProbabilityFlags); }

INT_PTR Other(HWND, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id != IDC_PROB_PERCENT && id != IDC_PROB_FRACTION) return FALSE;
  int32_t &flags = scratch.ProbabilityFlags;
  flags = id == IDC_PROB_FRACTION ? flags | kFractions : flags & ~kFractions;
  return TRUE;
}

const OptionDialog kProbability = {"Probability Scale Options", Fill, Read, Stored, MakeDefaults, Other,
                                   kPlaceClientTopLeft};

}  // namespace

INT_PTR CALLBACK kv_ProbabilityDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kProbability, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
