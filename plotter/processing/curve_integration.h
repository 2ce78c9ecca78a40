// The integral curves of a data-processing document: running trapezoid integrals of curve 1 over time, in the
// units the document chose.
#ifndef KORVEX_PROCESSING_CURVE_INTEGRATION_H
#define KORVEX_PROCESSING_CURVE_INTEGRATION_H

inline namespace kv_processing {

// Rebuilds document n's calibration summary and its IntegrationCount integral curves 2.. from curve 1; nothing
// for a document not in data-processing mode. Too little curve room: string 89 and data processing ends.
void kv_IntegrateCurves(int &n);

}  // namespace kv_processing

#endif
