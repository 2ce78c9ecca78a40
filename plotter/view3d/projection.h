// The view of every 3D picture: parallel or perspective projection of the scaled data box seen from the document's
// azimuth and elevation. Scaled units are data values times the scale factor of their axis.
#ifndef KORVEX_VIEW3D_PROJECTION_H
#define KORVEX_VIEW3D_PROJECTION_H

#include "documents/plot_document.h"

inline namespace kv_view3d {

// The projection cache filled by kv_SetView3D; it belongs to the last caller.
struct View3D {
  double cosA, cosE, cosA2, sinA, sinE, sinA2;
  double cx, cy, cz;  // centre of the box, scaled units
  double D;           // perspective distance; 0 a parallel view
  double eyeX, eyeY, eyeZ;
};

extern View3D g_View3D;

// Where the projection of one 3D drawing lands on its device: view-plane point (offsetU, offsetV) at device point
// (originX, originY), zoom device units per view-plane unit, and the axes' scale factors (0 read as 1).
struct View3DProjection {
  int32_t originX = 0, originY = 0;
  double offsetU = 0, offsetV = 0;
  double fx = 1, fy = 1, fz = 1;
  double zoom = 0;
};

// A scale factor of the view: 0 of either sign counts as 1.
double kv_ViewScaleFactor(double factor);

// An azimuth in degrees brought into 0..360 by whole turns (360 stays 360).
int kv_NormalAzimuth(int azimuth);

// Fills g_View3D from the document's view (its azimuth normalised) and displayed extents; the record is unchanged.
void kv_SetView3D(const PlotDocument &doc);
// The same for document number `document`; false (and a log line) when there is no such document.
bool kv_SetView3D(int document);

// Projected x (right), projected y (up) and depth (larger is nearer the eye) of a scaled point.
void kv_Project3D(double x, double y, double z, double out[3]);
// The scaled point that projects to the triple `in`.
void kv_Unproject3D(const double in[3], double &x, double &y, double &z);

// The device point of data point (x, y, z) through the cached view and the drawing's projection p, truncated.
POINT kv_ProjectToDevice(const View3DProjection &p, double x, double y, double z);

// The data point (x, y, z) that projects through the cached view and p to device point (dx, dy) and lies at the
// depth of the data point it had before. False, leaving it as it was, when p has no zoom.
bool kv_DeviceToData(const View3DProjection &p, double dx, double dy, double &x, double &y, double &z);

// The projection of the document's last 3D drawing on the display (zoom 0 when none was stored): a gridded page
// keeps it in its display view mapping, a scattered-point or scatter page in the view metrics.
View3DProjection kv_StoredProjection(const PlotDocument &doc);

}  // namespace kv_view3d

#endif
