// The curve styles that replace lines and symbols: bubbles sized and coloured by an amplitude curve, vectors whose
// direction, length and colour come from an angle and a magnitude curve, and open-high-low-close bars or
// candlesticks from four curves. Each draws curve `curve` of the active document from point `first` on, with the
// plot region selected.
#ifndef KORVEX_XYPLOT_XY_CURVE_STYLES_H
#define KORVEX_XYPLOT_XY_CURVE_STYLES_H

#include <winport.h>

#include "documents/plot_document.h"

void kv_DrawCurveBubbles(HDC target, HDC reference, PlotDocument &doc, int curve, int first);
void kv_DrawCurveVectors(HDC target, HDC reference, PlotDocument &doc, int curve, int first);
void kv_DrawCurveOhlc(HDC target, HDC reference, PlotDocument &doc, int curve, int first);

#endif
