#include "axis_test_fixture.h"

#include <cstring>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "plotaxes/axis_output.h"
#include "support/output_kind.h"

void AxisDrawTest::SetUp() {
  DocumentTest::SetUp();
  PlotDocument &d = doc();
  d.ScaleType = 1;
  d.PlotRect[0] = 100, d.PlotRect[1] = 500, d.PlotRect[2] = 600, d.PlotRect[3] = 100;
  SetExtents(0, 10, 0, 10);
  d.FontLineHeight[1] = 12;
  d.FontCharWidth[1] = 6;
  d.LinePixelWidths[2] = 1;  // axis pen one unit wide: w = 0
  d.TickLength = 80;
  d.TickOptions = 1;
  d.DrawScale = 1;
  d.MajorGridLineType = 3;
  d.MinorGridLineType = 3;
  d.decimalplaces[1] = d.decimalplaces[2] = d.decimalplaces[3] = d.decimalplaces[4] = -1;
  d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = d.NumberFormatY2 = 0;
  d.FirstCurveShown = d.LastCurveShown = 1;
  g_OutputKind = kOutputDisplay;
  g_DeviceMetrics = {1000, 250.0};  // 4 pixels per millimetre
  g_ClipOn = 0;
  g_AntiAlias = 0;
  g_MajorTickLength = 10;
  g_MinorTickLength = 5;
  framePen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  gridPen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  tickPen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  minorGridPen_ = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  minorTickPen_ = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  g_FramePen = framePen_, g_GridPen = gridPen_, g_TickPen = tickPen_;
  g_MinorGridPen = minorGridPen_, g_MinorTickPen = minorTickPen_;
}

void AxisDrawTest::TearDown() {
  g_FramePen = g_GridPen = g_TickPen = g_MinorGridPen = g_MinorTickPen = nullptr;
  for (HPEN pen : {framePen_, gridPen_, tickPen_, minorGridPen_, minorTickPen_}) DeleteObject(pen);
  g_SuppressText = 0;
  DocumentTest::TearDown();
}

PlotDocument &AxisDrawTest::doc() const { return *kv_Document(1); }

void AxisDrawTest::SetExtents(double xlo, double xhi, double ylo, double yhi) {
  doc().ExtentXLow = xlo, doc().ExtentXHigh = xhi;
  doc().ExtentYLow[1] = ylo, doc().ExtentYHigh[1] = yhi;
}

SIZE AxisDrawTest::Measure(const char *text, int dir) {
  bool twoLines = std::strstr(text, "\\n") != nullptr;
  LONG width = static_cast<LONG>(8 * std::strlen(text)), height = twoLines ? 24 : 12;
  return dir == 2 ? SIZE{height, width} : SIZE{width, height};
}

std::vector<int> AxisDrawTest::XPositions(const AxisPlan &plan, AxisPen pen) {
  std::vector<int> xs;
  for (const AxisLine &line : plan.lines)
    if (line.pen == pen && line.x0 == line.x1) xs.push_back(line.x0);
  return xs;
}

std::vector<int> AxisDrawTest::YPositions(const AxisPlan &plan, AxisPen pen) {
  std::vector<int> ys;
  for (const AxisLine &line : plan.lines)
    if (line.pen == pen && line.y0 == line.y1) ys.push_back(line.y0);
  return ys;
}

std::vector<std::string> AxisDrawTest::Texts(const AxisPlan &plan, int slot) {
  std::vector<std::string> texts;
  for (const TickLabel &label : plan.labels)
    if (label.slot == slot) texts.push_back(label.text);
  return texts;
}

const TickLabel *AxisDrawTest::Label(const AxisPlan &plan, int slot, const char *text) {
  for (const TickLabel &label : plan.labels)
    if (label.slot == slot && std::strcmp(label.text, text) == 0) return &label;
  return nullptr;
}
