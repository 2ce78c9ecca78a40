/*
 * Edits the bubble settings of one curve at a time, including the source curve that supplies the
 * bubble amplitudes. Load shows the current curve's settings and StoreFields takes back the typed
 * numbers; both are handed to the shared curve-choice code. Command stores list, button and colour
 * changes as they happen. Read takes the last typed fields, refuses a curve that is its own
 * source, settles all curves and then checks their limits, in that order.
 */
#include "styledialogs/bubble_dialog.h"

#include <cstdio>

#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/symbol_picker.h"
#include "documents/document_table.h"
#include "drawing/plot_symbols.h"
#include "styledialogs/curve_choice.h"
#include "styledialogs/source_curves.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/symbol_rows.h"
#include "support/program_setup.h"
#include "support/number_utils.h"
#include "support/window_utils.h"

inline namespace kv_styledialogs {

namespace {

constexpr char kCaption[] = "Bubble Plot Options";
constexpr int32_t kOutline = 1, kSpecifyLimits = 2, kSkipOutside = 4;
constexpr int32_t kDefaultBubbleSymbol = 288;
constexpr int kLimitControls[] = {IDC_BUBBLE_OUTSIDE_GROUP, IDC_BUBBLE_LIMIT_SIZE, IDC_BUBBLE_SKIP,
                                  IDC_BUBBLE_LIMITS_LABEL,  IDC_BUBBLE_LIMIT_LOW,  IDC_BUBBLE_LIMIT_HIGH};

// Curve number, counted from 1. Current uses it as an index without a check, so it must name a
// real curve before any settings are touched.
int current = 1;

BubbleSettings &Current(PlotDocument &scratch) { return scratch.Bubbles[current]; }
int Curves(PlotDocument &scratch) { return std::min(scratch.NumCurves, kMaxCurves); }
// Source 0 means none. It fails this test like a number past the last curve, which is why the test
// comes before a source is used as an index.
bool IsCurve(PlotDocument &scratch, int c) { return c >= 1 && c <= Curves(scratch); }

void ShowSourceRange(HWND dialog, PlotDocument &scratch) {
  const int source = Current(scratch).AmplitudeCurve;
  for (int id : {IDC_BUBBLE_MIN_LABEL, IDC_BUBBLE_MAX_LABEL}) {
    if (!IsCurve(scratch, source)) {
      SetDlgItemTextA(dialog, id, "");
      continue;
    }
    const PlotDocument &doc = scratch;
    kv_ShowReal(dialog, id, id == IDC_BUBBLE_MIN_LABEL ? doc.CurveYMin[source] : doc.CurveYMax[source], 12);
  }
}

void EnableLimits(HWND dialog, bool on) {
  for (int id : kLimitControls) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
}

void Load(HWND dialog, PlotDocument &scratch) {
  BubbleSettings &b = Current(scratch);
  // Row 0 of the source list stands for no curve and row n for curve n, so StoreSource can store
  // the row number as it is.
  SendDlgItemMessageA(dialog, IDC_BUBBLE_SOURCE, LB_SETCURSEL,
                      IsCurve(scratch, b.AmplitudeCurve) ? b.AmplitudeCurve : 0, 0);
  kv_ShowLengthMils(dialog, IDC_BUBBLE_SIZE_LOW, b.SizeLow);
  kv_ShowLengthMils(dialog, IDC_BUBBLE_SIZE_HIGH, b.SizeHigh);
  SendDlgItemMessageA(dialog, IDC_BUBBLE_SYMBOLS, LB_SETCURSEL, kv_SymbolRowOf(b.Symbol), 0);
  const int32_t curve_colour = scratch.CurveColor[current];
  // A negative colour means none chosen yet. It is replaced in the settings and not only in the
  // picker, so merely showing a curve fixes its bubble colours to the curve's present colour.
  if (b.ColorLow < 0) b.ColorLow = curve_colour;
  if (b.ColorHigh < 0) b.ColorHigh = curve_colour;
  SendDlgItemMessageA(dialog, IDC_BUBBLE_COLOR_LOW, kPickerSetColor, static_cast<WPARAM>(b.ColorLow), 0);
  SendDlgItemMessageA(dialog, IDC_BUBBLE_COLOR_HIGH, kPickerSetColor, static_cast<WPARAM>(b.ColorHigh), 0);
  CheckDlgButton(dialog, IDC_BUBBLE_OUTLINE, (b.Flags & kOutline) != 0 ? BST_CHECKED : BST_UNCHECKED);
  const bool limits = (b.Flags & kSpecifyLimits) != 0;
  CheckRadioButton(dialog, IDC_BUBBLE_MINMAX, IDC_BUBBLE_LIMITS, limits ? IDC_BUBBLE_LIMITS : IDC_BUBBLE_MINMAX);
  EnableLimits(dialog, limits);
  CheckRadioButton(dialog, IDC_BUBBLE_LIMIT_SIZE, IDC_BUBBLE_SKIP,
                   (b.Flags & kSkipOutside) != 0 ? IDC_BUBBLE_SKIP : IDC_BUBBLE_LIMIT_SIZE);
  ShowSourceRange(dialog, scratch);
  kv_ShowReal(dialog, IDC_BUBBLE_LIMIT_LOW, b.LimitLow, 12);
  kv_ShowReal(dialog, IDC_BUBBLE_LIMIT_HIGH, b.LimitHigh, 12);
}

// The sizes and the limits; the rest is stored as it changes.
void StoreFields(HWND dialog, PlotDocument &scratch) {
  BubbleSettings &b = Current(scratch);
  b.SizeLow = kv_ReadLengthMils(dialog, IDC_BUBBLE_SIZE_LOW);
  b.SizeHigh = kv_ReadLengthMils(dialog, IDC_BUBBLE_SIZE_HIGH);
  b.LimitLow = kv_ReadReal(dialog, IDC_BUBBLE_LIMIT_LOW);
  b.LimitHigh = kv_ReadReal(dialog, IDC_BUBBLE_LIMIT_HIGH);
}

void StoreSource(HWND dialog, PlotDocument &scratch) {
  const LRESULT line = SendDlgItemMessageA(dialog, IDC_BUBBLE_SOURCE, LB_GETCURSEL, 0, 0);
  // A negative answer means no row is selected and counts as no source.
  Current(scratch).AmplitudeCurve = line < 0 ? 0 : static_cast<int32_t>(line);
}

void StoreSymbolRow(HWND dialog, PlotDocument &scratch) {
  const LRESULT row = SendDlgItemMessageA(dialog, IDC_BUBBLE_SYMBOLS, LB_GETCURSEL, 0, 0);
  if (row < 0 || row >= kSymbolRows) return;
  int32_t &symbol = Current(scratch).Symbol;
  // The row for other symbols has no code of its own: a glyph already chosen is kept, and a lower
  // symbol code is raised to the glyph base.
  if (row != kOtherSymbolRow)
    symbol = kSymbolRowCodes[row];
  else if (symbol < kSymbolGlyphBase)
    symbol = kSymbolGlyphBase;
}

const CurveChoice kChoice = {current, Load, StoreFields};

BOOL Fill(HWND dialog, PlotDocument &doc, LPARAM) {
  if (!kv_OpenCurveChoice(kChoice, dialog, doc, {IDC_BUBBLE_SOURCE})) return TRUE;
  kv_FillSymbolRows(dialog, IDC_BUBBLE_SYMBOLS);
  BubbleSettings &b = Current(doc);
  // Limits of 0 and 0 count as not yet set and start from the source's range, so a source running
  // from 3 to 8 gives 3 and 8. This is done for the current curve only.
  if (IsCurve(doc, b.AmplitudeCurve) && b.LimitLow == 0.0 && b.LimitHigh == 0.0) {
    b.LimitLow = doc.CurveYMin[b.AmplitudeCurve];
    b.LimitHigh = doc.CurveYMax[b.AmplitudeCurve];
  }
  Load(dialog, doc);
  return TRUE;
}

// The first bubble curve that is its own source; 0 when none.
int SelfSource(PlotDocument &scratch) {
  for (int c = 1; c <= Curves(scratch); ++c) {
    const BubbleSettings &b = scratch.Bubbles[c];
    if (b.Symbol >= 1 && b.AmplitudeCurve == c) return c;
  }
  return 0;
}

void Settle(PlotDocument &doc) {
  for (int c = 1; c <= Curves(doc); ++c) {
    BubbleSettings &b = doc.Bubbles[c];
    // A valid source without a symbol gets the default symbol, and a symbol without a valid source
    // is cleared. After the loop a curve has both or neither, so the callbacks below can test
    // Symbol alone.
    if (IsCurve(doc, b.AmplitudeCurve) && b.Symbol < 1) b.Symbol = kDefaultBubbleSymbol;
    doc.HoldsBubbleValues[c] = 0;
    if (b.Symbol < 1 || !IsCurve(doc, b.AmplitudeCurve)) b.Symbol = b.AmplitudeCurve = 0;
  }
  // The callbacks say which curves are bubble curves, name the source of each, drop one and mark a
  // source. The marks were all cleared in the loop above, so those of earlier choices do not
  // survive.
  kv_SettleSourceCurves(Curves(doc), {[&doc](int c) { return doc.Bubbles[c].Symbol != 0; },
                                      [&doc](int c) { return std::vector<int>{doc.Bubbles[c].AmplitudeCurve}; },
                                      [&doc](int c) { doc.Bubbles[c].Symbol = doc.Bubbles[c].AmplitudeCurve = 0; },
                                      [&doc](int source, size_t) { doc.HoldsBubbleValues[source] = 1; }});
}

// The first curve whose specified limits leave its source's range, refused with its message; true when none.
bool LimitsWithinSources(HWND dialog, PlotDocument &doc) {
  for (int c = 1; c <= Curves(doc); ++c) {
    const BubbleSettings &b = doc.Bubbles[c];
    const int s = b.AmplitudeCurve;
    if (!IsCurve(doc, s) || (b.Flags & kSpecifyLimits) == 0) continue;
    char text[400] = "";
    int field = 0;
    // The ends of the range are allowed: for a source from 3 to 8, limits 3 and 8 pass and 2.9 is
    // refused at the lower field. The lower limit is tested first, so it alone is reported when
    // both are outside.
    if (!(b.LimitLow >= doc.CurveYMin[s])) {
      std::snprintf(text, sizeof text,
                    "The lower limit for bubbles (%.12g) for curve %d must be greater than%cor equal to the minimum "
                    "y value for the bubble source curve (%.12g).",
                    b.LimitLow, c, '\n', doc.CurveYMin[s]);
      field = IDC_BUBBLE_LIMIT_LOW;
    } else if (b.LimitHigh > doc.CurveYMax[s]) {
      std::snprintf(text, sizeof text,
                    "The upper limit for bubbles (%.12g) for curve %d must be less than%cor equal to the maximum y "
                    "value for the bubble source curve (%.12g).",
                    b.LimitHigh, c, '\n', doc.CurveYMax[s]);
      field = IDC_BUBBLE_LIMIT_HIGH;
    } else {
      continue;
    }
    kv_LocalizeDecimal(text, sizeof text);
    kv_RefuseCurveSettings(kChoice, dialog, doc, kCaption, text, c, field);
    return false;
  }
  return true;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  // Typed sizes and limits are not stored as they change, so the current curve's fields must be
  // taken before any check looks at them.
  StoreFields(dialog, scratch);
  if (const int c = SelfSource(scratch); c != 0) {
    kv_RefuseCurveSettings(kChoice, dialog, scratch, kCaption,
                           "The source curve for the bubble amplitudes cannot be the same curve.", c, IDC_STYLE_CURVES);
    return false;
  }
  // Settling comes before the limit check, which then skips curves whose source has been cleared.
  Settle(scratch);
  return LimitsWithinSources(dialog, scratch);
}

void SetFlag(PlotDocument &scratch, int32_t bit, bool on) {
  int32_t &flags = Current(scratch).Flags;
  // With flags 3, switching bit 2 off leaves 1 and switching bit 4 on gives 7.
  flags = on ? flags | bit : flags & ~bit;
}

void PickFontSymbol(HWND dialog, PlotDocument &scratch) {
  const INT_PTR picked = DialogBoxParamA(kv_Setup().Instance, "SYMBOLFONTS", dialog, kv_SymbolPickerDlgProc,
                                         static_cast<LPARAM>(Current(scratch).Symbol));
  // DialogBoxParam returns 0 or -1 when the dialog cannot be opened, so any result below 1 keeps
  // the old symbol.
  if (picked < 1) return;
  Current(scratch).Symbol = static_cast<int32_t>(picked);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so StoreSymbolRow does not run again on the symbol just
  // stored.
  SendDlgItemMessageA(dialog, IDC_BUBBLE_SYMBOLS, LB_SETCURSEL, kOtherSymbolRow, 0);
}

void Clear(HWND dialog, PlotDocument &scratch) {
  for (int c = 1; c <= Curves(scratch); ++c) {
    BubbleSettings &b = scratch.Bubbles[c];
    // Sizes, limits and flags are kept. Load then gives the current curve its own colour again,
    // while the other curves keep -1 until they are shown.
    b.Symbol = b.AmplitudeCurve = 0;
    b.ColorLow = b.ColorHigh = -1;
  }
  Load(dialog, scratch);
}

BOOL Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  switch (id) {
    case IDC_BUBBLE_SOURCE:
      if (code != LBN_SELCHANGE && code != LBN_KILLFOCUS) return FALSE;
      StoreSource(dialog, scratch);
      // A curve chosen as a source gives up its own bubble settings. This waits until the list
      // loses the focus, since doing it on each selection change would wipe every curve passed on
      // the way to the wanted row.
      if (const int s = Current(scratch).AmplitudeCurve; code == LBN_KILLFOCUS && IsCurve(scratch, s) && s != current)
        scratch.Bubbles[s].Symbol = scratch.Bubbles[s].AmplitudeCurve = 0;
      ShowSourceRange(dialog, scratch);
      return TRUE;
    case IDC_BUBBLE_SYMBOLS:
      if (code != LBN_SELCHANGE) return FALSE;
      StoreSymbolRow(dialog, scratch);
      return TRUE;
    case IDC_BUBBLE_OTHER: PickFontSymbol(dialog, scratch); return TRUE;
    case IDC_BUBBLE_MINMAX:
    case IDC_BUBBLE_LIMITS:
      // The two buttons form one radio pair, so the id alone tells the new state and no button has
      // to be queried.
      SetFlag(scratch, kSpecifyLimits, id == IDC_BUBBLE_LIMITS);
      EnableLimits(dialog, id == IDC_BUBBLE_LIMITS);
      return TRUE;
    case IDC_BUBBLE_LIMIT_SIZE:
    case IDC_BUBBLE_SKIP: SetFlag(scratch, kSkipOutside, id == IDC_BUBBLE_SKIP); return TRUE;
    case IDC_BUBBLE_OUTLINE: SetFlag(scratch, kOutline, IsDlgButtonChecked(dialog, id) == BST_CHECKED); return TRUE;
    case IDC_BUBBLE_COLOR_LOW:
    case IDC_BUBBLE_COLOR_HIGH: {
      if (code != kPickerChosen) return FALSE;
      const auto colour = static_cast<int32_t>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
      (id == IDC_BUBBLE_COLOR_LOW ? Current(scratch).ColorLow : Current(scratch).ColorHigh) = colour;
      return TRUE;
    }
    case IDC_BUBBLE_CLEAR: Clear(dialog, scratch); return TRUE;
    default: return FALSE;
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  // Only the drawing of symbol rows is handled here; other messages go to the shared code, which
  // receives Command for this dialog's own controls.
  if (message == WM_DRAWITEM && wparam == IDC_BUBBLE_SYMBOLS) {
    kv_DrawSymbolRow(scratch, *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
    return TRUE;
  }
  return kv_CurveChoiceMessage(kChoice, dialog, scratch, message, wparam, lparam, Command);
}

const OptionDialog kParts = {.action = "Bubble options", .fill = Fill, .read = Read, .other = Other, .apply_button = 0};

}  // namespace

INT_PTR kv_BubbleOptionsCommand(int n, HWND owner) {
  return kv_OpenCurveChoiceDialog(n, "BUBBLES", owner, kv_OptionDialogProc<kParts>, kBubbleOptionsHelpContext);
}

}  // namespace kv_styledialogs
