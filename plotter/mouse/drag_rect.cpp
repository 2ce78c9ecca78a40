/*
 * Follows a rectangle under the mouse with its own message loop, and turns a legend box in pixels
 * back into the position stored with the document. The outline is drawn by inverting pixels, so
 * drawing it again at the same place removes it. The caller's rectangle changes only when a drag
 * succeeds.
 */
#include "mouse/drag_rect.h"

#include <cmath>

#include "documents/document_table.h"
#include "mouse/mouse_state.h"
#include "support/window_utils.h"

inline namespace kv_mouse {

namespace {

void Outline(HDC dc, const RECT &r) {
  // A RECT's right and bottom lie one pixel past the box, hence the - 1; the first corner is
  // repeated to close the line.
  const POINT corners[5] = {
      {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
  Polyline(dc, corners, 5);
}

POINT ClientPoint(const MSG &msg, HWND window) {
  // With the mouse captured the pointer can be left of or above the window, so the coordinates are
  // read as signed.
  POINT p{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
  MapWindowPoints(msg.hwnd, window, &p, 1);
  return p;
}

// A value of the legend position along one side: inside the plot a fraction of it, beyond it whole character steps.
double Position(double v, double start, double end, int step) {
  // With a plot from 40 to 240 and a step of 8, 24 gives -2, 140 gives 0.5 and 256 gives 3.
  const double s = std::round(start), e = std::round(end);
  if (v < s && step > 0) return (v - s) / step;
  if (v > e && step > 0) return 1 + (v - e) / step;
  return end != start ? (v - s) / (end - start) : 0;
}

}  // namespace

bool kv_TrackDragRect(HWND window, POINT from, RECT &rect) {
  HDC dc = GetDC(window);
  SetROP2(dc, R2_NOT);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SetCapture(window);
  kv_Mouse().Tracking = 1;
  RECT shown = rect;
  POINT at = from;
  bool drawn = false, released = false;
  MSG msg;
  while (kv_NextTrackingMessage(msg)) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      at = ClientPoint(msg, window);
      if (drawn) Outline(dc, shown);
      shown = {rect.left + at.x - from.x, rect.top + at.y - from.y, rect.right + at.x - from.x,
               rect.bottom + at.y - from.y};
      drawn = msg.message == WM_MOUSEMOVE;
      if (drawn) Outline(dc, shown);
      if (msg.message == WM_LBUTTONUP) {
        released = true;
        break;
      }
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Escape leaves the last outline on the screen; a button-up has already removed it.
  if (drawn) Outline(dc, shown);
  ReleaseCapture();
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(window, dc);
  kv_Mouse().Tracking = 0;
  if (!released || (at.x == from.x && at.y == from.y)) return false;
  rect = shown;
  return true;
}

void kv_DeviceToLegendPos(int n, const RECT &box) {
  PlotDocument &doc = *kv_Document(n);
  const double *r = doc.Drawn.PlotRect;
  const int width = box.right - box.left, height = box.bottom - box.top;
  const int horizontal = doc.LegendAlignment & 0x3, vertical = doc.LegendAlignment & 0xC;
  // The alignment bits choose which point of the box is stored: its left, centre or right, and
  // below its top, middle or bottom.
  const double x = box.left + (horizontal == 1 ? width / 2 : horizontal == 2 ? width : 0);
  const double y = box.top + (vertical == 4 ? height / 2 : vertical == 8 ? height : 0);
  doc.LegendLocation[0] = Position(x, r[0], r[2], doc.Drawn.FontCharWidth[1]);
  // r[3] is the plot's top and r[1] its bottom, so 0 is the top edge.
  doc.LegendLocation[1] = Position(y, r[3], r[1], doc.Drawn.FontLineHeight[1]);
  doc.LegendFlags |= kLegendPlacedByUser;
}

}  // namespace kv_mouse
