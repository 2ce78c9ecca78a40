// A document with one red curve on a fixed plot rectangle and fixed extents, for drawing the curve stages
// (curves, fills, error bars, reference lines) straight into a white canvas without the layout.
#ifndef KORVEX_XYPLOT_TESTS_STAGE_FIXTURE_H
#define KORVEX_XYPLOT_TESTS_STAGE_FIXTURE_H

#include <memory>
#include <vector>

#include "document_fixture.h"
#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "pixel_canvas.h"

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct DataPoint {
  double x, y;
};

class StageTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  PlotDocument &doc();

  // Curve k of the points; the plot rectangle 40..360 across and 260..20 up; extents 0..10 on both axes.
  void MakeCurve(int k, const std::vector<DataPoint> &points, int scale = 1);
  // The device point of a data point by the axis transforms (kv_DataToPlotPoint), on Y axis 1.
  POINT At(double x, double y);
  // Whether a pixel within `reach` of (x, y) has the colour.
  static bool Near(const PixelCanvas &canvas, POINT p, COLORREF colour, int reach = 1);
  // The drawing of document 1 into the canvas on the fixture's device (a display of metrics_, unclipped, not
  // anti-aliased), curve 1 red and the others blue; it lasts until the next call.
  DrawContext &Context(PixelCanvas &canvas);
  // Draws the curves into the canvas with the plot region selected.
  void DrawCurves(PixelCanvas &canvas);

  DeviceMetrics metrics_{400, 400 * 25.4 / 96, 96, 96};
  RECT clipRect_{40, 20, 361, 261};        // where lines clip, the plot rectangle
  RECT symbolClipRect_{39, 19, 362, 262};  // where symbol centres clip

 private:
  std::unique_ptr<DrawContext> context_;
};

#endif
