/*
 * Maps a lent file and remembers that one mapping under the file's device and inode, so the next
 * reply in the same file reuses it. A mutex guards the remembered entry. A view replaced here
 * stays mapped until its last holder lets go.
 */
#include "dde/lent_view.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <mutex>

namespace wp::dde {
namespace {

// The one view kept, and the file it is of.
struct Kept {
  std::mutex mutex;
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<const LentView> view;
};

Kept &kept() {
  static Kept k;
  return k;
}

}  // namespace

LentView::~LentView() { munmap(const_cast<uint8_t *>(bytes), size); }

std::shared_ptr<const LentView> lentFileView(int fd, size_t size) {
  struct stat st {};
  // The size must match exactly, because reading mapped pages past a file's end raises SIGBUS.
  if (size == 0 || size > kLentViewMaximum || fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) != size)
    return nullptr;
  Kept &k = kept();
  std::lock_guard<std::mutex> lock(k.mutex);
  // The kept mapping holds its file in existence, so the inode number cannot meanwhile pass to
  // another file.
  if (k.view && k.device == st.st_dev && k.inode == st.st_ino && k.view->size == size) return k.view;
  // MAP_SHARED lets the kept view show what the peer writes into the file for later replies.
  void *view = mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (view == MAP_FAILED) return nullptr;
  k.device = st.st_dev;
  k.inode = st.st_ino;
  k.view = std::make_shared<const LentView>(static_cast<const uint8_t *>(view), size);
  return k.view;
}

}  // namespace wp::dde
