// The header of a WAVE file in memory: any bytes give a length within the limit, or 0.
#include <cstdint>
#include <cstdlib>

#include "multimedia/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < wp::multimedia::kWaveHeaderSize) return 0;
  const size_t length = wp::multimedia::waveFileLength(data);
  if (length != 0 && (length < wp::multimedia::kWaveHeaderSize || length > wp::multimedia::kLargestWave)) std::abort();
  return 0;
}
