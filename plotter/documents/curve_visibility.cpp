#include "documents/curve_visibility.h"

#include <algorithm>

#include "documents/plot_document.h"
#include "support/menu_state.h"

void kv_ResetCurveVisibility(PlotDocument &doc) {
  doc.FirstCurveShown = 1;
  doc.LastCurveShown = std::max(1, doc.NumCurves);
  bool pressure_or_stress = doc.DataProcessParam2 == 1 || doc.DataProcessParam2 == 2;
  if (!(pressure_or_stress && doc.NumCurves > 0)) {
    for (int k = 1; k <= kMaxCurves; ++k) doc.AxisNum[k] = 1;
    doc.NumYAxes = 1;
    doc.YAxisType = 0;
  }
  doc.DataProcessMode = 0;
  kv_UpdateMenus();
}
