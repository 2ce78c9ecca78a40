// Documents for the data-extents tests: document 1, active, filled through the document routines' own blocks.
#ifndef KORVEX_SURFACE4D_TESTS_EXTENTS_FIXTURE_H
#define KORVEX_SURFACE4D_TESTS_EXTENTS_FIXTURE_H

#include <array>
#include <vector>

#include "documents/plot_document.h"
#include "documents/tests/document_fixture.h"

using Curve = std::vector<std::pair<double, double>>;  // (X, Y) points
using Row = std::vector<double>;                       // X, Y, Z (and amplitude)

class ExtentsTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  PlotDocument &Doc();
  // An XY document (or kind 6, one group a curve of Y values) holding these curves.
  void SetCurves(const std::vector<Curve> &curves, int kind = kKindXY);
  void SetGroups(const std::vector<std::vector<double>> &groups);
  // Kinds 4 and 8: one set of rows; kinds 7 and 9: sets of rows (NumNodes the longest set).
  void SetPoints(int kind, const std::vector<Row> &rows);
  void SetSets(int kind, const std::vector<std::vector<Row>> &sets);
  void SetTriangles(const std::vector<std::array<int, 3>> &triangles);
  // A kind-3 grid of (nx + 1) x (ny + 1) values, X index fastest.
  void SetGrid(int nx, int ny, double x0, double x1, double y0, double y1, const std::vector<double> &values);
  void Run();  // kv_Compute3DDataRanges on the active document

  double X(int i, int c) { return Doc().XData[(i - 1) + Doc().CurvePoints * (c - 1)]; }
  double Y(int i, int c) { return Doc().YData[(i - 1) + Doc().CurvePoints * (c - 1)]; }
};

#endif
