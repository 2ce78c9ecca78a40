// The kinds of document and what differs by kind beyond drawing, one row each. The painter's table of plot kinds
// (painter/plot_kinds.h) says how each is drawn; every other question that depends on the kind asks this table.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_KINDS_H
#define KORVEX_DOCUMENTS_DOCUMENT_KINDS_H

#include <cstdint>

inline namespace kv_documents {

// DocumentKind codes. A code not listed holds XY curves.
enum DocumentKindCode : int32_t {
  kKindXY = 0,
  kKindGrid = 3,
  kKindScattered = 4,
  kKindOneD = 6,
  kKindXYZSets = 7,
  kKindXYZV = 8,
  kKindXYZVSets = 9,
};

// The frame's menu bars, in the order the frame loads them: XYPLOT, CONTOUR, SCATTER, ONED, FOURD, SCATTER4D.
enum MenuIndex : int { kMenuXY = 0, kMenuContour, kMenuScatter, kMenuOneD, kMenuFourD, kMenuScatter4D };

struct DocumentKindTraits {
  DocumentKindCode code;
  // Values of one data point: 1 a group value, 2 X and Y, 3 X, Y and Z, 4 X, Y, Z and a fourth value V.
  int valuesPerPoint;
  // The curves are data sets of points in space: their symbols, legend and options are those of data sets, and a
  // count of curves counts data sets.
  bool dataSets;
  // A value over the XY plane (Z, or V of XYZV points) drawn with contour levels and a colour key for a legend: the
  // contour options, the contour keywords of the files, statistics of a dragged box, labels at data points.
  bool contourMap;
  // Z is one surface over the XY plane (a grid or scattered points): read at the pointer, given reference lines in
  // X, Y and Z, drawn in the contour styles (ContourMethod), whose 3D views are a surface, waterfall, wireframe or bars.
  bool zSurface;
  // Scattered nodes joined by a triangle mesh, with a border and mesh edits.
  bool triangulated;
  // The frame's menu bar.
  MenuIndex menuBar;
};

inline constexpr DocumentKindTraits kDocumentKinds[] = {
    {kKindXY, 2, false, false, false, false, kMenuXY},
    {kKindGrid, 3, false, true, true, false, kMenuContour},
    {kKindScattered, 3, false, true, true, true, kMenuContour},
    {kKindOneD, 1, false, false, false, false, kMenuOneD},
    {kKindXYZSets, 3, true, false, false, false, kMenuScatter},
    {kKindXYZV, 4, false, true, false, true, kMenuFourD},
    {kKindXYZVSets, 4, true, false, false, false, kMenuScatter4D},
};

// The row of a DocumentKind code; the XY row for a code not listed.
constexpr const DocumentKindTraits &kv_KindTraits(int32_t kind) {
  for (const DocumentKindTraits &row : kDocumentKinds)
    if (row.code == kind) return row;
  return kDocumentKinds[0];
}

// Whether documents of the kind hold Z values (grids, scattered points, XYZ sets, XYZV points and sets): the kinds
// with a Z axis, drawn as contour, 3D and 4D pages rather than on the XY scales.
constexpr bool kv_HoldsZValues(int32_t kind) { return kv_KindTraits(kind).valuesPerPoint >= 3; }

// Whether documents of the kind hold curves of X and Y values (XY curves and one-dimensional groups).
constexpr bool kv_HoldsCurves(int32_t kind) { return kv_KindTraits(kind).valuesPerPoint <= 2; }

// Values of one row of the point block (scattered nodes, points of data sets): X, Y, Z, and V where the kind has it.
constexpr int kv_ValuesPerNode(int32_t kind) { return kv_KindTraits(kind).valuesPerPoint == 4 ? 4 : 3; }

}  // namespace kv_documents

#endif
