// Requests another process may send on this process's window socket: any bytes, short or long, sent on a
// connection to a window of this process are answered or let go without harm. The request's window field names the
// fuzzed window, unless the top bit of its first field is set (then the input's own id stands). An Escape key waits
// in the queue before each request, so that a move or size loop a request begins ends as a person would end it.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "window_socket.h"
#include "winport.h"

namespace {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The socket of this process's windows, in a private runtime folder made for this run.
const std::string &socketPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/window-request-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    setenv("XDG_RUNTIME_DIR", pattern, 1);
    winport_set_log_fd(-1);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "FuzzedWindow";
    if (!RegisterClassA(&wc)) std::abort();
    return std::string(pattern) + "/winport/windows-" + std::to_string(getpid()) + ".sock";
  }();
  return path;
}

HWND fuzzedWindow() {
  static HWND window = nullptr;
  if (IsWindow(window)) return window;
  window = CreateWindowExA(0, "FuzzedWindow", "Fuzzed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                           nullptr, nullptr, nullptr);
  struct stat st;
  if (window == nullptr || stat(socketPath().c_str(), &st) != 0) std::abort();  // a new window is listed at once
  return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &path = socketPath();
  const HWND window = fuzzedWindow();
  std::string bytes(reinterpret_cast<const char *>(data), size);
  if (size >= 8 && (static_cast<uint8_t>(bytes[3]) & 0x80) == 0) {
    const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    std::memcpy(&bytes[4], &id, 4);
  }
  PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  const int fd = usertest::connectWindowSocket(path);
  if (fd < 0) std::abort();
  if (!bytes.empty()) send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  shutdown(fd, SHUT_WR);
  // Served from the loop: the reply, or the end of the connection, comes once the owner has read what was sent.
  for (int round = 0; round < 1000; ++round) {
    pump();
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1) == 1) break;
  }
  close(fd);
  pump();
  return 0;
}
