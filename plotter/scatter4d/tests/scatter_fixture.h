// 3D scatter documents for the scatter page tests: document 1, active, data sets of one node each.
#ifndef KORVEX_SCATTER4D_TESTS_SCATTER_FIXTURE_H
#define KORVEX_SCATTER4D_TESTS_SCATTER_FIXTURE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"
#include "view3d/projection.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class ScatterPictureTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }
  static bool Paint(PixelCanvas &canvas) { return PaintDocument(canvas); }

  // Data sets of one node each (x, y, z), filled squares a tenth of an inch wide, seen straight from above.
  void Sets(const std::vector<std::array<double, 3>> &nodes) {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXYZSets;
    d.NumNodes = 1;
    d.NumCurves = static_cast<int>(nodes.size());
    int result = 0;
    kv_AllocPointArray(1, d.NumCurves, result);
    ASSERT_EQ(result, 0);
    for (size_t s = 0; s < nodes.size(); ++s) {
      for (int k = 0; k < 3; ++k) d.PointData[3 * s + k] = nodes[s][k];
      d.NumPoints[s + 1] = 1;
      d.SymbolType[s + 1] = 261;
      d.SymbolSize[s + 1] = 100;
      d.SymbolFrequency[s + 1] = 1;
      d.CurveHidden[s + 1] = 0;
    }
    SetPalette(d, {kRed, kBlue});
    d.NumLevels = 2, d.CustomLevels = 0;
    d.Settled.ContourLow = 0, d.Settled.ContourHigh = 10;
    d.Azimuth = 30, d.Elevation = 90;
    SetBare3D(d);
    d.ManualScaleFlags = 0, d.Zoomed = 0;
    d.LineSegmentFlags = 0;
    d.OutlineSymbols = 0;
  }
  // The device point of (x, y, z) in a drawing of the document's view whose box is lo..hi on each axis, centred in
  // the plot area at the largest size that fits.
  POINT BoxDevice(const double lo[3], const double hi[3], double x, double y, double z) {
    const View3D view = kv_View3D(Doc());
    double box[4] = {1e300, -1e300, 1e300, -1e300};
    for (int k = 0; k < 8; ++k) {
      double q[3];
      kv_Project3D(view, k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2], q);
      box[0] = std::min(box[0], q[0]), box[1] = std::max(box[1], q[0]);
      box[2] = std::min(box[2], q[1]), box[3] = std::max(box[3], q[1]);
    }
    const double *r = Doc().Drawn.PlotRect;
    const double scale =
        std::min(std::fabs((r[2] - r[0]) / (box[1] - box[0])), std::fabs((r[3] - r[1]) / (box[3] - box[2])));
    const int ox = static_cast<int>(std::trunc(r[0] + r[2] - (box[1] - box[0]) * scale)) / 2;
    const int oy = static_cast<int>(std::trunc(r[1] + r[3] - (box[3] - box[2]) * scale)) / 2;
    double q[3];
    kv_Project3D(view, x, y, z, q);
    return POINT{static_cast<LONG>(std::trunc((q[0] - box[0]) * scale + ox)),
                 static_cast<LONG>(std::trunc((box[3] - q[1]) * scale + oy))};
  }
  // The same in the drawing of one node at (5, 5, 5): the box is the node's +-1.
  POINT NodeBoxDevice(double x, double y, double z) {
    const double lo[3] = {4, 4, 4}, hi[3] = {6, 6, 6};
    return BoxDevice(lo, hi, x, y, z);
  }
  // The centre of the plot area, where the box's centre column projects from straight above.
  COLORREF Centre(const PixelCanvas &canvas) {
    const double *r = Doc().Drawn.PlotRect;
    return canvas.at(static_cast<int>((r[0] + r[2]) / 2), static_cast<int>((r[1] + r[3]) / 2));
  }
};

#endif
