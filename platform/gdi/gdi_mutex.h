// The lock every GDI call takes, with an optional watch of long waits and long holds.
#pragma once

#include <chrono>
#include <mutex>
#include <thread>

namespace wp::gdi {

// A recursive mutex. With KORVEX_LOCK_WATCH naming a file, a wait of more than 20 ms appends the waiting thread's
// stack to it, and a hold of more than 20 ms the holder's stack as it lets go (the site that held it) with the
// processor time it used meanwhile (a hold far longer than that was the holder waiting for a processor).
class GdiMutex {
 public:
  void lock();
  bool try_lock();
  void unlock();

 private:
  void noteAcquired();

  std::recursive_mutex mutex_;
  int depth_ = 0;  // the owner's nesting; read and written only by the owner
  std::chrono::steady_clock::time_point heldSince_;
  std::chrono::nanoseconds heldSinceCpu_{0};  // the holder's processor time as it took the lock (when watched)
};

}  // namespace wp::gdi
