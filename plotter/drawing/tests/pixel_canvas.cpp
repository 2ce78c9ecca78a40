/*
 * Backs the drawing tests with a white memory bitmap that GDI draws into and the helpers read back
 * pixel by pixel. The constructor builds device context and bitmap together, and the destructor
 * takes them apart in reverse.
 */
#include "pixel_canvas.h"

#include <algorithm>

PixelCanvas::PixelCanvas(int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from top to bottom.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  void *bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  previous_ = SelectObject(dc_, bitmap_);
  PatBlt(dc_, 0, 0, width, height, WHITENESS);
}

PixelCanvas::~PixelCanvas() {
  // The bitmap must be deselected before it can be deleted.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

int PixelCanvas::inked() const {
  int n = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) n += at(x, y) != RGB(255, 255, 255);
  return n;
}

int PixelCanvas::darkIn(const RECT &r) const {
  int n = 0;
  // Clamped, since GetPixel returns CLR_INVALID off the bitmap.
  for (int y = std::max<int>(0, r.top); y < std::min<int>(height_, r.bottom); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(width_, r.right); ++x) n += red(x, y) < 128;
  return n;
}

bool PixelCanvas::samePixels(const PixelCanvas &other) const {
  // Only this canvas's size is walked; extra pixels of a larger one go uncompared.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y) != other.at(x, y)) return false;
  return true;
}

RECT PixelCanvas::boundsOf(COLORREF colour, int fromX) const {
  // Starts inside out, so the first match sets all four sides.
  RECT r{width_, height_, -1, -1};
  for (int y = 0; y < height_; ++y)
    for (int x = fromX; x < width_; ++x)
      if (at(x, y) == colour) {
        r.left = std::min<LONG>(r.left, x), r.right = std::max<LONG>(r.right, x);
        r.top = std::min<LONG>(r.top, y), r.bottom = std::max<LONG>(r.bottom, y);
      }
  return r;
}

DrawRequest PixelCanvas::windowRequest(const RECT &rect) const {
  DrawRequest request;
  request.document = 1;
  request.target = request.reference = dc_;
  request.rect = rect;
  return request;
}
