#include "contourplot/band_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void kv_PaintBandRun(const ContourContext &c, int x, int y, int length, int band) {
  if (length <= 0) return;
  if (length == 1) {
    SetPixel(c.target, x, y, c.bandColor(band));
    return;
  }
  if (c.bandBrushes.empty()) c.bandBrushes.assign(static_cast<size_t>(c.numPaletteColors), nullptr);
  HBRUSH &brush = c.bandBrushes[static_cast<size_t>(band)];
  if (brush == nullptr) brush = CreateSolidBrush(c.bandColor(band));
  const RECT run{x, y, x + length, y + 1};
  FillRect(c.target, &run, brush);
}

void kv_ReleaseBandBrushes(const ContourContext &c) {
  for (HBRUSH &brush : c.bandBrushes)
    if (brush != nullptr) DeleteObject(brush), brush = nullptr;
}

namespace {

// At most this many pixels are held; more paints the rows held first.
constexpr size_t kHeldPixels = size_t{1} << 22;

}  // namespace

BandRows::BandRows(ContourContext &c, int left, int right, int top, int bottom)
    : c_(c),
      left_(left),
      right_(right),
      top_(top),
      bottom_(bottom),
      rows_(static_cast<size_t>(std::max(bottom - top + 1, 0))) {
  c_.bandRows = this;
}

BandRows::~BandRows() {
  flush(true, 0, 0);
  c_.bandRows = nullptr;
}

void BandRows::paint(int x, int y, int length, int band) {
  const int from = std::max(x, left_), to = std::min(x + length, right_ + 1);
  if (y < top_ || y > bottom_ || from >= to) return kv_PaintBandRun(c_, x, y, length, band);
  if (from > x) kv_PaintBandRun(c_, x, y, from - x, band);
  if (to < x + length) kv_PaintBandRun(c_, to, y, x + length - to, band);
  std::vector<int> &row = rows_[static_cast<size_t>(y - top_)];
  if (row.empty()) {
    const size_t width = static_cast<size_t>(right_ - left_ + 1);
    if ((held_.size() + 1) * width > kHeldPixels) flush(true, 0, 0);
    if (!spare_.empty()) row.swap(spare_.back()), spare_.pop_back();
    row.assign(width, -1);
    held_.push_back(y);
  }
  std::fill(row.begin() + (from - left_), row.begin() + (to - left_), band);
}

void BandRows::flush(bool all, int y, int direction) {
  for (size_t k = 0; k < held_.size();) {
    const int rowY = held_[k];
    if (!all && (rowY - y) * direction >= 0) {
      ++k;
      continue;
    }
    std::vector<int> &bands = rows_[static_cast<size_t>(rowY - top_)];
    const int n = static_cast<int>(bands.size());
    for (int x = 0; x < n;) {
      int end = x + 1;
      while (end < n && bands[static_cast<size_t>(end)] == bands[static_cast<size_t>(x)]) ++end;
      if (bands[static_cast<size_t>(x)] >= 0)
        kv_PaintBandRun(c_, left_ + x, rowY, end - x, bands[static_cast<size_t>(x)]);
      x = end;
    }
    spare_.emplace_back().swap(bands);
    held_[k] = held_.back();
    held_.pop_back();
  }
}

namespace {

// A run of pixels in a band: into the gathering rows of the grid walk, else at once.
void Paint(const ContourContext &c, int x, int y, int length, int band) {
  if (c.bandRows != nullptr)
    c.bandRows->paint(x, y, length, band);
  else
    kv_PaintBandRun(c, x, y, length, band);
}

struct EdgePoint {
  int x;
  double z, w, f;
};

EdgePoint Along(const ShadedVertex &a, double fa, const ShadedVertex &b, double fb, int y) {
  const double t = static_cast<double>(y - a.y) / (b.y - a.y);
  return {kv_EdgeX(a, b, y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w), fa + t * (fb - fa)};
}

void Span(const ContourContext &c, const EdgePoint &r, const EdgePoint &o, int y) {
  const bool custom = c.doc.CustomLevels != 0;
  if (r.x == o.x) {
    if (c.shownZMin <= r.z && r.z <= c.shownZMax) Paint(c, r.x, y, 1, kv_BandOf(c, r.f));
    return;
  }
  const int from = std::min(r.x, o.x), to = std::max(r.x, o.x) + 1;
  const double span = o.x - r.x;
  const auto valueAt = [&](int x) { return r.w + (x - r.x) / span * (o.w - r.w); };
  // The band of pixel x, -1 outside the displayed Z window; at own levels walked from the band before.
  int near = 0;
  auto bandAt = [&](int x) {
    const double t = (x - r.x) / span;
    const double z = r.z + t * (o.z - r.z);
    if (!(c.shownZMin <= z && z <= c.shownZMax)) return -1;
    if (!custom) return kv_BandOf(c, r.f + t * (o.f - r.f));
    return near = c.levelBands.Band(valueAt(x), near);
  };
  // Between finite ends z and the band change monotonically along the row, so the pixels inside the window are
  // one stretch and their bands one ascending or descending sequence: ends of one band make one run. At own levels
  // the band follows the value along the row only where it rises with the value.
  const bool monotonic =
      custom ? std::isfinite(r.w) && std::isfinite(o.w) &&
                   c.levelBands.Rising(std::min(valueAt(from), valueAt(to)), std::max(valueAt(from), valueAt(to)))
             : std::isfinite(r.f) && std::isfinite(o.f);
  if (monotonic && std::isfinite(r.z) && std::isfinite(o.z)) {
    const int band = bandAt(from);
    if (band >= 0 && band == bandAt(to)) {
      Paint(c, from, y, to - from + 1, band);
      return;
    }
  }
  // Pixels of one band next to each other are painted as one run.
  int runStart = from, runBand = -1;
  for (int x = from; x <= to + 1; ++x) {
    const int band = x <= to ? bandAt(x) : -1;
    if (band == runBand) continue;
    if (runBand >= 0) Paint(c, runStart, y, x - runStart, runBand);
    runStart = x, runBand = band;
  }
}

}  // namespace

void kv_FillShadedTriangle(const ContourContext &c, const ShadedVertex &v1, const ShadedVertex &v2,
                           const ShadedVertex &v3, bool windowTiny) {
  if (v1.y == v2.y && v2.y == v3.y) return;
  if (kv_TinyTriangle(v1, v2, v3)) {
    if (!windowTiny || (c.shownZMin <= v1.z && v1.z <= c.shownZMax)) Paint(c, v1.x, v1.y, 1, kv_BandOfValue(c, v1.w));
    return;
  }
  double f1 = kv_BandIndex(c, v1.w), f2 = kv_BandIndex(c, v2.w), f3 = kv_BandIndex(c, v3.w);
  if (c.equalEndColors) {
    const int last = c.numPaletteColors - 1;
    auto outer = [last](double f) { return std::trunc(f) <= 0 || std::trunc(f) >= last; };
    if (outer(f1) && outer(f2) && outer(f3)) f1 = f2 = f3 = 0;
  }
  const int top = kv_BandTopRow(c), bottom = kv_BandBottomRow(c);
  for (int y = std::max(v1.y, top); y <= std::min(v2.y, bottom); ++y) {
    const EdgePoint a = v1.y == v2.y ? EdgePoint{v2.x, v2.z, v2.w, f2} : Along(v1, f1, v2, f2, y);
    Span(c, a, Along(v1, f1, v3, f3, y), y);
  }
  for (int y = std::max(v2.y + 1, top); y <= std::min(v3.y, bottom); ++y)
    Span(c, Along(v1, f1, v3, f3, y), Along(v2, f2, v3, f3, y), y);
}
