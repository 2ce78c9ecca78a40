#include "xyplot/xy_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annotations/note_drawing.h"
#include "annotations/note_layout.h"
#include "annotations/point_labels.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "pictures/placed_pictures.h"
#include "plotaxes/axis_output.h"
#include "pictures/background_image.h"
#include "plotaxes/scale_axes.h"
#include "support/messages.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "xyplot/axis_text_labels.h"
#include "xyplot/vector_key.h"
#include "xyplot/legend_drawing.h"
#include "xyplot/legend_layout.h"
#include "xyplot/xy_curves.h"
#include "xyplot/xy_extents.h"
#include "xyplot/xy_fills.h"
#include "xyplot/xy_frame.h"
#include "xyplot/xy_layout.h"
#include "xyplot/xy_preparation.h"
#include "xyplot/xy_reference_lines.h"
#include "xyplot/xy_resources.h"
#include "xyplot/xy_titles.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

void DrawAxes(HDC target, HDC reference, const XYTicks &t) {
  double xFirst = t.xMin, xLast = t.xMax;
  const double yFirst[2] = {t.yMin, t.y2Min}, yLast[2] = {t.yMax, t.y2Max}, yStep[2] = {t.yStep, t.y2Step};
  kv_DrawScaleAxes(target, reference, xFirst, xLast, t.xStep, t.xTicks, yFirst, yLast, yStep, t.yTicks);
}

// The axes drawn again over what came after them; the tick-label hit rectangles are recorded anew.
void RedrawAxes(HDC target, HDC reference, PlotDocument &doc, const XYTicks &t) {
  doc.TickLabelRectCount[1] = doc.TickLabelRectCount[2] = 0;
  DrawAxes(target, reference, t);
}

void SelectFont(HDC target, HDC reference, const PlotDocument &doc, int slot, bool both) {
  HFONT font = kv_HandleFrom<HFONT>(doc.FontHandle[slot]);
  SelectObject(target, font);
  if (both) SelectObject(reference, font);
}

// Deletes the fonts of the slots once their texts are drawn.
void DropFonts(PlotDocument &doc, std::initializer_list<int> slots) {
  for (int k : slots) {
    if (doc.FontHandle[k] != 0) DeleteObject(kv_HandleFrom<HGDIOBJ>(doc.FontHandle[k]));
    doc.FontHandle[k] = 0;
  }
}

void PlotDeviceFacts(PlotDocument &doc) {
  const double x0 = doc.PlotRect[kX0], y0 = doc.PlotRect[kY0], x1 = doc.PlotRect[kX1], y1 = doc.PlotRect[kY1];
  doc.PlotArea = {static_cast<LONG>(std::trunc(x0)), static_cast<LONG>(std::trunc(y1)),
                  static_cast<LONG>(std::trunc(x1 + 1)), static_cast<LONG>(std::trunc(y0 + 1))};
  if (doc.ScaleType == 14) {
    const double range = std::fabs(doc.ExtentXHigh - doc.ExtentXLow);
    doc.DataUnitScale = range > 0 ? std::fabs(x1 - x0) / range : 0;
  } else {
    const double range = std::fabs(doc.ExtentYHigh[1] - doc.ExtentYLow[1]);
    doc.DataUnitScale = range > 0 ? std::fabs(y1 - y0) / range : 0;
  }
}

}  // namespace

bool kv_DrawXYPlot(const DrawRequest &request, DrawLayout &layout, PlotDocument &doc) {
  HDC target = request.target, reference = request.reference;
  kv_PrepareXYDrawing(request, doc);
  XYTicks ticks{};
  if (!kv_FixXYExtents(doc, request.rect, ticks)) return false;
  kv_LayoutPlotRect(request, layout, doc, ticks);
  kv_SetVectorMagnitudes(doc);
  kv_MakeVectorKeyNotes(request, doc);
  const NoteOutput notes{doc, request.document, target, reference};
  kv_LayoutNotes(notes);
  kv_MakeXYResources(doc);
  const bool base = request.pass == 0;
  const int scale = doc.ScaleType;
  const bool shaped = scale == 8 || scale == 14;

  kv_SetUpXYClipping(request, doc);
  if (doc.NumPlacedImages > 0) kv_DrawPlotImages(target, 1);
  if (!shaped) kv_DrawBackgroundLayer(target, doc, false);
  SelectFont(target, reference, doc, kFontNumbers, false);
  kv_DrawDateAndCaption(target, reference, doc, g_OutputRect);
  PlotDeviceFacts(doc);
  kv_DrawAxisTitles(target, reference, doc);
  SelectFont(target, reference, doc, kFontNumbers, true);
  DropFonts(doc, {kFontXAxis, kFontYAxis});
  kv_DrawPlotTitles(target, reference, doc);
  SetTextColor(target, static_cast<COLORREF>(doc.FontColor[kFontNumbers]));
  SelectFont(target, reference, doc, kFontNumbers, true);
  DropFonts(doc, {kFontTitle1, kFontTitle2});
  if (base && !shaped) kv_DrawPlotFrame(target, doc, false);
  if (doc.bkPlotColor >= 0) kv_FillPlotBackground(target, doc);
  if (base) DrawAxes(target, reference, ticks);
  if (doc.NumAxisTextLabels > 0) kv_DrawXYLabels(doc, target, reference);

  kv_SelectClipRegion(target, g_PlotClipRegion);
  g_SymbolBackColor = kv_PlotBackColor(doc);
  SelectFont(target, reference, doc, kFontLegend, g_OutputKind == kOutputMetafile);
  SetTextAlign(target, TA_LEFT | TA_TOP);
  if (scale == 14)
    for (int axis = 1; axis <= kMaxYAxes; ++axis) {
      doc.ExtentYLow[axis] = 0, doc.ExtentYHigh[axis] = 100;
      kv_SetAxisExtents(axis, doc.ExtentXLow, doc.ExtentXHigh, 0, 100);
    }
  kv_DrawFillRegions(target, doc);
  if (base && doc.GridLinesOnTop == 1) RedrawAxes(target, reference, doc, ticks);
  kv_DrawXYCurves(target, reference, doc, PlotClipRegions{g_PlotClipRegion, g_DeviceClipRegion});
  if (base && doc.GridLinesOnTop == 2) RedrawAxes(target, reference, doc, ticks);
  kv_SelectClipRegion(target, g_PlotClipRegion);
  kv_DrawReferenceLines(target, reference, doc);

  kv_SelectClipRegion(target, g_DeviceClipRegion);
  if (base && doc.GridLinesOnTop == 3) RedrawAxes(target, reference, doc, ticks);
  if (base && !shaped) kv_DrawPlotFrame(target, doc, true);
  if (base && scale == 1 && doc.AxesAtZero != 0) {
    HPEN grid = g_GridPen, minor = g_MinorGridPen;
    g_GridPen = g_MinorGridPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
    DrawAxes(target, reference, ticks);
    g_GridPen = grid, g_MinorGridPen = minor;
  }
  SelectFont(target, reference, doc, kFontNumbers, true);
  SetTextColor(target, static_cast<COLORREF>(doc.FontColor[kFontNumbers]));
  kv_DrawLabels(notes);
  kv_DeleteStaleKeyNotes(request, doc);
  kv_DrawNotes(notes);
  kv_DrawLegend(target, reference, g_LegendLayout);
  if (!shaped) kv_DrawBackgroundLayer(target, doc, true);
  if (doc.NumPlacedImages > 0) kv_DrawPlotImages(target, 0);

  kv_EndXYDrawing(target);
  if (g_OutputKind == kOutputDisplay) {
    doc.LegendBox = g_LegendLayout.Box;
    kv_PlaceNoteButtons(doc);
  }
  return true;
}
