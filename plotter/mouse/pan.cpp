/*
 * Pans a plot by dragging: the shown range moves so that the data under the press follow the
 * pointer, in steps suited to each axis. A pan begins with kv_StartPan, which records the pixel
 * and the data values there; kv_PanEndPoint can constrain the end point, and kv_PanByDrag finally
 * turns the drag into moved extents. Meanwhile an arrow may be drawn from kv_Mouse().PanStart to
 * PanEnd. It is erased by inverting the same pixels again, so those two points must not change
 * between drawing and erasing.
 */
#include "mouse/pan.h"

#include <cmath>
#include <cstdlib>

#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "mouse/mouse_state.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

inline namespace kv_mouse {

namespace {

constexpr double kHeadAngle = 0.2443460952792;  // 14 degrees
constexpr int kHeadLength = 20;
constexpr int kShortDrag = 10;

double g_PanStartDataX = 0, g_PanStartDataY = 0;  // the data point under the press of the pan in progress

// Whole decades between two values, rounded half away from zero.
double Decades(double from, double to) { return std::round(std::log10(from) - std::log10(to)); }

// |from - to| in whole tick intervals (at least one), signed to move the range from `to` back to `from`.
double Shift(double from, double to, double interval) {
  double s = std::fabs(from - to);
  // Rounds to the nearest tick interval but never below one. For interval 5, a distance of 2 gives
  // 5, 7 gives 5 and 8 gives 10. A zero interval leaves the distance unrounded.
  if (interval != 0) s = (std::trunc(s / interval - 0.5) + 1) * interval;
  return from < to ? -s : s;
}

bool ShiftX(PlotDocument &doc, double x0, double x1) {
  const PanAxis axis = kv_PanAxisX(doc.ScaleType);
  double k = 0;
  if (axis == PanAxis::kLog) {
    k = Decades(x0, x1);
    // A value of zero or less has no finite logarithm, so such a drag leaves the range alone. A
    // pan from 1000 to 10 gives k 2 and multiplies both ends by 100.
    if (k == 0 || !std::isfinite(k)) return false;
    doc.Settled.ExtentXLow *= std::pow(10.0, k), doc.Settled.ExtentXHigh *= std::pow(10.0, k);
    return true;
  }
  if (axis == PanAxis::kLinear) {
    k = Shift(x0, x1, doc.Settled.TickInterval[1]);
    doc.Settled.ExtentXLow += k, doc.Settled.ExtentXHigh += k;
    return k != 0;
  }
  if (axis == PanAxis::kN185) {
    // The N1.85 axis moves by the drag measured in its own transformed units.
    const auto p = [](double v) { return v > 0 ? std::pow(v, 1.85) : 0.0; };
    const auto q = [](double v) { return v > 0 ? std::pow(v, 1 / 1.85) : 0.0; };
    const double d = p(x0) - p(x1);
    if (d == 0) return false;
    // Both ends are raised to the power 1.85, shifted by the same amount and brought back. An end
    // that would fall to zero or below becomes 0.
    doc.Settled.ExtentXLow = q(p(doc.Settled.ExtentXLow) + d),
    doc.Settled.ExtentXHigh = q(p(doc.Settled.ExtentXHigh) + d);
    return true;
  }
  return false;
}

bool ShiftY(PlotDocument &doc, double y0, double y1) {
  const PanAxis axis = kv_PanAxisY(doc.ScaleType);
  if (axis == PanAxis::kLog) {
    const double k = Decades(y0, y1);
    if (k == 0 || !std::isfinite(k)) return false;
    double r[5] = {};
    // The ratios must be taken before axis 1 moves. With axis 1 from 1 to 100 and axis 2 from 10
    // to 1000, r is 10; after one decade they run 10 to 1000 and 100 to 10000.
    for (int i = 2; i <= 4; ++i) r[i] = doc.Settled.ExtentYLow[i] / doc.Settled.ExtentYLow[1];
    doc.Settled.ExtentYLow[1] *= std::pow(10.0, k), doc.Settled.ExtentYHigh[1] *= std::pow(10.0, k);
    for (int i = 2; i <= 4; ++i)
      doc.Settled.ExtentYLow[i] = doc.Settled.ExtentYLow[1] * r[i],
      doc.Settled.ExtentYHigh[i] = doc.Settled.ExtentYHigh[1] * r[i];
    return true;
  }
  if (axis != PanAxis::kLinear && axis != PanAxis::kLatitude) return false;
  const double shift = Shift(y0, y1, doc.Settled.TickInterval[2]);
  // Axes 2 to 4 move by m whole spans of their own. A shift of 25 on a range of 10 gives m 2,
  // while a shift shorter than the range gives 0 and leaves them in place.
  const double m = std::trunc(shift / (doc.Settled.ExtentYHigh[1] - doc.Settled.ExtentYLow[1]));
  doc.Settled.ExtentYLow[1] += shift, doc.Settled.ExtentYHigh[1] += shift;
  for (int i = 2; i <= 4; ++i) {
    const double span = doc.Settled.ExtentYHigh[i] - doc.Settled.ExtentYLow[i];
    doc.Settled.ExtentYLow[i] += m * span, doc.Settled.ExtentYHigh[i] += m * span;
  }
  if (axis == PanAxis::kLatitude)
    for (int i = 1; i <= 4; ++i) kv_KeepLatitude(doc.Settled.ExtentYLow[i], doc.Settled.ExtentYHigh[i]);
  return shift != 0;
}

}  // namespace

// Says how the X range may move for a scale type; kv_PanAxisY does the same for Y. A scale missing
// from one list gives kNone, and the drag then leaves that axis unchanged.
PanAxis kv_PanAxisX(int scale) {
  switch (scale) {
    case kLinearScale:
    case kLinearLogScale:
    case kLinearProbabilityScale:
    case kBarChartScale:
    case kMercatorScale: return PanAxis::kLinear;
    case kLogLinearScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kGrainSizeScale:
    case kLogProbabilityScale: return PanAxis::kLog;
    case kHydraulicScale: return PanAxis::kN185;
    default: return PanAxis::kNone;
  }
}

PanAxis kv_PanAxisY(int scale) {
  switch (scale) {
    case kLinearScale:
    case kLogLinearScale:
    case kGrainSizeScale:
    case kBarChartScale:
    case kProbabilityLinearScale:
    case kHydraulicScale: return PanAxis::kLinear;
    case kLinearLogScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kProbabilityLogScale: return PanAxis::kLog;
    // Mercator Y moves linearly but is afterwards held between -85 and 85, since the projection
    // runs to infinity at the poles.
    case kMercatorScale: return PanAxis::kLatitude;
    default: return PanAxis::kNone;
  }
}

// Each end is limited separately, so a range pushed past a limit gets shorter: 60 to 90 becomes 60
// to 85.
void kv_KeepLatitude(double &low, double &high) {
  if (low <= -85) low = -85;
  if (high >= 85) high = 85;
}

void kv_KeepPannedExtents(PlotDocument &doc) {
  // A document already zoomed keeps the manual limits it has.
  if (doc.Zoomed != 0) return;
  doc.Zoomed = 1;
  doc.ManualXLow = doc.WorkingXLow = doc.Settled.ExtentXLow;
  doc.ManualXHigh = doc.WorkingXHigh = doc.Settled.ExtentXHigh;
  for (int k = 1; k <= 8; ++k) {
    doc.ManualYLow[k] = doc.WorkingYLow[k] = doc.Settled.ExtentYLow[k];
    doc.ManualYHigh[k] = doc.WorkingYHigh[k] = doc.Settled.ExtentYHigh[k];
  }
  doc.ManualZLow = doc.Settled.ExtentZLow;
  doc.ManualZHigh = doc.Settled.ExtentZHigh;
}

void kv_DrawPanArrow(HDC dc) {
  MouseState &mouse = kv_Mouse();
  const int dx = mouse.PanEnd.x - mouse.PanStart.x, dy = mouse.PanEnd.y - mouse.PanStart.y;
  // Erasing runs through the same test, so a drag too short to be drawn is not inverted by mistake
  // either.
  if (std::abs(dx) < kShortDrag && std::abs(dy) < kShortDrag) return;
  // The vertical case is handled apart to avoid dividing by zero. atan covers just the right
  // half-plane, so a drag to the left gets half a turn added: dx -30 and dy 0 give pi.
  double theta = dx == 0 ? (dy > 0 ? M_PI / 2 : 4.71238898038469) : (dy == 0 ? 0.0 : std::atan(double(dy) / dx));
  if (dx < 0) theta += M_PI;
  const auto at = [&mouse](double angle) {
    return POINT{static_cast<LONG>(std::trunc(mouse.PanEnd.x - kHeadLength * std::cos(angle))),
                 static_cast<LONG>(std::trunc(mouse.PanEnd.y - kHeadLength * std::sin(angle)))};
  };
  const POINT head[3] = {mouse.PanEnd, at(theta + kHeadAngle), at(theta - kHeadAngle)};
  HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // Without an outline the head is filled once, which matters when the arrow is drawn by
  // inverting.
  HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, head, 3);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // The shaft ends 20 pixels behind the tip, just behind the base of the head, so that the two do
  // not overlap and invert each other back.
  const POINT tail = at(theta);
  MoveToEx(dc, tail.x, tail.y, nullptr);
  LineTo(dc, mouse.PanStart.x, mouse.PanStart.y);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
}

void kv_ErasePanArrow() {
  MouseState &mouse = kv_Mouse();
  if (mouse.PanDocument == 0) return;
  HWND window =
      mouse.PanDocument >= 1 && mouse.PanDocument <= kMaxDocuments ? g_DocumentWindows[mouse.PanDocument] : nullptr;
  if (window != nullptr && IsWindow(window) && mouse.PanArrowShown != 0) {
    HDC dc = GetDC(window);
    // Inverting the same pixels a second time brings back the plot under the arrow.
    SetROP2(dc, R2_NOT);
    kv_DrawPanArrow(dc);
    SetROP2(dc, R2_COPYPEN);
    ReleaseDC(window, dc);
  }
  // Reset even when the window is gone, so the pan counts as ended either way.
  mouse.PanArrowShown = 0;
  mouse.PanDocument = 0;
}

void kv_StartPan(int n, POINT p) {
  MouseState &mouse = kv_Mouse();
  const PlotDocument &doc = *kv_Document(n);
  const bool swapped = doc.Drawn.AxesSwapped != 0;
  mouse.PanStart = mouse.PanEnd = p;
  // With swapped axes the X data run along the vertical pixels, so the coordinates are exchanged
  // here and again at the end of the drag. Document n must exist.
  g_PanStartDataX = kv_PlotToDataX(n, swapped ? p.y : p.x);
  g_PanStartDataY = kv_PlotToDataY(n, 1, swapped ? p.x : p.y);
  mouse.PanDocument = n;
  mouse.PanArrowShown = 0;
}

// A constrained drag snaps to horizontal, vertical or diagonal. An offset of (30,10) becomes
// (30,0) because twice 10 is below 30; (30,20) becomes (30,30), each sign being kept.
POINT kv_PanEndPoint(POINT start, POINT p, bool constrained) {
  if (!constrained) return p;
  LONG dx = p.x - start.x, dy = p.y - start.y;
  if (2 * std::abs(dy) < std::abs(dx)) {
    dy = 0;
  } else if (2 * std::abs(dx) < std::abs(dy)) {
    dx = 0;
  } else {
    const LONG m = std::max(std::abs(dx), std::abs(dy));
    dx = dx < 0 ? -m : m;
    dy = dy < 0 ? -m : m;
  }
  return {start.x + dx, start.y + dy};
}

bool kv_PanByDrag(int n) {
  MouseState &mouse = kv_Mouse();
  PlotDocument &doc = *kv_Document(n);
  const int dx = mouse.PanEnd.x - mouse.PanStart.x, dy = mouse.PanEnd.y - mouse.PanStart.y;
  kv_KeepPannedExtents(doc);
  const bool swapped = doc.Drawn.AxesSwapped != 0;
  // Both end values are read before either range shifts, so they are measured on the same extents
  // as the start values.
  const double x1 = kv_PlotToDataX(n, swapped ? mouse.PanEnd.y : mouse.PanEnd.x);
  const double y1 = kv_PlotToDataY(n, 1, swapped ? mouse.PanEnd.x : mouse.PanEnd.y);
  // The snapshot is taken just for a real drag and before the shifts change the extents.
  if ((dx != 0 || dy != 0) && g_AllowUndo != 0) {
    kv_UndoSaveState(n, 1, "Pan");
    kv_UpdateMenus();
  }
  const bool movedX = (swapped ? dy : dx) != 0 && ShiftX(doc, g_PanStartDataX, x1);
  // Evaluated in its own statement so that a move in X does not keep Y from being shifted as well.
  const bool movedY = (swapped ? dx : dy) != 0 && ShiftY(doc, g_PanStartDataY, y1);
  return movedX || movedY;
}

}  // namespace kv_mouse
