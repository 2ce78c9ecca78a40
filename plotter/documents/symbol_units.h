// Symbol sizes in Y units, and the one rule every reader takes them by: a scale whose Y axis is not linear
// (logarithmic, probability, tripartite) takes none, and there each size counts as automatic. The record keeps the
// settings as they were set.
#ifndef KORVEX_DOCUMENTS_SYMBOL_UNITS_H
#define KORVEX_DOCUMENTS_SYMBOL_UNITS_H

#include "documents/plot_document.h"

inline namespace kv_documents {

// Whether symbol sizes may be given in Y units on the scale type.
bool kv_ScaleTakesSymbolUnits(int scale);

// Whether the document's symbol sizes are read in Y units: SymbolUnits set on a scale that takes them.
bool kv_SymbolSizesInYUnits(const PlotDocument &doc);

// The symbol size of curve k (1..kMaxCurves) as read: 0 (automatic) for a size in Y units on a scale that takes
// none, else SymbolSize[k].
double kv_ReadSymbolSize(const PlotDocument &doc, int k);

}  // namespace kv_documents

#endif
