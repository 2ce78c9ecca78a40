/*
 * Builds the colours of a contour plot and wraps them in a Windows palette.
 * kv_ContourPaletteColors sizes the vector and passes it to one of three fillers, which take their
 * entry count from its size and rely on it being at least 1. kv_ContourPalette copies the result
 * into a LOGPALETTE, and kv_DeleteContourPalette later releases such a palette through its stored
 * 32-bit handle.
 */
#include "contour/contour_palette.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

inline namespace kv_contour {

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0), kCyan = RGB(0, 255, 255), kMagenta = RGB(255, 0, 255);

// Entries [0..n-1] of the ramp through six key colours; each segment changes one channel by a fixed step and
// lands on its key colour.
void Ramp(std::vector<COLORREF> &c) {
  const int n = static_cast<int>(c.size());
  static const std::vector<COLORREF> kFew[] = {{kRed},
                                               {kBlue, kRed},
                                               {kBlue, kGreen, kRed},
                                               {kBlue, kGreen, kYellow, kRed},
                                               {kBlue, kCyan, kGreen, kYellow, kRed}};
  if (n <= 5) {
    c = kFew[n - 1];
    return;
  }
  // One leg of the ramp: the colour it ends on, and the single channel that moves on the way
  // there. The legs start from magenta, so their order matters.
  struct Segment {
    COLORREF key;
    int channel;  // 0 red, 1 green, 2 blue
    int sign;
  };
  static const Segment kSegments[] = {{kBlue, 0, -1}, {kCyan, 1, +1}, {kGreen, 2, -1}, {kYellow, 0, +1}, {kRed, 1, -1}};
  c[0] = kMagenta;
  int from = 1;  // entries counted from 1
  for (int i = 1; i <= 5; ++i) {
    const float position = static_cast<float>(i) * static_cast<float>(n - 1) / 5.0f;
    // The last leg ends at n by definition, not by rounding. With n = 11 the key colours fall on
    // entries 1, 3, 5, 7, 9 and 11.
    const int to = i == 5 ? n : 1 + static_cast<int>(std::lround(position));
    const Segment &s = kSegments[i - 1];
    // Integer division can leave the steps short of the key colour, which is why the key is stored
    // outright after the loop. For n = 11 the step is 127, so entry 2 is (128, 0, 255) between
    // magenta and blue.
    const int step = 255 / std::max(to - from, 1);
    for (int k = from + 1; k < to; ++k) {
      int rgb[3] = {GetRValue(c[k - 2]), GetGValue(c[k - 2]), GetBValue(c[k - 2])};
      rgb[s.channel] = std::clamp(rgb[s.channel] + s.sign * step, 0, 255);
      c[k - 1] = RGB(rgb[0], rgb[1], rgb[2]);
    }
    c[to - 1] = s.key;
    from = to;
  }
}

int Nearest(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// The custom colours U(1..m) stretched over n entries: red rounded, green and blue interpolated in their byte
// positions and so in effect truncated.
void Custom(std::vector<COLORREF> &c, const PlotDocument &doc) {
  const int n = static_cast<int>(c.size());
  const int m = std::clamp(doc.NumUserColors, 1, kMaxUserColors);
  auto user = [&](int k) { return static_cast<COLORREF>(doc.CustomColors[std::clamp(k, 1, m) - 1]) & 0xFFFFFF; };
  c[0] = user(1);
  // A single entry has no spacing; going on would divide by n - 1 = 0.
  if (n == 1) return;
  c[n - 1] = user(m);
  const double a = static_cast<double>(m - 1) / (n - 1);
  for (int i = 2; i <= n - 1; ++i) {
    // Maps entry 1 to colour 1 and entry n to colour m. With m = 2 and n = 3, entry 2 gives p =
    // 1.5, and black to white yields (128, 127, 127) there, as only red is rounded.
    const double p = i * a + (1 - a);
    const int d = static_cast<int>(std::trunc(p));
    if (p == d) {
      c[i - 1] = user(d);
      continue;
    }
    const double t = p - d;
    const COLORREF u1 = user(d), u2 = user(d + 1);
    const int red = Nearest((1 - t) * GetRValue(u1) + t * GetRValue(u2));
    const long green = std::lround((1 - t) * (u1 & 0xFF00) + t * (u2 & 0xFF00)) >> 8;
    const long blue = std::lround((1 - t) * (u1 & 0xFF0000) + t * (u2 & 0xFF0000)) >> 16;
    c[i - 1] = RGB(red, std::clamp<long>(green, 0, 255), std::clamp<long>(blue, 0, 255));
  }
}

void Grey(std::vector<COLORREF> &c) {
  const int n = static_cast<int>(c.size());
  c[0] = 0;
  for (int i = 2; i <= n; ++i) {
    // Multiplying before dividing keeps the steps even: n = 8 gives 0, 32, 64 up to 224. For n = 1
    // the loop does not run, so n - 1 is never a zero divisor.
    const int h = (i - 1) * 224 / (n - 1);
    c[i - 1] = RGB(h, h, h);
  }
}

}  // namespace

std::vector<COLORREF> kv_ContourPaletteColors(const PlotDocument &doc, int n) {
  std::vector<COLORREF> colors(static_cast<size_t>(std::max(n, 0)));
  if (n < 1) return colors;
  if (doc.ContourColorScheme == 0)
    Ramp(colors);
  else if (doc.ContourColorScheme == 2)
    Custom(colors, doc);
  else
    Grey(colors);
  return colors;
}

HPALETTE kv_ContourPalette(const PlotDocument &doc, int n) {
  if (n < 1) return nullptr;
  const std::vector<COLORREF> colors = kv_ContourPaletteColors(doc, n);
  // LOGPALETTE already contains one entry, so the block has room for one more than needed.
  // CreatePalette copies the entries, and the block can go when the function returns.
  std::vector<unsigned char> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(n));
  auto *palette = reinterpret_cast<LOGPALETTE *>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(n);
  auto *entries = reinterpret_cast<PALETTEENTRY *>(block.data() + offsetof(LOGPALETTE, palPalEntry));
  for (int k = 0; k < n; ++k) entries[k] = {GetRValue(colors[k]), GetGValue(colors[k]), GetBValue(colors[k]), 0};
  return CreatePalette(palette);
}

void kv_DeleteContourPalette(uint32_t &handle) {
  if (handle == 0) return;
  HPALETTE old = kv_HandleFrom<HPALETTE>(handle);
  UnrealizeObject(old);
  DeleteObject(old);
  // Clearing the handle makes a second call do nothing instead of deleting the same palette again.
  handle = 0;
}

}  // namespace kv_contour
