#include "gdi/raster.h"

#include <algorithm>
#include <cwchar>

#include "winport/gdi_dc.h"

namespace wp::gdi {

bool Ink::overwrites() const {
  return rop2 == R2_COPYPEN || rop2 == R2_NOTCOPYPEN || rop2 == R2_BLACK || rop2 == R2_WHITE;
}

void fillPixels(uint32_t *pixels, uint32_t colour, size_t count) {
#if defined(__x86_64__)
  // A block larger than the caches goes through the processor's string store, which writes whole cache lines
  // without reading them first: nor are lines that another processor read (a peer copying the last picture out of
  // the same memory) fetched back before they are overwritten.
  constexpr size_t kStringStoreMinimum = size_t{256} << 10;  // pixels
  if (count >= kStringStoreMinimum) {
    asm volatile("rep stosl" : "+D"(pixels), "+c"(count) : "a"(colour) : "memory");
    return;
  }
#endif
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  std::wmemset(reinterpret_cast<wchar_t *>(pixels), static_cast<wchar_t>(colour),
               count);  // the C library's wide stores
}

uint32_t applyRop2(int rop2, uint32_t p, uint32_t d) {
  uint32_t r;
  switch (rop2) {
    case R2_COPYPEN: r = p; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_MASKPEN: r = p & d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_NOP: return d;
    default: {
      // Bits of (rop2 - 1), high to low, give the result for pen/destination bit pairs 11, 10, 01, 00.
      const uint32_t t = static_cast<uint32_t>(rop2 - 1);
      r = 0;
      if (t & 8) r |= p & d;
      if (t & 4) r |= p & ~d;
      if (t & 2) r |= ~p & d;
      if (t & 1) r |= ~p & ~d;
      break;
    }
  }
  return r & 0xFFFFFF;
}

void Painter::span(int y, int x1, int x2) {
  if (x1 >= x2) return;
  if (!band_ || y < band_->y1 || y >= band_->y2) {
    band_ = clip_.bandAt(y);
    if (!band_) return;
  }
  for (const Region::Run &r : band_->runs) {
    if (r.x2 <= x1) continue;
    if (r.x1 >= x2) break;
    run(y, std::max(x1, r.x1), std::min(x2, r.x2));
  }
}

void Painter::rows(int y1, int y2, const PixelRun *runs, size_t count) {
  if (ink_.tile || ink_.rop2 != R2_COPYPEN) {
    SpanSink::rows(y1, y2, runs, count);
    return;
  }
  // A solid ink's block, clip band by clip band: narrow runs (lines down a column) pixel by pixel, rows that lie
  // end to end (a whole picture's background) as one block.
  const uint32_t colour = ink_.color & 0xFFFFFF;
  const std::vector<Region::Band> &bands = clip_.bands();
  auto b =
      std::upper_bound(bands.begin(), bands.end(), y1, [](int v, const Region::Band &band) { return v < band.y2; });
  for (; b != bands.end() && b->y1 < y2; ++b) {
    const int top = std::max(y1, b->y1), bottom = std::min(y2, b->y2);
    for (size_t i = 0; i < count; ++i)
      for (const Region::Run &clip : b->runs) {
        if (clip.x2 <= runs[i].x1) continue;
        if (clip.x1 >= runs[i].x2) break;
        const int x1 = std::max(runs[i].x1, clip.x1), n = std::min(runs[i].x2, clip.x2) - x1;
        target_.reaches(x1, top, int64_t{x1} + n, bottom);
        if (ptrdiff_t(n) * 4 == target_.stride) {
          fillPixels(target_.at(x1, top), colour, size_t(n) * size_t(bottom - top));
          continue;
        }
        for (int y = top; y < bottom; ++y) {
          uint32_t *p = target_.at(x1, y);
          if (n <= 8) {
            for (int k = 0; k < n; ++k) p[k] = colour;
          } else {
            fillPixels(p, colour, size_t(n));
          }
        }
      }
  }
}

void Painter::run(int y, int x1, int x2) {
  uint32_t *p = target_.at(x1, y);
  const int n = x2 - x1;
  target_.reaches(x1, y, x2, int64_t{y} + 1);
  if (!ink_.tile) {
    const uint32_t c = ink_.color & 0xFFFFFF;
    if (ink_.rop2 == R2_COPYPEN) {
      fillPixels(p, c, size_t(n));
    } else {
      for (int i = 0; i < n; ++i) p[i] = applyRop2(ink_.rop2, c, p[i]);
    }
    return;
  }
  const Tile &t = *ink_.tile;
  const int ty = (((y - t.orgY) % t.height) + t.height) % t.height;
  const uint32_t *row = &t.pixels[size_t(ty) * t.width];
  const uint8_t *mask = t.opaque.empty() ? nullptr : &t.opaque[size_t(ty) * t.width];
  int tx = (((x1 - t.orgX) % t.width) + t.width) % t.width;
  for (int i = 0; i < n; ++i) {
    if (!mask || mask[tx]) p[i] = applyRop2(ink_.rop2, row[tx], p[i]);
    if (++tx == t.width) tx = 0;
  }
}

void paintRegion(const Region &r, SpanSink &sink) {
  for (const Region::Band &b : r.bands()) sink.rows(b.y1, b.y2, b.runs.data(), b.runs.size());
}

Region SpanCollector::region() {
  std::sort(runs_.begin(), runs_.end(), [](const R &a, const R &b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
  Region::Builder b;
  for (const R &r : runs_) b.span(r.y, r.x1, r.x2);
  runs_.clear();
  return b.finish();
}

}  // namespace wp::gdi
