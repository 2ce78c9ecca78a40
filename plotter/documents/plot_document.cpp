/*
 * Gives access to the line widths by index, makes raw copies of the record, one kind without data
 * pointers and one complete, and looks up the values per point of its kind.
 */
#include "documents/plot_document.h"

#include <cstring>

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

std::unique_ptr<PlotDocument> kv_BlocklessCopy(const PlotDocument &doc) {
  auto copy = std::make_unique<PlotDocument>();
  // Counts and handle ids are copied too, so a non-zero NumNodes in the copy does not mean that
  // PointData is there.
  std::memcpy(static_cast<void *>(copy.get()), &doc, sizeof doc);
  copy->XData = copy->YData = copy->GridData = copy->PointData = copy->BorderData = nullptr;
  copy->TriangleData = nullptr;
  copy->HullData = nullptr;
  copy->LabelData = nullptr;
  copy->Drawn.Boxes = nullptr;
  return copy;
}

void kv_CopyRecord(PlotDocument &to, const PlotDocument &from) {
  // memcpy must not be given overlapping records, so copying a record onto itself is skipped.
  if (&to != &from) std::memcpy(static_cast<void *>(&to), &from, sizeof from);
}

int kv_ValuesPerPoint(const PlotDocument &doc) { return kv_KindTraits(doc.DocumentKind).valuesPerPoint; }

}  // namespace kv_documents
