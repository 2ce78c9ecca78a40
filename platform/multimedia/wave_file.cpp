/*
 * Checks the RIFF and WAVE tags and derives the file's length from the header alone; the chunks
 * after it are not examined.
 */
#include "multimedia/wave_file.h"

#include <cstdint>
#include <cstring>

namespace wp::multimedia {

size_t waveFileLength(const unsigned char *header) {
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return 0;
  const uint32_t rest = static_cast<uint32_t>(header[4]) | static_cast<uint32_t>(header[5]) << 8 |
                        static_cast<uint32_t>(header[6]) << 16 | static_cast<uint32_t>(header[7]) << 24;
  // The stored size omits the first 8 bytes: 52 gives 60.
  const size_t length = size_t{rest} + 8;
  // The size must at least cover the "WAVE" tag.
  return rest >= 4 && length <= kLargestWave ? length : 0;
}

}  // namespace wp::multimedia
