// What every intake does after new values arrived in a document's curves.
#ifndef KORVEX_DDE_NEW_CURVES_H
#define KORVEX_DDE_NEW_CURVES_H

inline namespace kv_dde {

// Document n's extents are settled again, its data checked against its scale type, and a data-processing
// document's defaults and integral curves applied again.
void kv_SettleNewCurves(int n);

}  // namespace kv_dde

#endif
