/*
 * Draws a dial and an axis tripod straight onto a dialog and turns a point on the dial back into a
 * view direction. kv_SetUpDial derives the geometry and the clip region from a picture control,
 * and drawing and hit testing both work from that stored geometry. kv_DrawDial does nothing until
 * the set-up has made a clip region, and kv_ReleaseDial must be called at the end to free it.
 */
#include "contourdialogs/direction_dial.h"

#include <cmath>

#include "view3d/projection.h"

inline namespace kv_contourdialogs {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

int Nint(double v) { return static_cast<int>(std::lround(v)); }

// The view vector of (x, y, z) as the parallel projection around the origin puts it on the screen.
POINT Tripod(const DirectionDial &dial, const View3D &view, double x, double y, double z) {
  double out[3];
  kv_Project3D(view, x, y, z, out);
  // Screen y grows downwards, so the projected height is subtracted.
  return {dial.tx + Nint(out[0]), dial.ty - Nint(out[1])};
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Ellipse leaves out the right and bottom edge of its box, so the + 1 keeps the circle symmetric
// about its centre.
void Circle(HDC dc, int cx, int cy, int r) { Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1); }

// The parallel view of the direction, centred on the origin, for the tripod.
View3D TripodView(ViewDirection view) {
  const double a = view.azimuth / kDegreesPerRadian, e = view.elevation / kDegreesPerRadian;
  View3D tripod;
  tripod.cosA = std::cos(a);
  tripod.sinA = std::sin(a);
  tripod.cosE = std::cos(e);
  tripod.sinE = std::sin(e);
  return tripod;
}

}  // namespace

void kv_SetUpDial(DirectionDial &dial, HWND dialog, int picture, bool narrow_limit) {
  // The old region must go before the reset below, which would lose its handle.
  kv_ReleaseDial(dial);
  dial = {};
  HWND control = GetDlgItem(dialog, picture);
  if (control == nullptr) {
    winport_log("The direction dial has no picture control %d", picture);
    return;
  }
  GetClientRect(control, &dial.frame);
  MapWindowPoints(control, dialog, reinterpret_cast<POINT *>(&dial.frame), 2);
  dial.frame = {dial.frame.left + 2, dial.frame.top + 2, dial.frame.right - 2, dial.frame.bottom - 2};
  const RECT &f = dial.frame;
  // The dial is centred at three quarters of the width and the tripod at one quarter: a frame from
  // 10 to 210 puts them at 160 and 60.
  dial.cx = (3 * f.right + f.left) / 4;
  dial.cy = (f.top + f.bottom) / 2;
  dial.tx = (3 * f.left + f.right) / 4;
  dial.ty = dial.cy;
  dial.r = (f.bottom - f.top) / 2 - 1;
  if (narrow_limit && (f.right - f.left) / 4 - 1 < dial.r) dial.r = (f.right - f.left) / 4 - 1;
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  dial.line_height = tm.tmHeight + tm.tmExternalLeading;
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  dial.clip = CreateRectRgnIndirect(&dial.frame);
}

void kv_ReleaseDial(DirectionDial &dial) {
  if (dial.clip != nullptr) DeleteObject(dial.clip);
  dial.clip = nullptr;
}

void kv_DrawDial(const DirectionDial &dial, HWND dialog, ViewDirection view, DialLook look) {
  if (dial.clip == nullptr) return;
  HDC dc = GetDC(dialog);
  SelectClipRgn(dc, dial.clip);
  // Only the grey pen is created here and deleted at the end; a null pen means the stock black one
  // is in use.
  HPEN pen = look.active ? nullptr : CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old_pen = SelectObject(dc, pen != nullptr ? pen : GetStockObject(BLACK_PEN));
  FillRect(dc, &dial.frame,
           look.active ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, look.active ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  Circle(dc, dial.cx, dial.cy, dial.r);
  Circle(dc, dial.cx, dial.cy, dial.r / 2);
  Line(dc, dial.cx - dial.r, dial.cy, dial.cx + dial.r, dial.cy);
  Line(dc, dial.cx, dial.cy - dial.r, dial.cx, dial.cy + dial.r);
  // A view from below has no place on the dial, so it gets no marker.
  if (look.marker && view.elevation >= 0) {
    const double a = view.azimuth / kDegreesPerRadian;
    // The distance from the centre grows as the elevation falls: at elevation 30 and radius 48 it
    // is 60 * 48 / 90 = 32.
    const int d = ((90 - view.elevation) * dial.r) / 90;
    const int mx = Nint(dial.cx + d * std::cos(a)), my = Nint(dial.cy - d * std::sin(a));
    // LineTo leaves out its end point, so -2 to +3 draws five pixels centred on the marker.
    Line(dc, mx - 2, my, mx + 3, my);
    Line(dc, mx, my - 2, mx, my + 3);
  }
  const View3D tripod = TripodView(view);
  // Both divisions are whole-number ones: a frame height of 100 gives 33.
  const double length = (dial.frame.bottom - dial.frame.top) / 3, half = dial.line_height / 2;
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  const char *letters[] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    const double unit[3] = {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
    const POINT end = Tripod(dial, tripod, unit[0] * length, unit[1] * length, unit[2] * length);
    Line(dc, dial.tx, dial.ty, end.x, end.y);
    // The third line is already drawn; only its letter is skipped.
    if (axis == 2 && !look.z_letter) continue;
    const double l = length + half;
    const POINT anchor = Tripod(dial, tripod, unit[0] * l, unit[1] * l, unit[2] * l);
    TextOutA(dc, anchor.x, anchor.y - static_cast<int>(half), letters[axis], 1);
  }
  SelectObject(dc, old_font);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  // A pen may be deleted only once it is no longer selected, hence after the old one is back.
  if (pen != nullptr) DeleteObject(pen);
  SelectClipRgn(dc, nullptr);
  ReleaseDC(dialog, dc);
}

bool kv_DialDirection(const DirectionDial &dial, int x, int y, ViewDirection &view) {
  const double dx = x - dial.cx, dy = dial.cy - y, q = dx * dx + dy * dy;
  const double r2 = static_cast<double>(dial.r) * dial.r;
  if (q > r2) return false;
  // atan2 gives -180 to 180 degrees; a point straight below the centre gives -90, stored as 270.
  view.azimuth = Nint(std::atan2(dy, dx) * kDegreesPerRadian);
  if (view.azimuth < 0) view.azimuth += 360;
  if (q == 0)
    view.elevation = 90;
  else if (std::llround(q) == std::llround(r2))
    view.elevation = 0;
  else
    view.elevation = Nint(90 - 90 * std::sqrt(q) / dial.r);
  return true;
}

}  // namespace kv_contourdialogs
