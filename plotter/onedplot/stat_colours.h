// The colours of a one-dimensional drawing, mapped for its output.
#ifndef KORVEX_ONEDPLOT_STAT_COLOURS_H
#define KORVEX_ONEDPLOT_STAT_COLOURS_H

#include <winport.h>

#include "documents/plot_document.h"

struct StatColours {
  COLORREF black, grid, box, boxBorder, whisker, mean, outlier, extreme, dot, confidence, grandMean;
};

// The colours for the output being drawn: palette-relative on metafiles, else plain.
StatColours kv_StatColours(const PlotDocument &doc);

#endif
