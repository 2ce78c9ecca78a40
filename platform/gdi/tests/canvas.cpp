/*
 * Backs a memory DC with a 32-bit DIB section so that tests can draw with GDI and then read the
 * result from memory. The constructor keeps the pointer to the bits; clear() writes through it and
 * at() reads through it, and count(), inkBox() and row() are built on at(). The DC's clip, mapping
 * and raster mode therefore do not affect clearing or reading back.
 */
#include "canvas.h"

#include <algorithm>

namespace gdi_test {

Canvas::Canvas(int width, int height, COLORREF background, bool bottomUp)
    : width_(width), height_(height), bottomUp_(bottomUp), background_(background) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height asks for top-down rows; with a positive one at() has to mirror y.
  info.bmiHeader.biHeight = bottomUp ? height : -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint8_t *>(bits);
  old_ = SelectObject(dc_, bitmap_);
  clear();
}

Canvas::~Canvas() {
  // GDI does not delete a bitmap that is still selected, so the previous one goes back first.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void Canvas::clear() {
  for (int i = 0; i < width_ * height_; ++i) {
    bits_[i * 4] = GetBValue(background_);
    bits_[i * 4 + 1] = GetGValue(background_);
    bits_[i * 4 + 2] = GetRValue(background_);
    bits_[i * 4 + 3] = 0;
  }
}

COLORREF Canvas::at(int x, int y) const {
  const uint8_t *p = bits_ + (size_t(bottomUp_ ? height_ - 1 - y : y) * width_ + x) * 4;
  return RGB(p[2], p[1], p[0]);
}

int Canvas::count(COLORREF c) const { return count(c, RECT{0, 0, width_, height_}); }

int Canvas::count(COLORREF c, RECT r) const {
  int n = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height_); ++y)
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width_); ++x) n += at(x, y) == c;
  return n;
}

RECT Canvas::inkBox() const {
  // A blank canvas returns this inverted box unchanged, with left at width and right at 0.
  RECT box{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y) != background_) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

std::string Canvas::row(int y, int x0, int x1) const {
  std::string s;
  for (int x = x0; x < x1; ++x) s += at(x, y) == background_ ? '.' : '#';
  return s;
}

}  // namespace gdi_test
