// A document's value blocks: X and Y values of its curves, grid Z, points, triangles, hull segments and border
// points, point labels. Result codes: 0 done (also when nothing had to be allocated), 1 out of memory, -1 document number
// outside 1..32.
#ifndef KORVEX_DOCUMENTS_DATA_BLOCKS_H
#define KORVEX_DOCUMENTS_DATA_BLOCKS_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_documents {

// X and Y values allowed for each of the two blocks.
constexpr long long kMaxCurveValues = 536870912;

void kv_AllocCurveArrays(int n, int &result);
void kv_AllocGridArray(int n, int &result);
void kv_AllocPointArray(int n, int sets, int &result);
void kv_AllocBorderArray(int n, int &result);
void kv_AllocTriangleArrays(int n, int &result);

// New, empty X and Y arrays of min(curves, 100) x points. Result 1 done; 0 failed with the old sizes restored
// (empty arrays); -1 failed with no arrays at all.
void kv_AllocateCurves(int n, int curves, int points, int &result);

// New sizes for X and Y keeping the values of the curves in use. Result as kv_AllocateCurves, or 0 when refused.
void kv_GrowDocumentArrays(int n, int curves, int points, int &result);

// Makes document n's X and Y blocks hold at least `curves` curves (at most 100) of `points` points, keeping the
// values of its NumCurves curves in use; nothing is done when they already do. Result 1 done; 0 refused or failed
// with the old blocks kept; -1 failed with no blocks at all.
int kv_EnsureCurveBlocks(int n, int curves, long long points);

// Results of kv_AppendNodeRows.
enum NodeRowsResult : int { kNodeRowsAdded = 0, kNodeRowsNoCopy = 1, kNodeRowsNoBlock = 2 };

// Makes room for `added` nodes after the NumNodes nodes of document n's point block (one set; 4 values a node for
// kinds 8 and 9, else 3): the nodes held stay in front, the new ones are zero and NumNodes grows by added.
// kNodeRowsNoCopy: no memory for a copy of the nodes held, nothing changed. kNodeRowsNoBlock: no memory for the
// larger block; the nodes held are put back when a block for them can still be had (else the document has none)
// and NumCurves becomes 0.
int kv_AppendNodeRows(int n, int added);

// 1 when document n can take one more curve (growing it by one when needed), 0 otherwise.
int kv_EnsureCurveRoom(int n, HWND window);

// Grows the document's point-label block by 128 records: the labels in use are kept, the new records are zero with
// background -1. When the larger block cannot be had nothing changes; callers compare NumPointLabels with
// PointLabelCapacity afterwards. By number: nothing happens when there is no document n.
void kv_GrowPointLabels(PlotDocument &doc);
void kv_GrowPointLabels(int n);

// Replaces document n's point-label block by a zero-filled one of count records, all in use (NumPointLabels and
// PointLabelCapacity = count). False when it cannot be had: the old block and its labels stay.
bool kv_ReplacePointLabels(int n, int count);

// A label with no point and no text: curve, point, position and flags 0, template blank, box -1; its location,
// command value and background stay.
void kv_InitPointLabel(PointLabel &label);

// Label i (counted from 1) of the document := label j, all of its bytes.
void kv_CopyPointLabel(PlotDocument &doc, int i, int j);

// X(i, k) and Y(i, k) of a document, curve k and point i counted from 1.
double &kv_X(PlotDocument &doc, int i, int k);
double &kv_Y(PlotDocument &doc, int i, int k);
const double &kv_X(const PlotDocument &doc, int i, int k);
const double &kv_Y(const PlotDocument &doc, int i, int k);

// Bisection over the document's ascending X values of the curve (points 1..count): the point i with
// X(i) <= x < X(i + 1), or 0 when x is outside them.
void kv_FindPointIndex(const PlotDocument &doc, int curve, int count, double x, int &index);

}  // namespace kv_documents

#endif
