// Painting pixel runs on a 32-bit surface with a binary raster operation, through a clip region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/geom.h"
#include "gdi/region.h"

namespace wp::gdi {

// Device pixel (x, y) lives at data + (oy + y) * stride + (ox + x) * 4 (0x00RRGGBB words).
struct Target {
  uint8_t *data = nullptr;
  ptrdiff_t stride = 0;
  int ox = 0, oy = 0;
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
