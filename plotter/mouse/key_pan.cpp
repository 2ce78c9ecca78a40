/*
 * Moves a document's X or Y extents for an arrow key by a fraction of their span. The axis type
 * decides between adding a distance and multiplying by a factor. The move is worked out on a copy
 * of the document, so a key that moves nothing leaves neither a change nor an undo step.
 */
#include "mouse/key_pan.h"

#include <cmath>

#include "dde/added_points.h"
#include "documents/document_table.h"
#include "mouse/pan.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

inline namespace kv_mouse {

namespace {

constexpr double kN185 = 1.850000023841858;       // 1.85 in single precision
constexpr double kN185Root = 0.5405405163764954;  // 1/1.85 in single precision

// Zero for negative x, where pow with a fractional exponent would give NaN.
double P185(double x) { return x > 0 ? std::pow(x, kN185) : 0.0; }

// The factor of a step on a multiplying axis: d (rounded for a forward step) at least 1, turned into 10^d or d^(1/1.85).
double StepFactor(double d, bool round, bool n185) {
  d = std::fabs(d);
  if (round) d = std::round(d);
  // On a log axis even a fine step is thus at least a decade: 1 to 1000 at a fraction of 0.05
  // gives 0.15, raised to 1, a factor of 10.
  if (d < 1) d = 1;
  return n185 ? std::pow(d, kN185Root) : std::pow(10.0, d);
}

// The moved X extents; false when the axis does not move.
bool MoveX(PanAxis axis, double f, bool right, double &low, double &high) {
  switch (axis) {
    case PanAxis::kLinear:
    case PanAxis::kLatitude: {
      const double d = (high - low) * f * (right ? 1 : -1);
      low += d, high += d;
      return d != 0;
    }
    case PanAxis::kLog:
    case PanAxis::kN185: {
      const bool n185 = axis == PanAxis::kN185;
      const double span = n185 ? P185(high) - P185(low) : std::log10(high) - std::log10(low);
      double factor = StepFactor(span * f, right, n185);
      // Extents of zero or below have no finite logarithm, and the axis then stays put.
      if (!std::isfinite(factor)) return false;
      // On a reversed axis the factor is inverted so that the key still moves towards the high
      // end, as the signed span does on a linear axis.
      if (high < low) factor = 1 / factor;
      if (right)
        low *= factor, high *= factor;
      else
        low /= factor, high /= factor;
      return true;
    }
    default: return false;
  }
}

// The moved Y extents of axes 1 to 4; false when axis 1 does not move.
bool MoveY(PanAxis axis, int scale, double f, bool up, PlotDocument &d) {
  double *low = d.Settled.ExtentYLow, *high = d.Settled.ExtentYHigh;
  if (axis == PanAxis::kLog) {
    double r[5] = {};
    for (int k = 2; k <= 4; ++k) r[k] = low[k] / low[1];
    double factor = StepFactor((std::log10(high[1]) - std::log10(low[1])) * f, true, false);
    if (!std::isfinite(factor)) return false;
    if (high[1] < low[1]) factor = 1 / factor;
    if (!up) factor = 1 / factor;
    low[1] *= factor, high[1] *= factor;
    // Axes 2 to 4 keep the ratio of their lows to axis 1 and take their highs from it: with axis 1
    // going from 1..100 to 10..1000, a low of 5 becomes 50..5000.
    for (int k = 2; k <= 4; ++k) low[k] = low[1] * r[k], high[k] = high[1] * r[k];
    return true;
  }
  if (axis != PanAxis::kLinear && axis != PanAxis::kLatitude) return false;
  const double span = high[1] - low[1];
  double s = span * f * (up ? 1 : -1);
  // The step is cut so that the extents stay within 0 to 100: 20..90 moved up by 35 stops at
  // 30..100. At the limit the step is 0 and nothing moves.
  if (scale == kGrainSizeScale) s = up ? std::min(s, 100 - high[1]) : std::max(s, -low[1]);
  if (s == 0) return false;
  low[1] += s;
  high[1] = low[1] + span;
  const double moved = high[1] - low[1];
  for (int k = 2; k <= 4; ++k) {
    // Each further axis shifts by the same share of its own span: when 0..10 moves by 5, 0..200
    // moves by 100.
    const double shift = moved != 0 ? (high[k] - low[k]) * s / moved : 0;
    low[k] += shift, high[k] += shift;
  }
  if (axis == PanAxis::kLatitude)
    for (int k = 1; k <= 4; ++k) kv_KeepLatitude(low[k], high[k]);
  return true;
}

}  // namespace

bool kv_PanByKey(int n, UINT key, bool fine) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return false;
  const int kind = doc->DocumentKind;
  PanAxis x = kv_PanAxisX(doc->ScaleType), y = kv_PanAxisY(doc->ScaleType);
  if (kind == kKindOneD) return false;
  if (kv_HoldsZValues(kind)) {
    if (doc->Settled.View3D != 0) return false;
    x = y = PanAxis::kLinear;
  }
  double f = g_PanFraction > 0 ? g_PanFraction : 0.5;
  if (fine) f /= 10;
  PlotDocument moved = *doc;
  bool changed = false;
  if (key == VK_LEFT || key == VK_RIGHT)
    changed = MoveX(x, f, key == VK_RIGHT, moved.Settled.ExtentXLow, moved.Settled.ExtentXHigh);
  else if (key == VK_UP || key == VK_DOWN)
    changed = MoveY(y, doc->ScaleType, f, key == VK_UP, moved);
  if (!changed) return false;
  // The state must be saved before the extents are written below, or undo would bring back the
  // moved ones.
  if (g_AllowUndo != 0) {
    kv_UndoSaveState(n, 1, "Pan");
    kv_UpdateMenus();
  }
  doc->Settled.ExtentXLow = moved.Settled.ExtentXLow, doc->Settled.ExtentXHigh = moved.Settled.ExtentXHigh;
  for (int k = 1; k <= 4; ++k)
    doc->Settled.ExtentYLow[k] = moved.Settled.ExtentYLow[k],
    doc->Settled.ExtentYHigh[k] = moved.Settled.ExtentYHigh[k];
  kv_KeepPannedExtents(*doc);
  return true;
}

}  // namespace kv_mouse
