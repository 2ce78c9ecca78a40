/*
 * Copies one curve slot over another in a single document: settings first, then values, then point
 * labels. Both public functions pass through CopySlot and differ only in whether the settings tied
 * to the slot number come along. Source settings and values stay in place, so shifting several
 * curves takes one call per slot, in an order that reads each slot before overwriting it.
 */
#include "curveedit/curve_slots.h"

#include <algorithm>

#include "commands/active_document.h"
#include "curveedit/curve_fields.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

inline namespace kv_curveedit {

namespace {

// The values of curve source over those of curve destination, as the document's kind keeps them.
void CopyValues(PlotDocument &doc, int source, int destination) {
  if (kv_KindTraits(doc.DocumentKind).dataSets) {
    if (doc.PointData == nullptr || doc.NumNodes <= 0) return;
    // Sets lie back to back, so with 3 values per point and 10 nodes a set is 30 values, and set 3
    // goes from offset 60 to offset 30.
    const long long set = static_cast<long long>(kv_ValuesPerPoint(doc)) * doc.NumNodes;
    std::copy_n(doc.PointData + (source - 1) * set, set, doc.PointData + (destination - 1) * set);
    return;
  }
  if (source > doc.CurveCapacity || destination > doc.CurveCapacity || doc.YData == nullptr) {
    winport_log("Curve %d cannot be copied to curve %d: the arrays hold %d curves", source, destination,
                doc.CurveCapacity);
    return;
  }
  const int count = std::clamp(doc.NumPoints[source], 0, doc.CurvePoints);
  if (doc.DocumentKind != kKindOneD && doc.XData != nullptr)
    std::copy_n(&kv_X(doc, 1, source), count, &kv_X(doc, 1, destination));
  std::copy_n(&kv_Y(doc, 1, source), count, &kv_Y(doc, 1, destination));
}

void CopySlot(int source, int destination, bool with_slot) {
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr || source < 1 || source > kMaxCurves || destination < 1 || destination > kMaxCurves) return;
  if (source == destination) return;
  kv_CopyCurveFields(*doc, destination, *doc, source, with_slot);
  // The copied settings may name another Y axis, but curve 1 has to be on the main one.
  if (destination == 1) doc->AxisNum[1] = 1;
  CopyValues(*doc, source, destination);
  if (doc->LabelData == nullptr) return;
  // Labels are renumbered, not duplicated, and those already at the destination stay; a caller
  // replacing a curve removes them beforehand.
  for (int i = 0; i < std::clamp(doc->NumPointLabels, 0, doc->PointLabelCapacity); ++i)
    if (doc->LabelData[i].Curve == source) doc->LabelData[i].Curve = destination;
}

}  // namespace

void kv_CopyCurveSlot(int source, int destination) { CopySlot(source, destination, false); }

void kv_CopyCurve(int source, int destination) { CopySlot(source, destination, true); }

}  // namespace kv_curveedit
