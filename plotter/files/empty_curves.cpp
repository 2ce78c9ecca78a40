/*
 * Closes the gaps left by empty curves by shifting each later curve down one place in the
 * document's own arrays, then lowering NumCurves.
 */
#include "files/empty_curves.h"

#include <algorithm>
#include <cstring>

#include "documents/data_blocks.h"

inline namespace kv_files {

namespace {

void MoveCurveDown(PlotDocument &doc, int from) {
  int to = from - 1;
  int points = std::clamp(doc.NumPoints[from], 0, std::max(doc.CurvePoints, 0));
  // Without usable value arrays only the values stay behind; the count and the curve's settings
  // still move.
  if (doc.XData != nullptr && doc.YData != nullptr && points > 0 && from <= doc.CurveCapacity) {
    std::copy_n(&kv_X(doc, 1, from), points, &kv_X(doc, 1, to));
    std::copy_n(&kv_Y(doc, 1, from), points, &kv_Y(doc, 1, to));
  }
  doc.NumPoints[to] = doc.NumPoints[from];
  std::memcpy(doc.Legend[to], doc.Legend[from], sizeof doc.Legend[to]);
  std::memcpy(doc.CurveLabel[to], doc.CurveLabel[from], sizeof doc.CurveLabel[to]);
  doc.LineType[to] = doc.LineType[from];
  doc.SymbolType[to] = doc.SymbolType[from];
  doc.AxisNum[to] = doc.AxisNum[from];
  doc.EvenXSpacing[to] = doc.EvenXSpacing[from];
  doc.XSorted[to] = doc.XSorted[from];
}

}  // namespace

void kv_DropEmptyCurves(PlotDocument &doc) {
  doc.NumCurves = std::min(doc.NumCurves, kMaxCurves);
  int i = 1;
  while (i <= doc.NumCurves) {
    if (doc.NumPoints[i] > 0) {
      ++i;
      continue;
    }
    // Ascending order reads each curve before it is overwritten. i stays put, since the curve
    // moved into it may be empty too: counts 5, 0, 0, 7 become 5, 0, 7 and then 5, 7.
    for (int k = i + 1; k <= doc.NumCurves; ++k) MoveCurveDown(doc, k);
    --doc.NumCurves;
  }
}

}  // namespace kv_files
