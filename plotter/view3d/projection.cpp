/*
 * Carries points between data units, scaled units, the view plane and the device, in both
 * directions. kv_View3D turns the document's angles, extents and scale factors into a View3D, by
 * which kv_Project3D and kv_Unproject3D rotate and, with perspective on, scale. The device
 * functions add the offset, zoom and origin of a View3DProjection. The way back undoes the way out
 * step by step, so a change to one direction has to be matched in the other.
 */
#include "view3d/projection.h"

#include <algorithm>
#include <cmath>

#include "documents/document_table.h"
#include "support/device_coordinates.h"

inline namespace kv_view3d {

double kv_ViewScaleFactor(double factor) { return factor == 0 ? 1.0 : factor; }

int kv_NormalAzimuth(int azimuth) {
  // Subtracting 1 before the remainder keeps full turns at 360: 720 gives 360, 725 gives 5.
  if (azimuth > 360) azimuth = (azimuth - 1) % 360 + 1;
  // -90 becomes 270 and -360 becomes 0. Adding 1 before negating keeps the lowest int from
  // overflowing.
  if (azimuth < 0) azimuth = 359 - -(azimuth + 1) % 360;
  return azimuth;
}

View3D kv_View3D(const PlotDocument &doc) {
  const int azimuth = kv_NormalAzimuth(doc.Azimuth);
  const double a = azimuth * M_PI / 180;
  double e = doc.Elevation * M_PI / 180;
  if (e > M_PI) e -= 2 * M_PI;
  View3D v;
  // The cosine of a rounded pi / 2 is tiny but not 0, so quarter turns are set exactly.
  if (azimuth == 90) {
    v.cosA = 0, v.sinA = 1;
  } else if (azimuth == 270) {
    v.cosA = 0, v.sinA = -1;
  } else {
    v.cosA = std::cos(a), v.sinA = std::sin(a);
  }
  v.cosE = std::cos(e), v.sinE = std::sin(e);
  v.cosA2 = v.cosA, v.sinA2 = v.sinA;
  const double sx = kv_ViewScaleFactor(doc.ScaleFactorX), sy = kv_ViewScaleFactor(doc.ScaleFactorY),
               sz = kv_ViewScaleFactor(doc.ScaleFactorZ);
  v.cx = (doc.Settled.ExtentXLow + doc.Settled.ExtentXHigh) * sx * 0.5;
  v.cy = (doc.Settled.ExtentYLow[1] + doc.Settled.ExtentYHigh[1]) * sy * 0.5;
  v.cz = (doc.Settled.ExtentZLow + doc.Settled.ExtentZHigh) * sz * 0.5;
  // D stays 0 here, which the projection functions take as a parallel view.
  if (!(doc.Perspective > 0)) return v;
  const double dx = std::fabs(doc.Settled.ExtentXHigh - doc.Settled.ExtentXLow) * sx;
  const double dy = std::fabs(doc.Settled.ExtentYHigh[1] - doc.Settled.ExtentYLow[1]) * sy;
  const double dz = std::fabs(doc.Settled.ExtentZHigh - doc.Settled.ExtentZLow) * sz;
  const double h = 0.5 * std::sqrt(dx * dx + dy * dy + dz * dz);
  // The eye stays at least half the box diagonal from the centre. A scaled box of 3 by 4 by 12 has
  // h = 6.5, so Perspective 2 puts it 13 away.
  v.D = std::max(doc.Perspective, 1.0) * h;
  v.eyeX = v.cx - v.D * std::cos(a) * std::cos(e);
  v.eyeY = v.cy - v.D * std::sin(a) * std::cos(e);
  v.eyeZ = v.cz + v.D * std::sin(e);
  return v;
}

void kv_Project3D(const View3D &v, double x, double y, double z, double out[3]) {
  const double dx = x - v.cx, dy = y - v.cy, dz = z - v.cz;
  const double r = dx * v.cosA + dy * v.sinA;
  double across = dy * v.cosA - dx * v.sinA;
  // Distance beyond the centre, away from the eye. Perspective scales by D / (D + t): with D = 10,
  // a point at t = 10 is drawn at half size.
  const double t = r * v.cosE - dz * v.sinE;
  double up = r * v.sinE + dz * v.cosE;
  // A point at the eye itself (D + t = 0) keeps its parallel projection.
  if (v.D > 0 && v.D + t != 0) {
    up = v.D * up / (v.D + t);
    across = v.D * across / (v.D + t);
  }
  out[0] = -across;
  out[1] = up;
  out[2] = -t;
}

void kv_Unproject3D(const View3D &v, const double in[3], double &x, double &y, double &z) {
  double across = -in[0], up = in[1];
  const double t = -in[2];
  if (v.D > 0) {
    // The depth carries no perspective scaling, so t is known before the division is undone.
    across = (t + v.D) * across / v.D;
    up = (t + v.D) * up / v.D;
  }
  const double r = t * v.cosE + up * v.sinE;
  const double dz = up * v.cosE - t * v.sinE;
  x = r * v.cosA - across * v.sinA + v.cx;
  y = r * v.sinA + across * v.cosA + v.cy;
  z = dz + v.cz;
}

POINT kv_ProjectToDevice(const View3DProjection &p, double x, double y, double z) {
  double view[3];
  kv_Project3D(p.view, x * p.fx, y * p.fy, z * p.fz, view);
  return POINT{kv_TruncatedPlotCoordinate((view[0] - p.offsetU) * p.zoom + p.originX),
               kv_TruncatedPlotCoordinate((p.offsetV - view[1]) * p.zoom + p.originY)};
}

bool kv_DeviceToData(const View3DProjection &p, double dx, double dy, double &x, double &y, double &z) {
  if (p.zoom == 0) return false;
  double view[3];
  // Only the depth view[2] survives from the old point; the next two lines replace the rest. x, y
  // and z must therefore hold a point on entry.
  kv_Project3D(p.view, x * p.fx, y * p.fy, z * p.fz, view);
  view[0] = (dx - p.originX) / p.zoom + p.offsetU;
  view[1] = p.offsetV - (dy - p.originY) / p.zoom;
  kv_Unproject3D(p.view, view, x, y, z);
  x /= p.fx, y /= p.fy, z /= p.fz;
  return true;
}

// Placement, zoom and factors come from the stored drawing, while kv_View3D reads the document's
// present settings.
View3DProjection kv_StoredProjection(const PlotDocument &doc) {
  if (doc.DocumentKind == kKindGrid) {
    const View3DMapping &m = doc.Drawn.DisplayView3DMapping;
    return View3DProjection{m.left,
                            m.top,
                            m.pxMin,
                            m.pyMax,
                            kv_ViewScaleFactor(m.sx),
                            kv_ViewScaleFactor(m.sy),
                            kv_ViewScaleFactor(m.sz),
                            m.s,
                            kv_View3D(doc)};
  }
  const KORVEX_METRICS &m = doc.Drawn.Metrics;
  return View3DProjection{m.PlotX0,
                          m.PlotY1,
                          m.XLow,
                          m.YHigh,
                          kv_ViewScaleFactor(m.XScale3D),
                          kv_ViewScaleFactor(m.YScale3D),
                          kv_ViewScaleFactor(m.ZScale3D),
                          m.ViewScale3D,
                          kv_View3D(doc)};
}

}  // namespace kv_view3d
