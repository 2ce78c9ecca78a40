/*
 * Sets up document 1 with a fixed scale, fills in curve data, and draws it through a context built
 * for the test's canvas. SetUp must run first, because the other methods write to or read from the
 * document it prepares. Tests usually add curves, draw them, then look for colours around the
 * points the axis transform gives.
 */
#include "stage_fixture.h"

#include <cstring>

#include "axes/point_transforms.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "support/output_kind.h"
#include "xyplot/xy_curves.h"

void StageTest::SetUp() {
  DocumentTest::SetUp();
  int result = 0;
  kv_AllocateCurves(1, 4, 4096, result);
  ASSERT_EQ(result, 1);
  PlotDocument &d = doc();
  d.ScaleType = 1;
  d.PolarAngleUnit = 1;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10;
  for (int a = 1; a <= kMaxYAxes; ++a) d.Settled.ExtentYLow[a] = 0, d.Settled.ExtentYHigh[a] = 10;
  // The order is left, bottom, right, top. Ten units over 320 by 240 pixels make one unit 32
  // pixels across and 24 up on linear axes.
  const double rect[4] = {40, 260, 360, 20};
  std::memcpy(d.Drawn.PlotRect, rect, sizeof rect);
}

void StageTest::TearDown() {
  // The context was built on the document, so it goes before the base class tears down.
  context_.reset();
  DocumentTest::TearDown();
}

PlotDocument &StageTest::doc() { return *g_DocTable[1]; }

// Points are stored from index 1. The curve count only grows, and the scale belongs to the whole
// document, so the last call decides it.
void StageTest::MakeCurve(int k, const std::vector<DataPoint> &points, int scale) {
  PlotDocument &d = doc();
  d.ScaleType = static_cast<uint8_t>(scale);
  d.NumCurves = std::max(d.NumCurves, k);
  d.FirstCurveShown = 1;
  d.LastCurveShown = d.NumCurves;
  d.NumPoints[k] = static_cast<int>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    kv_X(d, static_cast<int>(i + 1), k) = points[i].x;
    kv_Y(d, static_cast<int>(i + 1), k) = points[i].y;
  }
  d.LineType[k] = 1;
  d.Drawn.LinePixelWidths[k + 3] = 1;
  d.SymbolFrequency[k] = 1;
  d.SymbolOpacity[k] = 100;
  d.AxisNum[k] = 1;
}

POINT StageTest::At(double x, double y) {
  int32_t px = 0, py = 0;
  kv_DataToPlotPoint(doc(), 1, x, y, px, py);
  return {px, py};
}

bool StageTest::Near(const PixelCanvas &canvas, POINT p, COLORREF colour, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (canvas.at(p.x + dx, p.y + dy) == colour) return true;
  return false;
}

DrawContext &StageTest::Context(PixelCanvas &canvas) {
  DrawRequest request;
  request.document = 1;
  request.target = request.reference = canvas.dc();
  request.rect = {0, 0, canvas.width(), canvas.height()};
  request.device.kind = kOutputDisplay;
  request.device.metrics = metrics_;
  // Replacing the context destroys the previous one, so references from earlier calls become
  // invalid.
  context_ = std::make_unique<DrawContext>(request, doc());
  for (int k = 1; k <= kMaxCurves; ++k) context_->curveColors[k] = k == 1 ? kRed : kBlue;
  context_->lines.clipRect = clipRect_;
  context_->lines.symbolClipRect = symbolClipRect_;
  context_->lines.symbolBackColour = kWhite;
  kv_SetDashScale(*context_);
  return *context_;
}

void StageTest::DrawCurves(PixelCanvas &canvas) {
  DrawContext &context = Context(canvas);
  HRGN plot = CreateRectRgnIndirect(&clipRect_);
  const RECT whole{0, 0, canvas.width(), canvas.height()};
  HRGN device = CreateRectRgnIndirect(&whole);
  SelectClipRgn(canvas.dc(), plot);
  kv_DrawXYCurves(context, PlotClipRegions{plot, device});
  // The clip is lifted so that later work on the canvas reaches pixels outside the plot. The
  // regions are deleted only after drawing, which uses their handles.
  SelectClipRgn(canvas.dc(), nullptr);
  DeleteObject(plot);
  DeleteObject(device);
}
