/*
 * Lets the user drag a rubber band over a plot and zooms the document to it, running private
 * message loops until the gesture ends. kv_ZoomMode prepares the cursor, the pointer confinement
 * and the device context, then WaitForPress and Drag read the messages and Finish turns the
 * released band into new extents. One Band carries the state between them. The band is drawn by
 * inverting pixels, so a second drawing with the same ends takes it off the screen again.
 */
#include "menucommands/zoom_mode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/polar_transforms.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "framebase/configuration.h"
#include "mouse/mouse_state.h"
#include "mouse/zoom.h"
#include "framebase/frame_state.h"
#include "support/cursor_confinement.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "support/window_utils.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

inline namespace kv_menucommands {

namespace {

constexpr UINT kZoomPrompt = 514;
constexpr UINT kNoMouse = 95;

LONG Round(double v) { return static_cast<LONG>(std::lround(v)); }

// One drag of the band: its shape, its ends and the window it is drawn on.
struct Band {
  // Points at a local of kv_ZoomMode that outlives the drag; the band does not own it.
  CursorConfinement *confinement = nullptr;
  HWND window = nullptr;
  HDC dc = nullptr;
  int n = 0;
  bool polar = false;
  ZoomAxes axes = ZoomAxes::kBoth;
  RECT area{};  // the plot area, client pixels, inclusive
  POINT centre{}, start{}, end{};
  // True after an odd number of Draw calls, while the band is on the screen.
  bool shown = false;

  // Pulls a point to the nearest one in the area. std::clamp needs left <= right and top <=
  // bottom; kv_ZoomMode orders the vertical pair with min and max.
  POINT Clamped(POINT p) const {
    return {std::clamp(p.x, area.left, area.right), std::clamp(p.y, area.top, area.bottom)};
  }
  // Toggles the band. Document n is not checked for null here because kv_ZoomMode has done so
  // before it makes a Band.
  void Draw() {
    const PlotDocument &d = *kv_Document(n);
    if (polar) {
      double angle = 0, radius = 0;
      kv_PlotToPolar(n, end.x, end.y, angle, radius);
      const double lo = d.Settled.ExtentYLow[1], hi = d.Settled.ExtentYHigh[1];
      radius = std::clamp(radius, std::min(lo, hi), std::max(lo, hi));
      // rho is the distance from the radius at the centre, scaled so that the full extent reaches
      // the edge of the plot: extents 0 to 10, radius 5 and w 400 give hx = 400 * 5 / 20 = 100,
      // half of the half-width 200.
      const double rho = hi >= lo ? radius - lo : lo - radius;
      const double w = std::round(d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0]),
                   h = std::round(d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3]);
      const double hx = w * rho / (2 * (hi - lo)), hy = h * rho / (2 * (hi - lo));
      // The added 1 makes up for Ellipse leaving out its right and bottom bounds.
      Ellipse(dc, static_cast<int>(centre.x - hx), static_cast<int>(centre.y - hy), static_cast<int>(centre.x + hx + 1),
              static_cast<int>(centre.y + hy + 1));
    } else if (axes == ZoomAxes::kXOnly) {
      // While both ends share one x, the two lines fall on each other and invert back to nothing.
      for (LONG x : {start.x, end.x}) {
        MoveToEx(dc, x, Round(d.Drawn.PlotRect[1]), nullptr);
        LineTo(dc, x, Round(d.Drawn.PlotRect[3]));
      }
    } else if (axes == ZoomAxes::kYOnly) {
      for (LONG y : {start.y, end.y}) {
        MoveToEx(dc, Round(d.Drawn.PlotRect[0]), y, nullptr);
        LineTo(dc, Round(d.Drawn.PlotRect[2]), y);
      }
    } else {
      const POINT outline[5] = {start, {start.x, end.y}, end, {end.x, start.y}, start};
      Polyline(dc, outline, 5);
    }
    shown = !shown;
  }
  void Erase() {
    if (shown) Draw();
  }
};

bool FrameInFront() { return GetForegroundWindow() == g_FrameWindow; }

// The coordinates are signed, since a point left of or above the window is negative: a low word of
// 0xFFFB is -5. The message may belong to another window, so the point is mapped to the band's.
POINT ClientPoint(const MSG &msg, HWND window) {
  POINT p{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
  MapWindowPoints(msg.hwnd, window, &p, 1);
  return p;
}

// Waits for the press that starts the band; false when the zoom is given up.
bool WaitForPress(Band &band) {
  MSG msg;
  while (kv_NextTrackingMessage(msg)) {
    // Nothing has been drawn at this stage, so giving up needs no Erase.
    if (!FrameInFront() || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) return false;
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {  // a second click is a press too
      band.start = ClientPoint(msg, band.window);
      return true;
    }
    band.confinement->Dispatch(msg);
  }
  return false;
}

// Drags the band until the button is released; false when the zoom is given up.
bool Drag(Band &band) {
  MSG msg;
  while (kv_NextTrackingMessage(msg)) {
    if (!FrameInFront()) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      band.Erase();
      return false;
    }
    if (msg.message == WM_MOUSEMOVE) {
      // The old band has to go before end moves, because Erase redraws it from the current ends.
      band.Erase();
      band.end = band.Clamped(ClientPoint(msg, band.window));
      // Alt makes the band square by cutting the longer side to the shorter: dx 30 and dy -50 put
      // end.y at start.y - 30. Cutting only moves the end towards the start, so it stays inside
      // the plot area.
      if (!band.polar && (GetKeyState(VK_MENU) & 0x8000) != 0) {
        const LONG dx = band.end.x - band.start.x, dy = band.end.y - band.start.y;
        if (std::abs(dx) < std::abs(dy)) band.end.y = band.start.y + std::abs(dx) * (dy < 0 ? -1 : 1);
        if (std::abs(dy) < std::abs(dx)) band.end.x = band.start.x + std::abs(dy) * (dx < 0 ? -1 : 1);
      }
      band.Draw();
      continue;
    }
    if (msg.message == WM_LBUTTONUP) {
      band.end = band.Clamped(ClientPoint(msg, band.window));
      return true;
    }
    band.confinement->Dispatch(msg);
  }
  return false;
}

// The zoom the released band asks for; 1 when the extents changed.
int Finish(Band &band, int startMode, int r) {
  kv_ShowStatusString(0);
  const int n = band.n;
  PlotDocument &d = *kv_Document(n);
  // After a start in mode 0, a release level with the press in x or y counts as a plain click and
  // zooms at the cursor. In mode 1 the same release falls through to the size test below and
  // changes nothing.
  if (!band.polar && startMode == 0 && (band.end.x == band.start.x || band.end.y == band.start.y)) {
    band.Erase();
    if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Zoom in");
    int ok = 0;
    kv_ZoomAtCursor(n, 2, 1, ok, 0);
    return ok != 0 ? 1 : 0;
  }
  // Either span under 3 pixels gives the zoom up, so a band of 200 by 2 does too.
  if (std::abs(band.start.x - band.end.x) < 3 || std::abs(band.start.y - band.end.y) < 3) {
    band.Erase();
    return 0;
  }
  kv_StatusBar().StatusHoldUntil = 0;
  // The snapshot must hold the old extents, so it is taken before either kind of zoom changes
  // them.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Zoom in");
  if (band.polar) {
    double angle = 0, radius = 0;
    kv_PlotToPolar(n, band.end.x, band.end.y, angle, radius);
    // A polar zoom shows the full turn, 0 to 2 pi, and moves only the outer radius to the release
    // point; the angle found there is not used.
    d.Settled.ExtentXLow = 0;
    d.Settled.ExtentXHigh = 6.283185307179586;
    d.Settled.ExtentYHigh[1] = radius;
    return 1;
  }
  kv_ZoomToRect(n, band.start, band.end, band.axes, r);
  return 1;
}

}  // namespace

int kv_ZoomMode(HWND window, int startMode) {
  ProgramCursors &cursors = kv_Cursors();
  if (GetSystemMetrics(SM_MOUSEPRESENT) == 0) {
    kv_ShowStatusString(kNoMouse);
    return 0;
  }
  const int n = static_cast<int>(GetWindowLongA(window, 0));
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return 0;
  // Both loops give up when the frame is not in front, so it is brought there first.
  if (g_FrameWindow != nullptr) SetForegroundWindow(g_FrameWindow);
  HCURSOR previous = cursors.CurrentCursor;
  HCURSOR zoom = LoadCursorA(kv_Setup().Instance, "ZOOM");
  if (zoom == nullptr) winport_log("The zoom cursor resource is missing; the zoom shows the cross");
  cursors.CurrentCursor = zoom != nullptr ? zoom : LoadCursorA(nullptr, IDC_CROSS);
  SetCursor(cursors.CurrentCursor);
  g_ActiveDocument = n;

  Band band;
  band.window = window;
  band.n = n;
  const double *pr = doc->Drawn.PlotRect;
  band.polar = doc->ScaleType == kPolarScale;
  // PlotRect holds left, bottom, right, top here: 100, 500, 500, 100 gives the centre (300, 300).
  band.centre = {Round(pr[0]) + Round(pr[2] - pr[0]) / 2, Round(pr[3]) + Round(pr[1] - pr[3]) / 2};
  if (!band.polar) {
    // The keys are read once, before the press, and Ctrl wins over Shift when both are down.
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0)
      band.axes = ZoomAxes::kXOnly;
    else if ((GetKeyState(VK_SHIFT) & 0x8000) != 0)
      band.axes = ZoomAxes::kYOnly;
  }
  const int r = kv_ZoomReferenceAxis(n);
  band.area = {Round(pr[0]), Round(std::min(pr[1], pr[3])), Round(pr[2]), Round(std::max(pr[1], pr[3]))};
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // The confinement takes screen coordinates, so the client area is shifted by the window's
  // origin.
  CursorConfinement confinement(
      {band.area.left + origin.x, band.area.top + origin.y, band.area.right + origin.x, band.area.bottom + origin.y});
  band.confinement = &confinement;
  band.dc = GetDC(window);
  if (band.polar) {
    // Without the null brush, Ellipse would invert its whole inside and not just the outline.
    SelectObject(band.dc, GetStockObject(NULL_BRUSH));
    kv_ShowStatusMessage("Click and drag to define an ellipse");
  } else {
    kv_ShowStatusString(kZoomPrompt);
  }
  kv_Mouse().Tracking = 1;

  int result = 0;
  bool started = true;
  if (startMode == 0) {
    started = WaitForPress(band);
  } else {
    // The stored start point is in screen coordinates, unlike the rest of the band.
    band.start = kv_Mouse().ZoomStartPoint;
    ScreenToClient(window, &band.start);
  }
  if (started) {
    // A press outside the plot starts at its nearest edge: with left at 100, x = 40 becomes 100.
    band.start = band.Clamped(band.start);
    band.end = band.start;
    // R2_NOT is what lets a second drawing undo the first, so it must be set before Drag draws.
    SetROP2(band.dc, R2_NOT);
    if (Drag(band)) {
      confinement.End();  // a box the zoom shows takes the pointer anywhere
      result = Finish(band, startMode, r);
    }
    SetROP2(band.dc, R2_COPYPEN);
  }
  if (result == 0) kv_ShowStatusString(0);
  ReleaseDC(window, band.dc);
  confinement.End();
  cursors.CurrentCursor = previous;
  SetCursor(previous);
  if (zoom != nullptr) DestroyCursor(zoom);
  kv_Mouse().Tracking = 0;
  return result;
}

}  // namespace kv_menucommands
