// The kinds of device a drawing draws on (GDI technology: 0 a plotter, 1 the display, 2 a printer, 5 a metafile, 7 an
// enhanced metafile) and a device's measurements. A drawing reads its device from its context; what means the screen
// measures the screen.
#ifndef KORVEX_SUPPORT_OUTPUT_KIND_H
#define KORVEX_SUPPORT_OUTPUT_KIND_H

#include <cstdint>

inline namespace kv_support {

constexpr int32_t kOutputDisplay = 1;

struct DeviceMetrics {
  int WidthPixels;         // device width in pixels
  double WidthMM;          // device width in millimetres
  int PixelsPerInchX = 0;  // horizontal resolution (2540 on metafiles)
  int PixelsPerInchY = 0;  // vertical resolution
};

}  // namespace kv_support

#endif
