// Removal of the curves without points before a document is saved.
#ifndef KORVEX_FILES_EMPTY_CURVES_H
#define KORVEX_FILES_EMPTY_CURVES_H

#include "documents/plot_document.h"

inline namespace kv_files {

// Removes every curve 1..NumCurves whose NumPoints is 0 or less; later curves move down one place with their
// values, legend, label, line and symbol types, Y axis and X facts.
void kv_DropEmptyCurves(PlotDocument &doc);

}  // namespace kv_files

#endif
