// Which curves of a document are shown: all of them, or one of the two curve groups (views) of a data-processing
// document, and the one rule every reader takes the shown range by.
#ifndef KORVEX_DOCUMENTS_CURVE_VISIBILITY_H
#define KORVEX_DOCUMENTS_CURVE_VISIBILITY_H

#include "documents/plot_document.h"

inline namespace kv_documents {

// On the document: curves 1..max(NumCurves, 1) shown; unless the data-processing record is a pressure or
// stress record (DataProcessParam2 1 or 2) with curves, every curve back on Y axis 1 with one Y axis; the
// document leaves data-processing mode; then the menus are updated.
void kv_ResetCurveVisibility(PlotDocument &doc);

// The curves shown, as every reader (a drawing, the mouse, a dialog) takes FirstCurveShown and LastCurveShown: the
// first at least 1, the last NumCurves where it is below 1 or beyond NumCurves, and neither beyond kMaxCurves. The
// record keeps the settings as they were set.
struct ShownCurves {
  int first;
  int last;
  int Count() const { return last - first + 1; }
};
ShownCurves kv_ShownCurves(const PlotDocument &doc);

// The curves form two groups when the data-processing mode word and the group switch (DataProcessViewMask) share
// a bit: the first group is curves 1 to DataProcessViewCurve - 1, the second DataProcessViewCurve to
// IntegrationCount + 1.
bool kv_CurvesGrouped(const PlotDocument &doc);

// FirstCurveShown and LastCurveShown of document n: the shown group's curves (DataProcessView 0 the first group,
// else the second) when grouped, else 1..NumCurves. Nothing for a missing document.
void kv_SetVisibleCurveRange(int document);

// What showing another group changes on a document, kept to be put back.
struct ShownCurveGroup {
  int document = 0;
  int32_t group = 0;
  char title[sizeof PlotDocument::Title1] = {};
};

// Remembers the group shown and the first title line of document n.
ShownCurveGroup kv_RememberCurveGroup(int document);

// Shows group 0 or 1 of document n when it is grouped: DataProcessView, the visible range, and the group's title
// (DataProcessLabel1 or 2, blank-padded) as the first title line.
void kv_ShowCurveGroup(int document, int group);

// Puts back the remembered group, its visible range and the first title line as they were, when the document
// is still open.
void kv_RestoreCurveGroup(const ShownCurveGroup &shown);

}  // namespace kv_documents

#endif
