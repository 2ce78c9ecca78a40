#include "base/kept_files.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

namespace wp {
namespace {

// The files kept for reuse; they are large, so their bytes are bounded too.
constexpr size_t kKeptFiles = 8;
constexpr size_t kKeptBytes = size_t{64} << 20;

struct File {
  int fd;
  uint8_t *view;  // writable, shared with the file
  size_t size;
  int holders;
  int lent;  // times sent and not handed back
};

struct Pool {
  std::mutex mutex;
  std::vector<File *> kept;                // oldest first
  std::map<const uint8_t *, File *> used;  // by view, the files of blocks that are held or lent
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
  p.used.clear();  // the views of live blocks stay mapped until their holders let them go
  p.bytes = 0;
  p.mutex.unlock();
}

File *newFile(size_t size) {
  const int fd = memfd_create("kept-block", MFD_CLOEXEC | MFD_ALLOW_SEALING);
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
  return new File{fd, static_cast<uint8_t *>(view), size, 1, 0};
}

File *usedFile(Pool &p, const uint8_t *data) {
  const auto it = p.used.find(data);
  return it == p.used.end() ? nullptr : it->second;
}

// A file nobody holds leaves the used ones: kept when it is not lent, else closed. Called under the lock; returns
// the files to close once the lock is let go.
std::vector<File *> settle(Pool &p, File *f) {
  std::vector<File *> closed;
  if (f->holders > 0) return closed;
  p.used.erase(f->view);
  if (f->lent > 0 || f->size > kKeptBytes) {
    closed.push_back(f);
    return closed;
  }
  p.kept.push_back(f);
  p.bytes += f->size;
  while (p.kept.size() > kKeptFiles || p.bytes > kKeptBytes) {
    closed.push_back(p.kept.front());
    p.bytes -= p.kept.front()->size;
    p.kept.erase(p.kept.begin());
  }
  return closed;
}

}  // namespace

FileBlock takeFileBlock(size_t size) {
  if (size == 0) return {};
  Pool &p = pool();
  File *f = nullptr;
  {
    const std::lock_guard<std::mutex> lock(p.mutex);
    for (size_t i = p.kept.size(); i-- > 0;) {
      if (p.kept[i]->size != size) continue;
      f = p.kept[i];
      p.kept.erase(p.kept.begin() + static_cast<ptrdiff_t>(i));
      p.bytes -= size;
      f->holders = 1;
      p.used[f->view] = f;
      return FileBlock{f->view, false};
    }
  }
  if (!(f = newFile(size))) return {};
  const std::lock_guard<std::mutex> lock(p.mutex);
  p.used[f->view] = f;
  return FileBlock{f->view, true};
}

bool holdFileBlock(const uint8_t *data) {
  Pool &p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  File *f = usedFile(p, data);
  if (f) ++f->holders;
  return f != nullptr;
}

bool releaseFileBlock(const uint8_t *data) {
  Pool &p = pool();
  std::vector<File *> closed;
  {
    const std::lock_guard<std::mutex> lock(p.mutex);
    File *f = usedFile(p, data);
    if (!f) return false;  // also a block of the parent in a forked child: its view goes with the process
    --f->holders;
    closed = settle(p, f);
  }
  for (File *f : closed) discard(f);
  return true;
}

int lendFileBlock(const uint8_t *data) {
  Pool &p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  File *f = usedFile(p, data);
  if (!f) return -1;
  const int fd = fcntl(f->fd, F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) ++f->lent;
  return fd;
}

void handBackFileBlock(const uint8_t *data) {
  Pool &p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  if (File *f = usedFile(p, data); f != nullptr && f->lent > 0) --f->lent;
}

}  // namespace wp
