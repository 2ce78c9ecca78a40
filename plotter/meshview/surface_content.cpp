/*
 * Composes the shaded mesh in per-cell arrays of depth, colour and owner, plus intensity under
 * per-pixel lighting, where a greater depth is nearer the viewer. SurfaceContent first settles the
 * level window and depth tolerance, then fills each triangle and draws its edges at once. Tick
 * lines, markers and side walls follow, relying on the depths and owners left by the earlier
 * steps. Output finally turns the colour words into one block and paints it.
 */
#include "meshview/surface_content.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "documents/symbol_units.h"
#include "drawing/line_state.h"
#include "drawing/pixel_blocks.h"
#include "meshview/mesh_grid_lines.h"
#include "support/output_kind.h"
#include "view3d/level_index.h"
#include "drawing/draw_context.h"

inline namespace kv_meshview {

namespace {

// Channels are cut, not rounded: 255 at 0.7 gives 178. The factor must stay within 0 to 1, since
// RGB keeps only the low byte of each channel.
COLORREF Scaled(COLORREF c, double i) {
  auto channel = [i](int v) { return static_cast<int>(std::trunc(v * i)); };
  return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

class SurfaceContent {
 public:
  SurfaceContent(MeshView &v, MeshPixels &p) : v_(v), d_(v.page.context.doc), p_(p), custom_(d_.CustomLevels != 0) {}

  void draw() {
    SetLevelWindow();
    SetDepthTolerance();
    for (int m = 1; m <= d_.NumTriangles; ++m) {
      const ScreenTriangle &t = v_.triangles[static_cast<size_t>(m - 1)];
      // Triangles facing away are dropped only when there are side walls; without walls the
      // underside is drawn too.
      if (!kv_MeshTriangleDrawable(v_, m) || (!v_.sides.empty() && t.Normal[2] < 0)) continue;
      if (d_.ContourMethod != 3) Fill(t, m);
      if ((v_.drawFlags & 1) != 0) Edges(t, m);
    }
    if ((v_.drawFlags & 2) != 0) GridLines();
    if (d_.SymbolType[1] != 0) Markers();
    if (!v_.sides.empty()) Walls();
    Output();
  }

 private:
  // The whole part of the result is the colour band: with levelLow 10 and levelStep 2, the value
  // 15 gives 2.5, band 2.
  double Level(double value) const {
    return custom_ ? kv_LevelIndexOfValue(d_, value) : (value - v_.page.levelLow) / v_.page.levelStep;
  }

  void SetLevelWindow() {
    // With four values per node the window comes from the data's range, not from the displayed Z
    // range.
    const bool four = v_.valuesPerNode == 4;
    low_ = Level(four ? d_.DataMin : d_.Settled.ExtentZLow);
    high_ = Level(four ? d_.DataMax : d_.Settled.ExtentZHigh);
  }

  void SetDepthTolerance() {
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (const ScreenTriangle &t : v_.triangles)
      if (t.Hidden == 0) lo = std::min(lo, t.DepthMin), hi = std::max(hi, t.DepthMax);
    // A thousandth of the depth spread of the triangles not hidden: depths 0 to 500 give 0.5. If
    // all are hidden, hi stays below lo and the tolerance is 0.
    tolerance_ = hi >= lo ? (hi - lo) * 0.001 : 0;
  }

  // Makes no depth test; callers decide first. The intensity goes back to 1 so that no shading of
  // the covered surface stays behind.
  void Write(size_t at, double depth, int32_t color, int32_t owner) {
    p_.depth[at] = depth, p_.color[at] = color, p_.owner[at] = owner;
    if (v_.lighting == 2) p_.intensity[at] = 1.0;
  }

  void Fill(const ScreenTriangle &t, int m) {
    const int last = static_cast<int>(v_.page.colors.size()) - 1;
    const double *plane = v_.lighting == 2 ? &v_.intensityPlane[static_cast<size_t>(m - 1) * 4] : nullptr;
    const double flat = v_.lighting != 0 ? v_.intensity[static_cast<size_t>(m - 1)] : 1;
    // Custom levels interpolate the raw value across the triangle, and `map` turns it into an
    // index at each pixel. Otherwise the level index itself is interpolated and `map` changes
    // nothing.
    const double corner = custom_ ? v_.contoured(d_.TriangleData[m - 1].Node[0]) : t.LevelIndex[0];
    auto map = [this](double value) { return custom_ ? kv_LevelIndexOfValue(d_, value) : value; };
    kv_FillScreenTriangle(t, p_.R, p_.B, p_.cell, true, corner, map, [&](int x, int r, double z, double level) {
      // Written as a negated test so that a NaN level is rejected as well.
      if (!(level >= low_ && level <= high_)) return;
      const size_t at = p_.at(x, r);
      // At equal depth the triangle drawn first keeps the pixel.
      if (!(z > p_.depth[at])) return;
      // The inner clamp keeps the number within int before the cast; the outer one holds it to the
      // palette, so level 30 of 30 colours gives 29. With no colours, last is -1 and max keeps the
      // bounds in order.
      const int k = std::clamp(static_cast<int>(std::clamp(std::trunc(level), -1e9, 1e9)), 0, std::max(0, last));
      p_.depth[at] = z, p_.color[at] = kPaletteWord + k, p_.owner[at] = m;
      // Solves plane[0] * x + plane[1] * r + plane[2] * i = plane[3] for the intensity i. When
      // plane[2] is 0 there is no solution, and the triangle's flat intensity stands in.
      if (plane != nullptr)
        p_.intensity[at] =
            plane[2] != 0 ? std::clamp((plane[3] - plane[0] * x - plane[1] * r) / plane[2], 0.0, 1.0) : flat;
    });
  }

  // A line of triangle (or wall) `owner` in `color`, each pixel written when `wins` holds.
  template <class Wins>
  void Line(DepthPoint a, DepthPoint b, int32_t owner, int32_t color, bool clip, Wins wins) {
    if (clip && !kv_ClipSegmentToZRange(a, b, d_.Settled.ExtentZLow, d_.Settled.ExtentZHigh)) return;
    kv_RasterizeDepthLine(a, b, [&](int x, int y, double depth, double z) {
      if (!p_.inside(x, y)) return;
      if (clip && !(z >= d_.Settled.ExtentZLow && z <= d_.Settled.ExtentZHigh)) return;
      const size_t at = p_.at(x, y);
      if (wins(at, depth)) Write(at, depth, color, owner);
    });
  }

  static DepthPoint Corner(const ScreenTriangle &t, int c) {
    return DepthPoint{kv_Nearest(t.DeviceX[c]), kv_Nearest(t.DeviceY[c]), t.Depth[c], t.ZValue[c]};
  }

  void Edges(const ScreenTriangle &t, int m) {
    // Over its own triangle's pixels an edge wins whatever its depth, so small differences between
    // line and fill depths cannot break it. Elsewhere it must be strictly nearer.
    for (int e = 0; e < 3; ++e)
      Line(Corner(t, e), Corner(t, (e + 1) % 3), m, d_.BorderColor, true,
           [&](size_t at, double depth) { return p_.owner[at] == m || depth > p_.depth[at]; });
  }

  void GridLines() {
    const MeshGridTicks ticks = kv_MeshGridTicks(v_);
    kv_ForEachGridChord(v_, ticks, [&](int m, const DepthPoint &a, const DepthPoint &b) {
      if ((a.Z > d_.Settled.ExtentZHigh && b.Z > d_.Settled.ExtentZHigh) ||
          (a.Z < d_.Settled.ExtentZLow && b.Z < d_.Settled.ExtentZLow))
        return;
      // All triangles are in place by now. The tolerance lets a line through where a neighbouring
      // triangle is nearer by only a trace.
      Line(a, b, m, d_.GridColor, true,
           [&](size_t at, double depth) { return p_.owner[at] == m || depth > p_.depth[at] - tolerance_; });
    });
  }

  int MarkerHalfSize() const {
    const double size = kv_ReadSymbolSize(d_, 1);
    if (size <= 0) return 1;
    const int p = kv_MarkerSize(v_.page, v_.page.context.device.Mils(size, v_.page.context.layout.scale));
    // Half the marker's device size, at least 1: a size of 6 gives 3, reaching 3 pixels each way
    // from the centre.
    return std::max(1, kv_Nearest(0.5 * p));
  }

  void Markers() {
    const int s = MarkerHalfSize();
    v_.page.context.lines.symbolSize = s;
    for (int m = 1; m <= d_.NumTriangles; ++m) {
      if (!kv_MeshTriangleDrawable(v_, m)) continue;
      const ScreenTriangle &t = v_.triangles[static_cast<size_t>(m - 1)];
      for (int c = 0; c < 3; ++c) {
        const int px = kv_Nearest(t.DeviceX[c]), py = kv_Nearest(t.DeviceY[c]);
        if (!p_.inside(px, py) || !(t.ZValue[c] >= d_.Settled.ExtentZLow && t.ZValue[c] <= d_.Settled.ExtentZHigh))
          continue;
        // The corner shows only if this triangle still owns its pixel. The square is then stamped
        // without further depth tests, and depth and owner stay as they were for the walls.
        if (p_.owner[p_.at(px, py)] != m) continue;
        // The square, one row of cells at a time.
        const int left = std::max(0, px - s), right = std::min(p_.R, px + s), side = p_.cell;
        // Rows start on a cell boundary: with side 4, a top of 6 becomes 4. Columns 5 to 14 cover
        // 14 / 4 - 5 / 4 + 1 = 3 cells.
        for (int y = std::max(0, py - s) / side * side; y <= std::min(p_.B, py + s); y += side)
          std::fill_n(p_.color.begin() + static_cast<std::ptrdiff_t>(p_.at(left, y)), right / side - left / side + 1,
                      0);
      }
    }
  }

  bool WallShown(size_t e) const {
    for (int32_t n : {v_.boundary[e].first, v_.boundary[e].second}) {
      // The node number is checked before it is used to fetch the coordinates.
      if (n < 1 || n > d_.NumNodes) return false;
      const double *p = v_.node(n);
      if (!(p[0] >= d_.Settled.ExtentXLow && p[0] <= d_.Settled.ExtentXHigh && p[1] >= d_.Settled.ExtentYLow[1] &&
            p[1] <= d_.Settled.ExtentYHigh[1]))
        return false;
    }
    return true;
  }

  // The colour of the wall on edge e from `base`; false when a lit wall has no extent in X and Y.
  bool WallColor(size_t e, int32_t base, int32_t &color) const {
    if (v_.lighting == 0) {
      color = base;
      return true;
    }
    const double *a = v_.node(v_.boundary[e].first), *b = v_.node(v_.boundary[e].second);
    const double dx = a[0] - b[0], dy = a[1] - b[1];
    if (dx * dx + dy * dy <= 0) return false;
    const double len = std::sqrt(dx * dx + dy * dy), amb = d_.LightingLevel;
    double i = 1;
    // The light meets the edge's horizontal normal, in absolute values, so the edge's direction
    // does not matter. For an edge along X, light[1] = -0.6 and an ambient level of 0.2 give 0.2 +
    // 0.6 * 0.8 = 0.68; divided by an intensityMax of 0.85 that is 0.8.
    if (v_.intensityMax != 0)
      i = std::min(
          1.0, (amb + (std::fabs(v_.light[1]) * std::fabs(dx) / len + std::fabs(v_.light[0]) * std::fabs(dy) / len) *
                          (1 - amb)) /
                   v_.intensityMax);
    color = static_cast<int32_t>(Scaled(static_cast<COLORREF>(base), i));
    return true;
  }

  void Walls() {
    const auto none = [](double) { return 0.0; };
    // Every wall is filled before any outline is drawn, so a later fill cannot cover an outline.
    for (int pass = 0; pass < 2; ++pass)
      for (size_t w = 0; w < v_.sides.size(); ++w) {
        const size_t e = w / 2;
        const ScreenTriangle &t = v_.sides[w];
        int32_t color = 0;
        if (!WallShown(e) || t.Normal[2] < 0 ||
            !WallColor(e, pass == 0 ? d_.ContourDrawSidesColor : d_.BorderColor, color))
          continue;
        // Wall owners start above the triangle numbers, and both triangles of a wall share one:
        // with 100 triangles, sides 4 and 5 belong to edge 2, owner 103.
        const int32_t owner = d_.NumTriangles + static_cast<int32_t>(e) + 1;
        if (pass == 0) {
          kv_FillScreenTriangle(t, p_.R, p_.B, p_.cell, false, 0, none, [&](int x, int y, double z, double) {
            const size_t at = p_.at(x, y);
            if (z > p_.depth[at]) Write(at, z, color, owner);
          });
          continue;
        }
        // Only sides 0-1 and 1-2 are outlined. Their Z is a mere 0 because Line is told not to
        // clip.
        for (int edge = 0; edge < 2; ++edge) {
          const DepthPoint a{kv_Nearest(t.DeviceX[edge]), kv_Nearest(t.DeviceY[edge]), t.Depth[edge], 0};
          const DepthPoint b{kv_Nearest(t.DeviceX[edge + 1]), kv_Nearest(t.DeviceY[edge + 1]), t.Depth[edge + 1], 0};
          Line(a, b, owner, color, false,
               [&](size_t at, double depth) { return p_.owner[at] == owner || depth >= p_.depth[at]; });
        }
      }
  }

  void Output() {
    const std::vector<COLORREF> &rgb = v_.page.colors;
    std::vector<COLORREF> block(p_.color.size(), CLR_INVALID);
    for (size_t at = 0; at < block.size(); ++at) {
      int32_t w = p_.color[at];
      // A negative word marks an empty cell, which stays CLR_INVALID in the block.
      if (w < 0) continue;
      // Only palette words are shaded; plain colours, such as those of lines and walls, pass
      // through. Without lighting, palette words go to the painter unchanged.
      if (v_.lighting != 0 && (w & 0x7F000000) == kPaletteWord) {
        const int32_t owner = p_.owner[at];
        const double i = v_.lighting == 2                         ? p_.intensity[at]
                         : owner >= 1 && owner <= d_.NumTriangles ? v_.intensity[static_cast<size_t>(owner - 1)]
                                                                  : 1.0;
        const size_t k = std::min(static_cast<size_t>(w & 0xFF), rgb.empty() ? 0 : rgb.size() - 1);
        w = rgb.empty() ? 0 : static_cast<int32_t>(Scaled(rgb[k], i));
        p_.color[at] = w;
      }
      block[at] = static_cast<COLORREF>(w);
    }
    kv_PaintPixelBlock(v_.page.target, 0, 0, p_.columns, p_.rows, block.data(), p_.cell);
  }

  MeshView &v_;
  const PlotDocument &d_;
  MeshPixels &p_;
  const bool custom_;
  double low_ = 0, high_ = 0, tolerance_ = 0;
};

}  // namespace

void kv_DrawSurfaceContent(MeshView &view, MeshPixels &pixels) { SurfaceContent(view, pixels).draw(); }

}  // namespace kv_meshview
