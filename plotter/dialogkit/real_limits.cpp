// REALLIMITS: a lower and an upper limit on the X axis, typed or taken from clicks in the plot.
#include <cmath>
#include <cstring>
#include <string>

#include "dialogkit/field_values.h"
#include "dialogkit/option_dialog.h"
#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "dialogs/numeric_edits.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/frame_state.h"
#include "support/help.h"
#include "support/number_utils.h"

double g_RealLimitLow = 0, g_RealLimitHigh = 0;

namespace {

constexpr int kCaptionSize = 40;

bool DateAxis() { return g_ScratchDocument.NumberFormatX == 6 || g_ScratchDocument.NumberFormatX == 13; }

// A limit as the fields show it: a whole day on a date axis, else 7 significant digits.
std::string LimitText(double value) {
  if (DateAxis()) return kv_FieldValueText(std::floor(value + 0.5), g_ScratchDocument.NumberFormatX);
  char text[32];
  kv_FormatReal(value, 7, text, sizeof text);
  return text;
}

BOOL Open(HWND dialog, const char *caption) {
  if (caption != nullptr) SetWindowTextA(dialog, std::string(caption, strnlen(caption, kCaptionSize)).c_str());
  if (const PlotDocument *doc = kv_Document(g_ActiveDocument); doc != nullptr) g_ScratchDocument = *doc;
  SetDlgItemTextA(dialog, IDC_SHARED_TEXT, LimitText(g_RealLimitLow).c_str());
  SetDlgItemTextA(dialog, IDC_SHARED_UPPER, LimitText(g_RealLimitHigh).c_str());
  if (!DateAxis())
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
  SetWindowTextA(focus, LimitText(g_PlotPick.PickX).c_str());
  SetFocus(GetNextDlgTabItem(dialog, focus, FALSE));
}

double ReadNumber(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return kv_TextToReal(text);
}

void Accept(HWND dialog) {
  if (DateAxis()) {
    const double low = kv_ReadFieldDate(dialog, IDC_SHARED_TEXT), high = kv_ReadFieldDate(dialog, IDC_SHARED_UPPER);
    if (low == 0 || high == 0) return;
    g_RealLimitLow = low;
    g_RealLimitHigh = high;
  } else {
    g_RealLimitLow = ReadNumber(dialog, IDC_SHARED_TEXT);
    g_RealLimitHigh = ReadNumber(dialog, IDC_SHARED_UPPER);
  }
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_RealLimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, reinterpret_cast<const char *>(lparam));
    case WM_DESTROY: kv_EndPlotPick(dialog); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kPlotPickLeftPress: PlotClick(dialog); return TRUE;
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_SHARED_HELP:
          kv_ShowHelp(dialog, g_HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR kv_EditRealLimits(HWND owner, const char *caption) {
  return kv_DialogWithHelp("REALLIMITS", owner, kv_RealLimitsDlgProc, reinterpret_cast<LPARAM>(caption),
                           kSmallDialogHelpContext);
}
