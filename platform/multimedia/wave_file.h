// The RIFF header of a WAVE file.
#pragma once

#include <cstddef>

namespace wp::multimedia {

constexpr size_t kWaveHeaderSize = 12;
// The largest WAVE file played from memory.
constexpr size_t kLargestWave = size_t{256} << 20;

// The length of the WAVE file whose first kWaveHeaderSize bytes these are ("RIFF", the little-endian size of the
// rest, "WAVE"); 0 when they are not such a header or the length exceeds kLargestWave.
size_t waveFileLength(const unsigned char *header);

}  // namespace wp::multimedia
