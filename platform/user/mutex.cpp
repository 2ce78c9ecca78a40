// Mutexes behind HANDLEs. A named mutex is a per-user lock file in the runtime folder: every process holding a
// handle to it holds a shared lock, so the name exists exactly while some handle is open.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "base/atomic_file.h"
#include "base/close_handle.h"
#include "user/runtime_folder.h"
#include "winport/base.h"
#include "winport/process.h"

namespace wp::user {
namespace {

struct Mutex {
  int fd = -1;  // the named mutex's lock file, -1 for an unnamed one
  ~Mutex() {
    if (fd >= 0) close(fd);
  }
};

HandleStore<Mutex, HandleKind::Mutex> &mutexes() {
  static auto *store = new HandleStore<Mutex, HandleKind::Mutex>;
  return *store;
}

bool closeMutex(HANDLE h) { return mutexes().take(h) != nullptr; }

[[maybe_unused]] const bool g_closerSet = [] {
  setHandleCloser(HandleKind::Mutex, closeMutex);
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

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR name) {
  auto m = std::make_unique<Mutex>();
  bool existed = false;
  if (name && name[0]) {
    const std::string folder = runtimeFolder();
    if (folder.empty() || std::string(name).size() > 200) {
      SetLastError(folder.empty() ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
      return nullptr;
    }
    const std::string path = folder + "/" + fileName(name);
    wp::FileLock guard(path);  // creation and the existence test happen as one step among processes
    m->fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (!guard.held() || m->fd < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    existed = flock(m->fd, LOCK_EX | LOCK_NB) != 0;
    if (flock(m->fd, LOCK_SH) != 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  HANDLE h = mutexes().add<HANDLE>(std::move(m));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}
