#include "drawing/alpha_blend.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Section {
  HBITMAP bitmap = nullptr;
  uint8_t *bits = nullptr;
};

Section MakeSection(HDC like, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  Section s;
  void *bits = nullptr;
  s.bitmap = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  s.bits = static_cast<uint8_t *>(bits);
  return s;
}

// S = (alpha S + (255 - alpha) D) / 256 for each colour byte; a keyed source pixel takes D's bytes.
int Blend(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth, int sheight,
          int alpha, const COLORREF *key) {
  if (width <= 0 || height <= 0) return 0;
  Section s = MakeSection(source, width, height), d = MakeSection(destination, width, height);
  HDC memory = CreateCompatibleDC(destination);
  int done = 0;
  if (s.bitmap != nullptr && d.bitmap != nullptr && memory != nullptr) {
    HGDIOBJ old = SelectObject(memory, s.bitmap);
    bool read = StretchBlt(memory, 0, 0, width, height, source, sx, sy, swidth, sheight, SRCCOPY) != 0;
    SelectObject(memory, d.bitmap);
    read = read && StretchBlt(memory, 0, 0, width, height, destination, x, y, width, height, SRCCOPY) != 0;
    if (read) {
      GdiFlush();
      const int a = std::clamp(alpha, 0, 255);
      const uint8_t kb = key ? GetBValue(*key) : 0, kg = key ? GetGValue(*key) : 0, kr = key ? GetRValue(*key) : 0;
      for (size_t i = 0, n = static_cast<size_t>(width) * height * 4; i < n; i += 4) {
        uint8_t *sp = s.bits + i;
        const uint8_t *dp = d.bits + i;
        const bool keyed = key != nullptr && sp[0] == kb && sp[1] == kg && sp[2] == kr;
        for (int c = 0; c < 3; ++c) sp[c] = keyed ? dp[c] : static_cast<uint8_t>((a * sp[c] + (255 - a) * dp[c]) >> 8);
      }
      SelectObject(memory, s.bitmap);
      done = BitBlt(destination, x, y, width, height, memory, 0, 0, SRCCOPY) != 0 ? 1 : 0;
    }
    SelectObject(memory, old);
  }
  if (memory != nullptr) DeleteDC(memory);
  if (s.bitmap != nullptr) DeleteObject(s.bitmap);
  if (d.bitmap != nullptr) DeleteObject(d.bitmap);
  return done;
}

}  // namespace

int kv_AlphaBlendRect(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                      int sheight, int alpha) {
  return Blend(destination, x, y, width, height, source, sx, sy, swidth, sheight, alpha, nullptr);
}

int kv_AlphaBlendKeyed(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                       int sheight, int alpha, COLORREF key) {
  return Blend(destination, x, y, width, height, source, sx, sy, swidth, sheight, alpha, &key);
}
