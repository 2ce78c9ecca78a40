// An image in memory shared with the X server (MIT-SHM), so a window's pixels reach the server without crossing
// the socket. Only for a server on this machine; elsewhere prepare() fails and the pixels go by XPutImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include "display/connection.h"
#include "winport/types.h"

namespace wp::display {

class SharedImage {
 public:
  SharedImage() = default;
  // An image still held at the program's end: its memory is given back; the server detaches the segment when the
  // connection closes.
  ~SharedImage();
  SharedImage(const SharedImage &) = delete;
  SharedImage &operator=(const SharedImage &) = delete;
  // The image at least width x height; false when shared memory cannot be used.
  bool prepare(Connection &c, int width, int height);
  // Copies a rectangle of 32-bit rows into the image and asks the server to put it on the drawable. The server
  // reads the image later: wait for it (XSync) before the next put changes the image.
  void put(Connection &c, Drawable target, const unsigned char *pixels, int stride, const RECT &r);
  void release(Connection &c);

 private:
  XShmSegmentInfo info_{};
  XImage *image_ = nullptr;
};

}  // namespace wp::display
