// ChooseColorA: the basic colours and the sixteen custom colours as grids of cells, the chosen colour's sample, and
// its hue, saturation and luminosity (0..239, 0..240, 0..240) and red, green and blue (0..255) in edits that follow
// each other. A caller's template replaces the layer's one and keeps the standard control ids.
#include <algorithm>
#include <cmath>

#include "comdlg/common.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/input.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::comdlg {
namespace {

// The top of the saturation and luminosity scales and also the full hue circle; hue 240 would be
// hue 0 again, so hues stop at 239.
constexpr int kHlsMax = 240;
// The product of the first two, 48, is the size of the table below. The custom grid has the same
// columns, and 8 x 2 gives its 16 cells.
constexpr int kBasicColumns = 8, kBasicRows = 6, kCustomRows = 2;

const COLORREF kBasic[kBasicColumns * kBasicRows] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Lives on the stack of ChooseColorA while the modal dialog runs. The dialog changes only these
// copies; the caller's colours are written when OK is pressed, so a cancel leaves them as they
// were.
struct ColorDialog {
  CHOOSECOLORA *cc;
  COLORREF current;
  COLORREF custom[16];
  // The custom cell the next "Add" overwrites, 0..15.
  int nextCustom = 0;
  bool updating = false;  // edits being set by the dialog itself
};

// Luminosity comes before saturation here, while the edits run hue, saturation, luminosity; code
// that fills or reads the edits has to swap the two.
struct Hls {
  int h, l, s;
};

// Works from the largest and smallest channel. RGB(255, 128, 128) has 255 and 128: luminosity is
// (383 * 240 + 255) / 510 = 180, saturation (127 * 240 + 63) / 127 = 240, and hue 0, since green
// equals blue.
Hls toHls(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // A grey has no hue of its own and is given 160 with saturation 0. Adding 255, half the divisor,
  // rounds the luminosity to the nearest step.
  Hls out{kHlsMax * 2 / 3, ((mx + mn) * kHlsMax + 255) / 510, 0};
  // Leaving here for greys also keeps `delta` from being zero in the divisions below.
  if (mx == mn) return out;
  const int delta = mx - mn;
  // Neither divisor can be zero: the channels differ, so their sum lies strictly between 0 and
  // 510. Half the divisor is added to round.
  out.s = out.l <= kHlsMax / 2 ? (delta * kHlsMax + (mx + mn) / 2) / (mx + mn)
                               : (delta * kHlsMax + (510 - mx - mn) / 2) / (510 - mx - mn);
  // Counted in sixths of the circle: around 0 when red is largest, around 2 for green, around 4
  // for blue. Each sixth is 40 hue steps.
  double h;
  if (r == mx)
    h = double(g - b) / delta;
  else if (g == mx)
    h = 2.0 + double(b - r) / delta;
  else
    h = 4.0 + double(r - g) / delta;
  int hue = static_cast<int>(std::lround(h * kHlsMax / 6.0));
  // Reds leaning towards blue come out negative: RGB(255, 0, 128) gives -20, which wraps to 220.
  if (hue < 0) hue += kHlsMax;
  out.h = hue % kHlsMax;
  return out;
}

// One channel's level as a function of hue: it climbs from n1 to n2 over 0..40, stays at n2 up to
// 120, falls back to n1 by 160 and stays there. A single wrap each way is enough, because the
// callers shift a hue by at most a third of the circle.
double hueChannel(double n1, double n2, double hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6.0) return n1 + (n2 - n1) * hue / (kHlsMax / 6.0);
  if (hue < kHlsMax / 2.0) return n2;
  if (hue < kHlsMax * 2 / 3.0) return n1 + (n2 - n1) * (kHlsMax * 2 / 3.0 - hue) / (kHlsMax / 6.0);
  return n1;
}

// The way back from toHls. Hue 0, luminosity 120, saturation 240 gives n2 = 240 and n1 = 0; red is
// read at hue 80 and gets 240, green at 0 and blue at 160 get 0, so the result is RGB(255, 0, 0).
// Both directions round, so a colour may not survive the round trip exactly.
COLORREF fromHls(Hls v) {
  const double l = v.l, s = v.s;
  if (v.s == 0) {
    const int grey = static_cast<int>(std::lround(l * 255 / kHlsMax));
    return RGB(grey, grey, grey);
  }
  // n2 is the highest channel level and n1 the lowest; their mean is the luminosity.
  const double n2 = l <= kHlsMax / 2.0 ? l * (kHlsMax + s) / kHlsMax : l + s - l * s / kHlsMax;
  const double n1 = 2 * l - n2;
  auto channel = [&](double hue) {
    return std::clamp(static_cast<int>(std::lround(hueChannel(n1, n2, hue) * 255 / kHlsMax)), 0, 255);
  };
  return RGB(channel(v.h + kHlsMax / 3.0), channel(v.h), channel(v.h - kHlsMax / 3.0));
}

// A grid control's cell rectangles, in the dialog's client coordinates.
RECT cellRect(HWND dlg, int gridId, int columns, int rows, int index) {
  // Without the grid control the rectangle stays empty, and since `inside` excludes the right and
  // bottom edges, no click can hit it. This lets a caller's template leave a grid out.
  RECT r{};
  HWND grid = GetDlgItem(dlg, gridId);
  if (!grid) return r;
  GetWindowRect(grid, &r);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
  // Whole-pixel cells: what the division leaves over stays unused at the grid's right and bottom
  // edges.
  const int w = (r.right - r.left) / columns, h = (r.bottom - r.top) / rows;
  const int x = r.left + (index % columns) * w, y = r.top + (index / columns) * h;
  // Two pixels off each side leave a gap of four between neighbours; a click in the gap chooses
  // nothing.
  return RECT{x + 2, y + 2, x + w - 2, y + h - 2};
}

bool inside(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void showValues(ColorDialog &d, HWND dlg) {
  // Setting an edit's text sends EN_CHANGE at once. Without the flag, editChanged would compute a
  // colour from edits only partly updated and overwrite the chosen one.
  d.updating = true;
  const Hls v = toHls(d.current);
  const int values[6] = {v.h, v.s, v.l, GetRValue(d.current), GetGValue(d.current), GetBValue(d.current)};
  // Needs the six control ids to be consecutive, in the order of `values`.
  for (int i = 0; i < 6; ++i) SetDlgItemInt(dlg, COLOR_HUE + i, static_cast<UINT>(values[i]), FALSE);
  d.updating = false;
  if (HWND sample = GetDlgItem(dlg, COLOR_CURRENT)) InvalidateRect(sample, nullptr, TRUE);
  InvalidateRect(dlg, nullptr, TRUE);
}

// An empty or unreadable edit counts as 0 and a number beyond the range as its limit, so 999 in
// the red edit means 255 although the edit still shows 999.
int editValue(HWND dlg, int id, int high) {
  BOOL ok = FALSE;
  const int v = static_cast<int>(GetDlgItemInt(dlg, id, &ok, FALSE));
  return ok ? std::clamp(v, 0, high) : 0;
}

// An edit changed: the colour follows the red/green/blue edits or the hue/saturation/luminosity ones.
void editChanged(ColorDialog &d, HWND dlg, int id) {
  if (d.updating || !GetDlgItem(dlg, id)) return;
  if (id >= COLOR_RED)
    d.current = RGB(editValue(dlg, COLOR_RED, 255), editValue(dlg, COLOR_GREEN, 255), editValue(dlg, COLOR_BLUE, 255));
  else
    d.current = fromHls(Hls{editValue(dlg, COLOR_HUE, kHlsMax - 1), editValue(dlg, COLOR_LUM, kHlsMax),
                            editValue(dlg, COLOR_SAT, kHlsMax)});
  d.updating = true;
  const Hls v = toHls(d.current);
  const int values[6] = {v.h, v.s, v.l, GetRValue(d.current), GetGValue(d.current), GetBValue(d.current)};
  // Only the other three edits are rewritten, so the text being typed is not replaced under the
  // user. A change in a red, green or blue edit writes values[0..2] from COLOR_HUE on; a change in
  // the others writes values[3..5] from COLOR_RED on.
  const int first = id >= COLOR_RED ? COLOR_HUE : COLOR_RED, count = 3;
  for (int i = 0; i < count; ++i)
    SetDlgItemInt(dlg, first + i, static_cast<UINT>(values[first - COLOR_HUE + i]), FALSE);
  d.updating = false;
  InvalidateRect(dlg, nullptr, TRUE);
}

void fillCell(HDC dc, RECT r, COLORREF c) {
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dc, &r, brush);
  // The solid brush is made for each cell and must be freed here, or every repaint would leak GDI
  // objects; the stock brush below is not ours to delete.
  DeleteObject(brush);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Draws the cells and the sample where their hidden controls lie, so a template moves them by
// moving those controls.
void paint(ColorDialog &d, HWND dlg) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  for (int i = 0; i < kBasicColumns * kBasicRows; ++i)
    if (GetDlgItem(dlg, COLOR_BOX1)) fillCell(dc, cellRect(dlg, COLOR_BOX1, kBasicColumns, kBasicRows, i), kBasic[i]);
  for (int i = 0; i < 16; ++i)
    if (GetDlgItem(dlg, COLOR_CUSTOM1))
      fillCell(dc, cellRect(dlg, COLOR_CUSTOM1, kBasicColumns, kCustomRows, i), d.custom[i]);
  if (HWND sample = GetDlgItem(dlg, COLOR_CURRENT)) {
    RECT r;
    GetWindowRect(sample, &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
    fillCell(dc, r, d.current);
  }
  EndPaint(dlg, &ps);
}

// A click on a cell of either grid chooses its colour; a custom cell also becomes the next one "Add" fills.
void click(ColorDialog &d, HWND dlg, POINT p) {
  for (int i = 0; i < kBasicColumns * kBasicRows; ++i) {
    const RECT r = cellRect(dlg, COLOR_BOX1, kBasicColumns, kBasicRows, i);
    if (inside(r, p)) {
      d.current = kBasic[i];
      showValues(d, dlg);
      return;
    }
  }
  for (int i = 0; i < 16; ++i) {
    const RECT r = cellRect(dlg, COLOR_CUSTOM1, kBasicColumns, kCustomRows, i);
    if (inside(r, p)) {
      d.current = d.custom[i];
      d.nextCustom = i;
      showValues(d, dlg);
      return;
    }
  }
}

void command(ColorDialog &d, HWND dlg, int id, int code) {
  switch (id) {
    case IDOK:
      d.cc->rgbResult = d.current;
      // All sixteen go back only here, so colours added before a cancel are lost.
      std::copy(std::begin(d.custom), std::end(d.custom), d.cc->lpCustColors);
      EndDialog(dlg, IDOK);
      return;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return;
    case pshHelp: requestHelp(dlg, d.cc->hwndOwner, d.cc); return;
    case COLOR_ADD:
      d.custom[d.nextCustom] = d.current;
      // Wraps from 15 to 0, after which "Add" replaces the oldest cells again.
      d.nextCustom = (d.nextCustom + 1) % 16;
      InvalidateRect(dlg, nullptr, TRUE);
      return;
    default:
      if (id >= COLOR_HUE && id <= COLOR_BLUE && code == EN_CHANGE) editChanged(d, dlg, id);
      return;
  }
}

INT_PTR CALLBACK colorProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    ColorDialog *d = reinterpret_cast<ColorDialog *>(lParam);
    // Attached before anything else, because setting the edits below already sends messages to
    // this procedure, which needs the state.
    attach(dlg, d);
    if (d->cc->lpTemplateName == nullptr || !(d->cc->Flags & CC_ENABLETEMPLATE)) SetWindowTextA(dlg, "Color");
    for (int id = COLOR_HUE; id <= COLOR_BLUE; ++id) SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, 3, 0);
    // The grids and the sample are places the dialog paints, not controls that paint themselves.
    for (int id : {COLOR_BOX1, COLOR_CUSTOM1, COLOR_CURRENT}) ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
    if (!(d->cc->Flags & CC_SHOWHELP)) ShowWindow(GetDlgItem(dlg, pshHelp), SW_HIDE);
    // The edits are filled before the hook runs, so the hook sees the starting colour and can
    // change the controls afterwards.
    showValues(*d, dlg);
    if (d->cc->Flags & CC_ENABLEHOOK)
      return static_cast<INT_PTR>(callHook(d->cc->lpfnHook, dlg, msg, wParam, reinterpret_cast<LPARAM>(d->cc)));
    return TRUE;
  }
  ColorDialog *d = stateOf<ColorDialog>(dlg);
  // Messages that arrive before WM_INITDIALOG find no state yet and get the default handling.
  if (!d) return FALSE;
  if ((d->cc->Flags & CC_ENABLEHOOK) && callHook(d->cc->lpfnHook, dlg, msg, wParam, lParam)) return TRUE;
  switch (msg) {
    case WM_PAINT: paint(*d, dlg); return TRUE;
    // The signed macros keep coordinates right when they are negative, as they can be with
    // captured mouse input.
    case WM_LBUTTONDOWN: click(*d, dlg, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return TRUE;
    case WM_COMMAND: command(*d, dlg, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

TemplateBuilder colorTemplate() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 300, 190, "Color");
  t.add(Control::Static, -1, "&Basic colors:", SS_LEFT, 5, 5, 140, 8);
  t.add(Control::Static, COLOR_BOX1, "", SS_LEFT, 5, 15, 140, 80);
  t.add(Control::Static, -1, "&Custom colors:", SS_LEFT, 5, 100, 140, 8);
  t.add(Control::Static, COLOR_CUSTOM1, "", SS_LEFT, 5, 110, 140, 28);
  t.add(Control::Button, COLOR_MIX, "&Define Custom Colors >>", BS_PUSHBUTTON | WS_DISABLED, 5, 145, 140, 14);
  t.add(Control::Static, COLOR_CURRENT, "", SS_LEFT, 155, 15, 60, 40);
  t.add(Control::Static, -1, "Color|Solid", SS_LEFT, 155, 58, 60, 8);
  const char *labels[6] = {"Hu&e:", "&Sat:", "&Lum:", "&Red:", "&Green:", "Bl&ue:"};
  for (int i = 0; i < 6; ++i) {
    // Two columns of three rows: index 4, green, lands at x = 228, y = 75 + 16 = 91, in dialog
    // units.
    const short x = static_cast<short>(i < 3 ? 155 : 228), y = static_cast<short>(75 + (i % 3) * 16);
    t.add(Control::Static, -1, labels[i], SS_RIGHT, x, static_cast<short>(y + 2), 28, 8);
    t.add(Control::Edit, COLOR_HUE + i, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, static_cast<short>(x + 31), y, 30, 12);
  }
  t.add(Control::Button, COLOR_ADD, "&Add to Custom Colors", BS_PUSHBUTTON | WS_TABSTOP, 155, 125, 140, 14);
  t.add(Control::Button, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 168, 44, 14);
  t.add(Control::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 53, 168, 44, 14);
  t.add(Control::Button, pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 101, 168, 44, 14);
  return t;
}

}  // namespace
}  // namespace wp::comdlg

using namespace wp::comdlg;

extern "C" BOOL WINAPI ChooseColorA(LPCHOOSECOLORA lpcc) {
  // Clears what an earlier dialog left, so that a plain cancel reports 0.
  setError(0);
  if (!lpcc || !sizeAccepted(lpcc->lStructSize, {sizeof(CHOOSECOLORA)})) return FALSE;
  if (!lpcc->lpCustColors) {
    setError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if ((lpcc->Flags & CC_ENABLEHOOK) && !lpcc->lpfnHook) {
    setError(CDERR_NOHOOK);
    return FALSE;
  }
  // Starts black unless the caller gives a colour; the mask drops the top byte, which is no part
  // of the red, green and blue value. The pointer handed to the dialog stays valid because
  // runDialog returns only when the dialog has ended.
  ColorDialog d{lpcc, (lpcc->Flags & CC_RGBINIT) ? lpcc->rgbResult & 0xFFFFFF : RGB(0, 0, 0), {}, 0, false};
  std::copy(lpcc->lpCustColors, lpcc->lpCustColors + 16, d.custom);
  TemplateBuilder t = colorTemplate();
  const bool custom = (lpcc->Flags & CC_ENABLETEMPLATE) != 0;
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(lpcc->hInstance);
  return runDialog(custom, instance, lpcc->lpTemplateName, t, lpcc->hwndOwner, colorProc,
                   reinterpret_cast<LPARAM>(&d)) == IDOK;
}
