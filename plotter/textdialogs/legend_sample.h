// The curve sample of the XY legend dialog: the curve's line and two of its symbols as the legend draws them.
#ifndef KORVEX_TEXTDIALOGS_LEGEND_SAMPLE_H
#define KORVEX_TEXTDIALOGS_LEGEND_SAMPLE_H

#include <winport.h>
#include "documents/plot_document.h"

inline namespace kv_textdialogs {

// Paints the sample of the curve of the dialog's copy into the rectangle of the dialog (dialog coordinates) on its
// face colour; nothing for a curve outside 1..NumCurves or one that holds bubble values.
void kv_DrawLegendSample(HWND dialog, PlotDocument &doc, const RECT &rect, int curve);

}  // namespace kv_textdialogs

#endif
