// Pixel regions: rows grouped into bands of equal runs, the form every region operation and clip uses.
#pragma once

#include <utility>
#include <vector>

#include "gdi/geom.h"
#include "winport/types.h"

namespace wp::gdi {

class Region {
 public:
  using Run = PixelRun;
  struct Band {
    int y1, y2;  // [y1, y2)
    std::vector<Run> runs;
  };

  Region() = default;
  explicit Region(const RECT &r);
  static Region fromShape(const Shape &shape, bool winding);
  // Builds a region from runs given row by row (rows increasing, runs of a row increasing and disjoint).
  class Builder : public SpanSink {
   public:
    void span(int y, int x1, int x2) override;
    Region finish();

   private:
    void flushRow();
    std::vector<Band> bands_;
    int row_ = 0;
    bool haveRow_ = false;
    std::vector<Run> runs_;
  };

  enum class Op { And, Or, Xor, Diff };
  static Region combine(const Region &a, const Region &b, Op op);

  bool empty() const { return bands_.empty(); }
  bool isRect() const { return bands_.size() == 1 && bands_[0].runs.size() == 1; }
  RECT bounds() const;
  // The part of the region inside the box, found by the bands the box spans only.
  Region within(const RECT &box) const;
  bool contains(int x, int y) const;
  void offset(int dx, int dy);
  int complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  const std::vector<Band> &bands() const { return bands_; }
  // The band holding row y, or nullptr.
  const Band *bandAt(int y) const;
  bool operator==(const Region &o) const;
  // Every rectangle of the region, band by band.
  std::vector<RECT> rects() const;

 private:
  void append(int y1, int y2, std::vector<Run> runs);
  std::vector<Band> bands_;
};

}  // namespace wp::gdi
