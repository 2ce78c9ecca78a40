#include "dde/idle_connections.h"

#include <pthread.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <utility>

namespace wp::dde {
namespace {

// A program talks to few servers; more idle connections than this only hold descriptors.
constexpr size_t kMaxIdle = 4;

struct Kept {
  std::mutex mutex;
  std::deque<std::pair<std::string, int>> connections;  // oldest first
};

Kept &kept();

// A fork happens with the list unchanged; the child drops its copies of the descriptors (the parent's connections
// stay open in the parent, which alone talks on them).
void beforeFork() { kept().mutex.lock(); }
void inParent() { kept().mutex.unlock(); }
void inChild() {
  Kept &k = kept();
  for (const auto &connection : k.connections) close(connection.second);
  k.connections.clear();
  k.mutex.unlock();
}

Kept &kept() {
  static Kept *k = [] {
    pthread_atfork(beforeFork, inParent, inChild);
    return new Kept;  // never destroyed: kept descriptors close with the process
  }();
  return *k;
}

}  // namespace

void keepIdleConnection(const std::string &socketPath, int fd) {
  Kept &k = kept();
  const std::lock_guard<std::mutex> lock(k.mutex);
  k.connections.emplace_back(socketPath, fd);
  if (k.connections.size() > kMaxIdle) {
    close(k.connections.front().second);
    k.connections.pop_front();
  }
}

int takeIdleConnection(const std::string &socketPath) {
  Kept &k = kept();
  const std::lock_guard<std::mutex> lock(k.mutex);
  // The newest first: it is the one most likely still open.
  for (auto it = k.connections.rbegin(); it != k.connections.rend(); ++it)
    if (it->first == socketPath) {
      const int fd = it->second;
      k.connections.erase(std::next(it).base());
      return fd;
    }
  return -1;
}

}  // namespace wp::dde
