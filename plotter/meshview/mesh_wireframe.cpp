/*
 * Draws the mesh as line segments and pixels on the device context, without a depth buffer.
 * kv_DrawMeshWireframePlot sets up the view, paints the page frame, makes the screen triangles and
 * hands them to Wireframe; the view metrics and notes follow. In Wireframe the edges come first,
 * then the tick lines, then the dots, so each layer paints over the one before.
 */
#include "meshview/mesh_wireframe.h"

#include <algorithm>
#include <cmath>

#include "drawing/antialias.h"
#include "meshview/mesh_grid_lines.h"
#include "meshview/mesh_view.h"
#include "pageparts/box_frame.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"
#include "support/device_coordinates.h"

inline namespace kv_meshview {

namespace {

class Wireframe {
 public:
  explicit Wireframe(MeshView &v) : v_(v), d_(v.page.context.doc), dc_(v.page.target) {}

  void draw() {
    if ((v_.drawFlags & 1) != 0) Edges();
    if ((v_.drawFlags & 2) != 0) GridLines();
    if (d_.SymbolType[1] != 0) Dots();
  }

 private:
  // The pen is selected for the smoothed line too: it draws the core of a line wider than a pixel.
  void Segment(POINT a, POINT b, COLORREF colour, HPEN pen) {
    SelectObject(dc_, pen);
    // Without smoothing, `colour` is ignored and the selected pen alone decides how the line
    // looks.
    if (v_.page.context.antiAlias) {
      kv_DrawAAThickLine(dc_, a.x, a.y, b.x, b.y, colour, v_.page.surfaceLineWidth);
      return;
    }
    MoveToEx(dc_, a.x, a.y, nullptr);
    LineTo(dc_, b.x, b.y);
  }

  // The end of edge P-Q at P: P itself inside the displayed Z range, else where the edge crosses the bound that P
  // lies beyond.
  POINT ClippedEnd(const ScreenTriangle &t, int p, int q) const {
    // With zp = 8, zq = 2 and an upper bound of 5, f is (5 - 8) / (2 - 8) = 0.5, the middle of the
    // edge. Edges() has already dropped edges with both ends beyond one bound, so zq differs from
    // zp whenever the division runs.
    const double zp = t.ZValue[p], zq = t.ZValue[q];
    double bound = zp;
    if (zp < d_.Settled.ExtentZLow) bound = d_.Settled.ExtentZLow;
    if (zp > d_.Settled.ExtentZHigh) bound = d_.Settled.ExtentZHigh;
    const double f = bound == zp ? 0 : (bound - zp) / (zq - zp);
    return POINT{kv_Nearest(t.DeviceX[p] + f * (t.DeviceX[q] - t.DeviceX[p])),
                 kv_Nearest(t.DeviceY[p] + f * (t.DeviceY[q] - t.DeviceY[p]))};
  }

  void Edges() {
    const COLORREF colour = static_cast<COLORREF>(d_.BorderColor);
    for (int m = 1; m <= d_.NumTriangles; ++m) {
      if (!kv_MeshTriangleDrawable(v_, m)) continue;
      const ScreenTriangle &t = v_.triangles[static_cast<size_t>(m - 1)];
      for (int e = 0; e < 3; ++e) {
        const int p = e, q = (e + 1) % 3;
        // Without a fixed box the edge is drawn whole, whatever its Z values.
        if (!v_.fixedBox) {
          Segment(POINT{kv_Nearest(t.DeviceX[p]), kv_Nearest(t.DeviceY[p])},
                  POINT{kv_Nearest(t.DeviceX[q]), kv_Nearest(t.DeviceY[q])}, colour, v_.page.meshPen);
          continue;
        }
        const double zp = t.ZValue[p], zq = t.ZValue[q];
        // Only edges wholly beyond one bound go. An edge from below the range to above it stays
        // and is cut at both ends.
        if ((zp < d_.Settled.ExtentZLow && zq < d_.Settled.ExtentZLow) ||
            (zp > d_.Settled.ExtentZHigh && zq > d_.Settled.ExtentZHigh))
          continue;
        Segment(ClippedEnd(t, p, q), ClippedEnd(t, q, p), colour, v_.page.meshPen);
      }
    }
  }

  void GridLines() {
    const COLORREF colour = static_cast<COLORREF>(d_.GridColor);
    kv_ForEachGridChord(v_, kv_MeshGridTicks(v_), [&](int, DepthPoint a, DepthPoint b) {
      // The clip moves a and b in place, so the test and the drawing below use the shortened
      // chord.
      if (!kv_ClipSegmentToZRange(a, b, d_.Settled.ExtentZLow, d_.Settled.ExtentZHigh)) return;
      if ((a.Z > d_.Settled.ExtentZHigh && b.Z > d_.Settled.ExtentZHigh) ||
          (a.Z < d_.Settled.ExtentZLow && b.Z < d_.Settled.ExtentZLow))
        return;
      Segment(POINT{a.X, a.Y}, POINT{b.X, b.Y}, colour, v_.page.tickLinePen);
    });
  }

  void Dots() {
    const RECT &r = v_.page.rect;
    for (int m = 1; m <= d_.NumTriangles; ++m) {
      if (!kv_MeshTriangleDrawable(v_, m)) continue;
      const ScreenTriangle &t = v_.triangles[static_cast<size_t>(m - 1)];
      for (int c = 0; c < 3; ++c) {
        const int x = kv_TruncatedPlotCoordinate(t.DeviceX[c]), y = kv_TruncatedPlotCoordinate(t.DeviceY[c]);
        // A black 3 x 3 square round the corner, trimmed at the page: x = 0 paints columns 0 and 1
        // only.
        for (int py = std::max(0, y - 1); py <= std::min<int>(r.bottom, y + 1); ++py)
          for (int px = std::max(0, x - 1); px <= std::min<int>(r.right, x + 1); ++px)
            SetPixel(dc_, px, py, RGB(0, 0, 0));
      }
    }
  }

  MeshView &v_;
  const PlotDocument &d_;
  HDC dc_;
};

}  // namespace

bool kv_DrawMeshWireframePlot(DrawContext &context) {
  const PlotDocument &work = context.doc;
  Page3D page(context);
  page.style = PageStyle::kMeshWireframe;
  MeshView view(page, false);
  const bool drawn = kv_SetUpMeshView(view);
  if (drawn) {
    kv_DrawPageFrame(page);
    kv_MakeScreenTriangles(view, false);
    Wireframe(view).draw();
    kv_StoreViewMetrics(page);
    kv_DrawNotes3D(page);
  }
  // The page is released even when the set-up failed; the key follows only a view that was drawn.
  kv_ReleasePage3D(page);
  if (drawn && work.ShowXYZKey != 0) kv_DrawXYZKey(page);
  return drawn;
}

}  // namespace kv_meshview
