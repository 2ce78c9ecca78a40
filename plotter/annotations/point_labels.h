// Point labels of a document: the output point of the labelled data point, the label's text, and the drawing of
// every label with its box and leader.
#ifndef KORVEX_ANNOTATIONS_POINT_LABELS_H
#define KORVEX_ANNOTATIONS_POINT_LABELS_H

#include <string>
#include <vector>

#include <winport.h>

#include "annotations/note_layout.h"
#include "documents/plot_document.h"

inline namespace kv_annotations {

// Ties a label of a grid (kind 3) or scattered points (kind 4) to the node nearest its location: curve and point
// become the node's column and row (grids) or its number (points); both 0 when no node lies nearer than 0.99 of
// the data's diagonal.
void kv_MatchPointLabelNode(const PlotDocument &doc, PointLabel &label);

// The output point of the label's data point; (-1, -1) when it has none (no valid point, a 3D view, kinds 7 to 9).
// Unmatched labels of grids and scattered points are matched first.
POINT kv_GetPointLabelAnchor(const PlotDocument &doc, PointLabel &label);

// The label's text: its point's value alone, or its template with the point's "$X", "$Y" and "$Z" and then the
// other text variables of the record put in. Empty when the label has no valid point.
std::string kv_BuildPointLabelText(const PlotDocument &doc, PointLabel &label);

// The lines of a label's text, split at its "\n" escapes.
std::vector<std::string> kv_LabelLines(const std::string &text);

// Draws every label of the document that is not mouse-activated and whose point and place lie on the plot, and
// keeps each label's box and the node its anchor settled on in the drawing's store of boxes (result.Boxes);
// the label block is only read.
void kv_DrawLabels(const NoteOutput &out);

// The boxes of the labels kv_DrawLabels would draw, none of them drawn.
std::vector<RECT> kv_PointLabelBoxes(const NoteOutput &out);

}  // namespace kv_annotations

#endif
