// Mutexes behind HANDLEs. A mutex is owned by one thread at a time, recursively; the handles a process holds to
// one name share one record. A named mutex is also a per-user lock file in the runtime folder: every process
// holding a handle to it holds a shared flock, so the name exists exactly while some handle is open; the owning
// process holds a write lock on the file's first byte, and that byte reads '1' while an owner has not released
// it, so an owner that ended without releasing leaves the mutex abandoned.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "base/atomic_file.h"
#include "base/close_handle.h"
#include "user/runtime_folder.h"
#include "winport/base.h"
#include "winport/process.h"

namespace wp::user {
namespace {

using Clock = std::chrono::steady_clock;

struct MutexState {
  int fd = -1;  // the named mutex's lock file, -1 for an unnamed one
  std::mutex lock;
  std::condition_variable freed;
  DWORD owner = 0;  // owning thread, 0 when free
  unsigned count = 0;
  ~MutexState() {
    if (fd >= 0) close(fd);
  }
};

struct Mutex {
  std::shared_ptr<MutexState> state;
};

HandleStore<Mutex, HandleKind::Mutex> &mutexes() {
  static auto *store = new HandleStore<Mutex, HandleKind::Mutex>;
  return *store;
}

// The named mutexes this process has handles to, by name.
std::mutex g_namedLock;
std::map<std::string, std::weak_ptr<MutexState>> &named() {
  static auto *map = new std::map<std::string, std::weak_ptr<MutexState>>;
  return *map;
}

bool closeMutex(HANDLE h) { return mutexes().take(h) != nullptr; }

// Takes the write lock on the first byte by `deadline`: 0, EAGAIN when another process keeps it, or an errno.
int lockFile(int fd, Clock::time_point deadline) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_len = 1;
  if (deadline == Clock::time_point::max()) {
    while (fcntl(fd, F_OFD_SETLKW, &range) != 0)
      if (errno != EINTR) return errno;
    return 0;
  }
  for (auto step = std::chrono::milliseconds(1);; step = std::min(step * 2, std::chrono::milliseconds(16))) {
    if (fcntl(fd, F_OFD_SETLK, &range) == 0) return 0;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return errno;
    const auto now = Clock::now();
    if (now >= deadline) return EAGAIN;
    std::this_thread::sleep_for(std::min<Clock::duration>(step, deadline - now));
  }
}

// The owner mark in the file's first byte.
bool writeMark(int fd, char mark) { return pwrite(fd, &mark, 1, 0) == 1; }

void unlockFile(int fd) {
  struct flock range {};
  range.l_type = F_UNLCK;
  range.l_whence = SEEK_SET;
  range.l_len = 1;
  fcntl(fd, F_OFD_SETLK, &range);
}

DWORD acquire(MutexState &s, DWORD ms) {
  const auto deadline = ms == INFINITE ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(ms);
  const DWORD me = GetCurrentThreadId();
  std::unique_lock<std::mutex> guard(s.lock);
  if (s.owner == me) {
    ++s.count;
    return WAIT_OBJECT_0;
  }
  auto free = [&] { return s.owner == 0; };
  if (ms == INFINITE)
    s.freed.wait(guard, free);
  else if (!s.freed.wait_until(guard, deadline, free))
    return WAIT_TIMEOUT;
  if (s.fd < 0) {
    s.owner = me;
    s.count = 1;
    return WAIT_OBJECT_0;
  }
  s.owner = me;  // claimed within the process while the other processes are waited for
  guard.unlock();
  const int error = lockFile(s.fd, deadline);
  char mark = '0';
  const bool abandoned = error == 0 && pread(s.fd, &mark, 1, 0) == 1 && mark == '1';
  if (error == 0) writeMark(s.fd, '1');
  guard.lock();
  if (error != 0) {
    s.owner = 0;
    s.freed.notify_one();
    if (error == EAGAIN) return WAIT_TIMEOUT;
    SetLastError(ERROR_ACCESS_DENIED);
    return WAIT_FAILED;
  }
  s.count = 1;
  return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
}

DWORD waitMutex(HANDLE h, DWORD ms) {
  Mutex *m = mutexes().get(h);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  const std::shared_ptr<MutexState> state = m->state;  // kept while the wait runs, even if the handle is closed
  return acquire(*state, ms);
}

[[maybe_unused]] const bool g_registered = [] {
  setHandleCloser(HandleKind::Mutex, closeMutex);
  setHandleWaiter(HandleKind::Mutex, waitMutex);
  return true;
}();

std::string fileName(const std::string &name) {
  std::string out = "mutex-";
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// The record of a named mutex: this process's own, or one opened on the lock file, made when `create` is set.
// ERROR_SUCCESS or ERROR_ALREADY_EXISTS in `status`, or nullptr with the error set (ERROR_FILE_NOT_FOUND for a
// mutex that does not exist and is not to be made).
std::shared_ptr<MutexState> openNamed(const std::string &name, DWORD &status, bool create) {
  std::lock_guard<std::mutex> lock(g_namedLock);
  if (std::shared_ptr<MutexState> existing = named()[name].lock()) {
    status = ERROR_ALREADY_EXISTS;
    return existing;
  }
  const std::string folder = runtimeFolder();
  if (folder.empty() || name.size() > 200) {
    SetLastError(folder.empty() ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
    return nullptr;
  }
  const std::string path = folder + "/" + fileName(name);
  wp::FileLock guard(path);  // creation and the existence test happen as one step among processes
  auto s = std::make_shared<MutexState>();
  s->fd = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (!create && s->fd < 0 && errno == ENOENT) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (!guard.held() || s->fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const bool existed = flock(s->fd, LOCK_EX | LOCK_NB) != 0;
  if (!create && !existed) {
    // Nobody holds it: the file is what an ended process left.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (flock(s->fd, LOCK_SH) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!existed) writeMark(s->fd, '0');  // a new mutex: no mark of an earlier one's owner
  status = existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
  named()[name] = s;
  return s;
}

// A handle to the mutex's record; the last error is `status` on success.
HANDLE addMutex(std::shared_ptr<MutexState> state, DWORD status) {
  auto m = std::make_unique<Mutex>();
  m->state = std::move(state);
  HANDLE h = mutexes().add<HANDLE>(std::move(m));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetLastError(status);
  return h;
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  DWORD status = ERROR_SUCCESS;
  std::shared_ptr<MutexState> state = name && name[0] ? openNamed(name, status, true) : std::make_shared<MutexState>();
  if (!state) return nullptr;
  if (initialOwner && status == ERROR_SUCCESS && acquire(*state, 0) != WAIT_OBJECT_0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return addMutex(std::move(state), status);
}

HANDLE WINAPI OpenMutexA(DWORD, BOOL, LPCSTR name) {
  if (!name || !name[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD status = ERROR_SUCCESS;
  std::shared_ptr<MutexState> state = openNamed(name, status, false);
  return state ? addMutex(std::move(state), ERROR_SUCCESS) : nullptr;
}

BOOL WINAPI ReleaseMutex(HANDLE h) {
  Mutex *m = mutexes().get(h);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  MutexState &s = *m->state;
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.owner != GetCurrentThreadId() || s.count == 0) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  if (--s.count == 0) {
    if (s.fd >= 0) {
      writeMark(s.fd, '0');
      unlockFile(s.fd);
    }
    s.owner = 0;
    s.freed.notify_one();
  }
  return TRUE;
}

}  // extern "C"
