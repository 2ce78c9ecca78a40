/*
 * Wraps a recursive mutex and times its outermost hold. Each successful acquisition passes through
 * noteAcquired, which counts the nesting, and unlock counts it back down. When the watch is on,
 * waits and holds over the limit are logged with the caller's stack; when it is off, lock goes
 * straight to the mutex.
 */
#include "gdi/gdi_mutex.h"

#include <execinfo.h>
#include <fcntl.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

#include "base/log_output.h"

namespace wp::gdi {

namespace {

constexpr auto kLongLock = std::chrono::milliseconds(20);

// The file KORVEX_LOCK_WATCH names, or nullptr when it is unset or empty.
const char *watchFile() {
  static const char *file = [] {
    const char *v = std::getenv("KORVEX_LOCK_WATCH");
    return v && *v ? v : nullptr;
  }();
  return file;
}

bool watching() { return watchFile() != nullptr; }

// Counts the calling thread only, so both readings of a hold must come from its owner.
std::chrono::nanoseconds threadCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

std::string milliseconds(std::chrono::nanoseconds d) {
  return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(d).count() / 1000.0);
}

// One log line: what happened, how long, on which thread, and the stack as module(+offset) frames for addr2line.
void logWithStack(const char *what, std::chrono::steady_clock::duration took, const std::string &detail = "") {
  void *frames[24];
  const int n = backtrace(frames, 24);
  std::string line = std::string("GDI lock ") + what + " " + milliseconds(took) + " ms" + detail + " on thread " +
                     std::to_string(syscall(SYS_gettid)) + ":";
  if (char **names = backtrace_symbols(frames, n)) {
    // Skips the innermost two frames, normally this function and the lock or unlock that called
    // it.
    for (int i = 2; i < n; ++i) line += std::string(" | ") + names[i];
    // The names share one allocation, so only the array is freed.
    std::free(names);
  }
  line += '\n';
  const int fd = open(watchFile(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return tellLogAndStandardError("GDI lock watch: cannot write " + std::string(watchFile()));
  if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    tellLogAndStandardError("GDI lock watch: a line was cut short in " + std::string(watchFile()));
  close(fd);
}

}  // namespace

void GdiMutex::noteAcquired() {
  // Nested acquisitions keep the first start time.
  if (depth_++ != 0) return;
  heldSince_ = std::chrono::steady_clock::now();
  if (watching()) heldSinceCpu_ = threadCpuTime();
}

bool GdiMutex::try_lock() {
  if (!mutex_.try_lock()) return false;
  noteAcquired();
  return true;
}

void GdiMutex::lock() {
  if (!watching()) {
    mutex_.lock();
    noteAcquired();
    return;
  }
  // A free lock is taken here without timing a wait; try_lock has already noted it.
  if (try_lock()) return;
  const auto start = std::chrono::steady_clock::now();
  mutex_.lock();
  const auto waited = std::chrono::steady_clock::now() - start;
  noteAcquired();
  // Written with the lock held, so the logging counts towards this hold.
  if (waited > kLongLock) logWithStack("waited", waited);
}

void GdiMutex::unlock() {
  // Depth and times are read before the mutex is released, while this thread still owns them.
  if (--depth_ == 0 && watching()) {
    const auto held = std::chrono::steady_clock::now() - heldSince_;
    if (held > kLongLock)
      logWithStack("held", held, " (processor " + milliseconds(threadCpuTime() - heldSinceCpu_) + " ms)");
  }
  mutex_.unlock();
}

}  // namespace wp::gdi
