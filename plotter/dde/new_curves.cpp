#include "dde/new_curves.h"

#include "documents/document_table.h"
#include "plotaxes/plot_option_checks.h"
#include "processing/curve_integration.h"
#include "processing/data_processing.h"

void kv_SettleNewCurves(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  const int active = g_ActiveDocument;
  g_ActiveDocument = n;
  doc->ExtentsState = 0;
  kv_CheckPlotOptions();
  if (doc->DataProcessMode != 0) {
    kv_ApplyDocumentDefaults();
    kv_IntegrateCurves(n);
  }
  g_ActiveDocument = active;
}
