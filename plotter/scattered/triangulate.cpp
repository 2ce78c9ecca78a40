#include "scattered/triangulate.h"

#include <cmath>
#include <new>
#include <utility>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <winport.h>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;

// Numbers the finite faces and lists them (counterclockwise), with each hull edge of a face as a segment.
void Collect(Delaunay &mesh, std::vector<MeshTriangle> &triangles, std::vector<HullSegment> &segments) {
  triangles.reserve(mesh.number_of_faces());
  for (auto face = mesh.finite_faces_begin(); face != mesh.finite_faces_end(); ++face) {
    face->info() = static_cast<int>(triangles.size());
    triangles.push_back({{face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()}});
  }
  // The hull, walked counterclockwise: each infinite face borders one hull edge of a finite face.
  Delaunay::Face_circulator around = mesh.incident_faces(mesh.infinite_vertex()), done = around;
  if (around == nullptr) return;
  do {
    int i = around->index(mesh.infinite_vertex());
    Delaunay::Face_handle inner = around->neighbor(i);
    int j = inner->index(around);
    segments.push_back({{inner->vertex(Delaunay::ccw(j))->info(), inner->vertex(Delaunay::cw(j))->info(),
                         inner->info()}});
  } while (++around != done);
}

}  // namespace

int kv_Triangulate(int count, int values_per_point, const double *points, int &capacity,
                   std::vector<MeshTriangle> &triangles, std::vector<HullSegment> &segments) {
  triangles.clear();
  segments.clear();
  try {
    std::vector<std::pair<Kernel::Point_2, int>> input;
    input.reserve(count > 0 ? count : 0);
    for (int k = 0; k < count; ++k) {
      const double *row = points + static_cast<long long>(k) * values_per_point;
      if (std::isfinite(row[0]) && std::isfinite(row[1])) input.emplace_back(Kernel::Point_2(row[0], row[1]), k);
    }
    Delaunay mesh(input.begin(), input.end());
    std::vector<MeshTriangle> found;
    std::vector<HullSegment> hull;
    if (mesh.dimension() == 2) Collect(mesh, found, hull);
    int needed = static_cast<int>(found.size());
    if (needed > capacity) {
      capacity = needed;
      return 0;
    }
    capacity = needed;
    triangles = std::move(found);
    segments = std::move(hull);
    return 1;
  } catch (const std::bad_alloc &) {
    triangles.clear();
    segments.clear();
    MessageBoxA(nullptr, "Out of memory. Please exit Korvex to recover memory eaten by the triangulation routine.",
                "Critical Error", MB_OK | MB_SYSTEMMODAL);
    return 0;
  }
}
