// The measures of the titles around an XY plot: whether one is empty, its line breaks and its widest line.
#ifndef KORVEX_XYPLOT_TITLE_MEASURES_H
#define KORVEX_XYPLOT_TITLE_MEASURES_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// Whether a title of the drawing's texts has nothing but blanks.
bool kv_TitleEmpty(const char *text);

// The number of "\n" line breaks in a title.
int kv_TitleBreaks(const char *text);

// The width of the widest line of a title in the font slot of the drawing's record, measured in its reference.
int kv_TitleWidestLine(DrawContext &context, const char *text, int slot);

// The width of a whole title centred in the slot's font, measured in the drawing's reference.
int kv_TitleWidth(DrawContext &context, const char *text, int slot);

}  // namespace kv_xyplot

#endif
