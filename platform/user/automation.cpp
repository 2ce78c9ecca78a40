// The automation entry points: injected input and window pixels.
#include <cstring>

#include "user/input_queue.h"
#include "user/surface.h"
#include "winport/automation.h"

using namespace wp::user;

extern "C" {

void winport_inject_mouse_move(int x, int y, DWORD time) { injectMouseMove(POINT{x, y}, time); }

BOOL winport_inject_mouse_button(int button, BOOL down, DWORD time) {
  // Refused before the cast, so MouseButton gets no value outside the range from left to middle.
  if (button < WINPORT_BUTTON_LEFT || button > WINPORT_BUTTON_MIDDLE) return FALSE;
  injectMouseButton(static_cast<MouseButton>(button), down != FALSE, time);
  return TRUE;
}

void winport_inject_mouse_wheel(int delta, DWORD time) { injectMouseWheel(delta, time); }

void winport_inject_key(UINT vk, BOOL down, DWORD time) { injectKey(vk, down != FALSE, time); }

COLORREF winport_get_client_pixel(HWND hwnd, int x, int y) {
  POINT offset;
  cairo_surface_t *s = windowSurface(hwnd, offset);
  // 0xFFFFFFFF is CLR_INVALID; no colour made by RGB() equals it, as their top byte is 0.
  if (!s) return 0xFFFFFFFF;
  // Client coordinates become surface coordinates; the bounds that follow are those of the
  // surface, not of the client area.
  const int sx = x + offset.x, sy = y + offset.y;
  if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(s) || sy >= cairo_image_surface_get_height(s))
    return 0xFFFFFFFF;
  uint32_t pixel;
  std::memcpy(&pixel, cairo_image_surface_get_data(s) + sy * cairo_image_surface_get_stride(s) + sx * 4, 4);
  // Red moves from bits 16-23 to the low byte of the COLORREF: pixel 0x00112233 returns
  // 0x00332211.
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // extern "C"
