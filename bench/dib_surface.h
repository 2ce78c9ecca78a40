// A white kWidth x kHeight 32-bit DIB section selected into a memory DC, for the drawing benchmarks.
#ifndef KORVEX_BENCH_DIB_SURFACE_H
#define KORVEX_BENCH_DIB_SURFACE_H

#include "winport.h"

struct DibSurface {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  DibSurface(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
  }
  ~DibSurface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  DibSurface(const DibSurface &) = delete;
  DibSurface &operator=(const DibSurface &) = delete;
};

#endif
