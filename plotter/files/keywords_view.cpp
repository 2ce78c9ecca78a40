// Settings keywords: background colours, axis width, calibration and the first keywords of the 3D kinds.
#include <algorithm>

#include "files/keyword_context.h"
#include "support/number_text.h"

// Writes the view settings from the document in the KeywordContext, in the order of the statements
// in kv_WriteViewKeywords. The first few apply to every kind and are skipped at fixed values, such
// as -1 for a background colour. Everything after the c.three_d() test is for 3D documents, where
// the traits of the kind decide about mesh, border and lighting. Lists begin with their count, and
// their lines follow at once through c.unit.
inline namespace kv_files {

namespace {

void WriteTriangles(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // The mesh is written only if it was edited and both of its parts exist; otherwise there is no
  // entry at all.
  if (!(c.kind_in({kKindScattered}) && d.NumTriangles > 0 && d.NumHullSegments > 0 && d.MeshEdited != 0 &&
        d.TriangleData != nullptr && d.HullData != nullptr))
    return;
  // Both counts stand first because the two lists follow without a mark between them: "2,4" means
  // two triangle lines, then four hull lines.
  c.Entry("TriangleList", kv_FormatC("%d,%d", d.NumTriangles, d.NumHullSegments));
  for (int i = 0; i < d.NumTriangles; ++i) {
    const int *node = d.TriangleData[i].Node;
    c.unit.Line(kv_FormatC("%d,%d,%d,0,0,0", node[0], node[1], node[2]));
  }
  for (int i = 0; i < d.NumHullSegments; ++i) {
    const int *value = d.HullData[i].Value;
    c.unit.Line(kv_FormatC("%d,%d,%d", value[0], value[1], value[2]));
  }
}

void WriteBorder(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (!(kv_KindTraits(d.DocumentKind).triangulated && d.NumBorderPoints > 0 && d.BorderData != nullptr)) return;
  c.Entry("BorderPoints", kv_FormatC("%d", d.NumBorderPoints));
  // BorderData is flat with X and Y in turn: point 3 is at indexes 6 and 7.
  for (int i = 0; i < d.NumBorderPoints; ++i)
    c.unit.Line(kv_FormatC("%.12g,%.12g", d.BorderData[2 * i], d.BorderData[2 * i + 1]));
}

void WriteColourScheme(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  c.Entry("ContourColor", kv_FormatC("%d", d.ContourColorScheme));
  // Only scheme 2 uses the document's own colours.
  if (d.ContourColorScheme != 2) return;
  std::string colours;
  // The cap keeps the loop within kMaxUserColors; a count of 0 writes the keyword with an empty
  // list.
  int count = std::min(d.NumUserColors, kMaxUserColors);
  for (int i = 0; i < count; ++i) {
    if (i > 0) colours += ',';
    colours += kv_FieldHex8(d.CustomColors[i]);
  }
  c.Entry("ContourUserColors", colours);
}

}  // namespace

void kv_WriteViewKeywords(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (d.bkColor != -1) c.Entry("bkColor", kv_FormatC("%d", d.bkColor));
  if (d.bkPlotColor != -1) c.Entry("bkPlotColor", kv_FormatC("%d", d.bkPlotColor));
  if (d.AxisLineWidth != 20) c.Entry("AxisLineWidth", kv_FormatC("%g", d.AxisLineWidth));
  if (d.DataProcessMode > 0 && d.CalibrationValue != 0) c.Entry("Cal", kv_FieldListReal(d.CalibrationValue));
  if (!c.three_d()) return;
  if (kv_KindTraits(d.DocumentKind).dataSets) {
    c.Entry("ColorBasis", kv_FormatC("%d", d.ColorBasis));
    c.Entry("3DLineSegments", kv_FormatC("%d,%g,%g", d.LineSegmentFlags, d.LineWidth[1], d.LineWidth[2]));
  }
  WriteTriangles(c);
  WriteBorder(c);
  if (kv_KindTraits(d.DocumentKind).contourMap && d.Lighting != 0)
    c.Entry("Lighting", kv_FormatC("%d,%g", d.Lighting, d.LightingLevel));
  WriteColourScheme(c);
  c.Entry("Contour3DScale", kv_FormatC("%.7g,%.7g,%.7g", d.ScaleFactorX, d.ScaleFactorY, d.ScaleFactorZ));
  // ScaleFactorZ goes out a second time here, and the perspective is kept only while the 3D view
  // is on.
  if (d.Settled.View3D != 0) {
    c.Entry("Contour3D", kv_FormatC("%.7g,%d,%d", d.ScaleFactorZ, d.Azimuth, d.Elevation));
    if (d.Perspective > 0) c.Entry("ContourPerspective2", kv_FormatC("%.7g", d.Perspective));
  }
  c.Entry("Contour3DAxes", kv_FormatC("%d", d.Contour3DAxes));
  c.Entry("ContourGreaterSymbol", kv_FormatC("%d", d.ContourGreaterSymbol));
  c.Entry("ContourGrid", kv_FormatC("%d", d.ContourGrid));
}

}  // namespace kv_files
