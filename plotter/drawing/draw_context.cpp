#include "drawing/draw_context.h"

inline namespace kv_drawing {

DrawRequest kv_ScreenRequest(HDC hdc) {
  DrawRequest request;
  request.target = request.reference = hdc;
  request.purpose = DrawPurpose::Picture;
  return request;
}

}  // namespace kv_drawing
