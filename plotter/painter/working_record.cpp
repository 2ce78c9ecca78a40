#include "painter/working_record.h"

#include <algorithm>

#include "text/note_chain.h"

inline namespace kv_painter {

namespace {

int LabelsInUse(const PlotDocument &doc) {
  return doc.LabelData != nullptr ? std::clamp(doc.NumPointLabels, 0, doc.PointLabelCapacity) : 0;
}

}  // namespace

WorkingRecord::WorkingRecord(PlotDocument &stored, DrawPurpose purpose) : stored_(stored) {
  if (purpose == DrawPurpose::Window) return;
  copy_ = std::make_unique<PlotDocument>(stored_);
  kv_ForEachNote(stored_, [this](NoteRecord &n, uint32_t) { rects_.push_back({n.Left, n.Top, n.Right, n.Bottom}); });
  for (int i = 0; i < LabelsInUse(stored_); ++i) {
    const PointLabel &l = stored_.LabelData[i];
    rects_.push_back({l.BoxLeft, l.BoxTop, l.BoxRight, l.BoxBottom});
  }
}

WorkingRecord::~WorkingRecord() {
  if (copy_ == nullptr) return;
  size_t k = 0;
  kv_ForEachNote(stored_, [this, &k](NoteRecord &n, uint32_t) {
    if (k < rects_.size()) n.Left = rects_[k][0], n.Top = rects_[k][1], n.Right = rects_[k][2], n.Bottom = rects_[k][3];
    ++k;
  });
  for (int i = 0; i < LabelsInUse(stored_) && k < rects_.size(); ++i, ++k) {
    PointLabel &l = stored_.LabelData[i];
    l.BoxLeft = rects_[k][0], l.BoxTop = rects_[k][1], l.BoxRight = rects_[k][2], l.BoxBottom = rects_[k][3];
  }
}

}  // namespace kv_painter
