/*
 * Turns mouse messages for one document window into WM_COMMAND posts to g_PlotPick.Dialog, leaving
 * the details of the pick in g_PlotPick for the dialog to read. kv_InstallMouseHook names the
 * document and hooks the thread; kv_MouseHookProc then passes HC_ACTION messages to Handle, which
 * checks the target with OnPickDocument and goes on to LeftPress, RightPress or Move. A result of
 * 1 swallows the message, while -1 lets it travel to the next hook. g_PickButtonDown ties a press
 * to the moves that follow it until the release.
 */
#include "mouse/plot_pick_hook.h"

#include <cmath>

#include "axes/number_format.h"
#include "axes/scale_transforms.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "mouse/nearest_point.h"
#include "support/frame_windows.h"

inline namespace kv_mouse {

namespace {

HHOOK g_MouseHook = nullptr;
int g_PickButtonDown = 0;  // a left press went to the dialog and its release has not come
int g_PickDocument = 0;    // the document whose window's clicks go to the dialog

// The right and bottom edges count as outside, so a rectangle of zero width or height contains no
// point.
bool In(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool DecadeX(int s) { return s == 3 || s == 4 || s == 5 || s == 7 || s == 10 || s == 11 || s == 12 || s == 13; }
bool DecadeY(int s) { return s == 2 || s == 4 || s == 5 || s == 6 || s == 7 || s == 10 || s == 12; }

// The step of a date axis by its tick interval (days).
double DateStep(double t) {
  // The first row whose limit is at least t wins, so the rows must stay in ascending order. Both
  // columns are in days: a tick interval of 1 day gives 1/24, one hour, and anything above 10 days
  // falls through to a whole day.
  static const struct {
    double upto, step;
  } steps[] = {{0.00034722222222222224, 1.0 / 86400},
               {0.0006944444444444445, 2.0 / 86400},
               {0.006944444444444444, 60.0 / 86400},
               {0.041666666666666664, 120.0 / 86400},
               {0.08333333333333333, 300.0 / 86400},
               {0.25, 1800.0 / 86400},
               {1, 1.0 / 24},
               {2, 2.0 / 24},
               {4, 4.0 / 24},
               {10, 12.0 / 24}};
  for (const auto &s : steps)
    if (t <= s.upto) return s.step;
  return 1;
}

double PickStep(const PlotDocument &doc, double v, bool x) {
  // On a decade axis the step is a tenth of a power of ten: 300 has log10 2.48, rounded to 2, so
  // the step is 10, while 400 has 2.60, rounded to 3, so it is 100. A zero or negative v gives a
  // step of 0 or NaN, and RoundToStep then leaves the value alone.
  if (x ? DecadeX(doc.ScaleType) : DecadeY(doc.ScaleType)) return std::pow(10.0, std::round(std::log10(v))) * 0.1;
  if (!x) return std::fabs(doc.Settled.TickInterval[2]) / 10;
  if (doc.NumberFormatX == kFormatDate || doc.NumberFormatX == kFormatDateTime)
    return DateStep(doc.Settled.TickInterval[1]);
  return std::fabs(doc.Settled.TickInterval[1]) / 10;
}

double RoundToStep(double v, double step) {
  // The negated test catches a NaN step as well as zero.
  if (!(step > 0)) return v;
  if (std::fabs(v) < step) return 0;
  // Works on the magnitude and puts the sign back, so halves go away from zero. With step 10, -27
  // gives 2.7 - 0.5 = 2.2, cut to 2, plus 1 is 3, hence -30.
  return std::copysign((std::trunc(std::fabs(v) / step - 0.5) + 1) * step, v);
}

void Post(int id, POINT p) {
  // The message is posted, not sent, so the dialog acts on it later; the g_PlotPick fields it
  // needs must be filled before this call.
  PostMessageA(g_PlotPick.Dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(p.x, p.y));
}

// The data values of the click on the Y axis of curve 1 (rounded when asked); the rounding step of Y.
double SetPickValues(int n, const PlotDocument &doc, POINT p) {
  const int axis = doc.AxisNum[1] >= 1 && doc.AxisNum[1] <= 8 ? doc.AxisNum[1] : 1;
  g_PlotPick.PickX = kv_PlotToDataX(n, p.x);
  g_PlotPick.PickY = kv_PlotToDataY(n, axis, p.y);
  if (g_PlotPick.SnapToStep == 0) return 0;
  const double ystep = PickStep(doc, g_PlotPick.PickY, false);
  g_PlotPick.PickX = RoundToStep(g_PlotPick.PickX, PickStep(doc, g_PlotPick.PickX, true));
  g_PlotPick.PickY = RoundToStep(g_PlotPick.PickY, ystep);
  return ystep;
}

LRESULT LeftPress(int n, const PlotDocument &doc, POINT p) {
  g_PlotPick.CtrlDown = (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
  // In this mode the dialog gets just the client point: no data values are computed and no drag is
  // started. In a 3D view the press is swallowed without a post.
  if (g_PlotPick.ClientPointOnly != 0) {
    if (doc.Settled.View3D == 0) Post(kPlotPickLeftPress, p);
    return 1;
  }
  if (g_PlotPick.TrackDrag != 0 && doc.Settled.View3D != 0) {
    Post(kPlotPickLeftPress, p);
    g_PickButtonDown = 1;
    return 1;
  }
  if (!In(doc.Drawn.PlotArea, p)) return -1;
  if (g_PlotPick.NearestCurve != 0 && doc.DocumentKind == kKindXY) {
    POINT found{};
    int curve = 0, index = 0;
    kv_FindNearestPoint(n, p, found, curve, index, 1);
    g_PlotPick.SelectedCurve = curve;
    g_PlotPick.PickedPoint = index;
  }
  const double ystep = SetPickValues(n, doc, p);
  for (int k = 2; k <= 4; ++k) {
    double &y = g_PlotPick.PickAxisY[k - 2];
    // Axes 2 to 4 without a range of their own, or on a plot that is not XY, repeat the value of
    // the first curve's axis, so PickAxisY holds no leftovers from an earlier click.
    if (doc.DocumentKind != kKindXY || doc.Settled.ExtentYLow[k] == doc.Settled.ExtentYHigh[k]) {
      y = g_PlotPick.PickY;
      continue;
    }
    y = kv_PlotToDataY(n, k, p.y);
    // The step is the one found for the first curve's axis, not one fitted to axis k.
    if (g_PlotPick.SnapToStep != 0) y = RoundToStep(y, ystep);
  }
  Post(kPlotPickLeftPress, p);
  g_PickButtonDown = 1;
  return 1;
}

LRESULT RightPress(int n, const PlotDocument &doc, POINT p) {
  if (!In(doc.Drawn.PlotArea, p)) return -1;
  POINT found{};
  int curve = 0, index = 0;
  kv_FindNearestPoint(n, p, found, curve, index, 1);
  // Curve 0 means that no point was found, so the click is passed on and the dialog hears nothing.
  if (curve == 0) return -1;
  g_PlotPick.RightCurve = curve;
  g_PlotPick.RightPoint = index;
  Post(kPlotPickRightPress, p);
  return 1;
}

LRESULT Move(int n, const PlotDocument &doc, POINT p) {
  if (doc.Settled.View3D != 0) {
    Post(kPlotPickDrag, p);
    return 1;
  }
  if (!In(doc.Drawn.PlotArea, p)) return -1;
  SetPickValues(n, doc, p);
  Post(kPlotPickDrag, p);
  return 1;
}

// The client point of the click in the picked document's window; false when the click is elsewhere.
bool OnPickDocument(const MOUSEHOOKSTRUCT &mouse, int &n, POINT &p) {
  n = g_PickDocument;
  if (n < 1 || n > kMaxDocuments || kv_Document(n) == nullptr || g_DocumentWindows[n] == nullptr) return false;
  // wHitTestCode is unsigned and HTERROR is negative, hence the cast before comparing.
  if (static_cast<int>(mouse.wHitTestCode) != HTERROR || g_MdiClient == nullptr) return false;
  POINT inClient = mouse.pt;
  ScreenToClient(g_MdiClient, &inClient);
  // ChildWindowFromPoint also finds disabled windows, which WindowFromPoint would skip.
  if (ChildWindowFromPoint(g_MdiClient, inClient) != g_DocumentWindows[n]) return false;
  p = mouse.pt;
  ScreenToClient(g_DocumentWindows[n], &p);
  return true;
}

// 1 consumed, -1 passed on.
LRESULT Handle(UINT message, const MOUSEHOOKSTRUCT *mouse) {
  // Handled before the test for a dialog and without checking the window, so that a release
  // anywhere ends the drag.
  if (message == WM_NCLBUTTONUP) {
    g_PickButtonDown = 0;
    if (g_PlotPick.Dialog != nullptr && mouse != nullptr)
      PostMessageA(g_PlotPick.Dialog, WM_COMMAND, kPlotPickRelease, 0);
    return -1;
  }
  if (g_PlotPick.Dialog == nullptr) return -1;
  // Moves are swallowed unless a press started a drag and the dialog asked to follow it.
  if (message == WM_NCMOUSEMOVE && (mouse == nullptr || g_PickButtonDown != 1 || g_PlotPick.TrackDrag == 0)) return 1;
  if (message != WM_NCLBUTTONDOWN && message != WM_NCRBUTTONDOWN && message != WM_NCMOUSEMOVE) return -1;
  int n = 0;
  POINT p{};
  if (mouse == nullptr || !OnPickDocument(*mouse, n, p)) return -1;
  const PlotDocument &doc = *kv_Document(n);
  if (message == WM_NCLBUTTONDOWN) return LeftPress(n, doc, p);
  if (message == WM_NCRBUTTONDOWN) return RightPress(n, doc, p);
  return Move(n, doc, p);
}

}  // namespace

LRESULT CALLBACK kv_MouseHookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && Handle(static_cast<UINT>(wparam), reinterpret_cast<const MOUSEHOOKSTRUCT *>(lparam)) == 1)
    return 1;
  return CallNextHookEx(g_MouseHook, code, wparam, lparam);
}

bool kv_InstallMouseHook(int n) {
  g_PickButtonDown = 0;
  g_PickDocument = n;
  // A second call while hooked just switches the document; the existing hook stays in use.
  if (g_MouseHook != nullptr) return true;
  g_MouseHook = SetWindowsHookExA(WH_MOUSE, kv_MouseHookProc, nullptr, GetCurrentThreadId());
  if (g_MouseHook == nullptr)
    winport_log("The mouse hook of plot clicks could not be installed (error %u)",
                static_cast<unsigned>(GetLastError()));
  return g_MouseHook != nullptr;
}

void kv_RemoveMouseHook() {
  if (g_MouseHook != nullptr) UnhookWindowsHookEx(g_MouseHook);
  g_MouseHook = nullptr;
  g_PickDocument = 0;
}

double kv_RoundPickedValue(int n, double value, bool x) {
  const PlotDocument *doc = kv_Document(n);
  return doc == nullptr ? value : RoundToStep(value, PickStep(*doc, value, x));
}

}  // namespace kv_mouse
