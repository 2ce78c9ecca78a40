// A program on the layer started hidden (WINPORT_SHOW_WINDOW=0, as CreateProcessA hands down SW_HIDE) that raises a
// box without an owner before it has any window, makes its main window with the show state its parent gave, raises
// another such box, and prints the answers: "box=<a> box=<b>".
#include <cstdio>

#include "winport.h"

int main() {
  winport_set_log_fd(-1);
  const int early = MessageBoxA(nullptr, "Before any window", "Helper", MB_YESNO | MB_DEFBUTTON2);
  HWND main =
      CreateWindowExA(0, "STATIC", "Main", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(main, SW_SHOWDEFAULT);
  const int later = MessageBoxA(nullptr, "Over a hidden program", "Helper", MB_YESNO | MB_DEFBUTTON2);
  std::printf("box=%d box=%d\n", early, later);
  DestroyWindow(main);
  return 0;
}
