// TICKMARKS: the lengths of major and minor tick marks and their side of the axis, with a drawing of the result at
// its size on the screen; OK and Apply.
#include <cmath>
#include <initializer_list>

#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"

inline namespace kv_scaledialogs {

namespace {

// Thousandths of an inch in a millimeter, 1000 / 25.4 rounded.
constexpr double kMilsPerMillimeter = 39.37;

struct Screen {
  int pixels = 1, millimeters = 1;  // HORZRES and HORZSIZE of the dialog's device
};
// Filled when the dialog opens and used by PreviewLength at each painting. The initial 1 and 1
// also serve as the fallback, so the divisor is never 0.
Screen screen;

// Turns thousandths of an inch into pixels: on a screen 1920 pixels and 508 mm wide, 100 gives
// 1920 * 100 / (508 * 39.37), about 9.6, and so 10.
int PreviewLength(int32_t thousandths) {
  return static_cast<int>(std::lround(thousandths * screen.pixels / (screen.millimeters * kMilsPerMillimeter)));
}

// The record holds thousandths of an inch while kv_FormatLength takes inches, hence the factor.
// ReadLength needs none, as it rounds the parsed number straight to the stored unit.
void WriteLength(HWND dialog, int id, int32_t thousandths) {
  char text[64] = "";
  kv_FormatLength(thousandths * 0.001, text, 0);
  SetDlgItemTextA(dialog, id, text);
}

int32_t ReadLength(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  double thousandths = 0;
  kv_ParseLength(text, thousandths);
  return static_cast<int32_t>(std::lround(thousandths));
}

// The area belongs to the dialog, not to the hidden frame control, whose rectangle merely marks
// the place. No erasing is asked for, because kv_DrawTickPreview fills the background itself.
void RedrawPreview(HWND dialog) {
  RECT r{};
  HWND frame = GetDlgItem(dialog, IDC_TICK_PREVIEW);
  GetWindowRect(frame, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  InvalidateRect(dialog, &r, FALSE);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // TickOptions 1, 2 and 3 map to three consecutive buttons, and Other reverses this with id -
  // IDC_TICK_INSIDE + 1.
  CheckRadioButton(dialog, IDC_TICK_INSIDE, IDC_TICK_INSIDE + 2, IDC_TICK_INSIDE - 1 + d.TickOptions);
  WriteLength(dialog, IDC_TICK_MAJOR, d.TickLength);
  WriteLength(dialog, IDC_TICK_MINOR, d.MinorTickLength);
  HDC dc = GetDC(dialog);
  screen = {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, HORZSIZE)};
  ReleaseDC(dialog, dc);
  if (screen.pixels <= 0 || screen.millimeters <= 0) screen = {};
  // The control only reserves the place; left visible, it would paint itself over the drawing. Its
  // rectangle can still be queried while it is hidden.
  ShowWindow(GetDlgItem(dialog, IDC_TICK_PREVIEW), SW_HIDE);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  d.TickLength = ReadLength(dialog, IDC_TICK_MAJOR);
  d.MinorTickLength = ReadLength(dialog, IDC_TICK_MINOR);
  d.Changed = 1;
  return true;
}

void Paint(HWND dialog, PlotDocument &d) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, IDC_TICK_PREVIEW), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  HDC dc = GetDC(dialog);
  kv_DrawTickPreview(dc, r, PreviewLength(d.TickLength), PreviewLength(d.MinorTickLength), d.TickOptions);
  ReleaseDC(dialog, dc);
  ValidateRect(dialog, &r);  // the default painting leaves the drawing alone
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_PAINT) {
    Paint(dialog, scratch);
    // FALSE even after drawing, so that the default handling still paints and validates the rest
    // of the dialog.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id >= IDC_TICK_INSIDE && id <= IDC_TICK_INSIDE + 2) {
    scratch.TickOptions = id - IDC_TICK_INSIDE + 1;
    RedrawPreview(dialog);
    return TRUE;
  }
  // A typed length reaches the drawing when its field loses the focus, not at each keystroke; Read
  // takes both fields again at OK or Apply.
  if ((id == IDC_TICK_MAJOR || id == IDC_TICK_MINOR) && HIWORD(wparam) == EN_KILLFOCUS) {
    (id == IDC_TICK_MAJOR ? scratch.TickLength : scratch.MinorTickLength) = ReadLength(dialog, id);
    RedrawPreview(dialog);
    return TRUE;
  }
  return FALSE;
}

const OptionDialog kTickMarks = {"Tick marks",     Fill,  Read,          nullptr, nullptr, Other,
                                 kPlaceAsTemplate, false, IDC_TICK_APPLY};

// Bit 1 draws above the axis and bit 2 below it, so 3 crosses it. LineTo leaves out its end point,
// hence the + 1: with mid 50 and length 5, option 1 covers 45 to 50 and option 2 covers 50 to 55.
void Tick(HDC dc, int x, int mid, int length, int32_t options) {
  MoveToEx(dc, x, (options & 1) != 0 ? mid - length : mid, nullptr);
  LineTo(dc, x, (options & 2) != 0 ? mid + length + 1 : mid + 1);
}

}  // namespace

// Draws an axis with three labelled major ticks and a minor tick halfway between neighbours. In a
// rectangle from 0 to 220 the majors stand at 10, 100 and 190, the minors at 55 and 145, and the
// line runs on to 210.
void kv_DrawTickPreview(HDC dc, const RECT &r, int major, int minor, int32_t options) {
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  const int mid = (r.top + r.bottom) / 2;
  const int left = r.left + 10, right = r.right - 30;
  MoveToEx(dc, r.right - 10, mid, nullptr);
  LineTo(dc, left, mid);
  const int majors[] = {left, (r.left + r.right - 20) / 2, right};
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const char *labels[] = {"0", "1", "2"};
  for (int k = 0; k < 3; ++k) {
    Tick(dc, majors[k], mid, major, options);
    // Placed below the full major length whatever the side, so the labels clear outward ticks and
    // stay put when the side changes.
    TextOutA(dc, majors[k], mid + major + 2, labels[k], 1);
  }
  for (int x : {(3 * left + right) / 4, (3 * right + left) / 4}) Tick(dc, x, mid, minor, options);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
  SelectObject(dc, old_pen);
}

INT_PTR CALLBACK kv_TickMarksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kTickMarks, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
