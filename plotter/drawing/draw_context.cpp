#include "drawing/draw_context.h"

DrawRequest kv_ScreenRequest(HDC hdc) {
  DrawRequest request;
  request.target = request.reference = hdc;
  request.purpose = DrawPurpose::Picture;
  return request;
}
