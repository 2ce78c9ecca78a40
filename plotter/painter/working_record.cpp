#include "painter/working_record.h"

#include "documents/document_table.h"

WorkingRecord::WorkingRecord(int document, DrawPurpose purpose) : document_(document), stored_(kv_Document(document)) {
  if (stored_ == nullptr || purpose == DrawPurpose::Window) return;
  copy_ = std::make_unique<PlotDocument>(*stored_);
  g_DocTable[document_] = copy_.get();
}

WorkingRecord::~WorkingRecord() {
  if (copy_ != nullptr) g_DocTable[document_] = stored_;
}
