// The child's side of CreateProcessA: environment entries read (and removed, so grandchildren do not inherit
// them) when the layer loads.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "user/startup.h"
#include "winport/user.h"

namespace wp::user {
namespace {

struct Startup {
  int showState = -1;
  int idleFd = -1;
  bool firstShowDone = false;

  Startup() {
    if (const char *show = std::getenv("WINPORT_SHOW_WINDOW")) {
      char *end;
      const long v = std::strtol(show, &end, 10);
      if (*show && !*end && v >= SW_HIDE && v <= SW_FORCEMINIMIZE) showState = static_cast<int>(v);
      unsetenv("WINPORT_SHOW_WINDOW");
    }
    if (const char *fd = std::getenv("WINPORT_IDLE_FD")) {
      char *end;
      const long v = std::strtol(fd, &end, 10);
      if (*fd && !*end && v > 2 && fcntl(static_cast<int>(v), F_GETFD) >= 0) {
        idleFd = static_cast<int>(v);
        fcntl(idleFd, F_SETFD, FD_CLOEXEC);
      }
      unsetenv("WINPORT_IDLE_FD");
    }
  }
};

Startup &startup() {
  static Startup s;
  return s;
}

// Read at load time, before the program can start threads or children.
[[maybe_unused]] const Startup &g_loaded = startup();

}  // namespace

int firstShowCommand(int cmd) {
  Startup &s = startup();
  // Hiding a window (a box ended before the program's first window) shows nothing: the show state waits.
  if (s.firstShowDone || cmd == SW_HIDE) return cmd;
  s.firstShowDone = true;
  if (s.showState >= 0 && (cmd == SW_SHOWDEFAULT || cmd == SW_SHOWNORMAL || cmd == SW_SHOW)) return s.showState;
  return cmd;
}

int startupShowState() { return startup().showState; }

void signalIdle() {
  Startup &s = startup();
  if (s.idleFd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(s.idleFd, &byte, 1);
  close(s.idleFd);
  s.idleFd = -1;
}

}  // namespace wp::user
