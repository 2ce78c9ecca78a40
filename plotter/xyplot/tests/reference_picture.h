// Reference pictures drawn by Cairo, without anti-aliasing, from geometry worked out by the drawing rules, and
// their comparison with a drawn canvas within a tolerance.
#ifndef KORVEX_XYPLOT_TESTS_REFERENCE_PICTURE_H
#define KORVEX_XYPLOT_TESTS_REFERENCE_PICTURE_H

#include <cairo.h>

#include <vector>

#include "pixel_canvas.h"

class ReferencePicture {
 public:
  ReferencePicture(int width, int height);
  ~ReferencePicture();
  ReferencePicture(const ReferencePicture &) = delete;
  ReferencePicture &operator=(const ReferencePicture &) = delete;

  // One-pixel lines through the pixel centres of the points, stroked in pieces of 1024 points.
  void Polyline(const std::vector<POINT> &points, COLORREF colour);
  // The polygon filled (non-zero winding).
  void Polygon(const std::vector<POINT> &points, COLORREF colour);
  COLORREF at(int x, int y) const;

  // Pixels of the colour in one picture with no pixel of that colour within `reach` in the other, both ways.
  int Mismatches(const PixelCanvas &canvas, COLORREF colour, int reach) const;
  // Pixels of the colour in this reference picture.
  int Count(COLORREF colour) const;

 private:
  int width_, height_;
  cairo_surface_t *surface_;
  cairo_t *cr_;
};

#endif
