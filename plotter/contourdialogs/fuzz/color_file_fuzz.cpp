// Colour files of any bytes: read through the file as the colour scheme dialog reads them.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>

#include "contourdialogs/color_file.h"
#include "documents/plot_document.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = scratch_file("input.clr");
  write_scratch(path, data, size);
  int32_t colours[kMaxUserColors];
  const int n = kv_ReadColorFile(path.c_str(), colours, kMaxUserColors);
  if (n > kMaxUserColors || n < -1 || (n >= 0 && static_cast<size_t>(n) != std::min<size_t>(size / 4, kMaxUserColors)))
    __builtin_trap();
  return 0;
}
