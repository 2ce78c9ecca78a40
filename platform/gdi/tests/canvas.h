// A memory DC on a white 32-bit DIB section (top-down unless asked), with pixel read-back for the drawing tests.
#pragma once

#include <cstdint>
#include <string>

#include "winport.h"

namespace gdi_test {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255), bool bottomUp = false);
  ~Canvas();
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour of a pixel, read from the DIB bytes.
  COLORREF at(int x, int y) const;
  // Pixels of the colour in the rectangle [l, r) x [t, b) (the whole canvas by default).
  int count(COLORREF c) const;
  int count(COLORREF c, RECT r) const;
  // Bounding box of the pixels that differ from the background.
  RECT inkBox() const;
  // One row as characters: '.' background, '#' anything else.
  std::string row(int y, int x0, int x1) const;
  void clear();

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint8_t *bits_ = nullptr;
  int width_, height_;
  bool bottomUp_;
  COLORREF background_;
};

}  // namespace gdi_test
