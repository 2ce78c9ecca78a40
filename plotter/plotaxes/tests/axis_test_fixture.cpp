/*
 * Builds the world the axis tests plan and draw in, and reads finished plans back. SetUp fills
 * document 1 and the pens, tests then adjust the document and ask Context for a drawing of it, and
 * the static helpers pick positions and labels out of the resulting plan.
 */
#include "axis_test_fixture.h"

#include <cstring>

#include "documents/document_table.h"
#include "support/output_kind.h"

void AxisDrawTest::SetUp() {
  DocumentTest::SetUp();
  PlotDocument &d = doc();
  d.ScaleType = 1;
  // Left, bottom, right, top: y grows downward, so a Y value of 0 lies at 500 and 10 at 100.
  d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 500, d.Drawn.PlotRect[2] = 600, d.Drawn.PlotRect[3] = 100;
  SetExtents(0, 10, 0, 10);
  d.Drawn.FontLineHeight[1] = 12;
  d.Drawn.FontCharWidth[1] = 6;
  d.Drawn.LinePixelWidths[2] = 1;  // axis pen one unit wide: w = 0
  d.TickLength = 80;
  d.TickOptions = 1;
  d.MajorGridLineType = 3;
  d.MinorGridLineType = 3;
  d.decimalplaces[1] = d.decimalplaces[2] = d.decimalplaces[3] = d.decimalplaces[4] = -1;
  d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = d.NumberFormatY2 = 0;
  d.FirstCurveShown = d.LastCurveShown = 1;
  axes_ = {};
  axes_.majorTickLength = 10;
  axes_.minorTickLength = 5;
  axes_.frame = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  axes_.grid = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  axes_.tick = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  axes_.minorGrid = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  axes_.minorTick = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  Context();
}

// The drawing goes first, while its pens and document still exist; the base class comes last.
void AxisDrawTest::TearDown() {
  context_.reset();
  for (HPEN pen : {axes_.frame, axes_.grid, axes_.tick, axes_.minorGrid, axes_.minorTick})
    if (!kv_IsNullPen(pen)) DeleteObject(pen);
  DocumentTest::TearDown();
}

PlotDocument &AxisDrawTest::doc() const { return *kv_Document(1); }

// Replaces the drawing kept in context_, so a reference from an earlier call dangles.
DrawContext &AxisDrawTest::Context(HDC dc) {
  DrawRequest request;
  request.document = 1;
  request.target = request.reference = dc;
  request.device.kind = kOutputDisplay;
  request.device.metrics = {1000, 250.0};  // 4 pixels per millimetre
  context_ = std::make_unique<DrawContext>(request, doc());
  return *context_;
}

// Low may exceed high, which gives a falling axis. Only the first Y axis is set.
void AxisDrawTest::SetExtents(double xlo, double xhi, double ylo, double yhi) {
  doc().Settled.ExtentXLow = xlo, doc().Settled.ExtentXHigh = xhi;
  doc().Settled.ExtentYLow[1] = ylo, doc().Settled.ExtentYHigh[1] = yhi;
}

SIZE AxisDrawTest::Measure(const char *text, int dir) {
  // Looks for a backslash followed by n, not a newline character. Both count towards the width:
  // a\nb measures 32 by 24, or 24 by 32 when dir is 2.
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

// Returns the first match or null. The pointer refers into the plan, so with a temporary plan it
// is good only within the same expression.
const TickLabel *AxisDrawTest::Label(const AxisPlan &plan, int slot, const char *text) {
  for (const TickLabel &label : plan.labels)
    if (label.slot == slot && std::strcmp(label.text, text) == 0) return &label;
  return nullptr;
}
