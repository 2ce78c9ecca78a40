/*
 * Puts curves in a new order by copying slots through the spare slot after the last curve, so both
 * functions first call kv_EnsureCurveRoom and give up when it returns 0. One swaps two curves, or
 * hands the work to the REORDER dialog, and then marks the document changed. The other brings a
 * list to the front by repeated swaps and neither takes an undo snapshot nor marks the document.
 */
#include "curveedit/reorder_curves.h"

#include <algorithm>
#include <numeric>

#include "curveedit/curve_slots.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/frame_link.h"

inline namespace kv_curveedit {

namespace {

void MarkChanged(PlotDocument &doc) {
  doc.ExtentsState = 0;
  doc.Changed = 1;
}

}  // namespace

int kv_ReorderCurves(int n, int curve, int delta) {
  if (kv_EnsureCurveRoom(n, kv_ActiveOwner()) == 0) return 0;
  PlotDocument &doc = *kv_Document(n);
  const int count = doc.NumCurves;
  if (curve == 0 || delta == 0) {
    const INT_PTR result = DialogBoxParamA(kv_Setup().Instance, "REORDER", kv_ActiveOwner(), kv_ReorderDlgProc, n);
    if (result > 0) MarkChanged(doc);
    return result > 0 ? 1 : 0;
  }
  const int other = curve + delta;
  if (curve < 1 || curve > count || other < 1 || other > count) return 0;
  // Taken after the range checks, so a refused move adds no undo entry, and before the first copy,
  // so it holds the old order.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoDataChange, delta < 0 ? "Move up" : "Move down");
  kv_CopyCurveSlot(doc, curve, count + 1);
  kv_CopyCurveSlot(doc, other, curve);
  kv_CopyCurveSlot(doc, count + 1, other);
  MarkChanged(doc);
  return 1;
}

int kv_PutCurvesInOrder(int n, const std::vector<int> &list) {
  if (kv_EnsureCurveRoom(n, kv_ActiveOwner()) == 0) {
    MessageBeep(0xFFFFFFFF);
    return -1;
  }
  PlotDocument &doc = *kv_Document(n);
  const int count = doc.NumCurves;
  std::vector<int> order;
  for (int k : list)
    if (k >= 1 && k <= count && std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  // place[p]: the curve now at place p.
  std::vector<int> place(count + 1);
  std::iota(place.begin(), place.end(), 0);
  // A swap can displace a curve listed later, so place is searched each time: with {3, 1} of 5,
  // the first swap sends 1 to place 3, the second brings it to place 2, giving 3, 1, 2, 4, 5.
  for (int i = 1; i <= static_cast<int>(order.size()); ++i) {
    if (place[i] == order[i - 1]) continue;
    const int q = static_cast<int>(std::find(place.begin() + 1, place.end(), order[i - 1]) - place.begin());
    kv_CopyCurve(doc, i, count + 1);
    kv_CopyCurve(doc, q, i);
    kv_CopyCurve(doc, count + 1, q);
    std::swap(place[i], place[q]);
  }
  return static_cast<int>(order.size());
}

}  // namespace kv_curveedit
