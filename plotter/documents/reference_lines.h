// Reference lines of a document: a new line's values and the copy of one line over another.
#ifndef KORVEX_DOCUMENTS_REFERENCE_LINES_H
#define KORVEX_DOCUMENTS_REFERENCE_LINES_H

#include "documents/plot_document.h"

inline namespace kv_documents {

// A new line: on the X axis, shown, label in the legend, line type 1, black, 0.03 inch wide, at 0, blank label.
// The drawing state is left as it is.
void kv_InitRefLine(ReferenceLine &line);

// Copies reference line j (1..100) whole over line i.
void kv_CopyRefLine(PlotDocument &doc, int i, int j);

}  // namespace kv_documents

#endif
