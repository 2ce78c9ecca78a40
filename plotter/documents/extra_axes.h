// The table of further Y axes of an XY document (axes 2 to 8) and its tidying after a change.
#ifndef KORVEX_DOCUMENTS_EXTRA_AXES_H
#define KORVEX_DOCUMENTS_EXTRA_AXES_H

#include "documents/plot_document.h"

inline namespace kv_documents {

// Record k (2..8) of the Y axis table; record 2 lives in Y2RecordMode..YPoly2, records 3..8 in FurtherYAxes.
YAxisRecord kv_GetYAxisRecord(const PlotDocument &doc, int k);
void kv_SetYAxisRecord(PlotDocument &doc, int k, const YAxisRecord &record);

// Drops independent axes that no curve uses and dependent axes whose base is gone, counts the axes left into
// NumYAxes and moves them, their labels and the axis numbers that name them down so that they fill records 2
// onwards without gaps.
void kv_CompactExtraAxes(PlotDocument &record);

}  // namespace kv_documents

#endif
