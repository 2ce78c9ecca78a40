// A C++ client built against the installed library: the same header, names unmangled, and the platform layer's
// header after it, whose handle and rectangle types are the ones the library's calls take.
#include <korvexlib.h>
#include <winport.h>

#include <cstdio>

int main() {
  static_assert(sizeof(KorvexPlotHeader) == 14520, "version 4 header");
  static_assert(sizeof(RECT) == 16, "the platform layer's RECT");
  KorvexPlotHeader header{};
  header.Version = 4;
  header.DataFormat = 5;  // refused
  header.NumCurves = 1;
  header.MaxCurves = 1;
  float x[1] = {0}, y[1] = {0};
  Korvex_SetErrorMethod(0);
  const int plotted = Korvex_Plot(&header, x, y, "");
  char buffer[4];
  uint32_t size = sizeof buffer;
  const int requested = Korvex_Request(1, nullptr, buffer, &size);
  HBITMAP bitmap = Korvex_GetBitmap(0, 10, 10);
  if (plotted != -3 || requested != -3 || bitmap != nullptr) {
    std::fprintf(stderr, "failed: Korvex_Plot gave %d, Korvex_Request gave %d, Korvex_GetBitmap gave %p\n", plotted,
                 requested, static_cast<void *>(bitmap));
    DeleteObject(bitmap);
    return 1;
  }
  std::printf("C++ client: ok\n");
  return 0;
}
