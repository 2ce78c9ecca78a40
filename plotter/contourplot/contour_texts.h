// Measuring and drawing the texts of a contour plot: titles split at their line breaks, numbers of a slot.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_TEXTS_H
#define KORVEX_CONTOURPLOT_CONTOUR_TEXTS_H

#include <string>
#include <vector>

#include "contourplot/contour_context.h"
#include "pageparts/title_lines.h"

inline namespace kv_contourplot {

// Whether a text, without trailing blanks, is not empty.
bool kv_TextPresent(const char *text);
// The size of a text in the font of a slot, measured on the reference DC.
SIZE kv_MeasureSlotText(const ContourContext &c, const char *text, int slot);
// Draws a text in a font and colour with the alignments; returns its size.
SIZE kv_DrawSlotText(const ContourContext &c, const char *text, HFONT font, COLORREF colour, int x, int y, int hAlign,
                     int vAlign);
HFONT kv_SlotFont(const PlotDocument &doc, int slot);
// The text of a number in one of the four number slots (1 X, 2 Y, 3 Z, 4 the fourth value).
std::string kv_SlotNumber(const PlotDocument &doc, int slot, double value, double step);

}  // namespace kv_contourplot

#endif
