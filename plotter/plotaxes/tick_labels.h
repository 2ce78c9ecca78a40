// Tick label texts and their output: formatting a tick value by an axis slot's number settings, measuring and
// drawing labels in the Numbers font and recording their rectangles on the display.
#ifndef KORVEX_PLOTAXES_TICK_LABELS_H
#define KORVEX_PLOTAXES_TICK_LABELS_H

#include <cstddef>

#include "plotaxes/axis_plan.h"

struct PlotDocument;

// Non-zero: tick labels are neither measured nor drawn (the axis dispatcher's second pass of the X axis).
extern int32_t g_SuppressText;

// Hemisphere letter kinds of kv_AppendHemisphere.
constexpr int kLongitudeLetters = 0;
constexpr int kLatitudeLetters = 1;
constexpr int kNoLetters = 2;

// The number format code of axis slot 1..4 (X, Y, second X, second Y).
int kv_SlotFormat(const PlotDocument &doc, int slot);

// Writes the label of value v with tick step into text by the slot's format, separators and decimals; angle
// formats (16, 17) get the hemisphere letter of `letters` when NSEW is set (the format tested is that of
// letterSlot). Returns the length.
int kv_FormatTickLabel(const PlotDocument &doc, char *text, size_t size, double v, double step, int slot,
                       int letterSlot, int letters);

// A label of the text at the anchor.
TickLabel kv_MakeTickLabel(const char *text, int x, int y, int hAlign, int vAlign, int dir, int slot, SIZE size);

// Whether the text breaks into two lines.
bool kv_IsTwoLineLabel(const char *text);

// The measure the axes use on the current output: the formatted-text renderer in the Numbers font.
SIZE kv_MeasureTickLabel(const char *text, int dir);

// Draws the labels of a plan and records their rectangles while the output is the display.
void kv_DrawTickLabels(HDC dc, HDC refDc, const std::vector<TickLabel> &labels);

#endif
