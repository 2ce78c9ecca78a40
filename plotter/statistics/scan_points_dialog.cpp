/*
 * Steps through the points of one curve, marking the current one with a cross hair in the document
 * window and showing its X and Y in the dialog. Open checks the request and fills g_scan, the
 * state shared by the functions here; scroll messages then pick a point and ShowPoint updates
 * everything for it. The cross hair is drawn by inverting pixels, so each drawing must be undone
 * with the same position and dialog rectangle before either changes. For that reason moving,
 * deactivating and closing the dialog hide it first.
 */
#include "statistics/scan_points_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes/number_format.h"
#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "dialogs/dialog_controls.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "dialogs/text_sample.h"
#include "preferences/preference_values.h"
#include "statistics/scan_points_ids.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/window_utils.h"
#include "xyplot/xy_point_map.h"
#include "documents/scale_type_names.h"

inline namespace kv_statistics {

namespace {

int g_ScanPoint = 0;  // the point shown

constexpr UINT kNotVisible = 86;
constexpr int kStackedBars = 0x2, kSpanIntervals = 0x20;
constexpr double kPi = 3.14159265358979323846;

// How one read-out is written.
struct Readout {
  const PlotDocument *doc = nullptr;  // the scanned document
  int format = 0, separators = 0, decimals = -1;
  std::string Text(double v) const {
    char text[64];
    const int n = kv_FormatNumberFor(doc, text, v, 0, kv_ReadoutFormatCode(format), separators, decimals);
    // The length is held to 63 so that it stays within the buffer whatever count comes back.
    return std::string(text, static_cast<size_t>(std::clamp(n, 0, 63)));
  }
};

// The one open dialog's state.
struct Scan {
  int n = 0, k = 0;
  int first = 1, last = 1, increment = 1, page = 1;
  // Null while no dialog is ready; WM_MOVE and WM_ACTIVATE test it before they touch the document
  // window.
  HWND window = nullptr;  // the document window
  RECT area{};            // the plot area, client pixels of the window
  RECT dialogRect{};      // the dialog, client pixels of the window
  POINT cross{0, 0};
  // Tells whether the inverted lines are on the screen now, which decides if another drawing would
  // show or erase them.
  bool crossShown = false;
  int scale = 0;
  Readout x, y;
} g_scan;

// Has no null test, so this and the helpers built on it may run only after Open has accepted the
// document.
const PlotDocument &Doc() { return *kv_Document(g_scan.n); }
double X(int i) { return kv_X(Doc(), i, g_scan.k); }
double Y(int i) { return kv_Y(Doc(), i, g_scan.k); }
LONG Nearest(double v) { return static_cast<LONG>(std::lround(v)); }

// The X and Y readouts painted as formatted text.
void DrawSamples(HWND dialog) {
  PlotDocument *doc = kv_Document(g_scan.n);
  if (doc == nullptr) return;
  kv_DrawTextSample(*doc, dialog, IDC_SCAN_X);
  kv_DrawTextSample(*doc, dialog, IDC_SCAN_Y);
}

void DrawCrossHair() {
  const RECT &a = g_scan.area, &d = g_scan.dialogRect;
  const POINT p = g_scan.cross;
  HDC dc = GetDC(g_scan.window);
  if (dc == nullptr) return;
  // R2_NOT inverts the pixels under the lines, so drawing the same lines again restores the
  // picture without a repaint.
  const int mode = SetROP2(dc, R2_NOT);
  const auto line = [dc](LONG x0, LONG y0, LONG x1, LONG y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
  };
  // Each line leaves out the part the dialog covers.
  if (p.y >= a.top && p.y <= a.bottom) {
    if (p.y < d.top || p.y > d.bottom) {
      line(a.left, p.y, a.right, p.y);
    } else {
      // With an area from 50 to 500 and a dialog from 200 to 300, the line is drawn from 50 to 199
      // and from 301 to 500.
      if (a.left < d.left) line(a.left, p.y, std::min(d.left - 1, a.right), p.y);
      if (d.right < a.right) line(std::max(d.right + 1, a.left), p.y, a.right, p.y);
    }
  }
  if (p.x >= a.left && p.x <= a.right) {
    if (p.x < d.left || p.x > d.right) {
      line(p.x, a.top, p.x, a.bottom);
    } else {
      if (a.top < d.top) line(p.x, a.top, p.x, std::min(d.top - 1, a.bottom));
      if (d.bottom < a.bottom) line(p.x, std::max(d.bottom + 1, a.top), p.x, a.bottom);
    }
  }
  SetROP2(dc, mode);
  ReleaseDC(g_scan.window, dc);
}

void HideCrossHair() {
  if (!g_scan.crossShown) return;
  DrawCrossHair();
  g_scan.crossShown = false;
}

void ShowCrossHair() {
  if (g_scan.crossShown) return;
  DrawCrossHair();
  g_scan.crossShown = true;
}

// The rectangle is part of what DrawCrossHair clips by, so change it while the cross hair is
// hidden; otherwise the next drawing would not erase the same pixels.
void TakeDialogRect(HWND dialog) {
  GetWindowRect(dialog, &g_scan.dialogRect);
  MapWindowPoints(nullptr, g_scan.window, reinterpret_cast<POINT *>(&g_scan.dialogRect), 2);
}

// The sum of the values at point i of curves 1 to k that have the sign of curve k's value there.
double StackedValue(int i) {
  const PlotDocument &d = Doc();
  const double own = Y(i);
  double sum = 0;
  for (int c = 1; c <= g_scan.k; ++c) {
    // Curves may differ in length, and one without a point i adds nothing.
    if (i > d.NumPoints[c]) continue;
    const double v = kv_Y(d, i, c);
    // Positive and negative values stack apart: for values 2, -1 and 3 on curves 1 to 3, curve 3
    // gets 2 + 3 = 5. A value of 0 gives 0.
    if ((v > 0 && own > 0) || (v < 0 && own < 0)) sum += v;
  }
  return sum;
}

POINT BarPoint(int i) {
  const PlotDocument &d = Doc();
  const int axis = kv_CurveYAxis(d, g_scan.k);
  const double x = X(i), slot = d.BarSpacing;
  // The distance of the first two points stands for the whole curve; a single point has none.
  const double step = d.NumPoints[g_scan.k] >= 2 ? X(2) - X(1) : 0;
  POINT p{};
  if ((d.BarChartOptions & kStackedBars) == 0) {
    // Bars side by side share the step. With a step of 10, two curves, BarGroupWidth 1 and
    // BarWidth 0.8, w is 5 and curve 2 is marked at (1 + 0.4) * 5 = 7 past x. With BarSpacing 0
    // the mark goes midway to the next point.
    const double w = step / std::max(d.NumCurves, 1);
    p.x = kv_DataToPlotX(
        d, slot == 0 ? (x + X(i + 1)) * 0.5 : ((g_scan.k - 1) + d.BarGroupWidth * d.BarWidth * 0.5) * w + x);
    p.y = kv_DataToPlotY(d, axis, Y(i));
  } else {
    // Stacked bars have one place for all curves, so the curve number plays no part: a step of 10
    // with widths 1 and 0.8 gives x + 4. A single point is marked at its own x.
    const double at = d.NumPoints[g_scan.k] == 1 ? x
                      : slot == 0                ? (X(i + 1) - x) * 0.5 + x
                                                 : step * d.BarGroupWidth * d.BarWidth * 0.5 + x;
    p.x = kv_DataToPlotX(d, at);
    p.y = kv_DataToPlotY(d, axis, StackedValue(i));
  }
  // The swap is made on plot positions, after each value has gone through the mapping of its own
  // axis.
  if (d.Drawn.AxesSwapped != 0) std::swap(p.x, p.y);
  return p;
}

POINT PlotPoint(int i) {
  const PlotDocument &d = Doc();
  POINT p{};
  int32_t px = 0, py = 0;
  // Polar and triangle positions need both values for either coordinate; the default maps X and Y
  // apart.
  switch (g_scan.scale) {
    case kPolarScale: kv_PolarToPlot(d, X(i), Y(i), px, py); return {px, py};
    case kTriangleScale: kv_TriangleToPlot(d, X(i), Y(i), px, py); return {px, py};
    case kBarChartScale: return BarPoint(i);
    default:
      p.x = kv_DataToPlotX(d, X(i));
      p.y = kv_DataToPlotY(d, kv_CurveYAxis(d, g_scan.k), Y(i));
      return p;
  }
}

std::string XText(int i) {
  const PlotDocument &d = Doc();
  const double x = X(i);
  // A bar covers an interval, so both its ends are told: x = 10 with BarSpacing 5 reads "10 to
  // 15", and with spacing 0 the second end is the next point's X.
  if (g_scan.scale == kBarChartScale)
    return g_scan.x.Text(x) + " to " + g_scan.x.Text(d.BarSpacing == 0 ? X(i + 1) : x + d.BarSpacing);
  if (g_scan.scale != kPolarScale) return g_scan.x.Text(x);
  const int f = g_scan.x.format;
  // Multiples of Pi return before the conversion to degrees below, as they are written from the
  // stored angle.
  if (f == kFormatPiMultiples) return g_scan.x.Text(x);
  // Any unit but 1 is taken as radians. fmod drops whole turns and keeps the sign: 450 becomes 90
  // and -450 becomes -90.
  const double angle = std::fmod(d.PolarAngleUnit != 1 ? x * 180 / kPi : x, 360.0);
  const bool plain = f == kFormatPiFractions || f == kFormatDegreesMinutes || f == kFormatDegreesMinutesSeconds;
  return g_scan.x.Text(angle) + (plain ? "" : "\xB0");
}

void ShowPoint(HWND dialog) {
  const int span = g_scan.last - g_scan.first;
  // The bar runs from 0 to 100 whatever the number of points: point 21 of 11 to 51 stands at 10 *
  // 100 / 40 = 25. A run of one point stays at 0, which avoids a division by zero.
  SetScrollPos(GetDlgItem(dialog, IDC_SCAN_BAR), SB_CTL, span > 0 ? (g_ScanPoint - g_scan.first) * 100 / span : 0,
               TRUE);
  // The old cross hair must go before g_scan.cross changes, since erasing it needs the old
  // position.
  HideCrossHair();
  g_scan.cross = PlotPoint(g_ScanPoint);
  ShowCrossHair();
  SetDlgItemInt(dialog, IDC_SCAN_POINT, static_cast<UINT>(g_ScanPoint), TRUE);
  // Open hides these two controls; they hold the texts, and DrawSamples paints the samples, so the
  // texts are set first.
  SetDlgItemTextA(dialog, IDC_SCAN_X, XText(g_ScanPoint).c_str());
  SetDlgItemTextA(dialog, IDC_SCAN_Y, g_scan.y.Text(Y(g_ScanPoint)).c_str());
  DrawSamples(dialog);
}

// The read-out formats: dates of less than a day a point (X) or an axis of under 30 days (Y) show the time too;
// "None" shows the default and Pi fractions show multiples.
int ReadoutFormat(int format, bool withTime) {
  if (format == kFormatDate && withTime) return kFormatDateTime;
  if (format == kFormatNone) return kFormatDefault;
  if (format == kFormatPiFractions) return kFormatPiMultiples;
  return format;
}

// The run of points from the first inside the shown X range (with a millionth of it to spare) that stay inside.
bool VisibleRun(double xmin, double xmax, int count) {
  // For a range from 0 to 100 this is 0.0001, so a point at 100.00005 still counts as inside.
  const double t = (xmax - xmin) * 0.000001;
  const double lo = std::min(xmin, xmax) - t, hi = std::max(xmin, xmax) + t;
  const auto inside = [&](int i) { return X(i) >= lo && X(i) <= hi; };
  int first = 1;
  while (first < count && !inside(first)) ++first;
  int last = first;
  while (last < count && inside(last + 1)) ++last;
  g_scan.first = first;
  g_scan.last = last;
  // False for a run of a single point as well as when no point is inside, as both loops then end
  // with first equal to last.
  return last > first;
}

BOOL Open(HWND dialog, const ScanPointsOpening *opening) {
  const int n = opening != nullptr ? opening->document : 0, curve = opening != nullptr ? opening->curve : 0;
  const PlotDocument *doc = kv_Document(n);
  // The order matters: n is checked before it indexes the window table, and the curve before it
  // indexes NumPoints.
  if (n < 1 || n > kMaxDocuments || doc == nullptr || !IsWindow(g_DocumentWindows[n]) || curve < 1 ||
      curve > std::min(doc->NumCurves, kMaxCurves) || doc->NumPoints[curve] < 1) {
    if (doc != nullptr) winport_log("Scanning Points: document %d has no curve %d to scan", n, curve);
    EndDialog(dialog, 0);
    return TRUE;
  }
  // Clears what the last dialog left, including its increment and crossShown.
  g_scan = Scan{};
  g_scan.n = n;
  g_scan.k = curve;
  g_scan.scale = doc->ScaleType;
  kv_MoveToClientTopLeft(dialog);
  // Stored after the move above, so a WM_MOVE sent by it finds no window and draws no cross hair
  // before the areas are known.
  g_scan.window = g_DocumentWindows[n];
  // Pending painting is finished now, because a later repaint would wipe inverted lines that
  // crossShown still counts as drawn.
  UpdateWindow(g_scan.window);
  ShowWindow(GetDlgItem(dialog, IDC_SCAN_X), SW_HIDE);
  ShowWindow(GetDlgItem(dialog, IDC_SCAN_Y), SW_HIDE);
  if (g_scan.scale == kPolarScale) {
    SetDlgItemTextA(dialog, IDC_SCAN_X_LABEL, "angle=");
    SetDlgItemTextA(dialog, IDC_SCAN_Y_LABEL, "R=");
  }
  const int axis = kv_CurveYAxis(*doc, g_scan.k), count = doc->NumPoints[g_scan.k];
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  kv_GetAxisExtents(*doc, axis, xmin, xmax, ymin, ymax);
  // Ten days with 41 points make 10 / 40 = 0.25 day a point, which is under one. The count test
  // avoids a division by zero.
  const bool shortDays = count > 1 && (xmax - xmin) / (count - 1) < 1;
  g_scan.x = {doc, ReadoutFormat(doc->NumberFormatX, shortDays), doc->ThousandsSeparators[1], doc->decimalplaces[1]};
  const bool secondAxis = doc->YAxisType == 2 && axis == 2;
  g_scan.y = {doc, ReadoutFormat(secondAxis ? doc->NumberFormatY2 : doc->NumberFormatY, std::fabs(ymax - ymin) < 30),
              doc->ThousandsSeparators[2], doc->decimalplaces[2]};
  g_scan.first = 1;
  g_scan.last = count;
  // The search for one run suits ascending X values; polar plots and curves not marked as sorted
  // are scanned from the first point to the last.
  if (g_scan.scale != kPolarScale && doc->XSorted[g_scan.k] > 0 && !VisibleRun(xmin, xmax, count)) {
    kv_ShowStringMessage(dialog, kNotVisible);
    EndDialog(dialog, 0);
    return TRUE;
  }
  g_ScanPoint = g_scan.first;
  // A page is a twentieth of the run, at least one point: 200 points give 10.
  g_scan.page = std::max(1, (g_scan.last - g_scan.first + 1) / 20);
  SetDlgItemInt(dialog, IDC_SCAN_INCREMENT, 1, FALSE);
  // The up-down counts powers of ten, which WM_VSCROLL turns into the increment. A span of 500 has
  // a logarithm of about 2.7, rounded to 3, so the increment can reach 1000.
  const int steps =
      g_scan.last > g_scan.first ? static_cast<int>(std::lround(std::log10(g_scan.last - g_scan.first))) : 0;
  kv_AttachUpDown(dialog, IDC_SCAN_INCREMENT, IDC_SCAN_UPDOWN, 0, steps, 0, 0);
  // With this option the last point is not scanned, which keeps the next point read for a bar's
  // far end on the curve when the run holds more than one point.
  if (g_scan.scale == kBarChartScale && doc->NumCurves == 1 && (doc->BarChartOptions & kSpanIntervals) != 0)
    g_scan.last = std::max(g_scan.first, g_scan.last - 1);
  SetScrollRange(GetDlgItem(dialog, IDC_SCAN_BAR), SB_CTL, 0, 100, FALSE);
  int32_t &copy = g_Preferences.ScanCopy;
  // Bit 0 copies X and bit 1 copies Y; a stored value outside 0 to 3 is brought into that range
  // before its bits are used.
  copy = std::clamp(copy, 0, 3);
  CheckDlgButton(dialog, IDC_SCAN_COPY_X, (copy & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_SCAN_COPY_Y, (copy & 2) != 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, IDC_SCAN_COPY), copy != 0);
  const double *r = doc->Drawn.PlotRect;
  // PlotRect holds left, bottom, right, top, while a RECT wants left, top, right, bottom.
  g_scan.area = {Nearest(r[0]), Nearest(r[3]), Nearest(r[2]), Nearest(r[1])};
  // Both rectangles must be set before ShowPoint, which draws the cross hair clipped to them.
  TakeDialogRect(dialog);
  ShowPoint(dialog);
  return TRUE;
}

// The point a scroll code asks for; the current one when it asks for nothing.
int Scrolled(int code, int position) {
  // Shift multiplies the arrow step by ten but leaves the page step as it is.
  const int step = g_scan.increment * ((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 10 : 1);
  const int at = g_ScanPoint, first = g_scan.first, last = g_scan.last;
  switch (code) {
    case SB_LINELEFT: return std::max(first, at - step);
    case SB_LINERIGHT: return std::min(last, at + step);
    case SB_PAGELEFT: return std::max(first, at - g_scan.page);
    case SB_PAGERIGHT: return std::min(last, at + g_scan.page);
    // The reverse of the position ShowPoint sets: 50 on a run from 11 to 51 gives 31. The result
    // is limited to the run.
    case SB_THUMBPOSITION: return std::clamp((last - first) * position / 100 + first, first, last);
    case SB_TOP: return first;
    case SB_BOTTOM: return last;
    // Thumb tracking and the end of scrolling land here, so a dragged thumb moves the point once
    // it is released.
    default: return at;
  }
}

void Copy(HWND dialog) {
  const int copy = g_Preferences.ScanCopy;
  if (copy == 0) return;
  char text[64];
  // The stored values are copied with up to 12 significant digits, not the formatted read-outs, so
  // an angle is copied without conversion or degree sign.
  const double x = X(g_ScanPoint), y = Y(g_ScanPoint);
  if (copy == 1)
    std::snprintf(text, sizeof text, "%.12G", x);
  else if (copy == 2)
    std::snprintf(text, sizeof text, "%.12G", y);
  else
    std::snprintf(text, sizeof text, "%.12G,%.12G", x, y);
  const size_t size = std::strlen(text) + 1;
  // The clipboard requires movable global memory.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (block == nullptr) return;
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  if (!OpenClipboard(dialog)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  // After a successful call the system owns the block and it must not be freed here; on failure it
  // still belongs to this function.
  if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
  CloseClipboard();
}

void CopyChoice(HWND dialog, int id) {
  const int bit = id == IDC_SCAN_COPY_X ? 1 : 2;
  int32_t &copy = g_Preferences.ScanCopy;
  // The preference changes at once, so Cancel does not bring the old choice back.
  copy = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? copy | bit : copy & ~bit;
  EnableWindow(GetDlgItem(dialog, IDC_SCAN_COPY), copy != 0);
}

INT_PTR Command(HWND dialog, WPARAM wparam) {
  switch (LOWORD(wparam)) {
    case IDOK:
    case IDCANCEL:
      HideCrossHair();
      EndDialog(dialog, LOWORD(wparam) == IDOK ? 1 : 0);
      return TRUE;
    case IDC_SCAN_HELP:
      HideCrossHair();
      kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return TRUE;
    case IDC_SCAN_COPY: Copy(dialog); return TRUE;
    case IDC_SCAN_COPY_X:
    case IDC_SCAN_COPY_Y: CopyChoice(dialog, LOWORD(wparam)); return TRUE;
    case IDC_SCAN_INCREMENT:
      // The field passes the focus on to the scroll bar, so the increment is set by the up-down
      // and the arrow keys keep moving the point.
      if (HIWORD(wparam) == EN_SETFOCUS) SetFocus(GetDlgItem(dialog, IDC_SCAN_BAR));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK kv_ScanPointsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, reinterpret_cast<const ScanPointsOpening *>(lparam));
    case WM_HSCROLL: {
      // The position is the signed high word of wparam.
      const int next = Scrolled(LOWORD(wparam), static_cast<int16_t>(HIWORD(wparam)));
      // At either end of the run a further step gives the same point, and nothing is redrawn.
      if (next != g_ScanPoint) {
        g_ScanPoint = next;
        ShowPoint(dialog);
      }
      return TRUE;
    }
    case WM_VSCROLL:
      // The position is the exponent: 0 gives 1 and 2 gives 100.
      g_scan.increment = static_cast<int>(std::lround(std::pow(10.0, static_cast<int16_t>(HIWORD(wparam)))));
      SetDlgItemInt(dialog, IDC_SCAN_INCREMENT, static_cast<UINT>(g_scan.increment), FALSE);
      return FALSE;
    case WM_PAINT: DrawSamples(dialog); return FALSE;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HideCrossHair();
      } else if (g_scan.window != nullptr) {
        // The document window finishes its painting first, so the lines are inverted on the final
        // picture.
        UpdateWindow(g_scan.window);
        ShowCrossHair();
      }
      return TRUE;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off. Hiding comes
      // before the move because the old dialog rectangle is needed to erase the lines.
      if ((wparam & 0xFFF0) == SC_MOVE || (wparam & 0xFFF0) == SC_CLOSE) HideCrossHair();
      return FALSE;
    case WM_MOVE:
      if (g_scan.window == nullptr) return TRUE;
      // The lines are clipped around the new place of the dialog, so its rectangle is taken before
      // they are shown again.
      TakeDialogRect(dialog);
      UpdateWindow(g_scan.window);
      ShowCrossHair();
      return TRUE;
    // Closing goes the way of Cancel, which hides the cross hair and ends the dialog with 0.
    case WM_CLOSE: SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return FALSE;
    case WM_COMMAND: return Command(dialog, wparam);
    default: return FALSE;
  }
}

INT_PTR kv_ScanPoints(HWND owner, int n, int curve) {
  const HelpContextScope help(kScanHelpContext);
  // May live on the stack, as DialogBoxParamA returns only after the dialog has ended.
  const ScanPointsOpening opening{n, curve};
  const INT_PTR result = DialogBoxParamA(kv_Setup().Instance, "SCANPOINTS", owner, kv_ScanPointsDlgProc,
                                         reinterpret_cast<LPARAM>(&opening));
  g_scan.window = nullptr;
  return result;
}

}  // namespace kv_statistics
