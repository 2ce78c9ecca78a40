/*
 * Changes the X and Y ranges a plot shows and steps back through up to ten zoomed states. The
 * ranges live in doc.Settled and the history in doc.Zooms, whose entries start at 1; doc.ZoomState
 * names the current entry, 0 meaning none. Both kinds of zoom store the shown ranges and take the
 * links between the Y axes before they change anything, then raise ZoomState, let the other Y axes
 * follow the reference axis and record the result. Arithmetic on a logarithmic axis is done in
 * log10 units.
 */
#include "mouse/zoom.h"

#include <algorithm>
#include <cmath>

#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "view3d/scale_factors.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_mouse {

namespace {

constexpr int kLinkedAxes = 4;

bool LogX(int scale) {
  return scale == kLogLinearScale || scale == kLogLogScale || scale == kTripartiteScale ||
         scale == kLogProbabilityScale;
}
bool LogY(int scale) {
  return scale == kLinearLogScale || scale == kLogLogScale || scale == kTripartiteScale ||
         scale == kProbabilityLogScale;
}
bool Is3DBox(int kind) { return kv_KindTraits(kind).valuesPerPoint == 3; }

// How Y axis k follows the reference axis: y_k = s * y_r + o, in log10 on logarithmic Y scales.
struct AxisLinks {
  double s[kLinkedAxes + 1] = {};
  double o[kLinkedAxes + 1] = {};
  bool linked[kLinkedAxes + 1] = {};
};

AxisLinks LinkAxes(const PlotDocument &doc, int r) {
  AxisLinks links;
  const double *lo = doc.Settled.ExtentYLow, *hi = doc.Settled.ExtentYHigh;
  for (int k = 1; k <= kLinkedAxes; ++k) {
    if (k == r) continue;
    links.linked[k] = true;
    if (LogY(doc.ScaleType)) {
      // Such an end has no logarithm. s and o go unused then, because FollowAndRecord tests the
      // same ends and leaves the axis as it is.
      if (lo[k] <= 0 || hi[k] <= 0) {
        links.s[k] = 1, links.o[k] = 0;
        continue;
      }
      // The ratio is one of decades: r at 1..100 and k at 1..10 give s = 1 / 2, so r zoomed to
      // 1..10 leaves k at 1..3.16.
      links.s[k] = std::log10(hi[k] / lo[k]) / std::log10(hi[r] / lo[r]);
      links.o[k] = std::log10(hi[k]) - links.s[k] * std::log10(hi[r]);
    } else {
      links.s[k] = (hi[k] - lo[k]) / (hi[r] - lo[r]);
      links.o[k] = hi[k] - links.s[k] * hi[r];
    }
  }
  return links;
}

// The shown ranges go into history entry e; axes 5..8 as they stand, so a step back shows them as they were.
void Record(PlotDocument &doc, int e) {
  for (int k = 1; k <= 8; ++k) {
    doc.Zooms.YLow[e][k] = doc.Settled.ExtentYLow[k];
    doc.Zooms.YHigh[e][k] = doc.Settled.ExtentYHigh[k];
  }
  doc.Zooms.XLow[e] = doc.Settled.ExtentXLow;
  doc.Zooms.XHigh[e] = doc.Settled.ExtentXHigh;
}

// Axes other than r follow r's new range; every one of axes 1..4 goes into the current history entry.
void FollowAndRecord(PlotDocument &doc, const AxisLinks &links, int r, bool follow) {
  const int e = doc.ZoomState;
  for (int k = 1; k <= kLinkedAxes; ++k) {
    if (follow && links.linked[k]) {
      if (!LogY(doc.ScaleType)) {
        doc.Settled.ExtentYLow[k] = links.s[k] * doc.Settled.ExtentYLow[r] + links.o[k];
        doc.Settled.ExtentYHigh[k] = links.s[k] * doc.Settled.ExtentYHigh[r] + links.o[k];
      } else if (doc.Settled.ExtentYLow[k] > 0 && doc.Settled.ExtentYHigh[k] > 0) {
        doc.Settled.ExtentYLow[k] = std::pow(10.0, links.s[k] * std::log10(doc.Settled.ExtentYLow[r]) + links.o[k]);
        doc.Settled.ExtentYHigh[k] = std::pow(10.0, links.s[k] * std::log10(doc.Settled.ExtentYHigh[r]) + links.o[k]);
      }
    }
  }
  Record(doc, e);
}

// A full history drops its oldest entry.
void MakeRoom(PlotDocument &doc) {
  if (doc.ZoomState < kZoomHistory) return;
  ZoomHistory &z = doc.Zooms;
  // Rising order matters: each entry is copied down before the next one overwrites it. The
  // caller's ++ZoomState then makes entry 10 current again.
  for (int e = 2; e <= kZoomHistory; ++e) {
    z.XLow[e - 1] = z.XLow[e], z.XHigh[e - 1] = z.XHigh[e];
    for (int k = 1; k <= 8; ++k) z.YLow[e - 1][k] = z.YLow[e][k], z.YHigh[e - 1][k] = z.YHigh[e][k];
  }
  doc.ZoomState = kZoomHistory - 1;
}

// Sets low..high, reversed when the axis shows low above high.
void Assign(double &low, double &high, double a, double b) {
  // Read once, before low is written, since both lines below depend on the old order. An axis
  // shown from 10 down to 0 that gets 3 and 7 becomes low 7, high 3.
  const bool reversed = low > high;
  low = reversed ? std::max(a, b) : std::min(a, b);
  high = reversed ? std::min(a, b) : std::max(a, b);
}

// The new range of one axis zoomed about centre c (log10 units on a logarithmic axis) with half size h.
void ZoomAxis(double &low, double &high, bool log, double c, double h, bool keepInside, bool n185) {
  double a, b;
  if (log) {
    a = std::pow(10.0, std::max(c - h, -200.0));
    b = std::pow(10.0, std::min(c + h, 200.0));
  } else {
    const double big = 1.0000000000000005e200;
    // An end that would pass big in size falls back to the centre; the logarithmic branch limits
    // the exponents instead.
    a = h - big > c ? c : c - h;
    b = big - h < c ? c : c + h;
  }
  // Rounds outwards to whole numbers not below zero: 1.3..4.2 becomes 1..5. The keepInside step
  // comes later and can put back an unrounded end of the current range.
  if (n185) a = std::floor(std::max(a, 0.0)), b = std::ceil(std::max(b, 0.0));
  if (keepInside) {
    const double smaller = std::min(low, high), larger = std::max(low, high);
    // An end that sticks out is set on the old limit and the other end placed a full width 2 * h
    // away, so the range slides instead of shrinking. In 0..10, centre 1 and half size 2.5 give
    // -1.5..3.5, which becomes 0..5.
    if (a < smaller) a = smaller, b = log ? std::pow(10.0, std::log10(a) + 2 * h) : a + 2 * h;
    if (b > larger) b = larger, a = log ? std::pow(10.0, std::log10(b) - 2 * h) : b - 2 * h;
  }
  Assign(low, high, a, b);
}

double L(bool log, double v) { return log ? std::log10(v) : v; }
double Unlog(bool log, double v) { return log ? std::pow(10.0, v) : v; }

// Moves low..high by d (in log10 units on a logarithmic axis).
void MoveRange(double &low, double &high, bool log, double d) {
  low = Unlog(log, L(log, low) + d);
  high = Unlog(log, L(log, high) + d);
}

// The centre of the new range of half size h that keeps value v where it is shown: v lies at the same share of the
// new range as of the current one, lo..hi (either way round).
double KeptStill(double v, double lo, double hi, double h) {
  const double smaller = std::min(lo, hi), width = std::fabs(hi - lo);
  if (!(width > 0)) return v;
  // For v = 2 in 0..10 and h = 2.5 the centre is 2 + 2.5 * (1 - 0.4) = 3.5. The new range is 1..6,
  // and v lies at one fifth of it as before.
  return v + h * (1 - 2 * (v - smaller) / width);
}

// Works out the scale factors of a 3D box again when g_3DSquareExtents is on. Call it after X and
// Y axis 1 have their final extents; fixedZ takes the shown Z range, otherwise the data's is used.
void Refit3DBox(PlotDocument &doc, int n, bool fixedZ) {
  if (g_3DSquareExtents == 0 || !Is3DBox(doc.DocumentKind)) return;
  doc.FixedScaleFactors = 0;
  const double zlo = fixedZ ? doc.Settled.ExtentZLow : doc.DataZMin,
               zhi = fixedZ ? doc.Settled.ExtentZHigh : doc.DataZMax;
  kv_Set3DScaleFactors(n, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh, doc.Settled.ExtentYLow[1],
                       doc.Settled.ExtentYHigh[1], zlo, zhi);
}

}  // namespace

void kv_ZoomAtCursor(int n, int factor, int keepInside, int &ok, int keyFlags) {
  ok = 0;
  PlotDocument *d = kv_Document(n);
  if (d == nullptr || factor == 0) return;
  PlotDocument &doc = *d;
  const bool lx = LogX(doc.ScaleType), ly = LogY(doc.ScaleType);
  const double w = std::fabs(L(lx, doc.Settled.ExtentXHigh) - L(lx, doc.Settled.ExtentXLow));
  const double h = std::fabs(L(ly, doc.Settled.ExtentYHigh[1]) - L(ly, doc.Settled.ExtentYLow[1]));
  // Zooming out multiplies the width, so a range already this wide (154 decades on a logarithmic
  // axis) is refused here, before anything has changed.
  if (factor < 0 && (w > (lx ? 154 : 5.000000000000001e199) || h > (ly ? 154 : 5.000000000000001e199))) return;
  // Half of the new width: a range of 10 gives 10 / 4 = 2.5 for factor 2 and 2 * 10 / 2 = 10 for
  // factor -2.
  const double hx = factor > 0 ? w / (2.0 * factor) : -factor * w * 0.5;
  const double hy = factor > 0 ? h / (2.0 * factor) : -factor * h * 0.5;
  double cx = (L(lx, doc.Settled.ExtentXLow) + L(lx, doc.Settled.ExtentXHigh)) * 0.5;
  double cy = (L(ly, doc.Settled.ExtentYLow[1]) + L(ly, doc.Settled.ExtentYHigh[1])) * 0.5;
  POINT cursor{0, 0};
  HWND window = g_DocumentWindows[n];
  if (window != nullptr && GetCursorPos(&cursor) && ScreenToClient(window, &cursor) &&
      cursor.x >= doc.Drawn.PlotArea.left && cursor.x < doc.Drawn.PlotArea.right &&
      cursor.y >= doc.Drawn.PlotArea.top && cursor.y < doc.Drawn.PlotArea.bottom) {
    const double across = doc.Drawn.AxesSwapped != 0 ? cursor.y : cursor.x;
    const double along = doc.Drawn.AxesSwapped != 0 ? cursor.x : cursor.y;
    cx = KeptStill(L(lx, kv_PlotToDataX(n, across)), L(lx, doc.Settled.ExtentXLow), L(lx, doc.Settled.ExtentXHigh), hx);
    cy = KeptStill(L(ly, kv_PlotToDataY(n, 1, along)), L(ly, doc.Settled.ExtentYLow[1]),
                   L(ly, doc.Settled.ExtentYHigh[1]), hy);
  }
  // The links describe the old ranges, so they come before ZoomAxis. Recording comes before
  // MakeRoom, which may move the current entry down.
  const AxisLinks links = LinkAxes(doc, 1);
  kv_RecordShownExtents(n);
  MakeRoom(doc);
  if (doc.ScaleType != kPolarScale && (keyFlags & MK_SHIFT) == 0)
    ZoomAxis(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh, lx, cx, hx, keepInside != 0,
             doc.ScaleType == kHydraulicScale);
  if ((keyFlags & MK_CONTROL) == 0)
    ZoomAxis(doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1], ly, cy, hy, keepInside != 0, false);
  ++doc.ZoomState;
  FollowAndRecord(doc, links, 1, (keyFlags & MK_CONTROL) == 0);
  ok = 1;
}

bool kv_ValueUnderPoint(int n, POINT client, double &x, double &y) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || client.x < doc->Drawn.PlotArea.left || client.x >= doc->Drawn.PlotArea.right ||
      client.y < doc->Drawn.PlotArea.top || client.y >= doc->Drawn.PlotArea.bottom)
    return false;
  const bool swapped = doc->Drawn.AxesSwapped != 0;
  x = kv_PlotToDataX(n, swapped ? client.y : client.x);
  y = kv_PlotToDataY(n, 1, swapped ? client.x : client.y);
  return true;
}

// Adds the difference between the wanted and the shown value to both ends: if the point shows 3
// and should show 5, 0..10 becomes 2..12. X and Y are tested and moved separately.
bool kv_ShiftValueUnderPoint(int n, POINT client, double x, double y, int keys) {
  double shown_x = 0, shown_y = 0;
  if (!kv_ValueUnderPoint(n, client, shown_x, shown_y)) return false;
  PlotDocument &doc = *kv_Document(n);
  const bool lx = LogX(doc.ScaleType), ly = LogY(doc.ScaleType), swapped = doc.Drawn.AxesSwapped != 0;
  // One pixel along each axis, in its (log10) units.
  const double wide = std::fabs(doc.Drawn.PlotRect[2] - doc.Drawn.PlotRect[0]),
               high = std::fabs(doc.Drawn.PlotRect[1] - doc.Drawn.PlotRect[3]);
  const double xrange = L(lx, doc.Settled.ExtentXHigh) - L(lx, doc.Settled.ExtentXLow);
  const double yrange = L(ly, doc.Settled.ExtentYHigh[1]) - L(ly, doc.Settled.ExtentYLow[1]);
  // A range of 10 over 500 pixels makes a pixel 0.02, so a difference under 0.01 moves nothing.
  // The max avoids dividing by an empty rectangle's size.
  const double xpixel = std::fabs(xrange) / std::max(1.0, swapped ? high : wide);
  const double ypixel = std::fabs(yrange) / std::max(1.0, swapped ? wide : high);
  const double dx = L(lx, x) - L(lx, shown_x), dy = L(ly, y) - L(ly, shown_y);
  bool moved = false;
  if ((keys & MK_SHIFT) == 0 && doc.ScaleType != kPolarScale && std::fabs(dx) >= xpixel / 2) {
    MoveRange(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh, lx, dx);
    moved = true;
  }
  if ((keys & MK_CONTROL) == 0 && yrange != 0 && std::fabs(dy) >= ypixel / 2) {
    // A move of 2 on 0..10 is a share of 0.2, which shifts an axis shown as 0..100 by 20. Both
    // ranges are signed, so reversed axes move the right way.
    const double share = dy / yrange;
    for (int k = 2; k <= kLinkedAxes; ++k) {
      if (ly && !(doc.Settled.ExtentYLow[k] > 0 && doc.Settled.ExtentYHigh[k] > 0)) continue;
      MoveRange(doc.Settled.ExtentYLow[k], doc.Settled.ExtentYHigh[k], ly,
                share * (L(ly, doc.Settled.ExtentYHigh[k]) - L(ly, doc.Settled.ExtentYLow[k])));
    }
    MoveRange(doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1], ly, dy);
    moved = true;
  }
  if (moved) kv_RecordShownExtents(n);
  return moved;
}

void kv_RecordShownExtents(int n) {
  PlotDocument *doc = kv_Document(n);
  // At ZoomState 0 there is no entry to update; a step back to that state gets its ranges from
  // kv_ZoomFull instead.
  if (doc != nullptr && doc->ZoomState >= 1 && doc->ZoomState <= kZoomHistory) Record(*doc, doc->ZoomState);
}

// Needs an existing document. Several shown curves with YAxisType 2 on a linear Y scale are
// measured on the axis of the first shown curve; other cases use axis 1.
int kv_ZoomReferenceAxis(int n) {
  const PlotDocument &doc = *kv_Document(n);
  if (Is3DBox(doc.DocumentKind)) return 1;
  const ShownCurves shown = kv_ShownCurves(doc);
  if (doc.YAxisType == 2 && shown.Count() > 1 && (doc.ScaleType == kLinearScale || doc.ScaleType == kLogLinearScale))
    return std::clamp(doc.AxisNum[shown.first], 1, 8);
  return 1;
}

// The corners may come in either order, because Assign sorts each pair and keeps the axis's
// direction. The links are taken before the first Assign changes the extents.
void kv_ZoomToRect(int n, POINT a, POINT b, ZoomAxes axes, int r) {
  kv_RecordShownExtents(n);
  PlotDocument &doc = *kv_Document(n);
  const AxisLinks links = LinkAxes(doc, r);
  const bool swapped = doc.Drawn.AxesSwapped != 0;
  double x1 = kv_PlotToDataX(n, swapped ? a.y : a.x), x2 = kv_PlotToDataX(n, swapped ? b.y : b.x);
  double y1 = kv_PlotToDataY(n, r, swapped ? a.x : a.y), y2 = kv_PlotToDataY(n, r, swapped ? b.x : b.y);
  if (kv_KindTraits(doc.DocumentKind).zSurface) {
    // A negative scale factor mirrors the value within the range: in 0..10, 3 becomes 7.
    if (doc.ScaleFactorX < 0)
      x1 = doc.Settled.ExtentXLow + doc.Settled.ExtentXHigh - x1,
      x2 = doc.Settled.ExtentXLow + doc.Settled.ExtentXHigh - x2;
    if (doc.ScaleFactorY < 0)
      y1 = doc.Settled.ExtentYLow[1] + doc.Settled.ExtentYHigh[1] - y1,
      y2 = doc.Settled.ExtentYLow[1] + doc.Settled.ExtentYHigh[1] - y2;
  }
  if (axes != ZoomAxes::kYOnly) Assign(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh, x1, x2);
  if (axes != ZoomAxes::kXOnly) Assign(doc.Settled.ExtentYLow[r], doc.Settled.ExtentYHigh[r], y1, y2);
  MakeRoom(doc);
  if (doc.DocumentKind == kKindGrid && doc.GridNx > 0 && doc.GridNy > 0) {
    // Both ends snap outwards to grid lines. With lines every 10 from 0 to 100, 23 goes down to
    // 20, while 47 gives trunc(4.7 + 1) = 5, that is 50; the cap at GridNx ends the range with the
    // grid.
    const double sx = (doc.GridXMax - doc.GridXMin) / doc.GridNx, sy = (doc.GridYMax - doc.GridYMin) / doc.GridNy;
    doc.Settled.ExtentXLow = std::trunc((doc.Settled.ExtentXLow - doc.GridXMin) / sx) * sx + doc.GridXMin;
    doc.Settled.ExtentXHigh =
        std::min(std::trunc((doc.Settled.ExtentXHigh - doc.GridXMin) / sx + 1), double(doc.GridNx)) * sx + doc.GridXMin;
    doc.Settled.ExtentYLow[1] = std::trunc((doc.Settled.ExtentYLow[1] - doc.GridYMin) / sy) * sy + doc.GridYMin;
    doc.Settled.ExtentYHigh[1] =
        std::min(std::trunc((doc.Settled.ExtentYHigh[1] - doc.GridYMin) / sy + 1), double(doc.GridNy)) * sy +
        doc.GridYMin;
  }
  ++doc.ZoomState;
  FollowAndRecord(doc, links, r, !Is3DBox(doc.DocumentKind));
  Refit3DBox(doc, n, (doc.ManualScaleFlags & 4) != 0);
}

// Setting ZoomState to 0 is what empties the history; the stored entries stay until later zooms
// overwrite them. Bits 1, 2 and 4 of ManualScaleFlags choose the fixed range over the data's for
// X, Y and Z independently.
void kv_ZoomFull(int n) {
  PlotDocument &doc = *kv_Document(n);
  doc.ZoomState = 0;
  doc.Zoomed = 0;
  if ((doc.ManualScaleFlags & 1) != 0) {
    doc.Settled.ExtentXLow = doc.WorkingXLow = doc.ManualXLow;
    doc.Settled.ExtentXHigh = doc.WorkingXHigh = doc.ManualXHigh;
  } else {
    doc.Settled.ExtentXLow = doc.DataXMin;
    doc.Settled.ExtentXHigh = doc.DataXMax;
  }
  for (int k = 1; k <= 8; ++k) {
    if ((doc.ManualScaleFlags & 2) != 0) {
      doc.Settled.ExtentYLow[k] = doc.WorkingYLow[k] = doc.ManualYLow[k];
      doc.Settled.ExtentYHigh[k] = doc.WorkingYHigh[k] = doc.ManualYHigh[k];
    } else {
      doc.Settled.ExtentYLow[k] = doc.Settled.YDataLow[k];
      doc.Settled.ExtentYHigh[k] = doc.Settled.YDataHigh[k];
    }
  }
  const bool fixedZ = (doc.ManualScaleFlags & 4) != 0;
  doc.Settled.ExtentZLow = fixedZ ? doc.ManualZLow : doc.DataZMin;
  doc.Settled.ExtentZHigh = fixedZ ? doc.ManualZHigh : doc.DataZMax;
}

void kv_ZoomRestoreEntry(int n) {
  PlotDocument &doc = *kv_Document(n);
  const int e = std::clamp(doc.ZoomState, 1, kZoomHistory);
  doc.Settled.ExtentXLow = doc.Zooms.XLow[e];
  doc.Settled.ExtentXHigh = doc.Zooms.XHigh[e];
  for (int k = 1; k <= 8; ++k)
    doc.Settled.ExtentYLow[k] = doc.Zooms.YLow[e][k], doc.Settled.ExtentYHigh[k] = doc.Zooms.YHigh[e][k];
}

void kv_ZoomBack(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->ZoomState <= 0) return;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Zoom out");
  // Entry 1 is the first zoomed state, so the step before it is the full range, which no entry
  // holds.
  if (doc->ZoomState == 1) {
    kv_ZoomFull(n);
  } else {
    --doc->ZoomState;
    kv_ZoomRestoreEntry(n);
  }
  // The history holds no Z range, so the shown one is used: kv_ZoomFull has just set it, or
  // kv_ZoomRestoreEntry has left it alone.
  Refit3DBox(*doc, n, true);
}

}  // namespace kv_mouse
