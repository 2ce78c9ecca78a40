// The first part of a document file: the header line, the data section of the document's kind and the trailer
// of titles, axis labels, scale and legend placement.
#ifndef KORVEX_FILES_DATA_SECTION_H
#define KORVEX_FILES_DATA_SECTION_H

#include "documents/plot_document.h"
#include "files/document_unit.h"

inline namespace kv_files {

// Writes header, data section and trailer. Throws UnitWriteFailure at the first line that cannot be written.
void kv_WriteDocumentData(DocumentUnit &unit, const PlotDocument &doc);

// Curves 1..NumCurves, bounded by the record's curve tables.
int kv_CurvesInUse(const PlotDocument &doc);

}  // namespace kv_files

#endif
