// Wait descriptors serviced by the message loop.
#include <poll.h>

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

// A peer that answers within microseconds (a DDE partner on another processor) is met without sleeping: waking a
// sleeping thread costs more than the answer takes. The wait first polls without blocking for a short while, on
// machines with more than one processor only, where the peer is not kept from running by the spin. A thread whose
// last spins all missed (an idle program, a slow peer) spins again only now and then, so it burns no processor.
int pollBriefSpinFirst(std::vector<pollfd> &fds, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::microseconds kSpin{50};
  constexpr int kMissesBeforeRest = 4;
  constexpr unsigned kTryEveryWhileResting = 64;
  static const bool spins = std::thread::hardware_concurrency() > 1;
  thread_local int misses = 0;
  thread_local unsigned rested = 0;
  if (spins && timeoutMs != 0 && (misses < kMissesBeforeRest || ++rested % kTryEveryWhileResting == 0)) {
    const Clock::time_point end = Clock::now() + kSpin;
    do {
      const int n = poll(fds.data(), fds.size(), 0);
      if (n > 0 || (n < 0 && errno != EINTR)) {
        misses = 0;
        return n;
      }
    } while (Clock::now() < end);
    ++misses;
  }
  int n;
  do { n = poll(fds.data(), fds.size(), timeoutMs); } while (n < 0 && errno == EINTR);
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
