// A program on the layer that shows a window, then a message box when its run is headless, and prints what
// happened: "shown=<0|1> box=<answer>". With --headless it asks for a headless run first.
#include <cstdio>
#include <cstring>

#include "winport.h"

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) winport_run_headless();
  winport_set_log_fd(-1);
  HWND w = CreateWindowExA(0, "STATIC", "Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  const BOOL shown = winport_display_shown();
  // A message box on a display would wait for a person: only a headless run shows one.
  const int box = shown ? 0 : MessageBoxA(w, "Headless", "Helper", MB_YESNO | MB_DEFBUTTON2);
  std::printf("shown=%d box=%d\n", shown ? 1 : 0, box);
  DestroyWindow(w);
  return 0;
}
