/*
 * Gives the client library a plotter of its own by pointing the environment at a temporary home
 * and registering the command that starts it. The running process is found by its window class,
 * then ended by signal.
 */
#include "headless_plotter.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <winport.h>

#include <korvexlib.h>

HeadlessPlotter::HeadlessPlotter(const std::string &program) {
  char pattern[] = "/tmp/korvexlib-bench-XXXXXX";
  home_ = mkdtemp(pattern);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home_.c_str(), 1);
  unsetenv("DISPLAY");
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key, nullptr);
  const std::string command = "\"" + program + "\" --headless";
  // The size counts the terminating null, as REG_SZ data requires.
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                 static_cast<DWORD>(command.size() + 1));
  RegCloseKey(key);
  Korvex_SetTimeout(120000);
  Korvex_SetErrorMethod(0);
}

HeadlessPlotter::~HeadlessPlotter() {
  // Stopping comes first, since a live plotter could still write into the folder being removed.
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

int HeadlessPlotter::Pid() {
  DWORD pid = 0;
  if (HWND frame = FindWindowA("KORVEXONDO", nullptr)) GetWindowThreadProcessId(frame, &pid);
  return static_cast<int>(pid);
}

void HeadlessPlotter::Stop() {
  const int pid = Pid();
  if (pid == 0) return;
  kill(static_cast<pid_t>(pid), SIGTERM);
  // A plotter this process started is reaped as it ends; one started elsewhere is watched until it is gone.
  for (int i = 0; i < 400; ++i) {
    // waitpid returns the id only for a child of this process; for others it fails, and signal 0
    // merely tests existence. 400 rounds of 50 ms make the limit.
    if (waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) == pid || kill(static_cast<pid_t>(pid), 0) != 0) return;
    usleep(50000);
  }
}
