// Points that a client appends to a document that exists (formats "KORVEXADDDATA" and "KORVEXADDDATA8").
#ifndef KORVEX_DDE_ADDED_POINTS_H
#define KORVEX_DDE_ADDED_POINTS_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_dde {

// The 16-byte header of a poke of added points; the values follow it, 4 bytes each ("KORVEXADDDATA") or 8
// ("KORVEXADDDATA8").
struct AddDataHeader {
  int32_t Document;   // 1..32
  int32_t DataType;   // 0 XY curve, 4 scattered XYZ, 6 one-dimensional group, 7 XYZ set, 8 scattered XYZV, 9 XYZV set
  int32_t Curve;      // receiving curve, group or set; 0 a new one
  int32_t NumPoints;  // above 0
};
static_assert(sizeof(AddDataHeader) == 16, "added-data header is 16 bytes");

// The fraction of the X range by which fixed X extents move on while appended points pass their high end (0 none).
extern double g_PanFraction;

// Appends the points of a poke to its document and shows them; result 0x8000 when accepted, 0 when refused
// (precision 0: single values, 1: doubles). XY points are checked against the scale type (unless the document defers
// its checks): when it cannot show them it gives way to its fall-back, with kResultScaleReplaced plus the reason in
// the low byte of the accepted answer and the reason in the error log.
//
// Refused, the document unchanged: no data, a document number without a document, NumPoints not above 0, an
// unknown DataType, a DataType 4, 6, 7, 8 or 9 that is not the document's kind (0 takes an XY document), or data
// shorter than the points need. XY curves take X and Y values, or Y values only (their X the points' 0-based
// positions). Fixed X extents move on by g_PanFraction of their width while the newest X passes their end, and the
// frame's Extents command draws the document with them. Otherwise points added to a curve of a linear plot whose
// segments stay inside the axes are drawn at once onto the window and its cached bitmap; anything else draws the
// document again. Scattered nodes are merged and triangulated again (too few nodes leave no mesh, still accepted).
// One-dimensional groups stay in ascending order. A new curve, group or set past 100 is refused.
void kv_PokeAddData(HCONV conversation, HDDEDATA data, uint16_t &result, int precision);

// The poke's record itself (size bytes); the same result.
uint16_t kv_TakeAddedPoints(const uint8_t *data, uint64_t size, int precision);

// Moves fixed X extents (ExtentXLow..ExtentXHigh, and the manual ones the drawing takes) on by g_PanFraction of
// their width while `newest` lies beyond their high end; true when they moved. Extents of no width do not move.
bool kv_PanFixedExtents(PlotDocument &doc, double newest);

// Copies what document n's window (or output window) shows into its cached bitmap, so that the next paint shows
// what was drawn onto the window after the last drawing.
void kv_KeepWindowInCachedBitmap(int n);

// Re-allocates document n's point block for NumNodes rows and NumCurves + addSet sets; the sets of a data-set
// document (kinds 7 and 9) keep their rows, read from blocks of oldRows rows a set. error is 1 when memory ran
// out: the old block is kept when a copy of it could be made, else the document has no sets.
void kv_GrowDocumentData(int n, int oldRows, int addSet, int &error);

}  // namespace kv_dde

#endif
