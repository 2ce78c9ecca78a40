// What a click on a document window lands on: the drawn rectangles of the last screen drawing searched in order.
#ifndef KORVEX_MENUCOMMANDS_PLOT_HITS_H
#define KORVEX_MENUCOMMANDS_PLOT_HITS_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_menucommands {

// Whether p lies in r (left and top inclusive, right and bottom exclusive).
bool kv_InRect(const RECT &r, POINT p);

// The point label whose drawn box holds p: 1..NumPointLabels, or 0 for none.
int kv_PointLabelAt(const PlotDocument &d, POINT p);

// The first note along the chain that is drawn (placed and shown) and holds p, or 0. Button-activated notes count
// only when `buttons` is true.
uint32_t kv_ShownNoteAt(const PlotDocument &d, POINT p, bool buttons);

// The curve whose line in the legend holds p: 1..NumCurves, or 0.
int kv_LegendCurveAt(const PlotDocument &d, POINT p);

}  // namespace kv_menucommands

#endif
