// A periodic tick on the message loop's wait descriptors for servers that let go of connections which stall: the
// callback runs every interval while the timer is armed, inside the waits that serve the descriptors.
#pragma once

#include <functional>

namespace wp::user {

class SweepTimer {
 public:
  // With inSendWaits, the tick also runs inside a cross-process SendMessageA's wait for its reply.
  SweepTimer(int intervalMs, bool inSendWaits, std::function<void()> sweep);
  ~SweepTimer();
  SweepTimer(const SweepTimer &) = delete;
  SweepTimer &operator=(const SweepTimer &) = delete;

  // Starts the ticks (again); false when no timer can be had, with a log line.
  bool arm();
  // Stops them until the next arm.
  void disarm();
  bool armed() const { return armed_; }

 private:
  int fd_ = -1;
  int intervalMs_;
  bool inSendWaits_;
  bool armed_ = false;
  std::function<void()> sweep_;
};

}  // namespace wp::user
