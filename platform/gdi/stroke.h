// Wide (geometric) strokes as polygons, dashing of paths, and curves flattened to points.
#pragma once

#include <vector>

#include "gdi/geom.h"

namespace wp::gdi {

struct StrokeStyle {
  double width = 1;
  unsigned cap = 0;   // PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE or PS_ENDCAP_FLAT
  unsigned join = 0;  // PS_JOIN_ROUND, PS_JOIN_BEVEL or PS_JOIN_MITER
  double miterLimit = 10;
};

// Adds polygons whose union (winding fill) is the stroke of the polyline.
void strokePolyline(const Contour &points, bool closed, const StrokeStyle &style, Shape &out);

// Cuts a polyline into its dashes: `pattern` alternates on and off lengths, starting with on.
void dashPolyline(const Contour &points, bool closed, const std::vector<double> &pattern, std::vector<Contour> &out);

// The ellipse inscribed in the box, as a closed contour.
Contour ellipseContour(double left, double top, double right, double bottom);
// The part of that ellipse from the radial through `from` to the radial through `to`, counter-clockwise on the
// screen unless `clockwise`; both ends included. Equal radials give the whole ellipse.
Contour arcContour(double left, double top, double right, double bottom, PointF from, PointF to, bool clockwise);
// Appends the points of a cubic Bezier after p0, ending with p3.
void appendBezier(Contour &out, PointF p0, PointF p1, PointF p2, PointF p3);
// A rectangle with elliptic corners of the given size.
Contour roundRectContour(double left, double top, double right, double bottom, double ew, double eh);

}  // namespace wp::gdi
