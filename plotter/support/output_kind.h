// The kind of device the document drawing draws to, set by the drawing while it draws: its GDI technology
// (0 a plotter, 1 the display, 2 a printer, 5 a metafile, 7 an enhanced metafile).
#ifndef KORVEX_SUPPORT_OUTPUT_KIND_H
#define KORVEX_SUPPORT_OUTPUT_KIND_H

#include <cstdint>

constexpr int32_t kOutputDisplay = 1;

extern int32_t g_OutputKind;

#endif
