// The axes of a plot with grid lines, minor ticks and labels drawn into a 1920 x 1080 bitmap, for the linear and
// logarithmic scale types, next to the same lines and label texts drawn by bare GDI calls.
#include <benchmark/benchmark.h>

#include <cstring>

#include <winport.h>

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/linear_axes.h"
#include "plotaxes/log_axes.h"
#include "plotaxes/scale_axes.h"

namespace {

// Times kv_DrawScaleAxes on scale types 1 to 4 against a plain replay of planned lines and labels.
// Each benchmark makes a Bitmap, Pens, the one static document and a DrawContext over both, then
// sets the dash scale and makes the fonts before its loop, and deletes the fonts after it.
// DrawBareLines plans both axes ahead of its loop, so planning is not part of its time.
class Bitmap {
 public:
  Bitmap() : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1920, -1080, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  // The first bitmap goes back into the DC before the deletes, because GDI does not delete a
  // bitmap while it is selected into a DC.
  ~Bitmap() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The drawing of document 1 into the bitmap on a display of 96 dpi.
DrawContext MakeContext(Bitmap &bitmap, PlotDocument &doc) {
  DrawRequest request;
  request.document = 1;
  request.target = request.reference = bitmap.dc();
  request.rect = {0, 0, 1920, 1080};
  // The 508.0 fits the other numbers: 1920 pixels at 96 per inch are 20 inches, and 20 times 25.4
  // is 508 mm.
  request.device.metrics = {1920, 508.0, 96, 96};
  return DrawContext(request, doc);
}

// Returns the same static object on each call, cleared and filled anew, so a later call overwrites
// the document an earlier reference still points to.
PlotDocument &MakeDocument(int scale) {
  static PlotDocument document;
  std::memset(&document, 0, sizeof document);
  g_DocTable[1] = &document;
  g_ActiveDocument = 1;
  PlotDocument &d = document;
  d.ScaleType = static_cast<uint8_t>(scale);
  double rect[4] = {160, 960, 1800, 80};
  std::memcpy(d.Drawn.PlotRect, rect, sizeof rect);
  // Scale 1 leaves both axes linear, 2 makes Y logarithmic, 3 makes X so, and 4 both.
  bool logX = scale == 3 || scale == 4, logY = scale == 2 || scale == 4;
  // A logarithmic axis needs limits above zero, so X then runs from 1 to 10000, four decades; a
  // linear X runs from 0 to 100.
  d.Settled.ExtentXLow = logX ? 1 : 0, d.Settled.ExtentXHigh = logX ? 10000 : 100;
  d.Settled.ExtentYLow[1] = logY ? 0.01 : 0, d.Settled.ExtentYHigh[1] = logY ? 1000 : 50;
  d.GridType = 1;
  d.TickOptions = 3;
  d.TickLength = 80;
  d.MinorGridLines[1] = d.MinorGridLines[2] = 5;
  d.MajorGridLineType = 1;
  d.MinorGridLineType = 3;
  d.Drawn.LinePixelWidths[2] = 1;
  d.DrawScale = 1;
  d.LogTicks = 1;
  for (int k = 1; k <= 4; ++k) d.decimalplaces[k] = -1;
  d.FirstCurveShown = d.LastCurveShown = 1;
  return d;
}

struct Pens {
  Pens() {
    axes.frame = axes.tick = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    axes.grid = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    axes.minorGrid = axes.minorTick = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
    axes.majorTickLength = 12;
    axes.minorTickLength = 6;
  }
  // Three deletes cover all five pen fields, since frame and tick share one handle and so do
  // minorGrid and minorTick.
  ~Pens() {
    DeleteObject(axes.frame);
    DeleteObject(axes.grid);
    DeleteObject(axes.minorGrid);
  }
  AxisOutput axes;
};

// Tick runs: 11 X ticks and 11 Y ticks on linear axes.
void DrawAxes(benchmark::State &state) {
  Bitmap bitmap;
  Pens pens;
  int scale = static_cast<int>(state.range(0));
  PlotDocument &d = MakeDocument(scale);
  DrawContext context = MakeContext(bitmap, d);
  kv_SetDashScale(context);  // as the painter's set-up does
  kv_MakeFonts(context, bitmap.dc(), bitmap.dc(), context.rect);
  for (auto _ : state) {
    double xFirst = d.Settled.ExtentXLow, xLast = d.Settled.ExtentXHigh;
    // Index 1 of the document's limits goes to index 0 here. On a linear axis a step of 5 from 0
    // reaches 50 at the 11th tick.
    double yFirst[2] = {d.Settled.ExtentYLow[1], 0}, yLast[2] = {d.Settled.ExtentYHigh[1], 0}, yStep[2] = {5, 0};
    // Zeroed in each pass so that label counts from one drawing do not carry into the next.
    std::memset(d.Drawn.TickLabelRectCount, 0, sizeof d.Drawn.TickLabelRectCount);
    kv_DrawScaleAxes(context, pens.axes, xFirst, xLast, 10, 11, yFirst, yLast, yStep, 11);
  }
  kv_DeleteDocumentFonts(context, bitmap.dc(), bitmap.dc());
}

// The reference: the lines and label texts the axes plan, drawn by bare MoveToEx, LineTo and TextOutA.
void DrawBareLines(benchmark::State &state) {
  Bitmap bitmap;
  Pens pens;
  int scale = static_cast<int>(state.range(0));
  PlotDocument &d = MakeDocument(scale);
  DrawContext context = MakeContext(bitmap, d);
  kv_SetDashScale(context);  // as the painter's set-up does
  kv_MakeFonts(context, bitmap.dc(), bitmap.dc(), context.rect);
  const double yStart[2] = {d.Settled.ExtentYLow[1], 0}, yEnd[2] = {d.Settled.ExtentYHigh[1], 0}, ySteps[2] = {5, 0};
  bool ok = true;
  // Gives each label the same 30 x 16 size, whatever its text, so the plans do not depend on font
  // measurement.
  LabelMeasure fixed = [](const char *, int) { return SIZE{30, 16}; };
  AxisPlan x = scale == 3 || scale == 4
                   ? kv_PlanLogXAxis(context, pens.axes, d.Settled.ExtentXLow, d.Settled.ExtentXHigh, 1, fixed, ok)
                   : kv_PlanLinearXAxis(context, pens.axes, 0, 10, 11, yStart, ySteps, 11, fixed);
  AxisPlan y = scale == 2 || scale == 4 ? kv_PlanLogYAxis(context, pens.axes, yStart, yEnd, ySteps, fixed, ok)
                                        : kv_PlanLinearYAxis(context, pens.axes, yStart, ySteps, 11, 0, 10, 11, fixed);
  SelectObject(bitmap.dc(), kv_HandleFrom<HFONT>(d.Drawn.FontHandle[1]));
  for (auto _ : state) {
    for (const AxisPlan *plan : {&x, &y}) {
      for (const AxisLine &line : plan->lines) {
        MoveToEx(bitmap.dc(), line.x0, line.y0, nullptr);
        LineTo(bitmap.dc(), line.x1, line.y1);
      }
      for (const TickLabel &label : plan->labels)
        TextOutA(bitmap.dc(), label.x, label.y, label.text, static_cast<int>(std::strlen(label.text)));
    }
  }
  kv_DeleteDocumentFonts(context, bitmap.dc(), bitmap.dc());
}

BENCHMARK(DrawAxes)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawBareLines)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
