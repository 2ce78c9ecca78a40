// The XY layout of document 1 for a canvas, as the window's drawing makes it: the painter's set-up of the context
// (the fixed plot size, the extents, the texts), then the layout alone. Tests read the drawing's margins, tick
// lengths and legend layout from it.
#ifndef KORVEX_XYPLOT_TESTS_LAID_OUT_H
#define KORVEX_XYPLOT_TESTS_LAID_OUT_H

#include <memory>

#include "drawing/draw_context.h"
#include "pixel_canvas.h"
#include "xyplot/xy_drawing.h"

class LaidOut {
 public:
  explicit LaidOut(PixelCanvas &canvas);
  ~LaidOut();
  LaidOut(const LaidOut &) = delete;
  LaidOut &operator=(const LaidOut &) = delete;

  const XYDrawing &drawing() const { return *drawing_; }

 private:
  HDC dc_;
  std::unique_ptr<DrawContext> context_;
  std::unique_ptr<XYDrawing> drawing_;
};

#endif
