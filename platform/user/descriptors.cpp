// Wait descriptors serviced by the message loop.
#include <poll.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "user/descriptors.h"
#include "user/publish_batch.h"

namespace wp::user {
namespace {

struct Entry {
  int fd;
  short events;
  std::shared_ptr<WaitCallback> callback;
  bool sendService;
  bool running;
};

std::vector<Entry> &entries() {
  static std::vector<Entry> list;
  return list;
}

Entry *entryOf(int fd) {
  for (Entry &e : entries())
    if (e.fd == fd) return &e;
  return nullptr;
}

bool add(int fd, short events, WaitCallback cb, bool sendService) {
  if (fd < 0 || !cb) return false;
  auto callback = std::make_shared<WaitCallback>(std::move(cb));
  if (Entry *e = entryOf(fd)) {
    e->events = events;
    e->callback = callback;
    e->sendService = sendService;
    return true;
  }
  entries().push_back(Entry{fd, events, callback, sendService, false});
  return true;
}

// A peer that answers within a moment (a DDE partner on another processor) is met without sleeping: waking a
// sleeping thread costs more than a short answer takes. A wait first polls without blocking, on machines with more
// than one processor only, for a little longer than the longest of this thread's recent waits lasted (at least
// 50 us, at most 1 ms), giving the processor to any other thread that wants it meanwhile. A thread whose last spins
// all missed (an idle program, a slow peer) spins again only now and then, so it burns no processor.
using Clock = std::chrono::steady_clock;

class SpinBudget {
 public:
  // How long the next wait polls before it sleeps.
  Clock::duration next() const {
    const Clock::duration longest = *std::max_element(recent_.begin(), recent_.end());
    return std::clamp<Clock::duration>(longest + longest / 4, kLeast, kMost);
  }
  // A wait that ended with a descriptor ready after `took`.
  void answered(Clock::duration took) {
    recent_[next_] = took;
    next_ = (next_ + 1) % recent_.size();
  }
  // Whether this wait spins: always while spins meet their answers, now and then after a run of misses.
  bool spinNow() { return misses_ < kMissesBeforeRest || ++rested_ % kTryEveryWhileResting == 0; }
  void met() { misses_ = 0; }
  void missed() { ++misses_; }

 private:
  static constexpr Clock::duration kLeast = std::chrono::microseconds(50), kMost = std::chrono::milliseconds(1);
  static constexpr int kMissesBeforeRest = 4;
  static constexpr unsigned kTryEveryWhileResting = 64;
  std::array<Clock::duration, 8> recent_{};
  size_t next_ = 0;
  int misses_ = 0;
  unsigned rested_ = 0;
};

int pollBriefSpinFirst(std::vector<pollfd> &fds, int timeoutMs) {
  static const bool spins = std::thread::hardware_concurrency() > 1;
  thread_local SpinBudget budget;
  const Clock::time_point start = Clock::now();
  if (spins && timeoutMs != 0 && budget.spinNow()) {
    Clock::time_point end = start + budget.next();
    if (timeoutMs > 0) end = std::min(end, start + std::chrono::milliseconds(timeoutMs));
    do {
      const int n = poll(fds.data(), fds.size(), 0);
      if (n > 0 || (n < 0 && errno != EINTR)) {
        budget.met();
        if (n > 0) budget.answered(Clock::now() - start);
        return n;
      }
      sched_yield();
    } while (Clock::now() < end);
    budget.missed();
  }
  int left = timeoutMs;
  if (timeoutMs > 0) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    left = static_cast<int>(std::max<int64_t>(timeoutMs - spent, 0));
  }
  int n;
  do { n = poll(fds.data(), fds.size(), left); } while (n < 0 && errno == EINTR);
  if (n > 0) budget.answered(Clock::now() - start);
  return n;
}

}  // namespace

bool addWaitDescriptor(int fd, short events, WaitCallback cb) { return add(fd, events, std::move(cb), false); }

bool addSendServiceDescriptor(int fd, short events, WaitCallback cb) { return add(fd, events, std::move(cb), true); }

bool removeWaitDescriptor(int fd) {
  auto &list = entries();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->fd == fd) {
      list.erase(it);
      return true;
    }
  return false;
}

bool pollDescriptors(int timeoutMs, int extraFd, bool sendWaitOnly) {
  if (timeoutMs != 0) publishHeldWindows();  // other processes see this one's windows while it waits
  std::vector<pollfd> fds;
  if (extraFd >= 0) fds.push_back(pollfd{extraFd, POLLIN, 0});
  for (const Entry &e : entries())
    if (!e.running && (!sendWaitOnly || e.sendService)) fds.push_back(pollfd{e.fd, e.events, 0});
  if (pollBriefSpinFirst(fds, timeoutMs) <= 0) return false;
  bool extraReady = false;
  for (const pollfd &p : fds) {
    if (!p.revents) continue;
    if (p.fd == extraFd) {
      extraReady = true;
      continue;
    }
    Entry *e = entryOf(p.fd);  // an earlier callback may have removed or replaced it
    if (!e || e->running) continue;
    const std::shared_ptr<WaitCallback> callback = e->callback;
    e->running = true;
    (*callback)(p.fd, p.revents);
    if ((e = entryOf(p.fd)) && e->callback == callback) e->running = false;
  }
  return extraReady;
}

}  // namespace wp::user
