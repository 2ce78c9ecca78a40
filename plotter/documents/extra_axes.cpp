/*
 * Reads and writes the records of the extra Y axes and compacts them so that the used ones follow
 * axis 1 without gaps. Axis 2 lives in separate fields of the document and the higher ones in an
 * array, which the get and set functions hide from the rest. Compaction frees independent axes
 * without curves first, since that can leave dependent axes without a base, then counts the used
 * records and closes the gaps.
 */
#include "documents/extra_axes.h"

#include <cstring>

inline namespace kv_documents {

namespace {

constexpr int kFree = 0, kDependent = 1, kIndependent = 2;

int CurveAxis(const PlotDocument &d, int curve) { return d.AxisNum[curve] & 0xFFFF; }

bool AxisHasCurves(const PlotDocument &d, int k) {
  for (int c = 2; c <= d.NumCurves && c <= kMaxCurves; ++c)
    if (CurveAxis(d, c) == k) return true;
  return false;
}

// Changes the type alone; the other fields stay until kv_CompactExtraAxes overwrites the free
// record with an empty one.
void FreeAxis(PlotDocument &d, int k) {
  YAxisRecord r = kv_GetYAxisRecord(d, k);
  r.AxisType = kFree;
  kv_SetYAxisRecord(d, k, r);
}

void DropUnusedIndependentAxes(PlotDocument &d) {
  for (int k = 2; k <= d.NumYAxes && k <= kMaxYAxes; ++k)
    if (kv_GetYAxisRecord(d, k).AxisType == kIndependent && (d.NumCurves < 2 || !AxisHasCurves(d, k))) FreeAxis(d, k);
}

void DropDependentsWithoutBase(PlotDocument &d) {
  // Freeing one axis can orphan another already passed: if 2 is based on 3 and 3 on a free 4, the
  // first pass frees 3 and the second frees 2.
  for (bool changed = true; changed;) {
    changed = false;
    for (int k = 2; k <= d.NumYAxes && k <= kMaxYAxes; ++k) {
      const YAxisRecord r = kv_GetYAxisRecord(d, k);
      if (r.AxisType != kDependent) continue;
      const int base = r.BaseAxis;
      if (base < 1 || base > kMaxYAxes || (base > 1 && kv_GetYAxisRecord(d, base).AxisType == kFree)) {
        FreeAxis(d, k);
        changed = true;
      }
    }
  }
}

// Moves records k+1..8 and their labels down one place; every axis number above k that names one of them, as a
// base axis or as a curve's axis, follows.
void CloseGapAt(PlotDocument &d, int k) {
  // Ascending order reads each record before it is overwritten by the one above.
  for (int j = k + 1; j <= kMaxYAxes; ++j) {
    kv_SetYAxisRecord(d, j - 1, kv_GetYAxisRecord(d, j));
    std::memcpy(d.YAxis[j - 1], d.YAxis[j], sizeof d.YAxis[j]);
  }
  kv_SetYAxisRecord(d, kMaxYAxes, YAxisRecord{});
  std::memset(d.YAxis[kMaxYAxes], 0, sizeof d.YAxis[kMaxYAxes]);
  for (int j = k; j <= kMaxYAxes; ++j) {
    YAxisRecord r = kv_GetYAxisRecord(d, j);
    if (r.AxisType == kDependent && r.BaseAxis > k) {
      --r.BaseAxis;
      kv_SetYAxisRecord(d, j, r);
    }
  }
  // The axis number sits in the low 16 bits and exceeds k here, so the decrement cannot borrow
  // from higher bits.
  for (int c = 2; c <= d.NumCurves && c <= kMaxCurves; ++c)
    if (CurveAxis(d, c) > k) --d.AxisNum[c];
}

bool AnyUsedFrom(const PlotDocument &d, int k) {
  for (int j = k; j <= kMaxYAxes; ++j)
    if (kv_GetYAxisRecord(d, j).AxisType != kFree) return true;
  return false;
}

}  // namespace

YAxisRecord kv_GetYAxisRecord(const PlotDocument &doc, int k) {
  // The values follow the member order AxisType, AxisOption, BaseAxis, AxisOffset, AxisFactor,
  // matching the assignments in kv_SetYAxisRecord.
  if (k == 2) return {doc.Y2RecordMode, doc.Y2RecordFlag1, doc.Y2RecordFlag2, doc.YPoly1, doc.YPoly2};
  return doc.FurtherYAxes[k];
}

void kv_SetYAxisRecord(PlotDocument &doc, int k, const YAxisRecord &record) {
  if (k != 2) {
    doc.FurtherYAxes[k] = record;
    return;
  }
  doc.Y2RecordMode = record.AxisType;
  doc.Y2RecordFlag1 = record.AxisOption;
  doc.Y2RecordFlag2 = record.BaseAxis;
  doc.YPoly1 = record.AxisOffset;
  doc.YPoly2 = record.AxisFactor;
}

void kv_CompactExtraAxes(PlotDocument &record) {
  PlotDocument &d = record;
  if (d.NumYAxes < 1) d.NumYAxes = 1;
  if (d.NumYAxes < 2) return;
  DropUnusedIndependentAxes(d);
  DropDependentsWithoutBase(d);
  d.NumYAxes = 1;
  for (int k = 2; k <= kMaxYAxes; ++k) {
    if (kv_GetYAxisRecord(d, k).AxisType == kFree)
      kv_SetYAxisRecord(d, k, YAxisRecord{});
    else
      ++d.NumYAxes;
  }
  if (d.NumYAxes < 2) return;
  // A free record is filled from above until a used one arrives, so that neighbouring free records leave no gap.
  for (int k = 2; k < kMaxYAxes; ++k)
    while (kv_GetYAxisRecord(d, k).AxisType == kFree && AnyUsedFrom(d, k + 1)) CloseGapAt(d, k);
}

}  // namespace kv_documents
