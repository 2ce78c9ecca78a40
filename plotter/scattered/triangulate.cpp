#include "scattered/triangulate.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <winport.h>

#include "support/messages.h"

inline namespace kv_scattered {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;
using Node = std::pair<Kernel::Point_2, int>;  // a point and its row
using NodeOrder = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Node>>;

// The nodes inserted along a space-filling curve, each from the face of the one before; the nodes themselves are
// sorted (not a list of their numbers), so that the insertion reads them in memory order. Of equal points the
// first row is the vertex's.
void Insert(std::vector<Node> &nodes, Delaunay &mesh) {
  CGAL::spatial_sort(nodes.begin(), nodes.end(), NodeOrder());
  Delaunay::Face_handle hint;
  for (const Node &node : nodes) {
    const auto before = mesh.number_of_vertices();
    Delaunay::Vertex_handle v = mesh.insert(node.first, hint);
    v->info() = mesh.number_of_vertices() == before ? std::min(v->info(), node.second) : node.second;
    hint = v->face();
  }
}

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
    segments.push_back(
        {{inner->vertex(Delaunay::ccw(j))->info(), inner->vertex(Delaunay::cw(j))->info(), inner->info()}});
  } while (++around != done);
}

}  // namespace

int kv_Triangulate(int count, int values_per_point, const double *points, int &capacity,
                   std::vector<MeshTriangle> &triangles, std::vector<HullSegment> &segments) {
  triangles.clear();
  segments.clear();
  try {
    Delaunay mesh;
    {
      std::vector<Node> nodes;
      nodes.reserve(count > 0 ? count : 0);
      for (int k = 0; k < count; ++k) {
        const double *row = points + static_cast<long long>(k) * values_per_point;
        if (std::isfinite(row[0]) && std::isfinite(row[1])) nodes.emplace_back(Kernel::Point_2(row[0], row[1]), k);
      }
      Insert(nodes, mesh);
    }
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
    kv_ReportMessage(nullptr, "Out of memory. Please exit Korvex to recover memory eaten by the triangulation routine.",
                     "Critical Error", MB_OK | MB_SYSTEMMODAL);
    return 0;
  }
}

}  // namespace kv_scattered
