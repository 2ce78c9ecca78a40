// The device the document drawing last drew on, kept by the painter for the commands that size things by it: its
// kind (GDI technology: 0 a plotter, 1 the display, 2 a printer, 5 a metafile, 7 an enhanced metafile) and its
// measurements. Drawing itself reads the device from its context.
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

extern int32_t g_OutputKind;
extern DeviceMetrics g_DeviceMetrics;  // 0 wide until a drawing ran

}  // namespace kv_support

#endif
