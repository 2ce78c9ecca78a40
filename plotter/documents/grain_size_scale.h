// What choosing the grain-size scale sets up in a document: the axis titles by the X unit and the second Y axis.
#ifndef KORVEX_DOCUMENTS_GRAIN_SIZE_SCALE_H
#define KORVEX_DOCUMENTS_GRAIN_SIZE_SCALE_H

#include "documents/plot_document.h"

inline namespace kv_documents {

// Sets the document's axis titles by the X unit and links the second Y axis as 100 - Y (percent coarser).
void kv_SetGrainSizeScale(PlotDocument &doc);

}  // namespace kv_documents

#endif
