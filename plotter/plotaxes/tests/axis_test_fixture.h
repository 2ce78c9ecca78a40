// Test fixture of the axis routines: document 1 active with a 500 x 400 plot area at (100, 100), extents 0..10 on
// both axes, the Numbers font 12 units high and 6 wide, ticks 10 and 5 units long and pens for every line, a
// drawing of it on a display, and a label measure of 8 units a character.
#ifndef KORVEX_PLOTAXES_TESTS_AXIS_TEST_FIXTURE_H
#define KORVEX_PLOTAXES_TESTS_AXIS_TEST_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

class AxisDrawTest : public DocumentTest {
 public:
  // Width 8 per character, height 12 (24 for two-line labels); turned 90 degrees the two exchange.
  static SIZE Measure(const char *text, int dir);

 protected:
  void SetUp() override;
  void TearDown() override;

  PlotDocument &doc() const;
  void SetExtents(double xlo, double xhi, double ylo, double yhi);
  // A drawing of document 1 into dc on a display of 4 pixels a millimetre, unclipped and not anti-aliased; it lasts
  // until the next call.
  DrawContext &Context(HDC dc = nullptr);

  // The along positions of the lines of a plan drawn with the pen, in order.
  static std::vector<int> XPositions(const AxisPlan &plan, AxisPen pen);
  static std::vector<int> YPositions(const AxisPlan &plan, AxisPen pen);
  static std::vector<std::string> Texts(const AxisPlan &plan, int slot);
  static const TickLabel *Label(const AxisPlan &plan, int slot, const char *text);

  AxisOutput axes_;  // a pen for every line, ticks 10 and 5 units long

 private:
  std::unique_ptr<DrawContext> context_;
};

#endif
