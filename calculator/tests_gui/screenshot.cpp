#include "screenshot.h"

#include <FXPNGImage.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

bool save_window_png(FXWindow *window, const char *path) {
  auto *display = static_cast<Display *>(window->getApp()->getDisplay());
  const FXint w = window->getWidth(), h = window->getHeight();
  XImage *image = XGetImage(display, window->id(), 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::vector<FXColor> pixels(static_cast<std::size_t>(w) * h);
  for (FXint y = 0; y < h; ++y) {
    for (FXint x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels[static_cast<std::size_t>(y) * w + x] = FXRGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  }
  XDestroyImage(image);
  FXFileStream stream;
  if (!stream.open(path, FXStreamSave)) return false;
  const bool saved = fxsavePNG(stream, pixels.data(), w, h);
  return stream.close() && saved;
}
