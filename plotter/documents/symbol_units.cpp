/*
 * The scale type alone decides whether Y units apply; the document readers combine that with
 * SymbolUnits.
 */
#include "documents/symbol_units.h"

#include "documents/scale_type_names.h"

inline namespace kv_documents {

bool kv_ScaleTakesSymbolUnits(int scale) {
  switch (scale) {
    case kLinearLogScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: return false;
    // Unlisted scale numbers, even unknown ones, take Y units.
    default: return true;
  }
}

bool kv_SymbolSizesInYUnits(const PlotDocument &doc) {
  return doc.SymbolUnits != 0 && kv_ScaleTakesSymbolUnits(doc.ScaleType);
}

double kv_ReadSymbolSize(const PlotDocument &doc, int k) {
  // With SymbolUnits 1, a stored 0.5 reads as 0.0 on scale 4 but as 0.5 on scale 3.
  return doc.SymbolUnits != 0 && !kv_ScaleTakesSymbolUnits(doc.ScaleType) ? 0.0 : doc.SymbolSize[k];
}

}  // namespace kv_documents
