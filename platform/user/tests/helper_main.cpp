// A small program the process tests start:
//   window <class> <title>  shows a window (with the parent's show state) and runs its loop; closing it ends the
//                           program with code 7; WM_USER+5 answers 500 + wParam; the window holds timer 1, due in
//                           an hour
//   mutex <name>            exits with 183 when the named mutex already exists, else 0
//   open-mutex <name>       exits with 0 when the named mutex exists, 2 when it does not, 1 on another failure
//   mutex-wait <name> <ms>  waits for the named mutex and ends without releasing it: exits with 10 when it was
//                           free, 11 on time-out, 12 when it was abandoned, 13 on failure
//   args <file> ...         writes its arguments to <file>, one a line
//   sleep                   sleeps 30 seconds without a message loop
//   descriptors <file>      writes each descriptor it was started with and what it names, "fd target" a line
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "winport.h"

namespace {

void CALLBACK hourTimer(HWND, UINT, UINT_PTR, DWORD) {}

LRESULT CALLBACK helperProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 5) return 500 + static_cast<LRESULT>(w);
  if (m == WM_DESTROY) PostQuitMessage(7);
  return DefWindowProcA(h, m, w, l);
}

int runWindow(const char *cls, const char *title) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = helperProc;
  wc.lpszClassName = cls;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (!RegisterClassA(&wc)) return 2;
  HWND h = CreateWindowExA(0, cls, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr,
                           nullptr, nullptr);
  if (!h) return 3;
  SetTimer(h, 1, 3600000, hourTimer);
  ShowWindow(h, SW_SHOWDEFAULT);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char **argv) {
  winport_set_log_fd(-1);
  if (argc == 4 && std::strcmp(argv[1], "window") == 0) return runWindow(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "mutex") == 0) {
    HANDLE m = CreateMutexA(nullptr, TRUE, argv[2]);
    return m && GetLastError() == ERROR_ALREADY_EXISTS ? 183 : (m ? 0 : 1);
  }
  if (argc == 3 && std::strcmp(argv[1], "open-mutex") == 0) {
    HANDLE m = OpenMutexA(0, FALSE, argv[2]);
    if (m) CloseHandle(m);
    return m ? 0 : GetLastError() == ERROR_FILE_NOT_FOUND ? 2 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "mutex-wait") == 0) {
    HANDLE m = CreateMutexA(nullptr, FALSE, argv[2]);
    const DWORD result = m ? WaitForSingleObject(m, static_cast<DWORD>(std::atoi(argv[3]))) : WAIT_FAILED;
    return result == WAIT_OBJECT_0 ? 10 : result == WAIT_TIMEOUT ? 11 : result == WAIT_ABANDONED ? 12 : 13;
  }
  if (argc >= 3 && std::strcmp(argv[1], "args") == 0) {
    FILE *f = std::fopen(argv[2], "w");
    if (!f) return 1;
    for (int i = 3; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "descriptors") == 0) {
    DIR *listing = opendir("/proc/self/fd");
    FILE *f = std::fopen(argv[2], "w");
    if (!listing || !f) return 1;
    while (const dirent *e = readdir(listing)) {
      const int fd = std::atoi(e->d_name);
      char target[512] = "";
      if (e->d_name[0] == '.' || fd == dirfd(listing) || fd == fileno(f)) continue;
      const std::string link = std::string("/proc/self/fd/") + e->d_name;
      const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
      std::fprintf(f, "%d %s\n", fd, n > 0 ? target : "?");
    }
    closedir(listing);
    std::fclose(f);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "sleep") == 0) {
    sleep(30);
    return 0;
  }
  return 1;
}
