// REALLIMITS: a lower and an upper limit on the X axis, typed or taken from clicks in the plot.
#include <cmath>
#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "axes/date_pictures.h"
#include "dialogs/numeric_edits.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/number_utils.h"
#include "text/dialog_values.h"

// Shows a pair of X limits in two fields, as dates or as numbers according to the active
// document's X format, and writes them back at OK. Open stores the argument record's address in
// the window and starts both a document copy and a plot pick. Plot clicks then arrive as
// WM_COMMAND and fill the focused field, while Accept reads the fields into the record. WM_DESTROY
// ends the pick and the copy, so this happens after OK and Cancel alike.
inline namespace kv_dialogkit {

namespace {

constexpr int kCaptionSize = 40;

// The document whose X axis the limits are on: the run's copy of the active document.
const PlotDocument &Shown(HWND dialog) { return *kv_DialogDocument(dialog); }

// Formatting, field setup and reading all ask this one test, so a limit shown as a date is also
// read as a date.
bool DateAxis(const PlotDocument &d) { return d.NumberFormatX == 6 || d.NumberFormatX == 13; }

// A limit as the fields show it: the nearest whole day as M/d/yyyy on a date axis, else 7 significant digits.
std::string LimitText(const PlotDocument &d, double value) {
  char text[32] = "";
  if (DateAxis(d)) {
    const char picture[] = "M/d/yyyy";
    // Adding 0.5 before floor rounds halves upward: 45000.4 gives 45000, 45000.5 gives 45001 and
    // -2.5 gives -2.
    kv_FormatDateValue(static_cast<int32_t>(std::floor(value + 0.5)), text, sizeof text, picture, sizeof picture);
  } else {
    kv_FormatReal(value, 7, text, sizeof text);
  }
  return text;
}

// Usable only after Open has stored the address in DWLP_USER.
RealLimitsArgs &ArgsOf(HWND dialog) {
  return *reinterpret_cast<RealLimitsArgs *>(GetWindowLongPtrA(dialog, DWLP_USER));
}

BOOL Open(HWND dialog, LPARAM lparam) {
  // Has to come first, because ArgsOf on the next line reads it back.
  SetWindowLongPtrA(dialog, DWLP_USER, lparam);
  const RealLimitsArgs &args = ArgsOf(dialog);
  if (const char *caption = args.Caption; caption != nullptr)
    SetWindowTextA(dialog, std::string(caption, strnlen(caption, kCaptionSize)).c_str());
  // Stands in when there is no active document, so that the format can still be looked up.
  static const PlotDocument blank{};
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  const PlotDocument &d = kv_BeginDialogDocument(dialog, doc != nullptr ? *doc : blank);
  SetDlgItemTextA(dialog, IDC_SHARED_TEXT, LimitText(d, args.Low).c_str());
  SetDlgItemTextA(dialog, IDC_SHARED_UPPER, LimitText(d, args.High).c_str());
  // Only number fields are subclassed; a date such as 3/14/2024 contains slashes.
  if (!DateAxis(d))
    for (int id : {IDC_SHARED_TEXT, IDC_SHARED_UPPER}) kv_SubclassNumericEdits(GetDlgItem(dialog, id));
  kv_BeginPlotPick(dialog, 0, 0, 0);
  return TRUE;
}

// A plot click fills the limit field that has the focus and moves on to the next control.
void PlotClick(HWND dialog) {
  HWND focus = GetFocus();
  if (focus == nullptr ||
      (focus != GetDlgItem(dialog, IDC_SHARED_TEXT) && focus != GetDlgItem(dialog, IDC_SHARED_UPPER)))
    return;
  // Accept later reads this text and not the picked value, so a pick of 3.14159265 comes back as
  // 3.141593, and a pick on a date axis as a whole day.
  SetWindowTextA(focus, LimitText(Shown(dialog), g_PlotPick.PickX).c_str());
  // FALSE asks for the next control and not the previous one, so two clicks fill both limits when
  // the upper field follows the lower in tab order.
  SetFocus(GetNextDlgTabItem(dialog, focus, FALSE));
}

double ReadNumber(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return kv_TextToReal(text);
}

void Accept(HWND dialog) {
  RealLimitsArgs &args = ArgsOf(dialog);
  if (DateAxis(Shown(dialog))) {
    double low = 0, high = 0;
    int low_ok = 0, high_ok = 0;
    kv_DateFromDlgText(dialog, Shown(dialog), IDC_SHARED_TEXT, low, low_ok);
    kv_DateFromDlgText(dialog, Shown(dialog), IDC_SHARED_UPPER, high, high_ok);
    // Both dates are read into locals first, so one unreadable date leaves the record untouched
    // and the dialog open.
    if (low_ok == 0 || high_ok == 0) return;
    args.Low = low;
    args.High = high;
  } else {
    args.Low = ReadNumber(dialog, IDC_SHARED_TEXT);
    args.High = ReadNumber(dialog, IDC_SHARED_UPPER);
  }
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_RealLimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, lparam);
    // Pairs with kv_BeginPlotPick and kv_BeginDialogDocument in Open.
    case WM_DESTROY:
      kv_EndPlotPick(dialog);
      kv_EndDialogDocument(dialog);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kPlotPickLeftPress: PlotClick(dialog); return TRUE;
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_SHARED_HELP:
          kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The dialog works on the caller's record through its address; Cancel leaves both limits as they
// were.
INT_PTR kv_EditRealLimits(HWND owner, RealLimitsArgs &args) {
  return kv_DialogWithHelp("REALLIMITS", owner, kv_RealLimitsDlgProc, reinterpret_cast<LPARAM>(&args),
                           kSmallDialogHelpContext);
}

}  // namespace kv_dialogkit
