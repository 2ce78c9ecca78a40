// The measures of the titles around an XY plot: whether one is empty, its line breaks and its widest line.
#ifndef KORVEX_XYPLOT_TITLE_MEASURES_H
#define KORVEX_XYPLOT_TITLE_MEASURES_H

#include <winport.h>

#include "documents/plot_document.h"

// Whether a title of the drawing's texts has nothing but blanks.
bool kv_TitleEmpty(const char *text);

// The number of "\n" line breaks in a title.
int kv_TitleBreaks(const char *text);

// The width of the widest line of a title in the document's font slot, measured in reference.
int kv_TitleWidestLine(HDC target, HDC reference, const PlotDocument &doc, const char *text, int slot);

// The width of a whole title centred in the slot's font, measured in reference.
int kv_TitleWidth(HDC target, HDC reference, const PlotDocument &doc, const char *text, int slot);

#endif
