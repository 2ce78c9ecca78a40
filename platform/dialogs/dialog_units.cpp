// Dialog base units: from the average width of the 52 letters and the height of a dialog's font.
#include <cstdlib>

#include "dialogs/dialog_state.h"
#include "winport/base.h"
#include "winport/gdi.h"

namespace wp::dialogs {
namespace {

// a * b / c rounded half away from zero.
int mulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  // Rounds the magnitude and puts the sign back afterwards: -5 * 2 / 4 gives (10 + 2) / 4 = 3, so
  // -3. This needs a positive c.
  const long long q = (std::llabs(p) + c / 2) / c;
  return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace

SIZE baseUnitsOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  GetTextExtentPoint32A(dc, kLetters, 52, &extent);
  // The font must be selected out before the shared screen DC is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Divides by 52 in two steps to round to nearest: an extent of 338 gives 13, then 14 / 2 = 7,
  // for an average of 6.5.
  return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the height: 50
// units at a width of 6 are 75 pixels.
int dluToPixelsX(int x, SIZE units) { return mulDiv(x, units.cx, 4); }
int dluToPixelsY(int y, SIZE units) { return mulDiv(y, units.cy, 8); }

}  // namespace wp::dialogs

using namespace wp::dialogs;

extern "C" {

LONG WINAPI GetDialogBaseUnits(void) {
  // Measured on the first call and reused afterwards.
  static const SIZE units = baseUnitsOf(nullptr);
  return MAKELONG(units.cx, units.cy);
}

BOOL WINAPI MapDialogRect(HWND dlg, LPRECT rect) {
  std::shared_ptr<DialogState> s = dialogState(dlg);
  if (!s || !rect) {
    SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  rect->left = dluToPixelsX(rect->left, s->units);
  rect->right = dluToPixelsX(rect->right, s->units);
  rect->top = dluToPixelsY(rect->top, s->units);
  rect->bottom = dluToPixelsY(rect->bottom, s->units);
  return TRUE;
}

}  // extern "C"
