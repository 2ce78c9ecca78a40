/*
 * Resets the extents state of document n before its plot options are checked; defaults come before
 * integration, and a missing document is left alone.
 */
#include "dde/new_curves.h"

#include "documents/document_table.h"
#include "scalechecks/plot_option_checks.h"
#include "processing/curve_integration.h"
#include "processing/data_processing.h"

inline namespace kv_dde {

void kv_SettleNewCurves(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  doc->ExtentsState = 0;
  kv_CheckPlotOptions(n);
  if (doc->DataProcessMode != 0) {
    kv_ApplyDocumentDefaults(*doc);
    kv_IntegrateCurves(n);
  }
}

}  // namespace kv_dde
