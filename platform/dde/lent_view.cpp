#include "dde/lent_view.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <mutex>

namespace wp::dde {
namespace {

struct Kept {
  dev_t device = 0;
  ino_t inode = 0;
  std::shared_ptr<const LentView> view;
};

std::mutex &keptMutex() {
  static std::mutex m;
  return m;
}

Kept &kept() {
  static Kept k;
  return k;
}

}  // namespace

LentView::~LentView() { munmap(const_cast<uint8_t *>(bytes), size); }

std::shared_ptr<const LentView> lentFileView(int fd, size_t size) {
  struct stat st {};
  if (size == 0 || size > kLentViewMaximum || fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) != size)
    return nullptr;
  std::lock_guard<std::mutex> lock(keptMutex());
  Kept &k = kept();
  if (k.view && k.device == st.st_dev && k.inode == st.st_ino && k.view->size == size) return k.view;
  void *view = mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (view == MAP_FAILED) return nullptr;
  k = Kept{st.st_dev, st.st_ino, std::make_shared<const LentView>(static_cast<const uint8_t *>(view), size)};
  return k.view;
}

}  // namespace wp::dde
