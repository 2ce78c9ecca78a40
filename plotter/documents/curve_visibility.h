// Showing every curve again when new data replace a document's data.
#ifndef KORVEX_DOCUMENTS_CURVE_VISIBILITY_H
#define KORVEX_DOCUMENTS_CURVE_VISIBILITY_H

// On the document: curves 1..max(NumCurves, 1) shown; unless the data-processing record is a pressure or
// stress record (DataProcessParam2 1 or 2) with curves, every curve back on Y axis 1 with one Y axis; the
// document leaves data-processing mode; then the menus are updated.
struct PlotDocument;
void kv_ResetCurveVisibility(PlotDocument &doc);

#endif
