// BOXWHISKER1: the basis of a box-and-whisker plot, its box, whisker, outlier and extreme limits, and the button to
// its attributes. Mean-based limits in standard errors can be entered as percent confidence.
#include "axes/normal_math.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "onedplot/group_statistics.h"
#include "oneddialogs/oned_controls.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/window_utils.h"

// Edits which limits a box-and-whisker plot uses and how large they are. The shared option dialog
// code gets Fill, Read and Other through a table and hands them the document to work on. Choices
// that decide which controls apply are written into that document as soon as they are clicked,
// because BasisOf and ShowControls work from it. The numbers stay in their edits until Read
// collects them. Limits are stored as multiples even when typed as confidences, and the two forms
// are converted into each other at the edge of the dialog.
inline namespace kv_oneddialogs {

namespace {

// Bits of OutlierFlags: 1 for outliers, 2 for extremes, 3 for both.
constexpr int32_t kMarkOutliers = 1, kMarkExtremes = 2;
// The multiples and, four ids higher, their confidences.
constexpr int kMultiples[] = {IDC_BW_BOX_MULTIPLE, IDC_BW_WHISKER_MULTIPLE, IDC_BW_OUTLIER_LIMIT, IDC_BW_EXTREME_LIMIT};
// One offset serves all four pairs, so the confidence ids must run in the same order as the
// multiples: box, whisker, outlier, extreme. Renumbering one of them breaks Limit, Convert and
// Fill.
constexpr int kToConfidence = IDC_BW_BOX_CL - IDC_BW_BOX_MULTIPLE;

// Which limits the dialog offers.
enum class Basis { kMedian, kDeviations, kErrors, kConfidence };

// The tests are ordered by precedence. A median basis ignores the other two fields, and
// stat_LimitsAsCL counts only with standard errors: BoxBasis 1, LimitFunction 0 and
// stat_LimitsAsCL 1 still gives kDeviations.
Basis BasisOf(const PlotDocument &d) {
  if (d.BoxBasis == 0) return Basis::kMedian;
  if (d.LimitFunction == 0) return Basis::kDeviations;
  return d.stat_LimitsAsCL != 0 ? Basis::kConfidence : Basis::kErrors;
}

void ShowUnits(HWND dialog, PlotDocument &d) {
  const char *spread = d.LimitFunction != 0 ? "std. errors" : "std. deviations";
  SetDlgItemTextA(dialog, IDC_BW_UNITS_BOX, spread);
  SetDlgItemTextA(dialog, IDC_BW_UNITS_WHISKER, spread);
  // The outlier and extreme limits are multiples of the interquartile range on a median basis, but
  // of the same spread as the box and whiskers on a mean basis.
  const char *fence = d.BoxBasis == 0 ? "IQR" : spread;
  SetDlgItemTextA(dialog, IDC_BW_UNITS_OUTLIER, fence);
  SetDlgItemTextA(dialog, IDC_BW_UNITS_EXTREME, fence);
}

// Enabling and visibility by the basis, the whisker limits and the two fence boxes.
void ShowControls(HWND dialog, PlotDocument &scratch) {
  const Basis b = BasisOf(scratch);
  const bool median = b == Basis::kMedian, errors = b == Basis::kErrors || b == Basis::kConfidence;
  const bool cl = b == Basis::kConfidence, mean = !median;
  // These two ticks are taken from the controls and not from OutlierFlags, which is brought up to
  // date only in Read. The boxes must therefore be set before this function is called.
  const bool outliers = kv_BoxChecked(dialog, IDC_BW_OUTLIERS), extremes = kv_BoxChecked(dialog, IDC_BW_EXTREMES);
  kv_EnableItems(dialog,
                 {100, 101, 102, 103, 105, IDC_BW_BOX_PERCENT, IDC_BW_PERCENTAGE, IDC_BW_NONOUTLIER, IDC_BW_EXTENTS},
                 median);
  // The whisker percentage applies only when the whiskers are themselves set by a percentage,
  // which is kind 0.
  kv_EnableItems(dialog, {IDC_BW_WHISKER_PERCENT, 104}, median && scratch.WhiskerLimitKind == 0);
  kv_EnableItems(dialog, {IDC_BW_AS_CL, 116, 117, 118, 119}, errors);
  kv_EnableItems(dialog, {IDC_BW_DEVIATIONS, IDC_BW_ERRORS, 111, 112, 113, IDC_BW_UNITS_BOX, IDC_BW_UNITS_WHISKER},
                 mean);
  kv_EnableItems(dialog, {120, 122}, errors && (!cl || outliers));
  kv_EnableItems(dialog, {121, 123}, errors && (!cl || extremes));
  // Box and whisker multiples need a mean basis, while the outlier and extreme limits below stay
  // open on a median basis too, where they count interquartile ranges. With confidences in use all
  // four multiples are closed and the confidence edits open instead.
  kv_EnableItems(dialog, {IDC_BW_BOX_MULTIPLE, IDC_BW_WHISKER_MULTIPLE}, mean && !cl);
  kv_EnableItems(dialog, {IDC_BW_OUTLIER_LIMIT}, outliers && !cl);
  kv_EnableItems(dialog, {IDC_BW_EXTREME_LIMIT}, extremes && !cl);
  kv_EnableItems(dialog, {IDC_BW_UNITS_OUTLIER}, outliers);
  kv_EnableItems(dialog, {IDC_BW_UNITS_EXTREME}, extremes);
  kv_EnableItems(dialog, {IDC_BW_BOX_CL, IDC_BW_WHISKER_CL}, cl);
  kv_EnableItems(dialog, {IDC_BW_OUTLIER_CL}, cl && outliers);
  kv_EnableItems(dialog, {IDC_BW_EXTREME_CL}, cl && extremes);
  // The confidence column is visible for standard errors whether or not limits are typed as
  // confidences. In the first case it is shown but disabled, and Convert keeps it in step with the
  // multiples.
  for (int id :
       {116, 117, 118, 119, 120, 121, 122, 123, IDC_BW_BOX_CL, IDC_BW_WHISKER_CL, IDC_BW_OUTLIER_CL, IDC_BW_EXTREME_CL})
    ShowWindow(GetDlgItem(dialog, id), errors ? SW_SHOW : SW_HIDE);
  ShowUnits(dialog, scratch);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  CheckRadioButton(dialog, IDC_BW_MEDIAN, IDC_BW_MEAN, d.BoxBasis != 0 ? IDC_BW_MEAN : IDC_BW_MEDIAN);
  kv_CheckBox(dialog, IDC_ONED_LOG, d.Settled.stat_logscale != 0);
  CheckRadioButton(dialog, IDC_BW_DEVIATIONS, IDC_BW_ERRORS, d.LimitFunction != 0 ? IDC_BW_ERRORS : IDC_BW_DEVIATIONS);
  // The kind is the distance from the first radio button, so kind 2 selects IDC_BW_EXTENTS. A
  // value outside 0 to 2 selects none of them here.
  if (d.WhiskerLimitKind >= 0 && d.WhiskerLimitKind <= 2)
    CheckRadioButton(dialog, IDC_BW_PERCENTAGE, IDC_BW_EXTENTS, IDC_BW_PERCENTAGE + d.WhiskerLimitKind);
  // The order must match six consecutive control ids starting at IDC_BW_BOX_PERCENT: two
  // percentages, then the four multiples.
  const double values[] = {d.BoxLimitPercent, d.WhiskerLimitPercent, d.BoxLimitSE,
                           d.WhiskerLimitSD,  d.OutlierLimit,        d.ExtremeLimit};
  for (int k = 0; k < 6; ++k) kv_SetRealItem(dialog, IDC_BW_BOX_PERCENT + k, values[k], 4);
  // Skips the two percentages: k = 0 turns values[2], the box multiple, into the first confidence,
  // and k = 3 turns values[5], the extreme limit, into the last.
  for (int k = 0; k < 4; ++k) kv_SetRealItem(dialog, IDC_BW_BOX_CL + k, kv_ConfidencePercent(values[k + 2]), 4);
  kv_CheckBox(dialog, IDC_BW_OUTLIERS, (d.OutlierFlags & kMarkOutliers) != 0);
  kv_CheckBox(dialog, IDC_BW_EXTREMES, (d.OutlierFlags & kMarkExtremes) != 0);
  kv_CheckBox(dialog, IDC_BW_AS_CL, d.stat_LimitsAsCL != 0);
  // Has to come last, since it reads the outlier and extreme boxes ticked above.
  ShowControls(dialog, d);
  return TRUE;
}

// A limit from its multiple edit, or from its confidence edit when the limits are entered as confidences.
double Limit(HWND dialog, int multiple, bool cl) {
  // The result is a multiple in both cases. For a two-sided normal limit, 95 percent corresponds
  // to about 1.96 standard errors.
  return cl ? kv_TwoSidedNormalZ(kv_RealItem(dialog, multiple + kToConfidence)) : kv_RealItem(dialog, multiple);
}

bool Read(HWND dialog, PlotDocument &d) {
  const int32_t log = kv_BoxChecked(dialog, IDC_ONED_LOG) ? 1 : 0;
  // Stored before BasisOf is asked, because BasisOf looks at it first. LimitFunction,
  // stat_LimitsAsCL and WhiskerLimitKind are not read here: Other has already stored them.
  d.BoxBasis = kv_BoxChecked(dialog, IDC_BW_MEAN) ? 1 : 0;
  const bool cl = BasisOf(d) == Basis::kConfidence;
  if (d.BoxBasis == 0) {
    const double box = kv_RealItem(dialog, IDC_BW_BOX_PERCENT);
    // Both ends are excluded, so 0 and 100 are refused and 50 passes. Refusal returns before any
    // limit, flag or log setting is written, with the text selected for retyping.
    if (box <= 0 || box >= 100) {
      kv_MessageBox(dialog, "Interquartile range must be greater than 0 and less than 100.", g_AppTitle,
                    MB_ICONEXCLAMATION);
      kv_SelectEditText(dialog, IDC_BW_BOX_PERCENT);
      return false;
    }
    d.BoxLimitPercent = box;
    d.WhiskerLimitPercent = kv_RealItem(dialog, IDC_BW_WHISKER_PERCENT);
  } else {
    // Only the limits of the chosen basis are overwritten; the percentages keep their stored
    // values, just as these two do on a median basis.
    d.BoxLimitSE = Limit(dialog, IDC_BW_BOX_MULTIPLE, cl);
    d.WhiskerLimitSD = Limit(dialog, IDC_BW_WHISKER_MULTIPLE, cl);
  }
  // Cleared first so that an unticked box drops its bit. Its limit isn't touched, so the number is
  // still there when the box is ticked again.
  d.OutlierFlags = 0;
  if (kv_BoxChecked(dialog, IDC_BW_OUTLIERS)) {
    d.OutlierFlags |= kMarkOutliers;
    d.OutlierLimit = Limit(dialog, IDC_BW_OUTLIER_LIMIT, cl);
  }
  if (kv_BoxChecked(dialog, IDC_BW_EXTREMES)) {
    d.OutlierFlags |= kMarkExtremes;
    d.ExtremeLimit = Limit(dialog, IDC_BW_EXTREME_LIMIT, cl);
  }
  const PlotDocument *doc = kv_Document(kv_DialogDocumentNumber(dialog));
  // Compares with the numbered document, not with d. ExtentsState is reset only when the log
  // setting differs from that document's.
  if (doc != nullptr && log != doc->Settled.stat_logscale) d.ExtentsState = 0;
  d.Settled.stat_logscale = log;
  return true;
}

// Leaving a multiple writes its confidence beside it; leaving a confidence writes its multiple.
void Convert(HWND dialog, PlotDocument &scratch, int id) {
  // On a median or deviations basis neither branch applies, so leaving an edit changes nothing.
  // Only the edits are rewritten here; the document gets the limits in Read.
  const Basis b = BasisOf(scratch);
  for (int multiple : kMultiples) {
    if (b == Basis::kErrors && id == multiple)
      kv_SetRealItem(dialog, id + kToConfidence, kv_ConfidencePercent(kv_RealItem(dialog, id)), 4);
    else if (b == Basis::kConfidence && id == multiple + kToConfidence)
      kv_SetRealItem(dialog, multiple, kv_TwoSidedNormalZ(kv_RealItem(dialog, id)), 4);
  }
}

INT_PTR Other(HWND dialog, PlotDocument &d, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  switch (id) {
    case IDC_BW_MEDIAN:
    // Stored at once, because ShowControls below works out the basis from the document.
    case IDC_BW_MEAN: d.BoxBasis = id == IDC_BW_MEAN ? 1 : 0; break;
    case IDC_BW_DEVIATIONS:
    case IDC_BW_ERRORS: d.LimitFunction = id == IDC_BW_ERRORS ? 1 : 0; break;
    case IDC_BW_PERCENTAGE:
    case IDC_BW_NONOUTLIER:
    case IDC_BW_EXTENTS: d.WhiskerLimitKind = id - IDC_BW_PERCENTAGE; break;
    case IDC_BW_AS_CL: d.stat_LimitsAsCL = kv_BoxChecked(dialog, id) ? 1 : 0; break;
    case IDC_BW_OUTLIERS:
    // Nothing to store yet, but the controls that depend on these ticks must be enabled or
    // disabled.
    case IDC_BW_EXTREMES: break;
    case IDC_BW_ATTRIBUTES:
      kv_DialogWithHelp("BOXWHISKER2", dialog, kv_BoxWhiskerAttributesDlgProc, 0, kBoxWhiskerAttributesHelpContext);
      // Returns without ShowControls, as the attributes dialog writes none of the fields that
      // decide the enabling here.
      return TRUE;
    default:
      // Converting only when an edit loses focus leaves half-typed numbers alone. It also stops a
      // loop, since the change notices caused by writing the partner edit are ignored.
      if (HIWORD(wparam) != EN_KILLFOCUS) return FALSE;
      Convert(dialog, d, id);
      return TRUE;
  }
  ShowControls(dialog, d);
  return TRUE;
}

const OptionDialog kBoxWhisker = {"Box-and-whisker plot options", Fill,  Read, nullptr, nullptr, Other,
                                  kPlaceCenterOnParent,           false, 0};

}  // namespace

INT_PTR CALLBACK kv_BoxWhiskerOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kBoxWhisker, dialog, message, wparam, lparam);
}

}  // namespace kv_oneddialogs
