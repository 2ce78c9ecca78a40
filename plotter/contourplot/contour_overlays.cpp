/*
 * Paints the layers that lie over finished contours, back to front, so what a later step draws
 * covers an earlier one. The steps work from the extents, clip regions, fonts and pens that set-up
 * left in the ContourContext, and select their own GDI objects into the target before drawing.
 * Grid points are computed from the grid's limits, while mesh points are read from the node array
 * and dropped when outside the shown extents. The axis pen is borrowed here, so this must run
 * before the context's pens are released.
 */
#include "contourplot/contour_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annotations/note_drawing.h"
#include "annotations/point_labels.h"
#include "contourplot/contour_texts.h"
#include "contourplot/mesh_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/shapes.h"
#include "pictures/placed_pictures.h"
#include "support/output_kind.h"
#include "xyplot/xy_reference_lines.h"

inline namespace kv_contourplot {

namespace {

// Indexes into PlotRect. kY0 is the bottom edge and kY1 the top, so kY0 holds the larger value,
// since device y grows downwards.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

void DrawReferenceLines(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  // A negative colour counts as unset: the plot background falls back to the document's, and a
  // negative value there to the system window colour.
  const int back = d.bkPlotColor >= 0 ? d.bkPlotColor : d.bkColor;
  const RefLineFrame frame{c.shownXMin,
                           c.shownXMax,
                           c.shownYMin,
                           c.shownYMax,
                           back >= 0 ? static_cast<COLORREF>(back) : GetSysColor(COLOR_WINDOW),
                           c.lineScale};
  kv_DrawFramedReferenceLines(c.context, frame);
}

void DrawGridPoints(const ContourContext &c, int hs) {
  const PlotDocument &d = c.doc;
  if (c.nodeIHi - c.nodeILo <= 1 || c.nodeJHi < c.nodeJLo) return;
  // GridNx and GridNy count intervals, not nodes, and the node indexes start at 1. An x range of 0
  // to 10 with GridNx 5 gives dx 2, so node 1 lies at 0 and node 6 at 10.
  const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
  for (int j = c.nodeJLo; j <= c.nodeJHi; ++j)
    for (int i = c.nodeILo; i <= c.nodeIHi; ++i)
      kv_FillSquare(c.target, kv_ClampedPlotCoordinate(c.pxExact(d.GridXMin + (i - 1) * dx)),
                    kv_ClampedPlotCoordinate(c.pyExact(d.GridYMin + (j - 1) * dy)), hs, RGB(0, 0, 0));
}

// The bounds may come in either order, so a reversed axis works too; a NaN value fails both
// comparisons and counts as outside.
bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

void DrawMeshPoints(const ContourContext &c, int hs) {
  const PlotDocument &d = c.doc;
  for (int node = 1; node <= d.NumNodes; ++node) {
    const double x = kv_MeshCoordinate(c, node, 0), y = kv_MeshCoordinate(c, node, 1);
    // Nodes count from 1 and take valuesPerNode entries in PointData, with z third. The index is
    // computed in 64 bits so a large mesh can't overflow int.
    double z = d.PointData[static_cast<long long>(node - 1) * c.valuesPerNode + 2];
    if ((d.LogFlags3D & 0x400) != 0) z = std::log10(z);
    if (Within(x, c.shownXMin, c.shownXMax) && Within(y, c.shownYMin, c.shownYMax) &&
        Within(z, c.shownZMin, c.shownZMax))
      kv_FillSquare(c.target, c.px(x), c.py(y), hs, RGB(0, 0, 0));
  }
}

void DrawDataPoints(ContourContext &c) {
  if (c.doc.SymbolType[1] == 0) return;
  // At least 1, so a size of 0 still leaves a visible mark. The context's pointSymbolSize changes
  // meaning here, from the full size to this half size.
  const int hs = std::max(1, kv_ClampedPlotCoordinate(0.5 * c.pointSymbolSize));
  c.pointSymbolSize = hs;
  for (HDC dc : {c.target, c.reference}) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
  }
  if (c.mesh)
    DrawMeshPoints(c, hs);
  else
    DrawGridPoints(c, hs);
}

// Each triangle's number, centred above its centroid as the triangle is drawn (on logarithmic axes too), clipped
// to the plot; the output rectangle is selected afterwards either way.
void DrawTriangleNumbers(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.NumberTriangles != 0 && d.PointData != nullptr && d.TriangleData != nullptr) {
    if (c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.plotClipRegion);
    SelectObject(c.target, kv_SlotFont(d, kFontLegend));
    SetTextColor(c.target, 0);
    SetTextAlign(c.target, TA_CENTER | TA_TOP);
    // TA_TOP hangs the text below the given point, so starting half a line higher centres it on
    // the centroid: a line height of 16 puts the top 8 pixels above.
    const int rise = d.Drawn.FontLineHeight[kFontLegend] / 2;
    for (int t = 1; t <= d.NumTriangles; ++t) {
      const int *nodes = d.TriangleData[t - 1].Node;
      // A triangle that names a node outside 1 to NumNodes is skipped, since its coordinates would
      // be read from beyond the node array.
      if (std::any_of(nodes, nodes + 3, [&](int n) { return n < 1 || n > d.NumNodes; })) continue;
      double x = 0, y = 0;
      for (int node : d.TriangleData[t - 1].Node) {
        x += kv_MeshCoordinate(c, node, 0);
        y += kv_MeshCoordinate(c, node, 1);
      }
      char text[16];
      const int n = std::snprintf(text, sizeof text, "%d", t);
      TextOutA(c.target, c.px(x / 3), c.py(y / 3) - rise, text, n);
    }
  }
  if (c.plotClipRegion != nullptr && c.outputClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
}

// The frame was first stroked when the pens were made, before bands and lines went down, so it is
// stroked again here to lie over them.
void RedrawFrame(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  SelectObject(c.target, GetStockObject(BLACK_PEN));
  if (d.Contour3DAxes == 0 || c.context.pass != 0 || c.axisPen == nullptr) return;
  SelectObject(c.target, c.axisPen);
  kv_StrokeRectangle(c.context, c.target, static_cast<int>(d.Drawn.PlotRect[kX0]),
                     static_cast<int>(d.Drawn.PlotRect[kY0]), static_cast<int>(d.Drawn.PlotRect[kX1]),
                     static_cast<int>(d.Drawn.PlotRect[kY1]));
  // The axis pen must not stay selected, because GDI can't delete a pen that is still selected
  // into a device context.
  SelectObject(c.target, GetStockObject(BLACK_PEN));
}

void DrawPointLabels(const ContourContext &c, const NoteOutput &out) {
  HFONT numbers = kv_HandleFrom<HFONT>(c.doc.Drawn.FontHandle[kFontNumbers]);
  SelectObject(c.target, numbers);
  if (c.reference != c.target) SelectObject(c.reference, numbers);
  SetTextColor(c.target, static_cast<COLORREF>(c.doc.FontColor[kFontNumbers]));
  kv_DrawLabels(out);
}

}  // namespace

void kv_DrawContourOverlays(ContourContext &c) {
  const PlotDocument &d = c.doc;
  DrawReferenceLines(c);
  DrawDataPoints(c);
  if (c.mesh) DrawTriangleNumbers(c);
  RedrawFrame(c);
  NoteOutput notes{c.context, c.target, c.reference};
  notes.framePen = c.axisPen;
  DrawPointLabels(c, notes);
  kv_DrawNotes(notes);
  // Images asked for with 1 went down before the contours; those asked for with 0 come last and
  // cover the notes too.
  if (d.NumPlacedImages > 0) kv_DrawPlotImages(c.context, c.target, 0);
}

}  // namespace kv_contourplot
