// Facts of a document's curves that the data exports share.
#ifndef KORVEX_FILES_EXPORT_CURVES_H
#define KORVEX_FILES_EXPORT_CURVES_H

#include <algorithm>

#include "documents/plot_document.h"

inline namespace kv_files {

// The first of the trailing alarm curves of time-stamped data (every curve from it on is one); 0 when none.
int kv_FirstAlarmCurve(const PlotDocument &doc);

// The points of curve k that its X and Y arrays hold.
inline int kv_CurvePointCount(const PlotDocument &doc, int k) {
  return std::clamp(doc.NumPoints[k], 0, doc.XData != nullptr && doc.YData != nullptr ? doc.CurvePoints : 0);
}

}  // namespace kv_files

#endif
