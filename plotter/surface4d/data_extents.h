// The data extents of a document: its values cleaned, the extents of the data on every axis, the statistics of
// every curve, group or data set, the default contour levels and the 3D scale factors.
#ifndef KORVEX_SURFACE4D_DATA_EXTENTS_H
#define KORVEX_SURFACE4D_DATA_EXTENTS_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_surface4d {

// Brings the derived numbers of the document up to date after its data changed. `owner` owns the message box the
// XY branch may show. Draws nothing.
void kv_Compute3DDataRanges(HWND owner, PlotDocument &doc);

}  // namespace kv_surface4d

#endif
