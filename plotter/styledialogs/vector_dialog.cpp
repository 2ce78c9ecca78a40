/*
 * Edits the vector settings of one curve at a time in a scratch document and settles them for all
 * curves at OK. Load and Store move the current curve's record to and from the controls, both on
 * opening or OK and when another curve is chosen. Command writes some changes into the scratch at
 * once and reloads where other fields depend on them. Read stores the curve on show, refuses bad
 * magnitudes or sources, and lets Settle rebuild the source marks; after that Stored updates the
 * key notes.
 */
#include "styledialogs/vector_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "styledialogs/curve_choice.h"
#include "styledialogs/source_curves.h"
#include "styledialogs/style_dialog_ids.h"
#include "support/window_utils.h"
#include "text/key_notes.h"

inline namespace kv_styledialogs {

namespace {

constexpr char kCaption[] = "Vector Plot Options";
// The degrees bit belongs to the radio pair and so has no place in kFlagOfBox, while the specify
// bit is also its last entry.
constexpr int32_t kDegrees = 0x01, kSpecifyMagnitudes = 0x40;
// Check boxes 300..305: bits 2, 1, 3, 4, 5 and 6 of the option word.
constexpr int32_t kFlagOfBox[] = {0x04, 0x02, 0x08, 0x10, 0x20, 0x40};
constexpr int kMaxColors = 8;

// The curve on show, counted from 1; Load, Store and Command all work on its record.
int current = 1;
bool loading = false;  // the dialog writes its own fields

VectorSettings &Current(PlotDocument &scratch) { return scratch.Vectors[current]; }
int Curves(PlotDocument &scratch) { return std::min(scratch.NumCurves, kMaxCurves); }
// False for 0, the value for no source, and for a number beyond the document's curves.
bool IsCurve(PlotDocument &scratch, int c) { return c >= 1 && c <= Curves(scratch); }
int Picker(int k) { return IDC_VECTOR_FIRST_PICKER + k - 1; }
int MagnitudeEdit(int k) { return IDC_VECTOR_FIRST_MAGNITUDE + k - 1; }

// Writes the clamped count back into the record. The lower bound of 2 also keeps the division by n
// - 1 in SpreadMagnitudes away from zero.
int ColorsInUse(VectorSettings &v) { return v.NumColors = std::clamp(v.NumColors, 2, kMaxColors); }

// Magnitudes 1..n spread evenly over the magnitude curve's range.
void SpreadMagnitudes(PlotDocument &scratch, VectorSettings &v, int n) {
  const double low = scratch.CurveYMin[v.MagnitudeCurve], high = scratch.CurveYMax[v.MagnitudeCurve];
  // The first and last values are the ends of the range: 3 to 30 in five colours gives 3, 9.75,
  // 16.5, 23.25 and 30.
  for (int k = 1; k <= n; ++k) v.Magnitudes[k - 1] = low + (k - 1) * (high - low) / (n - 1);
}

// Showing a curve also completes its record: the count is clamped, unset colours are filled in and
// unspecified magnitudes are spread again.
void Load(HWND dialog, PlotDocument &doc) {
  // Writing the colour count below sends EN_CHANGE; without this flag Command would take it for
  // typing and call Load again from inside Load.
  loading = true;
  VectorSettings &v = Current(doc);
  SendDlgItemMessageA(dialog, IDC_VECTOR_ANGLES, LB_SETCURSEL, IsCurve(doc, v.AngleCurve) ? v.AngleCurve : 0, 0);
  SendDlgItemMessageA(dialog, IDC_VECTOR_MAGNITUDES, LB_SETCURSEL,
                      IsCurve(doc, v.MagnitudeCurve) ? v.MagnitudeCurve : 0, 0);
  const int n = ColorsInUse(v);
  SetDlgItemInt(dialog, IDC_VECTOR_COLORS, static_cast<UINT>(n), TRUE);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_STYLE_UPDOWN), n);
  kv_ShowLengthMils(dialog, IDC_VECTOR_SIZE_LOW, v.LengthLow);
  kv_ShowLengthMils(dialog, IDC_VECTOR_SIZE_HIGH, v.LengthHigh);
  const bool specified = (doc.VectorPlotOptions & kSpecifyMagnitudes) != 0;
  for (int k = 1; k <= kMaxColors; ++k) {
    // A negative colour is unset and becomes the curve's own colour, in the record as well as on
    // the picker.
    if (k <= n && v.Colors[k - 1] < 0) v.Colors[k - 1] = doc.CurveColor[current];
    if (k <= n) SendDlgItemMessageA(dialog, Picker(k), kPickerSetColor, static_cast<WPARAM>(v.Colors[k - 1]), 0);
    kv_EnableDlgItem(dialog, Picker(k), k <= n ? 1 : 0);
    kv_EnableDlgItem(dialog, MagnitudeEdit(k), k <= n && specified ? 1 : 0);
    // All labels from row 2 on are rewritten, so High moves when the count changes: going from 5
    // to 4 turns row 5 back into its number.
    if (k >= 2) SetDlgItemTextA(dialog, IDC_VECTOR_ROW_LABEL + k, k == n ? "High" : std::to_string(k).c_str());
  }
  // Without a magnitude curve there is no range to spread over, so the magnitude fields are left
  // as they are.
  if (IsCurve(doc, v.MagnitudeCurve)) {
    if (!specified) SpreadMagnitudes(doc, v, n);
    for (int k = 1; k <= n; ++k) kv_ShowReal(dialog, MagnitudeEdit(k), v.Magnitudes[k - 1], 7);
  }
  // Up to its NUL; a full field without its trailing blanks.
  std::string heading(v.Heading, strnlen(v.Heading, sizeof v.Heading));
  // If the field is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
  // text is erased.
  if (heading.size() == sizeof v.Heading) heading.erase(heading.find_last_not_of(' ') + 1);
  SetDlgItemTextA(dialog, IDC_VECTOR_HEADING, heading.c_str());
  loading = false;
}

void StoreMagnitudes(HWND dialog, PlotDocument &scratch) {
  VectorSettings &v = Current(scratch);
  // Rows beyond the count are not read and keep their earlier magnitudes in the record.
  for (int k = 1; k <= ColorsInUse(v); ++k) v.Magnitudes[k - 1] = kv_ReadReal(dialog, MagnitudeEdit(k));
}

void Store(HWND dialog, PlotDocument &scratch) {
  VectorSettings &v = Current(scratch);
  // A list without a selection answers LB_ERR, which is -1; it is raised to 0, the value for no
  // source.
  for (auto [list, field] : {std::pair{IDC_VECTOR_ANGLES, &v.AngleCurve}, {IDC_VECTOR_MAGNITUDES, &v.MagnitudeCurve}})
    *field = std::max<int32_t>(static_cast<int32_t>(SendDlgItemMessageA(dialog, list, LB_GETCURSEL, 0, 0)), 0);
  v.LengthLow = kv_ReadLengthMils(dialog, IDC_VECTOR_SIZE_LOW);
  v.LengthHigh = kv_ReadLengthMils(dialog, IDC_VECTOR_SIZE_HIGH);
  // Magnitudes that are not specified were put in the record by Load and need no reading back.
  if ((scratch.VectorPlotOptions & kSpecifyMagnitudes) != 0) StoreMagnitudes(dialog, scratch);
  // One byte longer than the field, because GetDlgItemTextA ends the text with a NUL while a
  // heading may fill the field without one.
  char heading[sizeof v.Heading + 1] = "";
  GetDlgItemTextA(dialog, IDC_VECTOR_HEADING, heading, sizeof heading);
  // Zeroed first, so that a shorter heading leaves no tail of the longer one before it.
  std::memset(v.Heading, 0, sizeof v.Heading);
  std::memcpy(v.Heading, heading, strnlen(heading, sizeof v.Heading));
}

const CurveChoice kChoice = {current, Load, Store};

BOOL Fill(HWND dialog, PlotDocument &doc, LPARAM) {
  // When the curve choice does not open, no other control is filled.
  if (!kv_OpenCurveChoice(kChoice, dialog, doc, {IDC_VECTOR_ANGLES, IDC_VECTOR_MAGNITUDES})) return TRUE;
  kv_AttachUpDown(dialog, IDC_VECTOR_COLORS, IDC_STYLE_UPDOWN, 2, kMaxColors, ColorsInUse(Current(doc)), 1);
  doc.VectorLineWidth = std::max(doc.VectorLineWidth, 0);
  kv_ShowLengthMils(dialog, IDC_VECTOR_ARROW_HEIGHT, doc.VectorArrowHeight);
  kv_ShowLengthMils(dialog, IDC_VECTOR_LINE_WIDTH, doc.VectorLineWidth);
  CheckRadioButton(dialog, IDC_VECTOR_RADIANS, IDC_VECTOR_DEGREES,
                   (doc.VectorPlotOptions & kDegrees) != 0 ? IDC_VECTOR_DEGREES : IDC_VECTOR_RADIANS);
  for (int id = IDC_VECTOR_FIRST_FLAG; id <= IDC_VECTOR_LAST_FLAG; ++id)
    CheckDlgButton(dialog, id, (doc.VectorPlotOptions & kFlagOfBox[id - IDC_VECTOR_FIRST_FLAG]) != 0);
  Load(dialog, doc);
  return TRUE;
}

// The first specified magnitude that does not rise above the one before, refused; true when they all rise.
bool MagnitudesRise(HWND dialog, PlotDocument &scratch) {
  const VectorSettings &v = Current(scratch);
  for (int k = 2; k <= v.NumColors; ++k) {
    // Equal values are refused too: 1, 2, 2 fails at k = 3. A NaN also fails, since no comparison
    // with it is true.
    if (v.Magnitudes[k - 1] > v.Magnitudes[k - 2]) continue;
    kv_RefuseOk(kCaption, "User-specified magnitudes must increase from low to high.");
    SetFocus(GetDlgItem(dialog, MagnitudeEdit(k)));
    return false;
  }
  return true;
}

// Gives the lowest curve that names itself as a source, or 0. A curve with only one valid source
// is passed over, because Settle clears it anyway.
int SelfSource(PlotDocument &scratch) {
  for (int c = 1; c <= Curves(scratch); ++c) {
    const VectorSettings &v = scratch.Vectors[c];
    if (IsCurve(scratch, v.AngleCurve) && IsCurve(scratch, v.MagnitudeCurve) &&
        (v.AngleCurve == c || v.MagnitudeCurve == c))
      return c;
  }
  return 0;
}

void Settle(PlotDocument &doc) {
  const auto clear = [&doc](int c) { doc.Vectors[c].AngleCurve = doc.Vectors[c].MagnitudeCurve = 0; };
  for (int c = 1; c <= Curves(doc); ++c) {
    doc.HoldsVectorAngles[c] = doc.HoldsVectorMagnitudes[c] = 0;
    // Half a pair is no vector, so sources 2 and 0 become 0 and 0. This has to come before the
    // call below, which takes a non-zero AngleCurve as the sign of a vector curve.
    if (!IsCurve(doc, doc.Vectors[c].AngleCurve) || !IsCurve(doc, doc.Vectors[c].MagnitudeCurve)) clear(c);
  }
  kv_SettleSourceCurves(Curves(doc),
                        {[&doc](int c) { return doc.Vectors[c].AngleCurve != 0; },
                         [&doc](int c) {
                           // Angles come first because the marking callback takes role 0 for
                           // angles and the other role for magnitudes.
                           return std::vector<int>{doc.Vectors[c].AngleCurve, doc.Vectors[c].MagnitudeCurve};
                         },
                         clear,
                         [&doc](int source, size_t role) {
                           (role == 0 ? doc.HoldsVectorAngles : doc.HoldsVectorMagnitudes)[source] = 1;
                         }});
}

bool Read(HWND dialog, PlotDocument &doc) {
  // Store can run before the boxes are read because Command has already put the specify bit in the
  // options when the box was clicked.
  Store(dialog, doc);
  doc.VectorArrowHeight = kv_ReadLengthMils(dialog, IDC_VECTOR_ARROW_HEIGHT);
  doc.VectorLineWidth = kv_ReadLengthMils(dialog, IDC_VECTOR_LINE_WIDTH);
  for (int id = IDC_VECTOR_FIRST_FLAG; id <= IDC_VECTOR_LAST_FLAG; ++id) {
    const int32_t bit = kFlagOfBox[id - IDC_VECTOR_FIRST_FLAG];
    doc.VectorPlotOptions =
        IsDlgButtonChecked(dialog, id) == BST_CHECKED ? doc.VectorPlotOptions | bit : doc.VectorPlotOptions & ~bit;
  }
  if ((doc.VectorPlotOptions & kSpecifyMagnitudes) != 0 && !MagnitudesRise(dialog, doc)) return false;
  // A refusal returns before Settle, so the sources are still as the user chose them, and the
  // dialog turns to the curve at fault.
  if (const int c = SelfSource(doc); c != 0) {
    kv_RefuseCurveSettings(kChoice, dialog, doc, kCaption,
                           "The vector angle and magnitude source curves cannot be the same curve.", c,
                           IDC_STYLE_CURVES);
    return false;
  }
  Settle(doc);
  return true;
}

// A source list's selection into the current curve; leaving the list also takes away the chosen curve's own
// sources.
void SourceChosen(HWND dialog, PlotDocument &scratch, int list, int code) {
  int32_t &source = list == IDC_VECTOR_ANGLES ? Current(scratch).AngleCurve : Current(scratch).MagnitudeCurve;
  source = std::max<int32_t>(static_cast<int32_t>(SendDlgItemMessageA(dialog, list, LB_GETCURSEL, 0, 0)), 0);
  // Done only on leaving the list, since moving through it with the arrow keys selects each curve
  // on the way and would strip them all. The current curve is spared, so that choosing itself is
  // refused at OK.
  if (code == LBN_KILLFOCUS && IsCurve(scratch, source) && source != current)
    scratch.Vectors[source].AngleCurve = scratch.Vectors[source].MagnitudeCurve = 0;
  // A new magnitude curve has another range, so the spread magnitudes must be worked out and shown
  // again; angles change no other field.
  if (list == IDC_VECTOR_MAGNITUDES) Load(dialog, scratch);
}

// Works on every curve, not just the one on show. Load then gives the current curve its own colour
// in place of -1, while the others keep -1 until they are shown.
void Clear(HWND dialog, PlotDocument &scratch) {
  for (int c = 1; c <= Curves(scratch); ++c) {
    VectorSettings &v = scratch.Vectors[c];
    v.AngleCurve = v.MagnitudeCurve = 0;
    v.Colors[0] = v.Colors[1] = -1;
  }
  Load(dialog, scratch);
}

BOOL Command(HWND dialog, PlotDocument &doc, int id, int code) {
  if (id >= Picker(1) && id <= Picker(kMaxColors)) {
    if (code != kPickerChosen) return FALSE;
    // Picker ids run in step with the colours, so the second picker sets Colors[1].
    Current(doc).Colors[id - Picker(1)] = static_cast<int32_t>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
    return TRUE;
  }
  switch (id) {
    case IDC_VECTOR_ANGLES:
    case IDC_VECTOR_MAGNITUDES:
      if (code != LBN_SELCHANGE && code != LBN_KILLFOCUS) return FALSE;
      SourceChosen(dialog, doc, id, code);
      return TRUE;
    case IDC_VECTOR_COLORS: {
      if (code != EN_CHANGE || loading) return FALSE;
      BOOL read = FALSE;
      // An empty or unreadable count reads as 0 and becomes 2, and 12 becomes 8; Load then writes
      // the kept count into the field.
      Current(doc).NumColors = std::clamp(static_cast<int>(GetDlgItemInt(dialog, id, &read, TRUE)), 2, kMaxColors);
      Load(dialog, doc);
      return TRUE;
    }
    // Acted on at once, unlike the other boxes, because it decides whether the magnitude edits are
    // enabled and whether Load spreads their values.
    case IDC_VECTOR_SPECIFY:
      doc.VectorPlotOptions = IsDlgButtonChecked(dialog, id) == BST_CHECKED
                                  ? doc.VectorPlotOptions | kSpecifyMagnitudes
                                  : doc.VectorPlotOptions & ~kSpecifyMagnitudes;
      Load(dialog, doc);
      return TRUE;
    case IDC_VECTOR_RADIANS:
    case IDC_VECTOR_DEGREES:
      // Read does not look at the radio buttons, so this is where their choice gets into the
      // options.
      doc.VectorPlotOptions =
          id == IDC_VECTOR_DEGREES ? doc.VectorPlotOptions | kDegrees : doc.VectorPlotOptions & ~kDegrees;
      return TRUE;
    case IDC_VECTOR_CLEAR: Clear(dialog, doc); return TRUE;
    default: return FALSE;
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_CurveChoiceMessage(kChoice, dialog, scratch, message, wparam, lparam, Command);
}

// The key notes follow the stored settings before anything draws them.
void Stored(HWND dialog, PlotDocument &) { kv_KeepVectorKeyNotes(kv_DialogDocumentNumber(dialog)); }

const OptionDialog kParts = {
    .action = "Vector options", .fill = Fill, .read = Read, .stored = Stored, .other = Other, .apply_button = 0};

}  // namespace

INT_PTR kv_VectorOptionsCommand(int n, HWND owner) {
  return kv_OpenCurveChoiceDialog(n, "VECTORS", owner, kv_OptionDialogProc<kParts>, kVectorOptionsHelpContext);
}

}  // namespace kv_styledialogs
