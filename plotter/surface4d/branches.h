// The branches of kv_Compute3DDataRanges, one per kind of document. Each ends in kv_FinishExtents (the XYZV
// branch skips it when it refuses the document).
#ifndef KORVEX_SURFACE4D_BRANCHES_H
#define KORVEX_SURFACE4D_BRANCHES_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_surface4d {

void kv_GridExtents(PlotDocument &doc);            // kind 3
void kv_ScatteredExtents(PlotDocument &doc);       // kind 4
void kv_DataSetExtents(PlotDocument &doc);         // kind 7
void kv_XyzvPointExtents(PlotDocument &doc);       // kind 8
void kv_XyzvSetExtents(PlotDocument &doc);         // kind 9
void kv_GroupExtents(PlotDocument &doc);           // kind 6
void kv_XYExtents(PlotDocument &doc, HWND owner);  // every other kind

}  // namespace kv_surface4d

#endif
