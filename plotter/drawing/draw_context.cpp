#include "drawing/draw_context.h"

inline namespace kv_drawing {

DrawRequest kv_ScreenRequest(HDC hdc) {
  DrawRequest request;
  request.target = request.reference = hdc;
  request.purpose = DrawPurpose::Picture;
  return request;
}

void kv_DrawFailure(DrawContext &context, const char *text) {
  if (context.failure.empty() && text != nullptr) context.failure = text;
}

}  // namespace kv_drawing
