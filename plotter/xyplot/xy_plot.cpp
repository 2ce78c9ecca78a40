/*
 * Paints an XY plot layer by layer, from background pictures and titles through frame, fills and
 * curves to legend, notes and foreground pictures. kv_LayOutXYPlot first settles extents, ticks
 * and plot rectangle, and nothing is painted if it fails. kv_DrawXYPlot then places the notes,
 * makes pens and clip regions, and draws. Later layers cover earlier ones, so the order of calls
 * decides what stays visible. Pass 0 draws axes and frame; other passes leave them out.
 */
#include "xyplot/xy_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annotations/note_drawing.h"
#include "annotations/note_layout.h"
#include "annotations/point_labels.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "pictures/placed_pictures.h"
#include "plotaxes/axis_output.h"
#include "pictures/background_image.h"
#include "plotaxes/scale_axes.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "xyplot/axis_text_labels.h"
#include "xyplot/vector_key.h"
#include "xyplot/legend_drawing.h"
#include "xyplot/legend_layout.h"
#include "xyplot/xy_content_box.h"
#include "xyplot/xy_curves.h"
#include "xyplot/xy_drawing.h"
#include "xyplot/xy_extents.h"
#include "xyplot/xy_fills.h"
#include "xyplot/xy_frame.h"
#include "xyplot/xy_layout.h"
#include "xyplot/xy_preparation.h"
#include "xyplot/xy_reference_lines.h"
#include "xyplot/xy_resources.h"
#include "xyplot/xy_titles.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

void DrawAxes(XYDrawing &drawing, const AxisOutput &axes) {
  const XYTicks &t = drawing.ticks;
  // Works on a copy, so the insets of the tick runs do not stay in the caller's pens and settings.
  AxisOutput runs = axes;
  runs.xInset = t.xRun.inset, runs.yInset = t.yRun.inset;
  double xFirst = t.xRun.from, xLast = t.xRun.to;
  const double yFirst[2] = {t.yRun.from, t.y2Run.from}, yLast[2] = {t.yRun.to, t.y2Run.to},
               yStep[2] = {t.yStep, t.y2Step};
  kv_DrawScaleAxes(drawing.context, runs, xFirst, xLast, t.xStep, t.xRun.count, yFirst, yLast, yStep, t.yRun.count);
}

// The axes drawn again over what came after them; the tick-label hit rectangles are recorded anew.
void RedrawAxes(XYDrawing &drawing) {
  drawing.context.result.Drawn.TickLabelRectCount[1] = drawing.context.result.Drawn.TickLabelRectCount[2] = 0;
  DrawAxes(drawing, drawing.axes);
}

void SelectFont(HDC target, HDC reference, const PlotDocument &doc, int slot, bool both) {
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[slot]);
  SelectObject(target, font);
  if (both) SelectObject(reference, font);
}

// Deletes the fonts of the slots once their texts are drawn.
void DropFonts(DrawResult &result, std::initializer_list<int> slots) {
  for (int k : slots) {
    if (result.Drawn.FontHandle[k] != 0) DeleteObject(kv_HandleFrom<HGDIOBJ>(result.Drawn.FontHandle[k]));
    // Zeroed so that a slot dropped twice does not delete its font twice.
    result.Drawn.FontHandle[k] = 0;
  }
}

void PlotDeviceFacts(const PlotDocument &doc, DrawResult &result) {
  const double x0 = doc.Drawn.PlotRect[kX0], y0 = doc.Drawn.PlotRect[kY0], x1 = doc.Drawn.PlotRect[kX1],
               y1 = doc.Drawn.PlotRect[kY1];
  // The right and bottom of a RECT are exclusive, hence the added pixel: edges at 100 and 500 give
  // 100 to 501.
  result.Drawn.PlotArea = {kv_TruncatedPlotCoordinate(x0), kv_TruncatedPlotCoordinate(y1),
                           kv_TruncatedPlotCoordinate(x1 + 1), kv_TruncatedPlotCoordinate(y0 + 1)};
  if (doc.ScaleType == kTriangleScale) {
    // Pixels per data unit, along X on triangle plots and along the first Y axis otherwise: 400
    // pixels over a range of 100 give 4. An empty range gives 0 instead of a division by zero.
    const double range = std::fabs(doc.Settled.ExtentXHigh - doc.Settled.ExtentXLow);
    result.Drawn.DataUnitScale = range > 0 ? std::fabs(x1 - x0) / range : 0;
  } else {
    const double range = std::fabs(doc.Settled.ExtentYHigh[1] - doc.Settled.ExtentYLow[1]);
    result.Drawn.DataUnitScale = range > 0 ? std::fabs(y1 - y0) / range : 0;
  }
}

}  // namespace

bool kv_LayOutXYPlot(XYDrawing &drawing) {
  DrawContext &context = drawing.context;
  kv_PrepareXYDrawing(context);
  // Must come before the layout, which measures the labels of the tick runs filled in here.
  if (!kv_FixXYExtents(drawing.doc, context.result, context.rect, drawing.ticks)) {
    char text[96];
    std::snprintf(text, sizeof text, "A logarithmic axis of scale type %d has no extent above 0",
                  drawing.doc.ScaleType);
    kv_LoggedDrawFailure(context, text);
    return false;
  }
  kv_LayoutPlotRect(drawing);
  return true;
}

bool kv_DrawXYPlot(DrawContext &context) {
  XYDrawing drawing(context);
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  HDC target = context.target, reference = context.reference;
  // Leaves before the axis pens and clip regions are made, so kv_EndXYDrawing is not needed on
  // this path.
  if (!kv_LayOutXYPlot(drawing)) return false;
  NoteOutput notes{context, target, reference};
  kv_LayoutNotes(notes);
  drawing.keys = kv_VectorKeyNotes(context, &drawing.keyHandles);
  // Boxes are added in the order of the keys, as the steps below pair the two lists by index.
  for (const NoteRecord &key : drawing.keys) drawing.keyBoxes.push_back(kv_LayoutNote(notes, key));
  kv_FixXYContentBox(drawing);
  // A key note's box is the key's, where the mouse and the dialogs find it.
  if (result.Boxes != nullptr)
    for (size_t k = 0; k < drawing.keys.size(); ++k)
      if (drawing.keyHandles[k] != 0) result.Boxes->Notes[drawing.keyHandles[k]] = drawing.keyBoxes[k];
  kv_MakeXYResources(context, drawing.axes);
  const bool base = context.pass == 0;
  const int scale = doc.ScaleType;
  const bool shaped = scale == kPolarScale || scale == kTriangleScale;

  PlotClipRegions &regions = drawing.regions;
  regions = kv_SetUpXYClipping(context);
  // The call with 1 paints beneath everything else; its counterpart with 0 near the end paints
  // over the finished plot.
  if (doc.NumPlacedImages > 0) kv_DrawPlotImages(context, target, 1);
  if (!shaped) kv_DrawBackgroundLayer(target, doc, false);
  SelectFont(target, reference, doc, kFontNumbers, false);
  kv_DrawDateAndCaption(context, context.rect);
  PlotDeviceFacts(doc, result);
  kv_DrawAxisTitles(context, drawing.margins);
  // The number font replaces the title font in both device contexts first, because a GDI font
  // should not be deleted while it is selected.
  SelectFont(target, reference, doc, kFontNumbers, true);
  DropFonts(result, {kFontXAxis, kFontYAxis});
  kv_DrawPlotTitles(context, drawing.margins);
  SetTextColor(target, static_cast<COLORREF>(doc.FontColor[kFontNumbers]));
  SelectFont(target, reference, doc, kFontNumbers, true);
  DropFonts(result, {kFontTitle1, kFontTitle2});
  if (base && !shaped) kv_DrawPlotFrame(context, drawing.axes, false);
  if (doc.bkPlotColor >= 0) kv_FillPlotBackground(context);
  // Comes after the background fill, which would otherwise cover the axes and grid.
  if (base) DrawAxes(drawing, drawing.axes);
  if (doc.NumAxisTextLabels > 0) kv_DrawXYLabels(context);

  // Holds fills, curves and reference lines to the plot area. Where the context clips by itself
  // the regions are null and these calls select nothing.
  kv_SelectClipRegion(target, regions.plot);
  context.lines.symbolBackColour = kv_PlotBackColor(doc);
  SelectFont(target, reference, doc, kFontLegend, context.device.kind == kOutputMetafile);
  SetTextAlign(target, TA_LEFT | TA_TOP);
  // Each Y axis of a triangle plot runs from 0 to 100, set here before the fills and curves that
  // follow.
  if (scale == kTriangleScale)
    for (int axis = 1; axis <= kMaxYAxes; ++axis)
      result.Settled.ExtentYLow[axis] = 0, result.Settled.ExtentYHigh[axis] = 100;
  kv_DrawFillRegions(context);
  // The value picks the layer that the axes and grid go over: 1 the fills, 2 also the curves, 3
  // also the reference lines. The third redraw runs under the device region.
  if (base && doc.GridLinesOnTop == 1) RedrawAxes(drawing);
  kv_DrawXYCurves(context, regions);
  if (base && doc.GridLinesOnTop == 2) RedrawAxes(drawing);
  // Selected again because the curve drawing is handed both regions and may switch between them.
  kv_SelectClipRegion(target, regions.plot);
  kv_DrawReferenceLines(context);

  kv_SelectClipRegion(target, regions.device);
  if (base && doc.GridLinesOnTop == 3) RedrawAxes(drawing);
  if (base && !shaped) kv_DrawPlotFrame(context, drawing.axes, true);
  if (base && scale == kLinearScale && doc.AxesAtZero != 0) {
    // The axes through zero are repeated over the curves with a null pen for the grid, so grid
    // lines do not cross the data. A stock pen needs no deletion.
    AxisOutput noGrid = drawing.axes;
    noGrid.grid = noGrid.minorGrid = static_cast<HPEN>(GetStockObject(NULL_PEN));
    DrawAxes(drawing, noGrid);
  }
  SelectFont(target, reference, doc, kFontNumbers, true);
  SetTextColor(target, static_cast<COLORREF>(doc.FontColor[kFontNumbers]));
  kv_DrawLabels(notes);
  notes.framePen = drawing.axes.frame;
  // Notes go over the legend.
  kv_DrawLegend(context, drawing.axes.frame, drawing.legend);
  kv_DrawNotes(notes);
  for (size_t k = 0; k < drawing.keys.size(); ++k) kv_DrawNote(notes, drawing.keys[k], drawing.keyBoxes[k]);
  if (!shaped) kv_DrawBackgroundLayer(target, doc, true);
  if (doc.NumPlacedImages > 0) kv_DrawPlotImages(context, target, 0);

  // Frees the axis pens, so it has to follow the legend and the notes, which use the frame pen.
  kv_EndXYDrawing(target, drawing.axes, regions);
  if (context.device.Display()) result.Drawn.LegendBox = drawing.legend.Box;
  return true;
}

}  // namespace kv_xyplot
