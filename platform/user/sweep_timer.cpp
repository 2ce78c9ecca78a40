/*
 * Runs a callback at a fixed interval from a monotonic timerfd that the message loop's waits
 * watch. Arming creates the descriptor the first time, sets the schedule and registers it;
 * disarming unregisters it and stops the clock but keeps the descriptor for the next arming, and
 * destruction closes it.
 */
#include "user/sweep_timer.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "user/descriptors.h"
#include "winport/base.h"

namespace wp::user {

SweepTimer::SweepTimer(int intervalMs, bool inSendWaits, std::function<void()> sweep)
    : intervalMs_(intervalMs), inSendWaits_(inSendWaits), sweep_(std::move(sweep)) {}

SweepTimer::~SweepTimer() {
  if (fd_ < 0) return;
  removeWaitDescriptor(fd_);
  close(fd_);
}

bool SweepTimer::arm() {
  if (armed_) return true;
  if (fd_ < 0) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
      winport_log("connection sweep: no timer (errno %d); stalled connections stay until their peers end", errno);
      return false;
    }
  }
  // The remainder must stay below one second in nanoseconds: 1500 ms becomes 1 s and 500000000 ns.
  // An interval of 0 would stop the timer instead.
  const timespec every{intervalMs_ / 1000, static_cast<long>(intervalMs_ % 1000) * 1000000L};
  const itimerspec schedule{every, every};
  if (timerfd_settime(fd_, 0, &schedule, nullptr) != 0) {
    winport_log("connection sweep: the timer cannot be set (errno %d)", errno);
    return false;
  }
  const auto tick = [this](int fd, short) {
    uint64_t expirations = 0;
    // The read takes the whole expiration count, so intervals missed while nobody waited end in
    // one sweep.
    if (read(fd, &expirations, sizeof expirations) == static_cast<ssize_t>(sizeof expirations)) sweep_();
  };
  armed_ = inSendWaits_ ? addSendServiceDescriptor(fd_, POLLIN, tick) : addWaitDescriptor(fd_, POLLIN, tick);
  return armed_;
}

void SweepTimer::disarm() {
  if (!armed_) return;
  armed_ = false;
  removeWaitDescriptor(fd_);
  const itimerspec stop{};
  timerfd_settime(fd_, 0, &stop, nullptr);
}

}  // namespace wp::user
