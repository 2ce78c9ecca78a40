/*
 * Keeps the shown curve range in step with the document's curve groups. Showing or restoring a
 * group sets DataProcessView first and then has kv_SetVisibleCurveRange derive the range from it,
 * while readers take the range through kv_ShownCurves, which corrects stale values without writing
 * them back.
 */
#include "documents/curve_visibility.h"

#include <algorithm>
#include <cstring>

#include "documents/document_table.h"
#include "support/menu_state.h"

inline namespace kv_documents {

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

ShownCurves kv_ShownCurves(const PlotDocument &doc) {
  // After a reset of an empty document the record says 1 to 1; here the last becomes 0, so Count()
  // gives 0.
  const int last = doc.LastCurveShown < 1 || doc.LastCurveShown > doc.NumCurves ? doc.NumCurves : doc.LastCurveShown;
  return {std::clamp(doc.FirstCurveShown, 1, kMaxCurves), std::min(last, kMaxCurves)};
}

bool kv_CurvesGrouped(const PlotDocument &doc) { return (doc.DataProcessMode & doc.DataProcessViewMask) != 0; }

void kv_SetVisibleCurveRange(int document) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return;
  PlotDocument &d = *doc;
  if (!kv_CurvesGrouped(d)) {
    d.FirstCurveShown = 1;
    d.LastCurveShown = d.NumCurves;
  } else if (d.DataProcessView == 0) {
    d.FirstCurveShown = 1;
    // With DataProcessViewCurve 4 and IntegrationCount 6, the first group is curves 1 to 3 and the
    // second 4 to 7.
    d.LastCurveShown = d.DataProcessViewCurve - 1;
  } else {
    d.FirstCurveShown = d.DataProcessViewCurve;
    d.LastCurveShown = d.IntegrationCount + 1;
  }
}

ShownCurveGroup kv_RememberCurveGroup(int document) {
  ShownCurveGroup shown;
  shown.document = document;
  if (const PlotDocument *doc = kv_Document(document)) {
    shown.group = doc->DataProcessView;
    std::memcpy(shown.title, doc->Title1, sizeof shown.title);
  }
  return shown;
}

void kv_ShowCurveGroup(int document, int group) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || !kv_CurvesGrouped(*doc)) return;
  doc->DataProcessView = group;
  // A reference to the array, not a pointer, so that sizeof title below is the label's full width.
  const char(&title)[sizeof doc->DataProcessLabel1] = group == 0 ? doc->DataProcessLabel1 : doc->DataProcessLabel2;
  std::memset(doc->Title1, ' ', sizeof doc->Title1);
  std::memcpy(doc->Title1, title, sizeof title);
  kv_SetVisibleCurveRange(document);
}

// No test for grouping is needed: on a document no longer grouped the range becomes all its
// curves.
void kv_RestoreCurveGroup(const ShownCurveGroup &shown) {
  PlotDocument *doc = kv_Document(shown.document);
  if (doc == nullptr) return;
  doc->DataProcessView = shown.group;
  std::memcpy(doc->Title1, shown.title, sizeof doc->Title1);
  kv_SetVisibleCurveRange(shown.document);
}

}  // namespace kv_documents
