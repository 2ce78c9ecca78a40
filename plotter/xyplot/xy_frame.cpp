/*
 * Sets up and ends the clipping of an XY plot and paints its background and frame.
 * kv_SetUpXYClipping stores the clip rectangles in the context and returns regions the caller
 * keeps until kv_EndXYDrawing deletes them; kv_SelectClipRegion switches between them. Background
 * and frame both take their corners from Drawn.PlotRect, which must be settled first. The frame
 * also borrows its pen from the axis resources, so it has to be drawn before kv_EndXYDrawing frees
 * those.
 */
#include "xyplot/xy_frame.h"

#include <algorithm>
#include <cmath>

#include "drawing/clipping.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "documents/drawing_settings.h"
#include "plotaxes/axis_output.h"
#include "support/device_coordinates.h"
#include "xyplot/xy_resources.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// The plot rectangle in whole device units, with top taken from kY1 and bottom from kY0.
struct Corners {
  int left, top, right, bottom;
};

Corners Rounded(const PlotDocument &doc) {
  return {kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[kX0]), kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[kY1]),
          kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[kX1]), kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[kY0])};
}

// Whether the extent runs through zero (the axis lines through zero are the axes' own).
bool Straddles(double a, double b) { return !((a >= 0 && b >= 0) || (a <= 0 && b <= 0)); }

// Skips null handles and clears the ones it deletes, so a repeated call does nothing.
void FreeClipping(PlotClipRegions &regions) {
  for (HRGN *region : {&regions.plot, &regions.device}) {
    if (*region != nullptr) DeleteObject(*region);
    *region = nullptr;
  }
}

}  // namespace

PlotClipRegions kv_SetUpXYClipping(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target;
  const RECT &rect = context.rect;
  Corners e = Rounded(doc);
  // The clip rectangles are kept in units smaller by the printer scale: an edge at 1200 with scale
  // 4 becomes 300.
  if (const int scale = context.device.printerScale; scale > 1)
    e.left /= scale, e.top /= scale, e.right /= scale, e.bottom /= scale;
  // Half the frame's line width, at least 1, or 0 when no box is drawn.
  int w = doc.Drawn.LinePixelWidths[2] / 2;
  if (w == 0) w = 1;
  if (doc.GridType == 0) w = 0;
  const bool triangle = doc.ScaleType == kTriangleScale;
  if (triangle) {
    context.lines.clipRect = context.lines.symbolClipRect = rect;
  } else {
    // With left 100, right 500 and a line width of 6, w is 3 and curves are clipped to 102 and
    // 498, inside the box line. Without a box w is 0 and the limits are 99 and 501, the same as
    // for symbols.
    context.lines.clipRect = {e.left + w - 1, e.top + w - 1, e.right - w + 1, e.bottom - w + 1};
    context.lines.symbolClipRect = {e.left - 1, e.top - 1, e.right + 1, e.bottom + 1};
  }
  PlotClipRegions regions;
  // With context.clip set, only the rectangles are stored; no region is created and the target's
  // clipping is left alone.
  if (context.clip) return regions;
  const RECT device = context.device.Metafile() ? rect
                                                : RECT{0, 0, std::max<LONG>(GetDeviceCaps(target, HORZRES), rect.right),
                                                       std::max<LONG>(GetDeviceCaps(target, VERTRES), rect.bottom)};
  // A triangle plot gets no plot region, and kv_SelectClipRegion then ignores the null handle.
  if (!triangle) regions.plot = CreateRectRgnIndirect(&context.lines.clipRect);
  regions.device = CreateRectRgnIndirect(&device);
  kv_SelectClipRegion(target, regions.device);
  return regions;
}

void kv_SelectClipRegion(HDC target, HRGN region) {
  // SelectClipRgn with null would remove all clipping, so a region that was not created leaves the
  // current one in force.
  if (region != nullptr) SelectClipRgn(target, region);
}

// The black pen is selected first so that no axis pen is still in the DC when the resources are
// freed. The regions may be deleted before the clipping is lifted, because SelectClipRgn works on
// a copy.
void kv_EndXYDrawing(HDC target, AxisOutput &axes, PlotClipRegions &regions) {
  SelectObject(target, GetStockObject(BLACK_PEN));
  kv_FreeXYResources(axes);
  SetBkMode(target, OPAQUE);
  FreeClipping(regions);
  SelectClipRgn(target, nullptr);
}

COLORREF kv_PlotBackColor(const PlotDocument &doc) {
  // A negative colour means none is set: the plot's own colour wins, then the page's, then the
  // system window colour.
  if (doc.bkPlotColor >= 0) return static_cast<COLORREF>(doc.bkPlotColor);
  if (doc.bkColor >= 0) return static_cast<COLORREF>(doc.bkColor);
  return GetSysColor(COLOR_WINDOW);
}

// Uses bkPlotColor as it stands, without the fallbacks of kv_PlotBackColor, and leaves the null
// brush selected in the target.
void kv_FillPlotBackground(DrawContext &context) {
  HDC target = context.target;
  const PlotDocument &doc = context.doc;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(doc.bkPlotColor));
  const int x0 = kv_TruncatedPlotCoordinate(doc.Drawn.PlotRect[kX0]),
            y0 = kv_TruncatedPlotCoordinate(doc.Drawn.PlotRect[kY0]),
            x1 = kv_TruncatedPlotCoordinate(doc.Drawn.PlotRect[kX1]),
            y1 = kv_TruncatedPlotCoordinate(doc.Drawn.PlotRect[kY1]);
  if (doc.ScaleType == kPolarScale || doc.ScaleType == kTriangleScale) {
    HGDIOBJ oldPen = SelectObject(target, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(target, brush);
    if (doc.ScaleType == kPolarScale) {
      Ellipse(target, x0, y1, x1, y0);
    } else {
      // The apex lies above the middle of the base: x0 = 100 and x1 = 300 put it at 200.
      const POINT corners[3] = {{x0, y0}, {x1, y0}, {(x0 + x1) / 2, y1}};
      kv_FillClippedPolygon(context, target, corners, 3);
    }
    SelectObject(target, oldBrush);
    SelectObject(target, oldPen);
  } else {
    const RECT area{x0, y1, x1, y0};
    FillRect(target, &area, brush);
  }
  SelectObject(target, GetStockObject(NULL_BRUSH));
  DeleteObject(brush);
}

void kv_DrawPlotFrame(DrawContext &context, const AxisOutput &axes, bool second) {
  HDC target = context.target;
  const PlotDocument &doc = context.doc;
  const Corners e = Rounded(doc);
  HGDIOBJ oldPen =
      SelectObject(target, axes.frame != nullptr ? static_cast<HGDIOBJ>(axes.frame) : GetStockObject(BLACK_PEN));
  const bool atZero = doc.ScaleType == kLinearScale && doc.AxesAtZero != 0;
  // The Y axis line is left out when the X extent runs through zero, since that axis then stands
  // at X = 0 rather than at the left edge. An extent of -5 to 5 drops it, 0 to 10 keeps it.
  const bool yLine = !atZero || !Straddles(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh);
  const bool xLine = !atZero || !Straddles(doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1]);
  if (doc.GridType != 0) {
    HGDIOBJ oldBrush = SelectObject(target, GetStockObject(NULL_BRUSH));
    kv_StrokeRectangle(context, target, e.left, e.top, e.right, e.bottom);
    SelectObject(target, oldBrush);
  } else if (second && atZero) {
    if (yLine) MoveToEx(target, e.left, e.top, nullptr), LineTo(target, e.left, e.bottom);
    if (xLine) MoveToEx(target, e.left, e.bottom, nullptr), LineTo(target, e.right, e.bottom);
  } else if (second) {
    // One polyline through the corner, so that both axis lines join there.
    const POINT corner[3] = {{e.left, e.top}, {e.left, e.bottom}, {e.right, e.bottom}};
    Polyline(target, corner, 3);
  } else {
    // The arrowhead size follows the number font's line height; 0 means plain lines.
    const int a = doc.Arrowheads ? doc.Drawn.FontLineHeight[kFontNumbers] : 0;
    const COLORREF colour = static_cast<COLORREF>(doc.AxisColor);
    HBRUSH brush = colour == 0 ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(target, brush);
    // The line is lengthened to make room for the head: with a = 20 and the top at 100 it starts
    // at 70.
    const POINT yAxis[2] = {{e.left, kv_TruncatedPlotCoordinate(e.top - 1.5 * a)}, {e.left, e.bottom}};
    const POINT xAxis[2] = {{kv_TruncatedPlotCoordinate(e.right + 1.5 * a), e.bottom}, {e.left, e.bottom}};
    if (yLine) kv_DrawArrowPolyline(context, target, a, 0, 2, yAxis, colour, doc.Drawn.LinePixelWidths[2]);
    if (xLine) kv_DrawArrowPolyline(context, target, a, 0, 2, xAxis, colour, doc.Drawn.LinePixelWidths[2]);
    SelectObject(target, oldBrush);
    // Black uses the stock brush, so only a brush created here is deleted.
    if (colour != 0) DeleteObject(brush);
  }
  SelectObject(target, second ? GetStockObject(BLACK_PEN) : oldPen);
}

}  // namespace kv_xyplot
