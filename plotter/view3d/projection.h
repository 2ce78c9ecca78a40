// The view of every 3D picture: parallel or perspective projection of the scaled data box seen from the document's
// azimuth and elevation. Scaled units are data values times the scale factor of their axis.
#ifndef KORVEX_VIEW3D_PROJECTION_H
#define KORVEX_VIEW3D_PROJECTION_H

#include "documents/plot_document.h"

inline namespace kv_view3d {

// The view of one 3D drawing (kv_View3D): the direction it is seen from, the box's centre and the perspective.
struct View3D {
  double cosA = 1, cosE = 1, cosA2 = 1, sinA = 0, sinE = 0, sinA2 = 0;
  double cx = 0, cy = 0, cz = 0;  // centre of the box, scaled units
  double D = 0;                   // perspective distance; 0 a parallel view
  double eyeX = 0, eyeY = 0, eyeZ = 0;
};

// Where the projection of one 3D drawing lands on its device: view-plane point (offsetU, offsetV) at device point
// (originX, originY), zoom device units per view-plane unit, the axes' scale factors (0 read as 1), and the view.
struct View3DProjection {
  int32_t originX = 0, originY = 0;
  double offsetU = 0, offsetV = 0;
  double fx = 1, fy = 1, fz = 1;
  double zoom = 0;
  View3D view;
};

// A scale factor of the view: 0 of either sign counts as 1.
double kv_ViewScaleFactor(double factor);

// An azimuth in degrees brought into 0..360 by whole turns (360 stays 360).
int kv_NormalAzimuth(int azimuth);

// The view of the document's view settings (its azimuth normalised) and displayed extents.
View3D kv_View3D(const PlotDocument &doc);

// Projected x (right), projected y (up) and depth (larger is nearer the eye) of a scaled point in the view.
void kv_Project3D(const View3D &v, double x, double y, double z, double out[3]);
// The scaled point that projects to the triple `in` in the view.
void kv_Unproject3D(const View3D &v, const double in[3], double &x, double &y, double &z);

// The device point of data point (x, y, z) through the drawing's projection p, truncated.
POINT kv_ProjectToDevice(const View3DProjection &p, double x, double y, double z);

// The data point (x, y, z) that projects through p to device point (dx, dy) and lies at the depth of the data point
// it had before. False, leaving it as it was, when p has no zoom.
bool kv_DeviceToData(const View3DProjection &p, double dx, double dy, double &x, double &y, double &z);

// The projection of the document's last 3D drawing on the display (zoom 0 when none was stored): a gridded page
// keeps it in its display view mapping, a scattered-point or scatter page in the view metrics; its view is the
// document's.
View3DProjection kv_StoredProjection(const PlotDocument &doc);

}  // namespace kv_view3d

#endif
