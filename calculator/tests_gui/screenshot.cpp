#include "screenshot.h"

#include <FXPNGImage.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<FXColor> window_pixels(FXDrawable *drawable) {
  auto *display = static_cast<Display *>(drawable->getApp()->getDisplay());
  const FXint w = drawable->getWidth(), h = drawable->getHeight();
  XImage *image = XGetImage(display, drawable->id(), 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<FXColor> pixels(static_cast<std::size_t>(w) * h);
  for (FXint y = 0; y < h; ++y) {
    for (FXint x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels[static_cast<std::size_t>(y) * w + x] = FXRGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  }
  XDestroyImage(image);
  return pixels;
}

bool save_window_png(FXWindow *window, const char *path) {
  const std::vector<FXColor> pixels = window_pixels(window);
  if (pixels.empty()) return false;
  FXFileStream stream;
  if (!stream.open(path, FXStreamSave)) return false;
  const bool saved = fxsavePNG(stream, const_cast<FXColor *>(pixels.data()), window->getWidth(), window->getHeight());
  return stream.close() && saved;
}
