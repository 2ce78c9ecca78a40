// The lines and labels of one axis, worked out before anything is drawn: the axis routines plan, then draw the
// plan. Tests read the plan for exact positions.
#ifndef KORVEX_PLOTAXES_AXIS_PLAN_H
#define KORVEX_PLOTAXES_AXIS_PLAN_H

#include <winport.h>

#include <functional>
#include <vector>

inline namespace kv_plotaxes {

enum class AxisPen { kFrame, kGrid, kTick, kMinorGrid, kMinorTick };

// A line from (x0, y0) to (x1, y1), the end point left out. Pattern lines go through the dash primitives with the
// mask; plain lines are solid GDI lines of the pen.
struct AxisLine {
  int x0, y0, x1, y1;
  AxisPen pen;
  int mask;
  bool plain;
};

// A tick label: its text of the formatted-text language, anchor, alignment flags (horizontal 0 left, 2 right,
// 6 centred; vertical 0 top, 8 bottom), direction (0 level, 1 turned 45 degrees, 2 turned 90 degrees), the
// axis slot (1 X, 2 Y, 3 second X, 4 second Y) whose label rectangles record it, and its measured size.
struct TickLabel {
  char text[64];
  int x, y;
  int hAlign, vAlign;
  int dir;
  int slot;
  SIZE size;
};

struct AxisPlan {
  std::vector<AxisLine> lines;
  std::vector<TickLabel> labels;
  bool blackPenAtEnd = false;  // leave the stock black pen selected
};

// The size of a label text as drawn in direction dir (0, 1 or 2); the axis routines thin and place labels by it.
using LabelMeasure = std::function<SIZE(const char *text, int dir)>;

class TickLabelOutput;

// Draws the plan's lines with the output's pens into its DC and its labels through the output.
void kv_DrawAxisPlan(TickLabelOutput &output, const AxisPlan &plan);

}  // namespace kv_plotaxes

#endif
