/*
 * Holds a set of pixels as bands sorted by y, each with sorted x runs that neither overlap nor
 * touch; all ranges are half open. Shapes and loose spans come in through Builder, which stacks
 * finished rows into bands, while combine sweeps two regions strip by strip and merges their runs.
 * Both extend the band above when the next rows abut it with equal runs, so equal pixel sets have
 * equal bands, which operator== and isRect rely on. Row lookups are binary searches that need the
 * bands in order.
 */
#include "gdi/region.h"

#include <algorithm>
#include <limits>
#include <span>

#include "winport/gdi_dc.h"

namespace wp::gdi {
namespace {

using Runs = std::vector<Region::Run>;

bool keep(Region::Op op, bool a, bool b) {
  switch (op) {
    case Region::Op::And: return a && b;
    case Region::Op::Or: return a || b;
    case Region::Op::Xor: return a != b;
    case Region::Op::Diff: return a && !b;
  }
  return false;
}

// Cuts the x axis at the run ends of both inputs. Membership cannot change between neighbouring
// cuts, so testing the left one settles the whole cell. For [0, 10) and [5, 15) the cuts are 0, 5,
// 10 and 15: Xor keeps [0, 5) and [10, 15), while Or joins all three cells into [0, 15).
Runs combineRuns(const Runs &a, const Runs &b, Region::Op op) {
  std::vector<int> xs;
  xs.reserve(2 * (a.size() + b.size()));
  for (const auto &r : a) xs.insert(xs.end(), {r.x1, r.x2});
  for (const auto &r : b) xs.insert(xs.end(), {r.x1, r.x2});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Runs out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const int x = xs[i];
    while (ia < a.size() && a[ia].x2 <= x) ++ia;
    while (ib < b.size() && b[ib].x2 <= x) ++ib;
    const bool inA = ia < a.size() && a[ia].x1 <= x;
    const bool inB = ib < b.size() && b[ib].x1 <= x;
    if (!keep(op, inA, inB)) continue;
    if (!out.empty() && out.back().x2 == x)
      out.back().x2 = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

}  // namespace

Region::Region(const RECT &r) {
  if (r.left < r.right && r.top < r.bottom) bands_.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

// Strips must arrive from top to bottom. One without runs is dropped and leaves a gap, so no band
// is ever empty, which bounds needs when it reads the first and last run.
void Region::append(int y1, int y2, Runs runs) {
  if (runs.empty() || y1 >= y2) return;
  if (!bands_.empty() && bands_.back().y2 == y1 && bands_.back().runs == runs) {
    bands_.back().y2 = y2;
    return;
  }
  bands_.push_back({y1, y2, std::move(runs)});
}

void Region::Builder::span(int y, int x1, int x2) {
  if (x1 >= x2) return;
  // A new y closes the row before it, so the spans of one row have to come together.
  if (!haveRow_ || y != row_) {
    flushRow();
    row_ = y;
    haveRow_ = true;
  }
  if (!runs_.empty() && x1 <= runs_.back().x2)
    runs_.back().x2 = std::max(runs_.back().x2, x2);
  else
    runs_.push_back({x1, x2});
}

// Adds the gathered row as a band one row high, or lengthens the last band if that ends at this
// row with the same runs. A rectangle of 100 rows thus ends as one band. A second call does
// nothing, because runs_ is empty by then.
void Region::Builder::flushRow() {
  if (!haveRow_ || runs_.empty()) return;
  std::sort(runs_.begin(), runs_.end(), [](const Run &l, const Run &r) { return l.x1 < r.x1; });
  Runs merged;
  for (const Run &r : runs_) {
    if (!merged.empty() && r.x1 <= merged.back().x2)
      merged.back().x2 = std::max(merged.back().x2, r.x2);
    else
      merged.push_back(r);
  }
  runs_.clear();
  if (!bands_.empty() && bands_.back().y2 == row_ && bands_.back().runs == merged)
    ++bands_.back().y2;
  else
    bands_.push_back({row_, row_ + 1, std::move(merged)});
}

Region Region::Builder::finish() {
  // No later span closes the last row, so it is flushed here; the resets let the builder start
  // another region.
  flushRow();
  haveRow_ = false;
  Region r;
  r.bands_ = std::move(bands_);
  bands_.clear();
  return r;
}

Region Region::fromShape(const Shape &shape, bool winding) {
  Builder b;
  // The limits are half the int range each way, so even their difference still fits an int.
  scanShape(shape, winding, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2, b);
  return b.finish();
}

namespace {

// The bands of `bands` that reach into the rows [top, bottom).
std::span<const Region::Band> rowsWithin(std::span<const Region::Band> bands, int top, int bottom) {
  // Skips bands ending at or above top, then stops at the first that starts at or below bottom. Of
  // the bands [0, 10), [10, 20) and [30, 40), the rows [10, 30) select only the second.
  const auto first =
      std::upper_bound(bands.begin(), bands.end(), top, [](int y, const Region::Band &b) { return y < b.y2; });
  const auto last = std::lower_bound(first, bands.end(), bottom, [](const Region::Band &b, int y) { return b.y1 < y; });
  return {first, last};
}

// The band edges of both, in order, each once.
std::vector<int> bandEdges(std::span<const Region::Band> a, std::span<const Region::Band> b) {
  // The edges of one region already rise, so a linear merge replaces a sort; abutting bands repeat
  // an edge, which unique removes.
  std::vector<int> ea, eb, ys;
  for (const Region::Band &band : a) ea.insert(ea.end(), {band.y1, band.y2});
  for (const Region::Band &band : b) eb.insert(eb.end(), {band.y1, band.y2});
  ys.resize(ea.size() + eb.size());
  std::merge(ea.begin(), ea.end(), eb.begin(), eb.end(), ys.begin());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  return ys;
}

}  // namespace

Region Region::combine(const Region &a, const Region &b, Op op) {
  std::span<const Band> ba = a.bands_, bb = b.bands_;
  if (op == Op::And) {
    // An intersection lies in the rows both reach: a small region cut from a large one visits only its own rows.
    if (ba.empty() || bb.empty()) return {};
    // Bands are taken whole, not trimmed: a strip the other region does not reach meets no runs
    // there, and append drops the empty result.
    ba = rowsWithin(a.bands_, b.bands_.front().y1, b.bands_.back().y2);
    bb = rowsWithin(b.bands_, a.bands_.front().y1, a.bands_.back().y2);
  }
  const std::vector<int> ys = bandEdges(ba, bb);
  Region out;
  static const Runs none;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y = ys[i];
    while (ia < ba.size() && ba[ia].y2 <= y) ++ia;
    while (ib < bb.size() && bb[ib].y2 <= y) ++ib;
    // A strip in a gap of one region uses the shared empty list, so both references bind without
    // copying runs.
    const Runs &ra = ia < ba.size() && ba[ia].y1 <= y ? ba[ia].runs : none;
    const Runs &rb = ib < bb.size() && bb[ib].y1 <= y ? bb[ib].runs : none;
    out.append(y, ys[i + 1], combineRuns(ra, rb, op));
  }
  return out;
}

RECT Region::bounds() const {
  if (bands_.empty()) return RECT{0, 0, 0, 0};
  // Top and bottom follow from the band order, but the leftmost and rightmost runs may be in any
  // band.
  RECT r{std::numeric_limits<LONG>::max(), bands_.front().y1, std::numeric_limits<LONG>::min(), bands_.back().y2};
  for (const Band &b : bands_) {
    r.left = std::min<LONG>(r.left, b.runs.front().x1);
    r.right = std::max<LONG>(r.right, b.runs.back().x2);
  }
  return r;
}

// Clipping can make bands equal that differed only outside the box, and append then joins them.
// Under a box from x 0 to 10, rows [0, 5) with run [0, 10) and rows [5, 9) with run [0, 20) become
// one band [0, 9).
Region Region::within(const RECT &box) const {
  Region part;
  auto band = std::upper_bound(bands_.begin(), bands_.end(), box.top, [](int y, const Band &b) { return y < b.y2; });
  for (; band != bands_.end() && band->y1 < box.bottom; ++band) {
    Runs runs;
    for (const Run &run : band->runs)
      if (run.x2 > box.left && run.x1 < box.right)
        runs.push_back(Run{std::max<int>(run.x1, box.left), std::min<int>(run.x2, box.right)});
    part.append(std::max<int>(band->y1, box.top), std::min<int>(band->y2, box.bottom), std::move(runs));
  }
  return part;
}

const Region::Band *Region::bandAt(int y) const {
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band &b) { return v < b.y2; });
  // The search finds the first band ending below y, but y may lie in the gap above it. The pointer
  // refers into bands_, so it must not outlive a change to the region.
  return it != bands_.end() && it->y1 <= y ? &*it : nullptr;
}

bool Region::contains(int x, int y) const {
  const Band *b = bandAt(y);
  if (!b) return false;
  for (const Run &r : b->runs)
    if (r.x1 <= x && x < r.x2) return true;
  return false;
}

// An equal shift keeps order, gaps and run widths, so nothing has to be merged again.
void Region::offset(int dx, int dy) {
  for (Band &b : bands_) {
    b.y1 += dy;
    b.y2 += dy;
    for (Run &r : b.runs) {
      r.x1 += dx;
      r.x2 += dx;
    }
  }
}

int Region::complexity() const {
  if (bands_.empty()) return NULLREGION;
  return isRect() ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::operator==(const Region &o) const {
  if (bands_.size() != o.bands_.size()) return false;
  for (size_t i = 0; i < bands_.size(); ++i) {
    const Band &a = bands_[i], &b = o.bands_[i];
    if (a.y1 != b.y1 || a.y2 != b.y2 || a.runs != b.runs) return false;
  }
  return true;
}

std::vector<RECT> Region::rects() const {
  std::vector<RECT> out;
  for (const Band &b : bands_)
    for (const Run &r : b.runs) out.push_back(RECT{r.x1, b.y1, r.x2, b.y2});
  return out;
}

}  // namespace wp::gdi
