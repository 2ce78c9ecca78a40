// The old forms of the XY routines that renderers not yet handing down their context call (the one-dimensional,
// contour and 3D scatter pages): they draw the published drawing and keep its regions, pens, output rectangle and
// margins in the published values. They go with the last of those callers.
#include "drawing/line_state.h"
#include "plotaxes/published_drawing.h"
#include "rendering/drawing_settings.h"
#include "rendering/substitute_texts.h"
#include "xyplot/axis_text_labels.h"
#include "xyplot/legend_drawing.h"
#include "xyplot/legend_layout.h"
#include "xyplot/xy_frame.h"
#include "xyplot/xy_layout.h"
#include "xyplot/xy_preparation.h"
#include "xyplot/xy_reference_lines.h"
#include "xyplot/xy_resources.h"
#include "xyplot/xy_titles.h"

// kv_PrepareXYDrawing sets this rectangle and Published copies it into the contexts it hands out,
// so a later call draws on whatever rectangle was prepared last.
RECT g_OutputRect;
// The two title forms pass these margins on as they find them, so they must already hold the
// current layout when titles are drawn.
LayoutMargins g_LayoutMargins;
// Both region handles are held from kv_SetUpXYClipping until kv_EndXYDrawing or the next set-up;
// null means none is held.
HRGN g_PlotClipRegion = nullptr;
HRGN g_DeviceClipRegion = nullptr;

namespace {

// The published drawing on the output rectangle.
PublishedContext Published(HDC target, HDC reference, PlotDocument *doc = nullptr) {
  // The result can be null, so callers test it before use. Without a document argument the context
  // still names one, which kv_LegendPosToDevice reads.
  PublishedContext context = kv_PublishedContext(target, reference, doc);
  if (context != nullptr) context->rect = g_OutputRect;
  return context;
}

// The regions are freed through a local copy, so the globals must be cleared as well, or the next
// set-up would free the same handles again.
void FreePublishedRegions() {
  PlotClipRegions regions{g_PlotClipRegion, g_DeviceClipRegion};
  kv_FreeXYClipping(regions);
  g_PlotClipRegion = g_DeviceClipRegion = nullptr;
}

// Writes back the pens after a routine has changed its own copy of them. Without this step the
// globals would keep the handles from before the call.
void Publish(const AxisOutput &axes) {
  g_FramePen = axes.frame, g_GridPen = axes.grid, g_TickPen = axes.tick;
  g_MinorGridPen = axes.minorGrid, g_MinorTickPen = axes.minorTick;
}

}  // namespace

void kv_PrepareXYDrawing(const DrawRequest &request, PlotDocument &doc) {
  g_OutputRect = request.rect;
  DrawContext context(request, doc);
  kv_PrepareXYDrawing(context);
}

// Takes the rectangle and device from the request instead of going through Published. Old regions
// go first, so a repeated set-up does not leak them, and both handles stay null if there is no
// context.
void kv_SetUpXYClipping(const DrawRequest &request, const PlotDocument &doc) {
  FreePublishedRegions();
  if (auto context = kv_PublishedContext(request.target, request.reference, const_cast<PlotDocument *>(&doc))) {
    context->rect = request.rect;
    context->device = request.device;
    const PlotClipRegions regions = kv_SetUpXYClipping(*context);
    g_PlotClipRegion = regions.plot, g_DeviceClipRegion = regions.device;
  }
}

// The regions count as given up after the call; clearing the handles keeps the next set-up from
// passing them on again.
void kv_EndXYDrawing(HDC target) {
  AxisOutput axes = kv_PublishedAxisOutput();
  PlotClipRegions regions{g_PlotClipRegion, g_DeviceClipRegion};
  kv_EndXYDrawing(target, axes, regions);
  Publish(axes);
  g_PlotClipRegion = g_DeviceClipRegion = nullptr;
}

void kv_MakeXYResources(PlotDocument &doc) {
  if (auto context = Published(nullptr, nullptr, &doc)) {
    AxisOutput axes = kv_PublishedAxisOutput();
    // The context argument selects the overload that does the work, so this is no recursion.
    // Without a context the published pens stay as they were.
    kv_MakeXYResources(*context, axes);
    Publish(axes);
  }
}

void kv_FreeXYResources() {
  AxisOutput axes = kv_PublishedAxisOutput();
  kv_FreeXYResources(axes);
  Publish(axes);
}

// This signature has no reference device, so the target serves as both.
void kv_FillPlotBackground(HDC target, const PlotDocument &doc) {
  if (auto context = Published(target, target, const_cast<PlotDocument *>(&doc))) kv_FillPlotBackground(*context);
}

void kv_DrawPlotFrame(HDC target, const PlotDocument &doc, bool second) {
  if (auto context = Published(target, target, const_cast<PlotDocument *>(&doc)))
    kv_DrawPlotFrame(*context, kv_PublishedAxisOutput(), second);
}

void kv_DrawDateAndCaption(HDC target, HDC reference, PlotDocument &doc, const RECT &contentBox) {
  if (auto context = Published(target, reference, &doc)) kv_DrawDateAndCaption(*context, contentBox);
}

void kv_DrawAxisTitles(HDC target, HDC reference, PlotDocument &doc) {
  if (auto context = Published(target, reference, &doc)) kv_DrawAxisTitles(*context, g_LayoutMargins);
}

void kv_DrawPlotTitles(HDC target, HDC reference, PlotDocument &doc) {
  if (auto context = Published(target, reference, &doc)) kv_DrawPlotTitles(*context, g_LayoutMargins);
}

int kv_LegendSymbolSize(const PlotDocument &doc, int n) {
  auto context = Published(nullptr, nullptr, const_cast<PlotDocument *>(&doc));
  // A size of 0 tells the caller that there was no context to measure in.
  return context != nullptr ? kv_LegendSymbolSize(*context, n) : 0;
}

POINT kv_LegendPosToDevice() {
  auto context = Published(nullptr, nullptr);
  return context != nullptr ? kv_LegendPosToDevice(context->doc) : POINT{0, 0};
}

// The caller brings its own context here; the frame pen alone is taken from the published values,
// so it must have been made before.
void kv_DrawLegendBox(DrawContext &context, HDC target, const PlotDocument &doc, const RECT &box) {
  kv_DrawLegendBox(context, target, doc, g_FramePen, box);
}

void kv_DrawFramedReferenceLines(HDC target, HDC reference, PlotDocument &doc, const RefLineFrame &frame) {
  if (auto context = Published(target, reference, &doc)) kv_DrawFramedReferenceLines(*context, frame);
}

// Without a context the margins are left untouched, so the caller should initialise them.
void kv_MeasureXYLabels(PlotDocument &doc, HDC target, HDC reference, const RECT &bounds, LabelSides &margins) {
  if (auto context = Published(target, reference, &doc)) kv_MeasureXYLabels(*context, bounds, margins);
}

void kv_DrawXYLabels(PlotDocument &doc, HDC target, HDC reference) {
  if (auto context = Published(target, reference, &doc)) kv_DrawXYLabels(*context);
}
