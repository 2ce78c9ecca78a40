#include "curveedit/reorder_curves.h"

#include <algorithm>
#include <numeric>

#include "commands/active_document.h"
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

int kv_ReorderCurves(int curve, int delta) {
  if (kv_EnsureCurveRoom(g_ActiveDocument, kv_ActiveOwner()) == 0) return 0;
  PlotDocument &doc = *kv_Document(g_ActiveDocument);
  const int n = doc.NumCurves;
  if (curve == 0 || delta == 0) {
    const INT_PTR result = DialogBoxParamA(kv_Setup().Instance, "REORDER", kv_ActiveOwner(), kv_ReorderDlgProc, 0);
    if (result > 0) MarkChanged(doc);
    return result > 0 ? 1 : 0;
  }
  const int other = curve + delta;
  if (curve < 1 || curve > n || other < 1 || other > n) return 0;
  if (g_AllowUndo != 0) kv_UndoSaveState(g_ActiveDocument, kUndoDataChange, delta < 0 ? "Move up" : "Move down");
  kv_CopyCurveSlot(curve, n + 1);
  kv_CopyCurveSlot(other, curve);
  kv_CopyCurveSlot(n + 1, other);
  MarkChanged(doc);
  return 1;
}

int kv_PutCurvesInOrder(const std::vector<int> &list) {
  if (kv_EnsureCurveRoom(g_ActiveDocument, kv_ActiveOwner()) == 0) {
    MessageBeep(0xFFFFFFFF);
    return -1;
  }
  const int n = kv_Document(g_ActiveDocument)->NumCurves;
  std::vector<int> order;
  for (int k : list)
    if (k >= 1 && k <= n && std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  // place[p]: the curve now at place p.
  std::vector<int> place(n + 1);
  std::iota(place.begin(), place.end(), 0);
  for (int i = 1; i <= static_cast<int>(order.size()); ++i) {
    if (place[i] == order[i - 1]) continue;
    const int q = static_cast<int>(std::find(place.begin() + 1, place.end(), order[i - 1]) - place.begin());
    kv_CopyCurve(i, n + 1);
    kv_CopyCurve(q, i);
    kv_CopyCurve(n + 1, q);
    std::swap(place[i], place[q]);
  }
  return static_cast<int>(order.size());
}

}  // namespace kv_curveedit
