/*
 * Writes the data part of a document as text lines: a version line, a block chosen by the document
 * kind, and a trailer with titles, scale and legend position. Each block opens with a marker
 * naming its layout, followed by counts that tell a reader how many lines or values come next.
 * Counts are limited to what the arrays hold, and become 0 where the arrays are absent, so the
 * text stays consistent with its own headings. Numeric data is written with 12 significant digits.
 */
#include "files/data_section.h"

#include <algorithm>
#include <cstdint>

#include "documents/data_blocks.h"
#include "files/line_forms.h"
#include "support/number_text.h"

inline namespace kv_files {

namespace {

// Points of curve k that its arrays hold.
int CurvePointCount(const PlotDocument &doc, int k) {
  return std::clamp(doc.NumPoints[k], 0, std::max(doc.CurvePoints, 0));
}

// The formatter receives positions counted from 1, hence the i - 1.
void WriteFivePerLine(DocumentUnit &unit, int count, const double *values) {
  kv_WriteGroupedLines(unit, count, 5, ",", [values](int i) { return kv_FormatC("%.12G", values[i - 1]); });
}

void WriteGrid(DocumentUnit &unit, const PlotDocument &doc) {
  unit.Line("3D");
  unit.Line(kv_FormatC("%.12G,%.12G,%.12G,%.12G", doc.GridXMin, doc.GridYMin, doc.GridXMax, doc.GridYMax));
  unit.Line(kv_FormatC("%ld,%ld", static_cast<long>(doc.GridNx), static_cast<long>(doc.GridNy)));
  // The marker, limits and dimensions are written even when there are no values to follow.
  if (doc.GridData == nullptr || doc.GridNx < 1 || doc.GridNy < 1) return;
  // GridNx and GridNy count intervals, so there is one more node than that in each direction. The
  // product is formed in long long to keep large grids from overflowing an int index.
  const long long columns = static_cast<long long>(doc.GridNx) + 1;
  const int rows = doc.GridNy + 1;
  // Values are stored with X running fastest but written one X column at a time. For GridNx 2 and
  // GridNy 1 the first column takes elements 0 and 3.
  for (long long i = 0; i < columns; ++i)
    kv_WriteGroupedLines(unit, rows, 5, ",",
                         [&](int j) { return kv_FormatC("%.12G", doc.GridData[(j - 1) * columns + i]); });
}

std::string PointLine(const double *p, int stride) {
  return stride == 4 ? kv_FormatC("%.12G,%.12G,%.12G,%.12G", p[0], p[1], p[2], p[3])
                     : kv_FormatC("%.12G,%.12G,%.12G", p[0], p[1], p[2]);
}

void WritePoints(DocumentUnit &unit, const PlotDocument &doc, const char *marker, int stride) {
  unit.Line(marker);
  int nodes = doc.PointData != nullptr ? std::max(doc.NumNodes, 0) : 0;
  unit.Line(kv_FormatC("%ld", static_cast<long>(nodes)));
  for (int i = 0; i < nodes; ++i) unit.Line(PointLine(doc.PointData + static_cast<long long>(i) * stride, stride));
}

void WriteDataSets(DocumentUnit &unit, const PlotDocument &doc, const char *marker, int stride) {
  unit.Line(marker);
  int sets = kv_CurvesInUse(doc);
  int nodes = std::max(doc.NumNodes, 0);
  unit.Line(kv_FormatC("%ld,%ld", static_cast<long>(sets), static_cast<long>(nodes)));
  for (int k = 1; k <= sets; ++k) {
    int points = doc.PointData != nullptr ? std::clamp(doc.NumPoints[k], 0, nodes) : 0;
    unit.Line(kv_FormatC("%ld", static_cast<long>(points)));
    // Each set occupies room for the full node count, however few points it uses: with 50 nodes
    // and stride 4 the third set starts at element 400.
    const double *set = doc.PointData + static_cast<long long>(k - 1) * nodes * stride;
    for (int i = 0; i < points; ++i) unit.Line(PointLine(set + static_cast<long long>(i) * stride, stride));
    unit.Line(kv_FieldInt(doc.SymbolType[k], 4));
    unit.Text(doc.Legend[k]);
  }
}

void WriteGroups(DocumentUnit &unit, const PlotDocument &doc) {
  unit.Line("1d");
  int groups = kv_CurvesInUse(doc);
  unit.Line(kv_FormatC("%ld", static_cast<long>(groups)));
  for (int k = 1; k <= groups; ++k) {
    int points = doc.YData != nullptr ? CurvePointCount(doc, k) : 0;
    unit.Line(kv_FormatC("%ld", static_cast<long>(points)));
    // The address of the first Y value is formed only when the group has points.
    if (points > 0) WriteFivePerLine(unit, points, &kv_Y(doc, 1, k));
    unit.Text(doc.Legend[k]);
  }
}

void WriteCurves(DocumentUnit &unit, const PlotDocument &doc) {
  // A nonzero DataProcessMode limits the output to the first curve.
  int curves = doc.DataProcessMode != 0 ? std::min(kv_CurvesInUse(doc), 1) : kv_CurvesInUse(doc);
  bool arrays = doc.XData != nullptr && doc.YData != nullptr;
  bool even = true;
  // One marker covers all curves, so a single curve that is unevenly spaced or has fewer than 3
  // points puts every curve into the "data" form with explicit X values.
  for (int k = 1; k <= curves; ++k) even = even && doc.EvenXSpacing[k] == 1 && doc.NumPoints[k] >= 3;
  unit.Line(even ? "dx" : "data");
  unit.Line(kv_FormatC("%ld", static_cast<long>(curves)));
  for (int k = 1; k <= curves; ++k) {
    int points = arrays ? CurvePointCount(doc, k) : 0;
    unit.Line(kv_FormatC("%ld", static_cast<long>(points)));
    if (even) {
      WriteFivePerLine(unit, points, &kv_Y(doc, 1, k));
      // The Y values alone were written above; the first and last X are enough to recover an even
      // spacing.
      if (points > 0) unit.Line(kv_FormatC("%.12G,%.12G", kv_X(doc, 1, k), kv_X(doc, points, k)));
    } else {
      for (int i = 1; i <= points; ++i) unit.Line(kv_FormatC("%.12G,%.12G", kv_X(doc, i, k), kv_Y(doc, i, k)));
    }
    unit.Line(kv_FieldInt(doc.LineType[k], 2) + " " + kv_FieldInt(doc.SymbolType[k], 4));
    unit.Text(doc.Legend[k]);
    unit.Text(doc.CurveLabel[k]);
  }
}

void WriteTrailer(DocumentUnit &unit, const PlotDocument &doc) {
  unit.Text(doc.Title1);
  unit.Text(doc.Title2);
  unit.Text(doc.XAxis);
  unit.Text(doc.YAxis[1]);
  // For documents with fewer than three values per point, the angle unit goes into the high byte:
  // scale type 2 with unit 1 gives 258. The result is narrowed to a signed 16-bit value, whose
  // longest form, -32768, just fits the six-character field.
  int scale = kv_ValuesPerPoint(doc) >= 3
                  ? doc.LogFlags3D
                  : static_cast<int16_t>(static_cast<uint16_t>(doc.ScaleType | (doc.PolarAngleUnit << 8)));
  unit.Line(kv_FieldInt(scale, 6));
  unit.Line(kv_FormatC("%.7G,%.7G,%d", doc.LegendLocation[0], doc.LegendLocation[1], doc.LegendAlignment));
}

}  // namespace

// Keeps loops over the curve arrays, which are indexed from 1, within kMaxCurves even when the
// stored count is negative or too large.
int kv_CurvesInUse(const PlotDocument &doc) { return std::clamp(doc.NumCurves, 0, kMaxCurves); }

// The trailer follows the data block for every kind, and kinds without a case of their own are
// written as X,Y curves.
void kv_WriteDocumentData(DocumentUnit &unit, const PlotDocument &doc) {
  unit.Line("KORVEX v1.6");
  switch (doc.DocumentKind) {
    case kKindGrid: WriteGrid(unit, doc); break;
    case kKindScattered: WritePoints(unit, doc, "3DR", 3); break;
    case kKindXYZSets: WriteDataSets(unit, doc, "3DS", 3); break;
    case kKindXYZV: WritePoints(unit, doc, "4D", 4); break;
    case kKindXYZVSets: WriteDataSets(unit, doc, "4DS", 4); break;
    case kKindOneD: WriteGroups(unit, doc); break;
    default: WriteCurves(unit, doc); break;
  }
  WriteTrailer(unit, doc);
}

}  // namespace kv_files
