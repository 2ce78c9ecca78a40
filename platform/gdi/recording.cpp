// Pixel copies for recorders: what a blit on a recording DC takes from its source.
#include "gdi/recording.h"

#include <algorithm>
#include <cstring>

#include "winport/base.h"

namespace wp::gdi {

bool sourcePixels(HDC hsrc, int xs, int ys, int ws, int hs, Pixels32 &out) {
  DcLock src(hsrc, DcLock::Drawing);
  if (!src) return false;
  // Two opposite corners are mapped and then sorted, so negative extents or a mirrored mapping
  // still give a positive rectangle. The size returned is in device pixels, which can differ from
  // ws by hs.
  const POINT c = src->toDevicePoint(xs, ys), d = src->toDevicePoint(xs + ws, ys + hs);
  const RECT vis = src->visible();
  const int x0 = std::min(c.x, d.x), y0 = std::min(c.y, d.y);
  const int w = std::abs(d.x - c.x), h = std::abs(d.y - c.y);
  // The rows are copied below without clipping, so the whole rectangle has to lie inside the
  // visible box.
  if (w == 0 || h == 0 || x0 < vis.left || y0 < vis.top || x0 + w > vis.right || y0 + h > vis.bottom) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const Target t = src->readPixels();
  out.width = w;
  out.height = h;
  out.pixels.resize(size_t(w) * h);
  for (int r = 0; r < h; ++r) std::memcpy(&out.pixels[size_t(r) * w], t.at(x0, y0 + r), size_t(w) * 4);
  return true;
}

// Leaves the format conversion to StretchDIBits, drawing the DIB unscaled into a temporary 32-bit
// section and copying that section's memory.
bool dibPixels(const BITMAPINFO *info, const void *bits, UINT usage, Pixels32 &out) {
  constexpr int64_t kMaxPixels = int64_t(1) << 26;
  const int w = info ? info->bmiHeader.biWidth : 0, h = info ? std::abs(info->bmiHeader.biHeight) : 0;
  if (!bits || w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HDC mem = CreateCompatibleDC(nullptr);
  BITMAPINFO top{};
  top.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  top.bmiHeader.biWidth = w;
  // A negative height makes the section top-down, the row order Pixels32 uses.
  top.bmiHeader.biHeight = -h;
  top.bmiHeader.biPlanes = 1;
  top.bmiHeader.biBitCount = 32;
  void *p = nullptr;
  HBITMAP bm = CreateDIBSection(mem, &top, DIB_RGB_COLORS, &p, nullptr, 0);
  HGDIOBJ old = bm ? SelectObject(mem, bm) : nullptr;
  const bool ok = bm && StretchDIBits(mem, 0, 0, w, h, 0, 0, w, h, bits, info, usage, SRCCOPY) != 0;
  if (ok) {
    out.width = w;
    out.height = h;
    const auto *px = static_cast<const uint32_t *>(p);
    // Rows of 32-bit pixels have no padding, so one copy takes them all. It must come before
    // DeleteObject, which frees the memory behind p.
    out.pixels.assign(px, px + size_t(w) * h);
  }
  if (bm) {
    SelectObject(mem, old);
    DeleteObject(bm);
  }
  DeleteDC(mem);
  return ok;
}

}  // namespace wp::gdi
