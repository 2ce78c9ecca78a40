/*
 * Turns short lists of curves, points, triangles or grid values into document 1 and runs the range
 * computation on it. The setters size a block through the document allocators and fill it, and a
 * test may then change options before Run. SetTriangles leaves kind and points alone, so it goes
 * together with SetPoints or SetSets. Results are read back from the same document.
 */
#include "extents_fixture.h"

#include <algorithm>
#include <array>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "surface4d/data_extents.h"

void ExtentsTest::SetUp() {
  // The base goes first because Doc() dereferences table entry 1.
  DocumentTest::SetUp();
  g_RecalcExtents = 0;
  g_3DSquareExtents = 1;
  Doc().ScaleType = 1;
}

void ExtentsTest::TearDown() {
  g_RecalcExtents = 0;
  g_3DSquareExtents = 1;
  DocumentTest::TearDown();
}

PlotDocument &ExtentsTest::Doc() { return *g_DocTable[1]; }

void ExtentsTest::SetCurves(const std::vector<Curve> &curves, int kind) {
  // Starts at 1 so that curves without points still ask for a block of one point each.
  size_t longest = 1;
  for (const Curve &c : curves) longest = std::max(longest, c.size());
  Doc().DocumentKind = kind;
  int result = 0;
  kv_AllocateCurves(1, std::max<int>(curves.size(), 1), static_cast<int>(longest), result);
  // Success is 1 here but 0 for the other allocators below. A failed ASSERT leaves only this
  // helper; the test body goes on.
  ASSERT_EQ(result, 1);
  Doc().NumCurves = static_cast<int>(curves.size());
  for (size_t c = 0; c < curves.size(); ++c) {
    Doc().NumPoints[c + 1] = static_cast<int>(curves[c].size());
    Doc().XSorted[c + 1] = -1;
    Doc().EvenXSpacing[c + 1] = -1;
    for (size_t i = 0; i < curves[c].size(); ++i) {
      kv_X(Doc(), static_cast<int>(i + 1), static_cast<int>(c + 1)) = curves[c][i].first;
      kv_Y(Doc(), static_cast<int>(i + 1), static_cast<int>(c + 1)) = curves[c][i].second;
    }
  }
}

void ExtentsTest::SetGroups(const std::vector<std::vector<double>> &groups) {
  std::vector<Curve> curves;
  for (const auto &g : groups) {
    Curve c;
    for (double y : g) c.push_back({0, y});
    curves.push_back(c);
  }
  SetCurves(curves, kKindOneD);
}

void ExtentsTest::SetPoints(int kind, const std::vector<Row> &rows) { SetSets(kind, {rows}); }

void ExtentsTest::SetSets(int kind, const std::vector<std::vector<Row>> &sets) {
  size_t longest = 0;
  for (const auto &s : sets) longest = std::max(longest, s.size());
  Doc().DocumentKind = kind;
  Doc().NumNodes = static_cast<int>(longest);
  Doc().NumCurves = static_cast<int>(sets.size());
  int result = 0;
  kv_AllocPointArray(1, std::max<int>(sets.size(), 1), result);
  ASSERT_EQ(result, 0);
  int stride = kind == kKindXYZV || kind == kKindXYZVSets ? 4 : 3;
  for (size_t p = 0; p < sets.size(); ++p) {
    Doc().NumPoints[p + 1] = static_cast<int>(sets[p].size());
    // Sets start longest rows apart, so a shorter set leaves its tail unwritten. With longest 30
    // and stride 3, Y of the second set's third row is at (1 * 30 + 2) * 3 + 1 = 97.
    for (size_t v = 0; v < sets[p].size(); ++v)
      for (int j = 0; j < stride; ++j) Doc().PointData[(p * longest + v) * stride + j] = sets[p][v][j];
  }
}

void ExtentsTest::SetTriangles(const std::vector<std::array<int, 3>> &triangles) {
  Doc().NumTriangles = static_cast<int>(triangles.size());
  Doc().NumHullSegments = 0;
  int result = 0;
  kv_AllocTriangleArrays(1, result);
  ASSERT_EQ(result, 0);
  for (size_t t = 0; t < triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) Doc().TriangleData[t].Node[k] = triangles[t][k];
}

void ExtentsTest::SetGrid(int nx, int ny, double x0, double x1, double y0, double y1,
                          const std::vector<double> &values) {
  Doc().DocumentKind = kKindGrid;
  Doc().GridNx = nx;
  Doc().GridNy = ny;
  Doc().GridXMin = x0;
  Doc().GridXMax = x1;
  Doc().GridYMin = y0;
  Doc().GridYMax = y1;
  int result = 0;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  // nx and ny count cells: 2 x 1 cells need 3 * 2 = 6 values. std::copy has no bound of its own.
  ASSERT_EQ(values.size(), static_cast<size_t>((nx + 1) * (ny + 1)));
  std::copy(values.begin(), values.end(), Doc().GridData.get());
}

void ExtentsTest::Run() { kv_Compute3DDataRanges(nullptr, Doc()); }
