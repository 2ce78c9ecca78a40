/*
 * Builds running trapezoid integrals, each new curve integrating the one before it: curve 2 from
 * curve 1, curve 3 from curve 2. All integrals are first taken as if x were in milliseconds; a
 * final pass corrects for the real time unit and, for acceleration records, converts to the chosen
 * velocity and displacement units. IntegrationCount and the unit codes must be set in the document
 * beforehand.
 */
#include "processing/curve_integration.h"

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "processing/data_processing.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/frame_link.h"

inline namespace kv_processing {

namespace {

constexpr UINT kStrIntegrationRoom = 89;
constexpr UINT kStrIntegrating = 520;
constexpr int kAccelerationRecord = 3;

// Standard gravity in ft/s², in/s², m/s², cm/s² and mm/s².
constexpr double kGFeet = 32.174, kGInches = 386.088, kGMetres = 9.80665, kGCentimetres = 980.665,
                 kGMillimetres = 9806.65;

double AccelerationToG(int unit) {
  switch (unit) {
    case 1: return 1 / kGFeet;
    case 2: return 1 / kGInches;
    case 3: return 1 / kGMetres;
    default: return 1;
  }
}

// For codes 0 and 1 feet and inches stand the other way round than in DisplacementFactor.
double VelocityFactor(int unit) {
  switch (unit) {
    case 1: return kGInches;
    case 2: return kGMillimetres;
    case 3: return kGCentimetres;
    case 4: return kGMetres;
    default: return kGFeet;
  }
}

double DisplacementFactor(int unit) {
  switch (unit) {
    case 1: return kGFeet;
    case 2: return kGMillimetres;
    case 3: return kGCentimetres;
    case 4: return kGMetres;
    default: return kGInches;
  }
}

// Scales every point of curve k by factor, reporting progress after done.
void Scale(PlotDocument &d, int k, double factor, int done) {
  for (int v = 1; v <= d.NumPoints[k]; ++v) {
    kv_Y(d, v, k) *= factor;
    kv_ShowProgress(v + done, 0);
  }
}

}  // namespace

void kv_IntegrateCurves(int &n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->DataProcessMode == 0) return;
  PlotDocument &d = *doc;
  // The summary comes before the count test so that records without integrals get it too.
  kv_CalibrationText(d);
  if (d.IntegrationCount <= 0) return;
  d.ScaleType = 1;
  d.PolarAngleUnit = 0;
  const int count = d.IntegrationCount;
  if (count + 1 > d.CurveCapacity || d.XData == nullptr || d.YData == nullptr) {
    kv_ShowStringMessage(kv_ActiveOwner(), kStrIntegrationRoom);
    d.DataProcessMode = 0;
    return;
  }
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  kv_ShowStatusString(kStrIntegrating);
  d.NumCurves = count + 1;
  const int points = d.NumPoints[1];
  // An acceleration record counts each point twice, once integrated and once scaled: two integrals
  // of 100 points make 400 steps.
  kv_SetProgressTotal(count * points * (d.DataProcessParam2 == kAccelerationRecord ? 2 : 1));
  int done = 0;
  for (int t = 2; t <= count + 1; ++t) {
    d.NumPoints[t] = points;
    d.XSorted[t] = d.XSorted[1];
    d.EvenXSpacing[t] = d.EvenXSpacing[1];
    if (points >= 1) {
      kv_X(d, 1, t) = kv_X(d, 1, 1);
      kv_Y(d, 1, t) = 0;
    }
    for (int v = 2; v <= points; ++v) {
      // Dividing by 1000 takes x as milliseconds: from 0 to 1000 dt is 1, and two ordinates of 1
      // add 1 * 2 * 0.5 = 1 to the running sum.
      const double dt = (kv_X(d, v, t - 1) - kv_X(d, v - 1, t - 1)) / 1000;
      const double sum = kv_Y(d, v, t - 1) + kv_Y(d, v - 1, t - 1);
      kv_X(d, v, t) = kv_X(d, v, 1);
      kv_Y(d, v, t) = dt * sum * 0.5 + kv_Y(d, v - 1, t);
      kv_ShowProgress(v + done, 0);
    }
    done += points;
  }
  if (d.DataProcessParam2 == kAccelerationRecord) {
    const double a = AccelerationToG(d.KV_units[2]);
    double fv = VelocityFactor(d.KV_units[3]), fd = DisplacementFactor(d.KV_units[4]);
    // Seconds were divided by 1000 in each integration, so velocity regains 1e3 and displacement,
    // integrated twice, 1e6. Code 1, milliseconds, needs no correction.
    switch (d.KV_timeunits) {
      case 0: fv *= 1e3, fd *= 1e6; break;
      case 2: fv *= 1e-3, fd *= 1e-6; break;
      case 3: fv *= 1e-6, fd *= 1e-12; break;
      default: break;
    }
    Scale(d, 2, a * fv, done);
    done += points;
    // Curve 3 was summed from the unscaled curve 2, so it takes a once and fd without fv.
    if (count >= 2) Scale(d, 3, a * fd, done);  // a single integral has no displacement curve
  } else if (count == 1) {
    const double factor = d.KV_timeunits == 0 ? 1e3 : d.KV_timeunits == 2 ? 1e-3 : d.KV_timeunits == 3 ? 1e-6 : 1;
    for (int v = 1; v <= d.NumPoints[2]; ++v) kv_Y(d, v, 2) *= factor;
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  kv_ShowStatusString(0);
}

}  // namespace kv_processing
