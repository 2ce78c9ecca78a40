// A white 32-bit memory bitmap in a device context, for drawing tests that read pixels back.
#ifndef KORVEX_DRAWING_TESTS_PIXEL_CANVAS_H
#define KORVEX_DRAWING_TESTS_PIXEL_CANVAS_H

#include <winport.h>

#include "drawing/draw_request.h"

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas &) = delete;
  PixelCanvas &operator=(const PixelCanvas &) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
  // The red channel at (x, y): on a white canvas drawn in black, 255 is untouched and 0 full ink.
  int red(int x, int y) const { return GetRValue(at(x, y)); }
  // How many pixels differ from white.
  int inked() const;
  // How many pixels of the rectangle (right and bottom left out; clipped to the canvas) have a red channel below
  // 128: dark ink such as text.
  int darkIn(const RECT &r) const;
  // The smallest rectangle (right and bottom included) holding every pixel of the colour in the columns from
  // fromX on; left > right when there is none.
  RECT boundsOf(COLORREF colour, int fromX = 0) const;
  // Whether every pixel equals the other canvas's.
  bool samePixels(const PixelCanvas &other) const;
  // A document window's drawing of document 1 into the canvas over rect, on the default display.
  DrawRequest windowRequest(const RECT &rect) const;

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

#endif
