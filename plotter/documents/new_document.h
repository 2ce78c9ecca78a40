// New-document set-up after a slot was taken or a document was emptied.
#ifndef KORVEX_DOCUMENTS_NEW_DOCUMENT_H
#define KORVEX_DOCUMENTS_NEW_DOCUMENT_H

inline namespace kv_documents {

struct PlotDocument;

// The plot size every new document starts with: document 1's as the preferences file gave it (none before it is
// read). A size set on a document later stays with that document.
struct NewDocumentPlotSize {
  int UserSize = 0;
  double Width = 6.0, Height = 6.0;
};
extern NewDocumentPlotSize g_NewDocumentPlotSize;

// Gives document n (1..32) the settings of a new, empty XY document: options, counts and texts; the grid and
// triangle blocks released; X and Y blocks kept, or made at the default sizes when it has none; the fonts that the
// preferences file names in [FONTS]; the caption "Plot" and its number.
void kv_InitNewDocument(int n, int mode);

// The new document's options of one-dimensional plots: a median-based box on the quartiles, whiskers to the data
// extents, outliers and extremes marked, legend on.
void kv_SetOneDimensionalOptions(PlotDocument &doc);

}  // namespace kv_documents

#endif
