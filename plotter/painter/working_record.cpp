/*
 * Picks the stored record or a copy, starts its boxes before building the context over it, and
 * takes both down in reverse order.
 */
#include "painter/working_record.h"

#include "documents/document_table.h"
#include "documents/drawn_boxes.h"

inline namespace kv_painter {

WorkingRecord::WorkingRecord(const DrawRequest &request) {
  PlotDocument *stored = kv_Document(request.document);
  if (stored == nullptr) return;
  if (request.purpose != DrawPurpose::Window) copy_ = std::make_unique<PlotDocument>(*stored);
  record_ = copy_ != nullptr ? copy_.get() : stored;
  kv_StartDrawnBoxes(*record_);
  context_.emplace(request, *record_);
}

WorkingRecord::~WorkingRecord() {
  // Members outlive this body, so without the reset the context would still exist while the copy's
  // boxes are released.
  context_.reset();
  if (copy_ != nullptr) kv_ReleaseDrawnBoxes(*copy_);
}

std::unique_ptr<const PlotDocument> WorkingRecord::Copy() const {
  return std::make_unique<const PlotDocument>(*record_);
}

}  // namespace kv_painter
