#include "contourplot/contour_plot.h"

#include <cmath>
#include <cstdio>

#include "annotations/note_drawing.h"
#include "annotations/point_labels.h"
#include "contour/contour_levels.h"
#include "contourplot/band_fill.h"
#include "contourplot/color_key.h"
#include "contourplot/contour_axes.h"
#include "contourplot/contour_context.h"
#include "contourplot/contour_layout.h"
#include "contourplot/contour_lines.h"
#include "contourplot/contour_pens.h"
#include "contourplot/contour_setup.h"
#include "contourplot/grid_bands.h"
#include "contourplot/grid_borders.h"
#include "contourplot/mesh_bands.h"
#include "drawing/shapes.h"
#include "pictures/placed_pictures.h"
#include "support/messages.h"
#include "support/output_kind.h"
#include "support/status_bar.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// What a contour plot cannot draw yet is named in the log, once per drawing.
void LogMissingOverlays(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.NumRefLines > 0) kv_LogMessage("Reference lines are not drawn on contour plots yet");
  if (d.SymbolType[1] != 0) kv_LogMessage("Data points are not drawn on contour plots yet");
  if (d.Background.ImageHandle != 0) kv_LogMessage("The background image is not drawn on contour plots yet");
}

bool DataUsable(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  const bool usable = c.mesh ? d.PointData != nullptr && d.TriangleData != nullptr && d.NumTriangles > 0
                             : d.GridData != nullptr && d.GridNx >= 1 && d.GridNy >= 1;
  if (usable) return true;
  char text[96];
  std::snprintf(text, sizeof text, "Document %d has no %s to contour", c.request.document,
                c.mesh ? "triangle mesh" : "grid of two or more nodes each way");
  kv_LogMessage(text);
  return false;
}

bool PlotAreaUsable(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.PlotRect[kX1] - d.PlotRect[kX0] >= 1 && d.PlotRect[kY0] - d.PlotRect[kY1] >= 1 && c.shownXMax != c.shownXMin &&
      c.shownYMax != c.shownYMin && std::isfinite(c.contourInterval))
    return true;
  char text[96];
  std::snprintf(text, sizeof text, "No room or no extent to draw the contour plot of document %d", c.request.document);
  kv_LogMessage(text);
  return false;
}

void Release(ContourContext &c) {
  SelectObject(c.target, GetStockObject(SYSTEM_FONT));
  kv_ReleaseContourPens(c);
  kv_ReleaseBandBrushes(c);
  for (HRGN *region : {&c.plotClipRegion, &c.outputClipRegion, &c.labelHoleRegion}) {
    if (*region != nullptr) DeleteObject(*region);
    *region = nullptr;
  }
  if (c.paletteSelected) {
    SelectPalette(c.target, c.savedPalette, TRUE);
    RealizePalette(c.target);
  }
  if (c.palette != nullptr) DeleteObject(c.palette);
  c.doc.ContourPaletteHandle = 0;
  kv_ShowStatusString(0);
}

// The frame once more over what the phases drew.
void RedrawFrame(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.Contour3DAxes == 0 || c.request.pass != 0 || c.axisPen == nullptr) return;
  SelectObject(c.target, c.axisPen);
  kv_StrokeRectangle(c.target, static_cast<int>(d.PlotRect[kX0]), static_cast<int>(d.PlotRect[kY0]),
                     static_cast<int>(d.PlotRect[kX1]), static_cast<int>(d.PlotRect[kY1]));
  SelectObject(c.target, GetStockObject(BLACK_PEN));
}

bool Draw(const DrawRequest &request, PlotDocument &work, bool mesh) {
  ContourContext c(request, work, mesh);
  bool drawn = DataUsable(c) && kv_SetUpContourDrawing(c) && kv_LayOutContourPlot(c) && PlotAreaUsable(c);
  if (drawn) {
    PlotDocument &d = c.doc;
    if (d.NumPlacedImages > 0) kv_DrawPlotImages(c.target, 1);
    kv_MakeContourPens(c);
    kv_DrawContourAxes(c);
    if (mesh)
      kv_DrawMeshBands(c);
    else
      kv_DrawGridBands(c);
    if (d.ContourMethod != 1) {
      kv_DrawColorKey(c);
      if (!mesh && (d.ContourGrid & 3) != 0) kv_DrawContourGrid(c, false);
    }
    if (d.ContourMethod == 1 || d.ContourMethod == 6) kv_DrawContourLines(c);
    if (c.outputClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
    LogMissingOverlays(c);
    const NoteOutput notes{d, request.document, c.target, c.reference};
    kv_DrawLabels(notes);
    kv_DrawNotes(notes);
    if (g_OutputKind == kOutputDisplay) kv_PlaceNoteButtons(d);
    RedrawFrame(c);
    if (d.NumPlacedImages > 0) kv_DrawPlotImages(c.target, 0);
  }
  Release(c);
  return drawn;
}

}  // namespace

bool kv_DrawContourPlot(const DrawRequest &request, DrawLayout &, PlotDocument &work) {
  return Draw(request, work, false);
}

bool kv_DrawMeshContourPlot(const DrawRequest &request, DrawLayout &, PlotDocument &work) {
  return Draw(request, work, true);
}

void kv_SetContourExtents(const DrawRequest &, PlotDocument &work) { kv_ZStatsInExtents(work); }
