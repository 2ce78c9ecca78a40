#include "drawing/draw_context.h"

namespace {

DrawContext *g_UnderWay;

}  // namespace

DrawRequest kv_ScreenRequest(HDC hdc) {
  DrawRequest request;
  request.target = request.reference = hdc;
  request.purpose = DrawPurpose::Picture;
  return request;
}

DrawContext &kv_DrawingUnderWay() {
  if (g_UnderWay != nullptr) return *g_UnderWay;
  static PlotDocument blank{};
  static DrawContext screen(kv_ScreenRequest(nullptr), blank);
  return screen;
}

DrawContext *kv_SetDrawingUnderWay(DrawContext *context) {
  DrawContext *before = g_UnderWay;
  g_UnderWay = context;
  return before;
}
