// One drawing of an XY document: its context and what the drawing works out on the way, for the stages that come
// after: the tick runs, the tick-label margins, the legend layout, the colour keys of vector curves, the axis pens and
// tick lengths, the clip regions.
#ifndef KORVEX_XYPLOT_XY_DRAWING_H
#define KORVEX_XYPLOT_XY_DRAWING_H

#include <vector>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/layout_texts.h"
#include "xyplot/legend_layout.h"
#include "xyplot/xy_extents.h"
#include "xyplot/xy_frame.h"

inline namespace kv_xyplot {

struct XYDrawing {
  explicit XYDrawing(DrawContext &drawing) : context(drawing), doc(drawing.doc) {}
  XYDrawing(const XYDrawing &) = delete;
  XYDrawing &operator=(const XYDrawing &) = delete;

  DrawContext &context;
  const PlotDocument &doc;  // the context's working record
  XYTicks ticks{};
  LayoutMargins margins{};  // the room of the tick labels around the plot rectangle
  LegendLayout legend{};
  std::vector<NoteRecord> keys;      // the colour keys of vector curves, drawn as notes
  std::vector<RECT> keyBoxes;        // their boxes, as laid out
  std::vector<uint32_t> keyHandles;  // the key notes they are drawn for (0 none)
  AxisOutput axes;                   // tick lengths from the layout, pens made once the layout has fixed the scale
  PlotClipRegions regions;
};

}  // namespace kv_xyplot

#endif
