// Tick label texts and their output: formatting a tick value by an axis slot's number settings, measuring and
// drawing labels in the Numbers font and recording their rectangles on the display.
#ifndef KORVEX_PLOTAXES_TICK_LABELS_H
#define KORVEX_PLOTAXES_TICK_LABELS_H

#include <cstddef>
#include <string>

#include "drawing/draw_context.h"
#include "drawing/text_placement.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

// Hemisphere letter kinds of kv_AppendHemisphere.
constexpr int kLongitudeLetters = 0;
constexpr int kLatitudeLetters = 1;
constexpr int kNoLetters = 2;

// The number format code of axis slot 1..4 (X, Y, second X, second Y).
int kv_SlotFormat(const PlotDocument &doc, int slot);

// Writes the label of value v with tick step into text by the slot's format (as the axes' pass takes it),
// separators and decimals; angle formats (16, 17) get the hemisphere letter of `letters` when NSEW is set (the
// format tested is that of letterSlot). Returns the length.
int kv_FormatTickLabel(const AxisOutput &axes, const PlotDocument &doc, char *text, size_t size, double v, double step,
                       int slot, int letterSlot, int letters);

// The same label as a string, without the blanks that pad it.
std::string kv_TickLabelText(const PlotDocument &doc, double v, double step, int slot, int letterSlot, int letters);

// A label of the text at the anchor.
TickLabel kv_MakeTickLabel(const char *text, int x, int y, int hAlign, int vAlign, int dir, int slot, SIZE size);

// Whether the text breaks into two lines.
bool kv_IsTwoLineLabel(const char *text);

// The label output of one axis call of a drawing: the context's target and reference, the axis pens, the Numbers
// font and, made when first asked for, its copies turned 45 and 90 degrees. At its end the Numbers font is selected
// back and the turned fonts are deleted.
class TickLabelOutput {
 public:
  TickLabelOutput(DrawContext &context, const AxisOutput &axes);
  ~TickLabelOutput();
  TickLabelOutput(const TickLabelOutput &) = delete;
  TickLabelOutput &operator=(const TickLabelOutput &) = delete;

  HFONT Font(int dir);
  // The size of a label in the label font of direction dir, by the formatted-text renderer in the reference; 0 by 0
  // when the axes draw no labels.
  SIZE Measure(const char *text, int dir);
  // Measure as the axis planners take it.
  LabelMeasure Measurer() {
    return [this](const char *text, int dir) { return Measure(text, dir); };
  }
  DrawContext &context() const { return context_; }
  const AxisOutput &axes() const { return axes_; }
  HDC dc() const { return context_.target; }
  HDC refDc() const { return context_.reference; }

 private:
  DrawContext &context_;
  const AxisOutput &axes_;
  HFONT turned_[3] = {nullptr, nullptr, nullptr};
};

// Draws the labels through the output (none when the axes draw no labels) and records their rectangles while the
// output is the display.
void kv_DrawTickLabels(TickLabelOutput &output, const std::vector<TickLabel> &labels);

}  // namespace kv_plotaxes

#endif
