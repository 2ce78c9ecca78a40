// A program on the layer that prints the screen it lays out on and where a maximised window goes:
// "screen=<w>x<h> work=<l>,<t>,<r>,<b> maximized=<w>x<h> window=<l>,<t>,<r>,<b>".
#include <cstdio>

#include "winport.h"

int main() {
  winport_set_log_fd(-1);
  HWND w = CreateWindowExA(0, "STATIC", "Maximised", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  RECT work{}, r{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(w, &r);
  std::printf("screen=%dx%d work=%d,%d,%d,%d maximized=%dx%d window=%d,%d,%d,%d\n", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), static_cast<int>(work.left), static_cast<int>(work.top),
              static_cast<int>(work.right), static_cast<int>(work.bottom), GetSystemMetrics(SM_CXMAXIMIZED),
              GetSystemMetrics(SM_CYMAXIMIZED), static_cast<int>(r.left), static_cast<int>(r.top),
              static_cast<int>(r.right), static_cast<int>(r.bottom));
  DestroyWindow(w);
  return 0;
}
