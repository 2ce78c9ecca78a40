// Painting pixel runs on a 32-bit surface with a binary raster operation, through a clip region.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/geom.h"
#include "gdi/region.h"

namespace wp::gdi {

// Grows box `into` ([left, right) x [top, bottom), empty when left >= right or top >= bottom) to hold the pixels
// [x1, x2) x [y1, y2).
inline void growBox(RECT &into, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 >= x2 || y1 >= y2) return;
  if (into.left >= into.right || into.top >= into.bottom) {
    into = RECT{saturatedInt(x1), saturatedInt(y1), saturatedInt(x2), saturatedInt(y2)};
    return;
  }
  into = RECT{saturatedInt(std::min<int64_t>(into.left, x1)), saturatedInt(std::min<int64_t>(into.top, y1)),
              saturatedInt(std::max<int64_t>(into.right, x2)), saturatedInt(std::max<int64_t>(into.bottom, y2))};
}

// Device pixel (x, y) lives at data + (oy + y) * stride + (ox + x) * 4 (0x00RRGGBB words).
struct Target {
  uint8_t *data = nullptr;
  ptrdiff_t stride = 0;
  int ox = 0, oy = 0;
  // When set, the writers that take a Target (Painter, solidLine) grow it by the device pixels they set.
  RECT *reach = nullptr;
  void reaches(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    if (reach) growBox(*reach, x1, y1, x2, y2);
  }
  uint32_t *at(int x, int y) const {
    return reinterpret_cast<uint32_t *>(data + (oy + y) * stride + ptrdiff_t(ox + x) * 4);
  }
};

// A repeating picture anchored at an origin: hatch and pattern brushes, styled geometric pens.
struct Tile {
  int width = 8, height = 8;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> opaque;  // empty: every pixel paints; else 0 leaves the destination alone
  int orgX = 0, orgY = 0;
};

struct Ink {
  int rop2 = 13;  // R2_COPYPEN
  uint32_t color = 0;
  const Tile *tile = nullptr;
  // True when the result does not depend on the destination pixel.
  bool overwrites() const;
};

uint32_t applyRop2(int rop2, uint32_t pen, uint32_t dst);

// Sets `count` pixels from `pixels` to the colour.
void fillPixels(uint32_t *pixels, uint32_t colour, size_t count);

class Painter final : public SpanSink {
 public:
  Painter(const Target &target, const Region &clip, const Ink &ink) : target_(target), clip_(clip), ink_(ink) {}
  void span(int y, int x1, int x2) override;
  void rows(int y1, int y2, const PixelRun *runs, size_t count) override;
  void setInk(const Ink &ink) { ink_ = ink; }

 private:
  void run(int y, int x1, int x2);
  Target target_;
  const Region &clip_;
  Ink ink_;
  const Region::Band *band_ = nullptr;
};

// Paints every pixel of a region.
void paintRegion(const Region &r, SpanSink &sink);

// Collects runs in any order and turns them into a region.
class SpanCollector final : public SpanSink {
 public:
  void span(int y, int x1, int x2) override {
    if (x1 < x2) runs_.push_back({y, x1, x2});
  }
  Region region();

 private:
  struct R {
    int y, x1, x2;
  };
  std::vector<R> runs_;
};

}  // namespace wp::gdi
