/*
 * Builds the device and request for drawing outside a document's picture, picks the kind of pen a
 * device gets, and keeps a drawing's first failure text in its context.
 */
#include "drawing/draw_context.h"

#include <algorithm>

inline namespace kv_drawing {

DrawDevice kv_ScreenDevice() {
  DrawDevice screen;
  HDC dc = GetDC(nullptr);
  screen.metrics = {GetDeviceCaps(dc, HORZRES), static_cast<double>(GetDeviceCaps(dc, HORZSIZE)),
                    GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
  ReleaseDC(nullptr, dc);
  return screen;
}

DrawRequest kv_ScreenRequest(HDC hdc) {
  DrawRequest request;
  request.target = request.reference = hdc;
  request.purpose = DrawPurpose::Picture;
  return request;
}

HPEN kv_DevicePen(const DrawDevice &device, DWORD style, int width, COLORREF colour) {
  // The style is masked down to its line type here because CreatePen takes no end-cap or join
  // bits.
  if (device.kind == kOutputMetafile || device.kind == 0)
    return CreatePen(static_cast<int>(style & PS_STYLE_MASK), width, colour);
  const LOGBRUSH brush{BS_SOLID, colour, 0};
  return ExtCreatePen(style | PS_GEOMETRIC, static_cast<DWORD>(std::max(0, width)), &brush, 0, nullptr);
}

void kv_DrawFailure(DrawContext &context, const char *text) {
  if (context.failure.empty() && text != nullptr) context.failure = text;
}

void kv_LoggedDrawFailure(DrawContext &context, const char *text) {
  // The flag is set only together with the text, so a plain failure recorded earlier is still
  // shown by the caller.
  if (!context.failure.empty() || text == nullptr) return;
  context.failure = text;
  context.failureLogged = true;
}

void kv_DrawStatus(const DrawContext &context, const char *text) {
  if (text != nullptr) winport_log("Drawing document %d: %s", context.document, text);
}

}  // namespace kv_drawing
