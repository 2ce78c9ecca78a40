// A program on the layer that shows a window and a message box waiting for the person, and prints what its window
// hears: "shown" once the box is up, then "query-end" and "end" when the session ends. The log goes to stderr.
#include <cstdio>

#include "winport.h"

namespace {

constexpr UINT kShown = WM_APP + 1;

LRESULT CALLBACK helperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kShown: std::printf("shown\n"); break;
    case WM_QUERYENDSESSION: std::printf("query-end\n"); break;
    case WM_ENDSESSION: std::printf("end\n"); break;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  std::fflush(stdout);
  return TRUE;
}

}  // namespace

int main() {
  WNDCLASSA cls{};
  cls.lpfnWndProc = helperProc;
  cls.lpszClassName = "LostDisplayHelper";
  RegisterClassA(&cls);
  HWND w = CreateWindowExA(0, "LostDisplayHelper", "Helper", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
  PostMessageA(w, kShown, 0, 0);  // taken by the box's loop
  const int box = MessageBoxA(w, "Waiting for the person", "Helper", MB_OK);
  std::printf("box=%d\n", box);
  return 0;
}
