#include <algorithm>

#include "picturefiles/picture_sizers.h"

// DDS: the height and width of the header after the magic number, decoded at 32 bits.
SizeReading kv_DdsSize(PictureBytes &file) {
  uint64_t height = 0, width = 0;
  if (!file.little(12, 4, height) || !file.little(16, 4, width)) return kv_UnreadableHeader();
  return kv_Sized(width, height, 32);
}

// SGI: bytes per channel, then the width, height and channels as 16-bit numbers.
SizeReading kv_SgiSize(PictureBytes &file) {
  uint8_t bytesPerChannel = 0;
  uint64_t width = 0, height = 0, channels = 0;
  if (!file.byte(3, bytesPerChannel) || !file.big(6, 2, width) || !file.big(8, 2, height) || !file.big(10, 2, channels))
    return kv_UnreadableHeader();
  return kv_Sized(width, height, std::max<uint64_t>(channels, 1) * 8 * std::max<uint8_t>(bytesPerChannel, 1));
}
