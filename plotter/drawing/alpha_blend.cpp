#include "drawing/alpha_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

inline namespace kv_drawing {

namespace {

struct Section {
  HBITMAP bitmap = nullptr;
  uint8_t *bits = nullptr;
};

Section MakeSection(HDC like, int width, int height) {
  Section s;
  void *bits = nullptr;
  s.bitmap = kv_Make32BitSection(like, width, height, bits);
  s.bits = static_cast<uint8_t *>(bits);
  return s;
}

// Narrows one axis of the blend, destination d..d+dn taken from source s..s+sn, to the destination's part inside
// lo..hi; false when none of it is.
bool ClipAxis(LONG lo, LONG hi, int &d, int &dn, int &s, int &sn) {
  const int64_t a = std::max<int64_t>(d, lo), b = std::min<int64_t>(int64_t{d} + dn, hi);
  if (a >= b) return false;
  const double scale = static_cast<double>(sn) / dn;
  const double s0 = std::floor(s + static_cast<double>(a - d) * scale), s1 = std::ceil(s + (b - d) * scale);
  s = static_cast<int>(s0);
  sn = std::max(1, static_cast<int>(s1 - s0));
  d = static_cast<int>(a);
  dn = static_cast<int>(b - a);
  return true;
}

bool Keyed(const uint8_t *p, const COLORREF *key) {
  return key != nullptr && p[0] == GetBValue(*key) && p[1] == GetGValue(*key) && p[2] == GetRValue(*key);
}

// Whether the destination records its drawing (a metafile or a printer page) and has no pixels to read.
bool Recorded(HDC destination) {
  const DWORD type = GetObjectType(destination);
  return type == OBJ_ENHMETADC || type == OBJ_METADC || GetDeviceCaps(destination, TECHNOLOGY) == DT_RASPRINTER;
}

// A recording destination takes the source at its own size as one alpha-blend: keyed pixels transparent, the
// others at the constant alpha.
int BlendRecorded(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                  int sheight, int alpha, const COLORREF *key) {
  Section s = MakeSection(source, swidth, sheight);
  HDC memory = CreateCompatibleDC(source);
  int done = 0;
  if (s.bitmap != nullptr && memory != nullptr) {
    HGDIOBJ old = SelectObject(memory, s.bitmap);
    if (BitBlt(memory, 0, 0, swidth, sheight, source, sx, sy, SRCCOPY) != 0) {
      GdiFlush();
      for (size_t i = 0, n = static_cast<size_t>(swidth) * sheight * 4; i < n; i += 4) {
        uint8_t *p = s.bits + i;
        if (Keyed(p, key))
          p[0] = p[1] = p[2] = p[3] = 0;  // premultiplied: a transparent pixel adds nothing
        else
          p[3] = 255;
      }
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), AC_SRC_ALPHA};
      done = AlphaBlend(destination, x, y, width, height, memory, 0, 0, swidth, sheight, blend) != 0 ? 1 : 0;
    }
    SelectObject(memory, old);
  }
  if (memory != nullptr) DeleteDC(memory);
  if (s.bitmap != nullptr) DeleteObject(s.bitmap);
  return done;
}

// S = (alpha S + (255 - alpha) D) / 256 for each colour byte; a keyed source pixel takes D's bytes. Only the part of
// the destination its clip box shows is read and blended.
int Blend(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth, int sheight,
          int alpha, const COLORREF *key) {
  if (width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0) return 0;
  if (Recorded(destination))
    return BlendRecorded(destination, x, y, width, height, source, sx, sy, swidth, sheight, alpha, key);
  RECT shown{};
  const int region = GetClipBox(destination, &shown);
  if (region == ERROR) return 0;
  if (region == NULLREGION || !ClipAxis(shown.left, shown.right, x, width, sx, swidth) ||
      !ClipAxis(shown.top, shown.bottom, y, height, sy, sheight))
    return 1;  // nothing of it can show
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
      for (size_t i = 0, n = static_cast<size_t>(width) * height * 4; i < n; i += 4) {
        uint8_t *sp = s.bits + i;
        const uint8_t *dp = d.bits + i;
        const bool keyed = Keyed(sp, key);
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

HBITMAP kv_Make32BitSection(HDC like, int width, int height, void *&bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bits = nullptr;
  return CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

int kv_AlphaBlendRect(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                      int sheight, int alpha) {
  return Blend(destination, x, y, width, height, source, sx, sy, swidth, sheight, alpha, nullptr);
}

int kv_AlphaBlendKeyed(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                       int sheight, int alpha, COLORREF key) {
  return Blend(destination, x, y, width, height, source, sx, sy, swidth, sheight, alpha, &key);
}

}  // namespace kv_drawing
