// The colours of a one-dimensional drawing, mapped for its output.
#ifndef KORVEX_ONEDPLOT_STAT_COLOURS_H
#define KORVEX_ONEDPLOT_STAT_COLOURS_H

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_onedplot {

struct StatColours {
  COLORREF box, boxBorder, whisker, mean, outlier, extreme, dot, confidence, grandMean;
};

// The colours of the drawing's record as its device takes them.
StatColours kv_StatColours(DrawContext &context);

}  // namespace kv_onedplot

#endif
