/*
 * Checks that a plotter keeps serving others while some peers stall. StalledPeersHoldNoOtherClient
 * finds both sockets by process id, leaves a truncated request on each and runs the caller's
 * check, then waits for the plotter to close those two. After that it piles up silent connections
 * and runs the check again after each socket's batch. The waits compare against GetTickCount
 * deadlines.
 */
#include "stalled_peers.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <winport.h>

int ConnectBefore(const std::string &path, DWORD deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  for (;;) {
    // Non-blocking, so a full queue makes connect fail with EAGAIN instead of hanging past the
    // deadline.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) return fd;
    close(fd);
    // A full queue of connections waiting to be taken: the program is not taking them.
    if (errno != EAGAIN || static_cast<int32_t>(deadline - GetTickCount()) <= 0) return -1;
    Sleep(1);
  }
}

bool ClosedBefore(int fd, DWORD deadline) {
  for (;;) {
    const int left = static_cast<int32_t>(deadline - GetTickCount());
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check.
    if (poll(&p, 1, left) <= 0) continue;
    char byte;
    // Bytes the program sends are read and dropped; end of stream or a receive error counts as
    // closed.
    if (recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) return true;
  }
}

std::string PlotterDdeSocket(pid_t plotter) {
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return std::string();
  const std::string pid = std::to_string(plotter);
  std::error_code error;
  // A missing folder sets error and yields no entries, so the result is empty. The dash in the
  // prefix keeps process 12 from matching 123-.
  for (const auto &entry : std::filesystem::directory_iterator(std::string(runtime) + "/winport/dde", error))
    if (entry.path().filename().string().rfind(pid + "-", 0) == 0 && entry.path().extension() == ".sock")
      return entry.path().string();
  return std::string();
}

void StalledPeersHoldNoOtherClient(pid_t plotter, const std::function<void()> &served) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  // The two batches hold 2 x 1,100 = 2,200 descriptors at once; the rest is room for the test's
  // other files.
  ASSERT_GE(limit.rlim_cur, 2400u);
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr);
  const std::string run = std::string(runtime) + "/winport/", pid = std::to_string(plotter);
  const std::string dde_socket = PlotterDdeSocket(plotter);
  ASSERT_FALSE(dde_socket.empty());
  const std::string sockets[] = {run + "windows-" + pid + ".sock", dde_socket};
  const DWORD deadline = GetTickCount() + 60000;
  std::vector<int> halves;
  for (const std::string &path : sockets) {
    const int half = ConnectBefore(path, deadline);
    ASSERT_GE(half, 0) << path;
    // MSG_NOSIGNAL turns a connection already closed by the plotter into a failed check rather
    // than a SIGPIPE.
    ASSERT_EQ(send(half, "\1\0\0\0\0", 5, MSG_NOSIGNAL), 5);
    halves.push_back(half);
  }
  served();
  for (const int half : halves) {
    EXPECT_TRUE(ClosedBefore(half, GetTickCount() + 30000));
    close(half);
  }
  std::vector<int> held;
  for (const std::string &path : sockets) {
    for (int k = 0; k < 1100; ++k) {
      const int fd = ConnectBefore(path, deadline);
      ASSERT_GE(fd, 0) << path << ": connection " << k;
      held.push_back(fd);
    }
    // The first batch stays open during the second, so the last check runs against 2,200 idle
    // connections.
    served();
  }
  for (const int fd : held) close(fd);
}
