#include "dde/lent_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

namespace wp::dde {
namespace {

// A few files are kept; they are large, so their bytes are bounded too.
constexpr size_t kKeptFiles = 4;
constexpr size_t kKeptBytes = size_t{64} << 20;

struct File {
  int fd;
  uint8_t *view;  // writable, shared with the file
  size_t size;
  bool lent;  // sent and not handed back
};

struct Pool {
  std::mutex mutex;
  std::vector<File *> kept;                // oldest first
  std::map<const uint8_t *, File *> used;  // by view, the files under live blocks
  size_t bytes = 0;
};

void discard(File *f) {
  munmap(f->view, f->size);
  close(f->fd);
  delete f;
}

void lockPool();
void unlockPool();
void forgetInChild();

Pool &pool() {
  static Pool *p = [] {
    pthread_atfork(lockPool, unlockPool, forgetInChild);
    return new Pool;
  }();
  return *p;
}

void lockPool() { pool().mutex.lock(); }
void unlockPool() { pool().mutex.unlock(); }

// A forked child shares the files' pages with its parent: it keeps none of them for itself.
void forgetInChild() {
  Pool &p = pool();
  for (File *f : p.kept) discard(f);
  p.kept.clear();
  p.used.clear();  // the views of live blocks stay mapped until those blocks are released
  p.bytes = 0;
  p.mutex.unlock();
}

File *newFile(size_t size) {
  const int fd = memfd_create("dde-reply", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  void *view = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(size)) == 0)
    view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // The view made before the seals stays writable; nobody can make another.
  if (view == MAP_FAILED || fcntl(fd, F_ADD_SEALS, kLentSeals | F_SEAL_SEAL) != 0) {
    if (view != MAP_FAILED) munmap(view, size);
    close(fd);
    return nullptr;
  }
  return new File{fd, static_cast<uint8_t *>(view), size, false};
}

// The block is released: its file is kept unless it is still lent.
void release(void *context, void *) {
  auto *f = static_cast<File *>(context);
  Pool &p = pool();
  {
    const std::lock_guard<std::mutex> lock(p.mutex);
    const auto it = p.used.find(f->view);
    if (it == p.used.end() || it->second != f) return;  // a file of the parent in a forked child
    p.used.erase(it);
    if (!f->lent && f->size <= kKeptBytes) {
      p.kept.push_back(f);
      p.bytes += f->size;
      f = nullptr;
      while (p.kept.size() > kKeptFiles || p.bytes > kKeptBytes) {
        File *oldest = p.kept.front();
        p.kept.erase(p.kept.begin());
        p.bytes -= oldest->size;
        discard(oldest);
      }
    }
  }
  if (f) discard(f);
}

File *usedFile(Pool &p, const ByteBuffer &bytes) {
  const auto it = p.used.find(bytes.data());
  return it == p.used.end() ? nullptr : it->second;
}

}  // namespace

SharedBytes lendableBlock(size_t size) {
  if (size == 0) return nullptr;
  Pool &p = pool();
  File *f = nullptr;
  {
    const std::lock_guard<std::mutex> lock(p.mutex);
    for (size_t i = p.kept.size(); i-- > 0;) {
      if (p.kept[i]->size != size) continue;
      f = p.kept[i];
      p.kept.erase(p.kept.begin() + static_cast<ptrdiff_t>(i));
      p.bytes -= size;
      break;
    }
  }
  if (!f && !(f = newFile(size))) return nullptr;
  {
    const std::lock_guard<std::mutex> lock(p.mutex);
    p.used[f->view] = f;
  }
  auto bytes = std::make_shared<ByteBuffer>();
  bytes->adopt(f->view, size, release, f);
  return bytes;
}

int lendFile(const ByteBuffer &bytes) {
  Pool &p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  File *f = usedFile(p, bytes);
  if (!f) return -1;
  const int fd = fcntl(f->fd, F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) f->lent = true;
  return fd;
}

void handBack(const ByteBuffer &bytes) {
  Pool &p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  if (File *f = usedFile(p, bytes)) f->lent = false;
}

}  // namespace wp::dde
