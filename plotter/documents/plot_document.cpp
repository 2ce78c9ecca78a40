#include "documents/plot_document.h"

inline namespace kv_documents {

const double *kv_LineWidthSlot(const PlotDocument &doc, int index) {
  switch (index) {
    case -3: return &doc.ContourWFPenWidth;
    case -2: return &doc.MinorGridLineWidth;
    case -1: return &doc.AxisLineWidth;
    case 0: return &doc.MajorGridLineWidth;
    default: return index >= 1 && index <= kMaxCurves ? &doc.LineWidth[index] : nullptr;
  }
}

double *kv_LineWidthSlot(PlotDocument &doc, int index) {
  return const_cast<double *>(kv_LineWidthSlot(static_cast<const PlotDocument &>(doc), index));
}

int kv_ValuesPerPoint(const PlotDocument &doc) { return kv_KindTraits(doc.DocumentKind).valuesPerPoint; }

}  // namespace kv_documents
