// The record a drawing works in, and the drawing's context over it: the painter's one hold of a record that is not
// const. The document window's drawing works in the document's own record, so the mouse, the dialogs and the next
// drawing find what it derived; any other drawing works in a plain copy that goes with this object, so pictures and
// prints never change the document. Everything else in the painter reads the record through the context as const
// and writes what the drawing derives through the context's result.
#ifndef KORVEX_PAINTER_WORKING_RECORD_H
#define KORVEX_PAINTER_WORKING_RECORD_H

#include <memory>
#include <optional>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_painter {

class WorkingRecord {
 public:
  // The record of the request's document, with its store of boxes started and a context over it; Found() is false
  // when the document does not exist.
  explicit WorkingRecord(const DrawRequest &request);
  ~WorkingRecord();
  WorkingRecord(const WorkingRecord &) = delete;
  WorkingRecord &operator=(const WorkingRecord &) = delete;

  bool Found() const { return context_.has_value(); }
  DrawContext &Context() { return *context_; }
  // A copy of the record as the drawing has left it so far (the base an overlay pass is drawn over).
  std::unique_ptr<const PlotDocument> Copy() const;

 private:
  std::unique_ptr<PlotDocument> copy_;
  PlotDocument *record_ = nullptr;
  std::optional<DrawContext> context_;
};

}  // namespace kv_painter

#endif
