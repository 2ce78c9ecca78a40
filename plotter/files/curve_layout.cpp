// Whether the delimited formats can represent a document and whether its curves share one X column.
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/data_exports.h"
#include "files/export_curves.h"

inline namespace kv_files {

// Returns the first alarm curve only when the alarm curves form one block at the end. With five
// curves, alarms at 4 and 5 give 4; alarms at 2 and 5 give 0, because curve 3 interrupts them.
int kv_FirstAlarmCurve(const PlotDocument &doc) {
  if (doc.TimestampedData == 0) return 0;
  const int curves = std::min(doc.NumCurves, kMaxCurves);
  int first = 0;
  for (int k = 1; k <= curves; ++k) {
    if (doc.AlarmCurve[k] != 0 && first == 0) first = k;
    if (doc.AlarmCurve[k] == 0 && first != 0) return 0;
  }
  return first;
}

CurveLayout kv_AnalyseCurveLayout(int document) {
  CurveLayout layout;
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return layout;
  const PlotDocument &d = *doc;
  if (kv_HoldsZValues(d.DocumentKind)) return layout;
  if (d.DocumentKind == kKindOneD) {
    layout.DelimitedOffered = 0;
    return layout;
  }
  if (d.NumCurves <= 1 || d.XData == nullptr) return layout;
  int n = std::min(d.NumCurves, kMaxCurves);
  const int alarms = kv_FirstAlarmCurve(d);
  // Trailing alarm curves take no part in the comparison; if the first curve is already an alarm
  // curve, all are compared.
  if (alarms > 1) n = alarms - 1;
  for (int k = 2; k <= n; ++k)
    if (d.NumPoints[k] != d.NumPoints[1]) return layout;
  const int points = std::min(d.NumPoints[1], d.CurvePoints);
  bool shared = points > 0;
  // Comparing the first X of each curve settles most differing layouts before the full scan.
  for (int k = 2; k <= n && shared; ++k) shared = kv_X(d, 1, k) == kv_X(d, 1, 1);
  if (shared) {
    bool even = points > 1 && d.EvenXSpacing[1] == 1;
    // For evenly spaced curves of equal length, the first two X values fix the whole column, so
    // the point-by-point comparison is skipped.
    for (int k = 2; k <= n && even; ++k) even = d.EvenXSpacing[k] == 1 && kv_X(d, 2, k) == kv_X(d, 2, 1);
    for (int k = 2; k <= n && shared && !even; ++k)
      for (int i = 1; i <= points && shared; ++i) shared = kv_X(d, i, k) == kv_X(d, i, 1);
  }
  if (shared) {
    layout.SharedX = 1;
    return layout;
  }
  // Without a common X column, every compared curve must be sorted by X for the delimited formats
  // to be offered.
  for (int k = 1; k <= n; ++k)
    if (d.XSorted[k] != 1) layout.DelimitedOffered = 0;
  return layout;
}

}  // namespace kv_files
