// Shared-memory images.
#include "display/shared_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "winport/base.h"

namespace wp::display {

bool SharedImage::prepare(Connection &c, int width, int height) {
  // The image only grows: after 1024 x 768, a request for 800 x 600 reuses it, but 1100 x 600
  // replaces it with one of exactly that size.
  if (image_ && image_->width >= width && image_->height >= height) return true;
  release(c);
  if (!c.sharedMemory) return false;
  image_ = XShmCreateImage(c.display, c.visual, static_cast<unsigned>(c.depth), ZPixmap, nullptr, &info_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image_) return false;
  info_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
  // shmat reports failure as -1, not null; a failed shmget is given the same value, so one check
  // covers both.
  void *memory = info_.shmid >= 0 ? shmat(info_.shmid, nullptr, 0) : reinterpret_cast<void *>(-1);
  if (memory == reinterpret_cast<void *>(-1)) {
    // A System V segment outlives its process, so one that could not be attached is removed here.
    if (info_.shmid >= 0) shmctl(info_.shmid, IPC_RMID, nullptr);
    XDestroyImage(image_);
    image_ = nullptr;
    c.sharedMemory = false;
    winport_log("Display: no shared memory for window images: copying through the connection");
    return false;
  }
  info_.shmaddr = image_->data = static_cast<char *>(memory);
  info_.readOnly = True;
  // A refused attach arrives later as an X error. XSync waits until the server has handled the
  // request, so comparing the counts shows the outcome, and the segment is marked for removal only
  // after the server's attempt.
  const unsigned long errors = c.errors;
  XShmAttach(c.display, &info_);
  XSync(c.display, False);
  shmctl(info_.shmid, IPC_RMID, nullptr);  // the segment goes once both sides have detached
  if (c.errors != errors) {                // a server on another machine cannot attach
    shmdt(info_.shmaddr);
    // XDestroyImage would pass data to free(), but this memory came from shmat.
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    c.sharedMemory = false;
    return false;
  }
  return true;
}

// Needs a successful prepare() that covers r.right and r.bottom. Source and image rows may differ
// in length, so each side steps by its own; with left 10 and right 30, 80 bytes are copied from
// byte 40 of each row.
void SharedImage::put(Connection &c, Drawable target, const unsigned char *pixels, int stride, const RECT &r) {
  const size_t rowBytes = static_cast<size_t>(r.right - r.left) * 4;
  for (int y = r.top; y < r.bottom; ++y)
    std::memcpy(image_->data + static_cast<size_t>(y) * image_->bytes_per_line + static_cast<size_t>(r.left) * 4,
                pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(r.left) * 4, rowBytes);
  XShmPutImage(c.display, target, c.gc, image_, r.left, r.top, r.left, r.top, static_cast<unsigned>(r.right - r.left),
               static_cast<unsigned>(r.bottom - r.top), False);
}

SharedImage::~SharedImage() {
  if (!image_) return;
  shmdt(info_.shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
}

void SharedImage::release(Connection &c) {
  if (!image_) return;
  // The server takes requests in order, so puts still queued read the segment before it detaches.
  XShmDetach(c.display, &info_);
  XSync(c.display, False);
  shmdt(info_.shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
  // Marks the image as gone for prepare() and the destructor.
  image_ = nullptr;
}

}  // namespace wp::display
