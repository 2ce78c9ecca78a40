/*
 * Smooths lines, ellipses, dots and symbols by mixing a colour into the pixels already on the
 * device context, in proportion to how much of each pixel the shape covers. Lines and ellipses
 * share coverage between two neighbouring pixels and pass them to blend, which reads and writes
 * one pixel at a time. Symbols take another path: kv_CoverageFromMask reduces an enlarged 1-bit
 * mask to counts of 0..9, and kv_BlendCoverageAtPoints mixes those counts in a memory bitmap that
 * it fills and copies back for each point. Since old pixels are read, the background must be drawn
 * first.
 */
#include "drawing/antialias.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

inline namespace kv_drawing {

namespace {

// Each product is cut to an integer before the sum, so with coverage in 0..1 the result cannot
// pass 255: half of 255 over 0 gives 127.
BYTE mixChannel(double coverage, int colour, int old) {
  return static_cast<BYTE>(static_cast<int>(coverage * colour) + static_cast<int>((1.0 - coverage) * old));
}

void blend(HDC hdc, int x, int y, COLORREF colour, double coverage) {
  if (coverage <= 0) return;
  if (coverage >= 1) {
    SetPixel(hdc, x, y, colour);
    return;
  }
  COLORREF old = GetPixel(hdc, x, y);
  // GetPixel fails outside the clipping region; without this test CLR_INVALID would be mixed in as
  // white.
  if (old == CLR_INVALID) return;
  SetPixel(hdc, x, y,
           RGB(mixChannel(coverage, GetRValue(colour), GetRValue(old)),
               mixChannel(coverage, GetGValue(colour), GetGValue(old)),
               mixChannel(coverage, GetBValue(colour), GetBValue(old))));
}

// Blends the pixel pair (major, floor(m)) and (major, floor(m) + 1) by the fraction of m; `swap` exchanges the axes.
void blendPair(HDC hdc, int major, double m, bool swap, COLORREF colour) {
  // The two shares add up to 1: m = 4.25 gives pixel 4 a share of 0.75 and pixel 5 one of 0.25.
  // floor keeps this true for negative m, where a cast alone would round towards zero.
  double w = std::floor(m), f = m - w;
  int minor = static_cast<int>(w);
  if (swap) {
    blend(hdc, minor, major, colour, 1 - f);
    blend(hdc, minor + 1, major, colour, f);
  } else {
    blend(hdc, major, minor, colour, 1 - f);
    blend(hdc, major, minor + 1, colour, f);
  }
}

// Coverage kernels of the small dots, 5 x 5, centre at [2][2].
using Kernel = float[5][5];
// Chosen by width -1 only. In all four kernels the centre entry goes unread, because kv_DrawAADot
// sets that pixel itself.
const Kernel kDot1 = {
    {0, 0, 0, 0, 0}, {0, 0, 0.17f, 0, 0}, {0, 0.17f, 1, 0.17f, 0}, {0, 0, 0.17f, 0, 0}, {0, 0, 0, 0, 0}};
const Kernel kDot2 = {{0, 0, 0, 0, 0},
                      {0, 0.55f, 0.97f, 0.55f, 0},
                      {0, 0.97f, 1, 0.97f, 0},
                      {0, 0.55f, 0.97f, 0.55f, 0},
                      {0, 0, 0, 0, 0}};
const Kernel kDot3 = {{0, 0.21f, 0.48f, 0.21f, 0},
                      {0.21f, 0.98f, 1, 0.98f, 0.21f},
                      {0.48f, 1, 1, 1, 0.48f},
                      {0.21f, 0.98f, 1, 0.98f, 0.21f},
                      {0, 0.21f, 0.48f, 0.21f, 0}};
const Kernel kDot4 = {{0.13f, 0.77f, 0.97f, 0.77f, 0.13f},
                      {0.77f, 0.98f, 1, 0.98f, 0.77f},
                      {0.97f, 1, 1, 1, 0.97f},
                      {0.77f, 0.98f, 1, 0.98f, 0.77f},
                      {0.13f, 0.77f, 0.97f, 0.77f, 0.13f}};

// One long edge of a thick line as a line with fractional end points (axes exchanged when `swap`).
void drawWuEdge(HDC hdc, double xs, double ys, double xe, double ye, bool swap, COLORREF colour) {
  if (xs > xe) {
    std::swap(xs, xe);
    std::swap(ys, ye);
  }
  auto put = [&](int major, int minor, double coverage) {
    if (swap)
      blend(hdc, minor, major, colour, coverage);
    else
      blend(hdc, major, minor, colour, coverage);
  };
  // The divisor is not zero: drawEdge passes the longer extent as x, and kv_DrawAAThickLine
  // handles lines shorter than 2 pixels on both axes without coming here.
  double s = (ye - ys) / (xe - xs);
  double X = std::floor(xs), Y = std::floor(ys);
  // An end pixel loses coverage for its distance from the line and for the part of its column
  // before the start: a start at (2.25, 5.5) gives pixel (2, 5) 1 - (0.5 + 0.25) = 0.25.
  put(static_cast<int>(X), static_cast<int>(Y), 1 - std::min((ys - Y) + (xs - X), 1.0));
  put(static_cast<int>(X), static_cast<int>(Y) + 1, 1 - std::min((Y + 1 - ys) + (xs - X), 1.0));
  // The line's height at the first whole column after the start: from (2.25, 5.5) with slope 0.5
  // it is 5.5 + 0.75 * 0.5 = 5.875.
  double p = (1 - (xs - X)) * s + ys;
  for (double q = X + 1; q < xe; q += 1) {
    double w = std::floor(p), f = p - w;
    put(static_cast<int>(q), static_cast<int>(w), 1 - f);
    put(static_cast<int>(q), static_cast<int>(w) + 1, f);
    p += s;
  }
  double Q = std::floor(xe) + 1;
  Y = std::floor(ye);
  put(static_cast<int>(Q), static_cast<int>(Y), 1 - std::min((ye - Y) + (Q - xe), 1.0));
  put(static_cast<int>(Q), static_cast<int>(Y) + 1, 1 - std::min((Y + 1 - ye) + (Q - xe), 1.0));
}

void drawEdge(HDC hdc, double xs, double ys, double xe, double ye, COLORREF colour) {
  // The walk takes one step per pixel along the longer extent, so steep edges go in with x and y
  // exchanged; otherwise they would show gaps. Equal extents count as steep.
  if (std::abs(std::trunc(ye - ys)) < std::abs(std::trunc(xe - xs)))
    drawWuEdge(hdc, xs, ys, xe, ye, false, colour);
  else
    drawWuEdge(hdc, ys, xs, ye, xe, true, colour);
}

}  // namespace

void kv_DrawAALine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour) {
  SetPixel(hdc, x0, y0, colour);
  if (x0 == x1 && y0 == y1) return;
  int dx = x1 - x0, dy = y1 - y0;
  bool xMajor = std::abs(dx) > std::abs(dy);
  // (a, b): the major and minor coordinate of the start and end, ordered along the major axis.
  int as = xMajor ? x0 : y0, bs = xMajor ? y0 : x0, ae = xMajor ? x1 : y1, be = xMajor ? y1 : x1;
  if (as > ae) {
    std::swap(as, ae);
    std::swap(bs, be);
  }
  // The major extent is at least 1 here because equal end points have already returned. From (0,
  // 0) to (4, 1) the slope is 0.25, so column 1 blends row 0 at 0.75 and row 1 at 0.25.
  float s = static_cast<float>(be - bs) / static_cast<float>(ae - as);
  float m = static_cast<float>(bs) + s;
  for (int a = as + 1; a <= ae - 1; ++a) {
    blendPair(hdc, a, m, !xMajor, colour);
    m += s;
  }
  SetPixel(hdc, x1, y1, colour);
}

void kv_DrawAAPolyline(HDC hdc, const POINT *points, int count, COLORREF colour) {
  for (int i = 0; i + 1 < count; ++i)
    kv_DrawAALine(hdc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour);
}

void kv_DrawAAPolygon(HDC hdc, const POINT *points, int count, COLORREF colour) {
  kv_DrawAAPolyline(hdc, points, count, colour);
  if (count >= 2) kv_DrawAALine(hdc, points[0].x, points[0].y, points[count - 1].x, points[count - 1].y, colour);
}

// The first pass visits every column and the second only the rows where the curve is steep, since
// one pixel pair per column leaves gaps there. Each step also draws the point mirrored through the
// centre, which is how the opposite half appears.
void kv_DrawAAEllipse(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour) {
  int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  int a = static_cast<int>(std::abs(x1 - x0) * 0.5), b = static_cast<int>(std::abs(y1 - y0) * 0.5);
  // A radius of 0 has no pass across it: the other pass alone draws the straight line.
  if (a > 0) {
    for (int i = -a; i <= a; ++i) {
      // The fraction goes to the pixel farther from the centre: a = 4, b = 3, i = 2 gives v =
      // 2.598, so offset 2 gets about 0.4 and offset 3 about 0.6.
      float v = b * std::sqrt(1.0f - static_cast<float>(i) * i / (static_cast<float>(a) * a));
      float w = std::floor(v), f = v - w;
      int iw = static_cast<int>(w);
      blend(hdc, cx + i, cy + iw, colour, 1 - f);
      blend(hdc, cx + i, cy + iw + 1, colour, f);
      blend(hdc, cx - i, cy - iw, colour, 1 - f);
      blend(hdc, cx - i, cy - iw - 1, colour, f);
    }
  }
  if (b > 0) {
    // b / r is the height at which the outline runs at 45 degrees; beyond it the column pass
    // suffices. For a = b = 10, r is 1.414 and k is 7.
    float r = std::sqrt(static_cast<float>(a) * a + static_cast<float>(b) * b) / b;
    int k = static_cast<int>(b / r);
    for (int j = -k; j <= k; ++j) {
      float u = a * std::sqrt(1.0f - static_cast<float>(j) * j / (static_cast<float>(b) * b));
      float w = std::floor(u), f = u - w;
      int iw = static_cast<int>(w);
      blend(hdc, cx + iw, cy + j, colour, 1 - f);
      blend(hdc, cx + iw + 1, cy + j, colour, f);
      blend(hdc, cx - iw, cy - j, colour, 1 - f);
      blend(hdc, cx - iw - 1, cy - j, colour, f);
    }
  }
}

void kv_DrawAADot(HDC hdc, int x, int y, COLORREF colour, int width) {
  const Kernel *kernel = nullptr;
  // The kernel is picked before the sign is dropped, and having one keeps -1 from ending as the
  // single pixel of width 1. Other negative widths draw like their positive counterparts.
  if (width == -1) kernel = &kDot1;
  width = std::abs(width);
  if (width <= 1 && !kernel) {
    SetPixel(hdc, x, y, colour);
    return;
  }
  if (width >= 5) {
    // Large dots are left to GDI without smoothing: width 5 gives h = 3 and a box from x - 3 to x
    // + 4.
    int h = (width + 1) / 2;
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Ellipse(hdc, x - h, y - h, x + h + 1, y + h + 1);
    // The brush must be out of the device context before it is deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    return;
  }
  if (!kernel) kernel = width == 2 ? &kDot2 : width == 3 ? &kDot3 : &kDot4;
  SetPixel(hdc, x, y, colour);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (r != 2 || c != 2) blend(hdc, x + c - 2, y + r - 2, colour, (*kernel)[r][c]);
}

void kv_DrawAAThickLine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour, int width) {
  if (x0 == x1 && y0 == y1) {
    kv_DrawAADot(hdc, x0, y0, colour, width);
    return;
  }
  // Lines this short have no usable edge direction, so a dot at each end stands in for them.
  if (std::abs(x1 - x0) < 2 && std::abs(y1 - y0) < 2) {
    kv_DrawAADot(hdc, x0, y0, colour, width);
    kv_DrawAADot(hdc, x1, y1, colour, width);
    return;
  }
  if (width >= 0 && width <= 1) {
    kv_DrawAALine(hdc, x0, y0, x1, y1, colour);
    return;
  }
  // A width of -1 gets past the thin-line test above and is stroked here as width 1 with smoothed
  // edges.
  width = std::abs(width);
  MoveToEx(hdc, x0, y0, nullptr);
  LineTo(hdc, x1, y1);
  double a = std::atan2(static_cast<double>(y1 - y0), static_cast<double>(x1 - x0));
  // (hs, -hc) is half the width at right angles to the line. A horizontal line of width 3 has h =
  // 1.5, so its edges run 1.5 pixels above and below it.
  double h = width * 0.5, hs = h * std::sin(a), hc = h * std::cos(a);
  drawEdge(hdc, x0 + hs, y0 - hc, x1 + hs, y1 - hc, colour);
  drawEdge(hdc, x0 - hs, y0 + hc, x1 - hs, y1 + hc, colour);
}

HGLOBAL kv_CoverageFromMask(const BYTE *bits, int width, int height) {
  if (bits == nullptr) {
    winport_log("No symbol mask to make a coverage map of");
    return nullptr;
  }
  if (width <= 0 || height <= 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(width) * height);
  auto *map = static_cast<BYTE *>(GlobalLock(block));
  // A failed allocation also ends here, as locking a null handle gives null.
  if (map == nullptr) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  // Mask rows are padded to whole 32-bit words: width 10 needs 30 bits and 4 bytes, width 11 needs
  // 33 bits and 8 bytes.
  size_t stride = (3 * static_cast<size_t>(width) + 31) / 32 * 4;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) {
      int covered = 0;
      // Counts the set bits of one 3 x 3 block, the highest bit of a byte being the leftmost
      // pixel.
      for (int r = 3 * i; r < 3 * i + 3; ++r)
        for (int c = 3 * j; c < 3 * j + 3; ++c) covered += (bits[r * stride + c / 8] >> (7 - c % 8)) & 1;
      map[static_cast<size_t>(i) * width + j] = static_cast<BYTE>(covered);
    }
  GlobalUnlock(block);
  return block;
}

namespace {

void blendMap(BYTE *pixel, BYTE coverage, COLORREF colour, int opacityPercent) {
  // Full coverage is 9, so a count of 3 at 100 percent gives alpha 85. The percentage must stay
  // within 0..100 to keep alpha within 255.
  float alpha = coverage * 255.0f / 9.0f * opacityPercent / 100.0f;
  if (alpha <= 0) return;
  // Pixels of a 32-bit DIB lie in memory as blue, green, red; the fourth byte is left alone.
  const int channel[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<BYTE>(static_cast<int>((pixel[c] * (255 - alpha) + channel[c] * alpha) / 255));
}

}  // namespace

void kv_BlendCoverageAtPoints(const BYTE *fill, const BYTE *outline, int width, int height, HDC hdc,
                              const POINT *points, int count, COLORREF fillColour, COLORREF outlineColour,
                              const RECT *clipRect, int opacityPercent) {
  if (fill == nullptr) {
    winport_log("No coverage map of the symbol to blend: nothing drawn");
    return;
  }
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up: memory row 0 is the bottom row, as in the maps
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC memory = CreateCompatibleDC(hdc);
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory == nullptr || bitmap == nullptr || bits == nullptr) {
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    return;
  }
  HGDIOBJ previous = SelectObject(memory, bitmap);
  auto *pixels = static_cast<BYTE *>(bits);
  for (int n = 0; n < count; ++n) {
    POINT p = points[n];
    // Only the centre point is tested, so a symbol near the edge may reach outside the rectangle.
    if (clipRect && !(p.x >= clipRect->left && p.x < clipRect->right && p.y >= clipRect->top && p.y < clipRect->bottom))
      continue;
    int left = p.x - width / 2, top = p.y - height / 2;
    // The background is read afresh for each point, so overlapping symbols build on one another.
    BitBlt(memory, 0, 0, width, height, hdc, left, top, SRCCOPY);
    // GDI may batch the copy; it must be finished before the pixels are touched directly.
    GdiFlush();
    for (int r = 0; r < height; ++r)
      for (int k = 0; k < width; ++k) {
        size_t at = static_cast<size_t>(r) * width + k;
        blendMap(pixels + 4 * at, fill[at], fillColour, opacityPercent);
        if (outline) blendMap(pixels + 4 * at, outline[at], outlineColour, opacityPercent);
      }
    BitBlt(hdc, left, top, width, height, memory, 0, 0, SRCCOPY);
  }
  // The bitmap has to be deselected before it can be deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace kv_drawing
