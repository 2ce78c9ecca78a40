/*
 * Moves numbers between the edits of an option dialog and a scratch document, and renews the list
 * of levels when the count or a limit changes. The two command functions store the value behind a
 * notification and tell the caller whether the control was one of theirs. Writing to an edit
 * raises EN_CHANGE again, so a count equal to the stored one is ignored, which ends the round.
 */
#include "contourdialogs/option_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/length_units.h"
#include "axes/number_format.h"
#include "contour/contour_levels.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/contour_levels_dialog.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/number_utils.h"

inline namespace kv_contourdialogs {

namespace {

constexpr int kFieldSize = 64;
constexpr int kResultValues = 5;

}  // namespace

int kv_LeadingInteger(HWND dialog, int edit) {
  char text[kFieldSize] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  const long value = std::strtol(text, nullptr, 10);
  // strtol saturates on a huge number; the limits bring it into int and leave callers room to
  // subtract one.
  return static_cast<int>(std::clamp<long>(value, -1000000000L, 1000000000L));
}

std::string kv_ContourResults(PlotDocument &doc) {
  std::string text = "Results:\r";
  const int n = std::min(doc.NumLevels, kMaxContourLevels), k = std::min(n, kResultValues);
  if (n <= 0) return text;
  double step = 0;
  if (doc.CustomLevels == 0) {
    if (doc.ResetExtents != 0) {
      int count = n;
      kv_ContourLevelRange(doc, count);
    }
    const double span = doc.Settled.ContourHigh - doc.Settled.ContourLow;
    // Method 1 puts a level on both limits, the others leave out the low one. For 5 levels from 0
    // to 10 the step is 2.5 (10, 7.5, 5, 2.5, 0) or 2 (10, 8, 6, 4, 2). A single level under
    // method 1 would divide by zero, hence step 0.
    step = doc.ContourMethod == 1 ? (n < 2 ? 0 : span / (n - 1)) : span / n;
  }
  for (int i = 1; i <= k; ++i) {
    // Custom levels count from 1 and must be in rising order: with 8 levels the list takes entries
    // 8 down to 4.
    double value = doc.CustomLevels != 0 ? doc.ContourLevelValue[n - i + 1] : doc.Settled.ContourHigh - (i - 1) * step;
    // Subtracting steps can leave a rounding residue where zero is meant; with a step of 2,
    // anything below 0.00002 is shown as 0.
    if (doc.CustomLevels == 0 && std::fabs(value) < std::fabs(step) / 100000) value = 0;
    char number[kFieldSize];
    const int length = kv_FormatNumberFor(&doc, number, value, 0.0, kFormatFourDigits, doc.ThousandsSeparators[3], -1);
    text.append(number, static_cast<size_t>(std::clamp(length, 0, kFieldSize - 1)));
    text += '\r';
  }
  return text;
}

void kv_ContourResultsText(HWND dialog, PlotDocument &scratch, int control) {
  SetDlgItemTextA(dialog, control, kv_ContourResults(scratch).c_str());
}

void kv_LevelCountChanged(HWND dialog, PlotDocument &scratch, int most) {
  BOOL read = FALSE;
  const UINT n = GetDlgItemInt(dialog, IDC_OPT_COUNT, &read, FALSE);
  if (!read || n < 1 || n > static_cast<UINT>(most)) {
    // An empty edit or a negative number cannot be read as unsigned and becomes 1; 300 with a
    // limit of 255 becomes 255. Nothing is stored here, because the new text raises EN_CHANGE and
    // brings a valid count.
    SetDlgItemInt(dialog, IDC_OPT_COUNT, read && n > static_cast<UINT>(most) ? static_cast<UINT>(most) : 1, FALSE);
    return;
  }
  if (static_cast<int32_t>(n) == scratch.NumLevels) return;
  scratch.NumLevels = static_cast<int32_t>(n);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_OPT_COUNT_UPDOWN), scratch.NumLevels);
  kv_ContourResultsText(dialog, scratch, IDC_OPT_RESULTS);
}

void kv_ShowLevelCount(HWND dialog, PlotDocument &scratch) {
  SetDlgItemInt(dialog, IDC_OPT_COUNT, static_cast<UINT>(scratch.NumLevels), FALSE);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_OPT_COUNT_UPDOWN), scratch.NumLevels);
}

void kv_EditCustomLevels(HWND dialog, PlotDocument &scratch) {
  // DialogBoxParamA reports failure as 0 or -1, so the fields are renewed on a positive result
  // alone.
  if (DialogBoxParamA(kv_Setup().Instance, "CONTOURLEVELS", dialog, kv_ContourLevelsDlgProc, 0) <= 0) return;
  kv_ShowLevelCount(dialog, scratch);
  kv_SetRealField(dialog, IDC_OPT_LOW, scratch.Settled.ContourLow);
  kv_SetRealField(dialog, IDC_OPT_HIGH, scratch.Settled.ContourHigh);
  // Needed although the count was just shown: that count already equals the stored one, so its
  // change notification does not renew the list.
  kv_ContourResultsText(dialog, scratch, IDC_OPT_RESULTS);
}

void kv_ShowOrdinal(HWND dialog, int edit, int text, const char *noun) {
  const std::string suffix = std::string(kv_OrdinalSuffix(kv_LeadingInteger(dialog, edit))) + " " + noun;
  SetDlgItemTextA(dialog, text, suffix.c_str());
}

bool kv_LevelFieldCommand(HWND dialog, PlotDocument &scratch, int id, int code, int most) {
  switch (id) {
    case IDC_OPT_COUNT:
      if (code == EN_CHANGE) kv_LevelCountChanged(dialog, scratch, most);
      return true;
    case IDC_OPT_LOW:
    case IDC_OPT_HIGH:
      // Limits are taken when the edit loses the focus, so a half-typed number does not reach the
      // list.
      if (code != EN_KILLFOCUS) return true;
      (id == IDC_OPT_LOW ? scratch.Settled.ContourLow : scratch.Settled.ContourHigh) = kv_RealField(dialog, id);
      kv_ContourResultsText(dialog, scratch, IDC_OPT_RESULTS);
      return true;
    case IDC_OPT_LEVELS: kv_EditCustomLevels(dialog, scratch); return true;
    default: return false;
  }
}

int kv_ViewFieldCommand(HWND dialog, PlotDocument &d, int id, int code) {
  switch (id) {
    case IDC_OPT_AZIMUTH:
    case IDC_OPT_ELEVATION:
      if (code != EN_CHANGE) return 0;
      (id == IDC_OPT_AZIMUTH ? d.Azimuth : d.Elevation) = kv_LeadingInteger(dialog, id);
      return 1;
    case IDC_OPT_PERSPECTIVE:
      if (code == EN_CHANGE) d.Perspective = kv_RealField(dialog, id);
      return 0;
    default: return -1;
  }
}

void kv_TakeDialDirection(HWND dialog, PlotDocument &scratch, int azimuth, int elevation) {
  // Both angles are stored before either edit is written; otherwise the notification of the first
  // edit would find the old elevation.
  scratch.Azimuth = azimuth;
  scratch.Elevation = elevation;
  SetDlgItemInt(dialog, IDC_OPT_AZIMUTH, static_cast<UINT>(azimuth), FALSE);
  SetDlgItemInt(dialog, IDC_OPT_ELEVATION, static_cast<UINT>(elevation), TRUE);
}

}  // namespace kv_contourdialogs
