#include "surface4d/curve_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

inline namespace kv_surface4d {

// The kernels are built for AVX2 and for the base instruction set; the loader picks one for the processor. Clang
// names the clones so that callers in other files do not link to them, so its builds keep the base set only.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KV_VECTOR_CLONES
#endif

namespace {

// Four lanes of doubles: one register with AVX2, two without. Vectors never cross a call (the kernels are built
// for two instruction sets, which pass them differently): the helpers take them by reference.
using Lanes = double __attribute__((vector_size(32)));

void Load(Lanes &v, const double *p) { std::memcpy(&v, p, sizeof v); }
double Sum(const Lanes &v) { return (v[0] + v[1]) + (v[2] + v[3]); }
double Least(const Lanes &v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); }
double Most(const Lanes &v) { return std::max(std::max(v[0], v[1]), std::max(v[2], v[3])); }

}  // namespace

bool BlockSums::finite() const {
  return std::isfinite(sum_x) && std::isfinite(sum_y) && std::isfinite(squares) && std::isfinite(area) &&
         std::isfinite(length);
}

// Minima and maxima keep the running value when the new one is a NaN.
KV_VECTOR_CLONES BlockExtremes kv_BlockExtremes(const double *x, const double *y, int count) {
  const Lanes none{};
  Lanes x_min = none + INFINITY, x_max = none - INFINITY, y_min = x_min, y_max = x_max, step_min = x_min,
        step_max = x_max, smallest = x_min;
  for (int i = 0; i < count; i += 4) {
    Lanes xv, yv, px;
    Load(xv, x + i);
    Load(yv, y + i);
    Load(px, x + i - 1);
    const Lanes step = xv - px, ax = xv < 0 ? -xv : xv, ay = yv < 0 ? -yv : yv;
    x_min = xv < x_min ? xv : x_min;
    x_max = xv > x_max ? xv : x_max;
    y_min = yv < y_min ? yv : y_min;
    y_max = yv > y_max ? yv : y_max;
    step_min = step < step_min ? step : step_min;
    step_max = step > step_max ? step : step_max;
    smallest = ax < smallest ? ax : smallest;
    smallest = ay < smallest ? ay : smallest;
  }
  return {Least(x_min), Most(x_max), Least(y_min), Most(y_max), Least(step_min), Most(step_max), Least(smallest)};
}

// Built without errno for sqrt, so the roots of a vector are one instruction.
KV_VECTOR_CLONES BlockSums kv_BlockSums(const double *x, const double *y, int count) {
  Lanes sum_x{}, sum_y{}, squares{}, area{}, length{};
  for (int i = 0; i < count; i += 4) {
    Lanes xv, yv, px, py;
    Load(xv, x + i);
    Load(yv, y + i);
    Load(px, x + i - 1);
    Load(py, y + i - 1);
    const Lanes step = xv - px, rise = yv - py, run = step * step + rise * rise;
    sum_x += xv;
    sum_y += yv;
    squares += yv * yv;
    area += (yv + py) * 0.5 * step;
    length += Lanes{std::sqrt(run[0]), std::sqrt(run[1]), std::sqrt(run[2]), std::sqrt(run[3])};
  }
  return {Sum(sum_x), Sum(sum_y), Sum(squares), Sum(area), Sum(length)};
}

KV_VECTOR_CLONES double kv_DeviationSquares(const double *y, int count, double mean) {
  Lanes sum{}, yv;
  const Lanes centre = Lanes{} + mean;
  for (int i = 0; i < count; i += 4) {
    Load(yv, y + i);
    const Lanes d = yv - centre;
    sum += d * d;
  }
  return Sum(sum);
}

}  // namespace kv_surface4d
