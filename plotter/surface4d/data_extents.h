// The data extents of a document: its values cleaned, the extents of the data on every axis, the statistics of
// every curve, group or data set, the default contour levels and the 3D scale factors.
#ifndef KORVEX_SURFACE4D_DATA_EXTENTS_H
#define KORVEX_SURFACE4D_DATA_EXTENTS_H

#include <winport.h>

// Brings the derived numbers of the active document up to date after its data changed. `owner` owns the message
// box the XY branch may show. Draws nothing; does nothing when no document is active.
void kv_Compute3DDataRanges(HWND owner);

#endif
