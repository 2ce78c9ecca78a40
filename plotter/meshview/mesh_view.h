// The frame shared by the two views of a triangulated scattered-points document: levels, the box, the projection
// of the nodes, the box walls, and one device-space record per mesh triangle.
#ifndef KORVEX_MESHVIEW_MESH_VIEW_H
#define KORVEX_MESHVIEW_MESH_VIEW_H

#include <cstdint>
#include <vector>

#include "pageparts/page3d.h"

inline namespace kv_meshview {

// A mesh triangle (or half of a side wall) in device space; corners in the order of the triangle's nodes.
struct ScreenTriangle {
  double DeviceX[3], DeviceY[3];
  double Depth[3];       // larger is nearer the viewer
  double LevelIndex[3];  // fractional level index of the contoured value
  double ZValue[3];      // data Z, unscaled
  double DeviceYMin, DeviceYMax, DepthMin, DepthMax, ZMin, ZMax;
  double Normal[3], PlaneConstant;  // Normal . (x, y, depth) = PlaneConstant; zeros when degenerate
  double ValuePlane[4];             // the same for the contoured value (custom levels) or the level index
  int32_t Hidden;                   // a corner lies outside the displayed X/Y box; nothing else is filled
};

// A directed edge of a mesh triangle.
struct MeshEdge {
  int32_t first, second;
};

struct MeshView {
  Page3D &page;
  const bool shaded;  // the shaded surface view (else the wireframe)
  int valuesPerNode = 3;
  int lighting = 0;   // 0 none, 1 one intensity per triangle, 2 interpolated across each triangle
  int drawFlags = 0;  // bit 0 triangle edges, bit 1 lines at the X and Y ticks
  bool fixedBox = false;
  double boxFloorZ = 0;
  double light[3] = {0, 0, 1};
  std::vector<double> projected;  // screen x, screen y, depth per node
  std::vector<ScreenTriangle> triangles;
  std::vector<double> intensity;       // per triangle
  double intensityMax = 0;             // largest intensity before the normalisation
  std::vector<double> intensityPlane;  // a, b, c, d per triangle
  std::vector<MeshEdge> boundary;      // edges not shared inside the box
  std::vector<ScreenTriangle> sides;   // two per boundary edge

  MeshView(Page3D &p, bool surface) : page(p), shaded(surface) {}

  const double *node(int n) const { return page.doc.PointData + static_cast<size_t>(n - 1) * valuesPerNode; }
  double contoured(int n) const { return node(n)[valuesPerNode - 1]; }
  // Device point of a projected point.
  void toDevice(const double projected[3], double &x, double &y) const {
    x = page.deviceX(projected[0]), y = page.deviceY(projected[1]);
  }
};

// Set-up up to the box walls: levels, lighting, flags, box extents, the view and the light, the node projections,
// the tick guard and the walls; the projected bounds of the view in the page. False after "Insufficient memory!"
// or, with a log line, when the document has no mesh.
bool kv_SetUpMeshView(MeshView &view);

// One ScreenTriangle per mesh triangle, with the page fitted; `tolerance` widens the X/Y box by 1.0e-6 of its
// spans.
void kv_MakeScreenTriangles(MeshView &view, bool tolerance);

// The depth plane of a record from its device corners and depths.
void kv_SetDepthPlane(ScreenTriangle &t);
// The plane a.x + b.y + c.v = d with a unit normal through the three device corners carrying v; zeros when
// degenerate.
void kv_PlaneOverCorners(const ScreenTriangle &t, const double v[3], double plane[4]);

}  // namespace kv_meshview

#endif
