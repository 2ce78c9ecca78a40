// The record a drawing works in.
#ifndef KORVEX_PAINTER_WORKING_RECORD_H
#define KORVEX_PAINTER_WORKING_RECORD_H

#include <array>
#include <memory>
#include <vector>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_painter {

// The document window's drawing works in the document's own record. Any other drawing works in a copy, which it
// hands down every call, so the record itself is never written. The rectangles such a drawing writes into the
// document's notes and point labels, which the copy shares, are put back when it ends.
class WorkingRecord {
 public:
  WorkingRecord(PlotDocument &stored, DrawPurpose purpose);
  ~WorkingRecord();
  WorkingRecord(const WorkingRecord &) = delete;
  WorkingRecord &operator=(const WorkingRecord &) = delete;

  PlotDocument *get() const { return copy_ != nullptr ? copy_.get() : &stored_; }

 private:
  PlotDocument &stored_;
  std::unique_ptr<PlotDocument> copy_;
  std::vector<std::array<int32_t, 4>> rects_;  // of the notes in chain order, then of the point labels
};

}  // namespace kv_painter

#endif
