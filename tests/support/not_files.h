// Paths that name something other than a readable regular file (a FIFO without a writer, a folder, an endless
// device, a sparse file far above a reader's bound), and a check that a call on one ends at once.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace not_files {

struct Case {
  const char *kind;
  std::string path;
};

// Makes the four cases in `folder`: "fifo", "folder", "/dev/zero" and "sparse" (a file of `sparseSize` bytes that
// takes no room on disk).
inline std::vector<Case> make(const std::string &folder, uint64_t sparseSize) {
  const std::string fifo = folder + "/fifo", dir = folder + "/folder", sparse = folder + "/sparse";
  EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(mkdir(dir.c_str(), 0700), 0);
  const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(ftruncate(fd, static_cast<off_t>(sparseSize)), 0);
  close(fd);
  return {{"fifo", fifo}, {"folder", dir}, {"/dev/zero", "/dev/zero"}, {"sparse", sparse}};
}

// Runs `call` on this thread and reports whether it returned within a few seconds. A call stuck on a FIFO is
// released by a watchdog that opens the FIFO's other end, so a failing test still ends.
inline bool endsAtOnce(const std::function<void()> &call, const std::string &fifo) {
  std::promise<void> returned;
  std::future<void> done = returned.get_future();
  std::atomic<bool> late{false};
  std::thread watchdog([&] {
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
    late = true;
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
      const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    }
  });
  call();
  returned.set_value();
  watchdog.join();
  return !late;
}

}  // namespace not_files
