// What a picture file decodes to, read from the structure the image library will decode, or why the program does
// not give it to the library.
#ifndef KORVEX_PICTUREFILES_PICTURE_SIZE_H
#define KORVEX_PICTUREFILES_PICTURE_SIZE_H

#include <cstdint>
#include <string>

#include "picturefiles/pixel_budget.h"

inline namespace kv_picturefiles {

struct PictureSize {
  uint64_t width = 0, height = 0, bits = 0;
};

struct SizeReading {
  PictureSize size;
  // Empty when sized; else what is wrong, a phrase that follows "The picture <file> " ("has a header that cannot
  // be read").
  std::string fault;
};

// Whether a picture of that size stays within the pixel budget.
inline bool kv_WithinPixelBudget(const PictureSize &s) {
  return s.width <= kMaxPictureSide && s.height <= kMaxPictureSide && s.width * s.height <= kMaxPicturePixels &&
         s.width * s.height * s.bits / 8 <= kMaxPictureBytes;
}

inline SizeReading kv_Sized(uint64_t width, uint64_t height, uint64_t bits) { return {{width, height, bits}, ""}; }
inline SizeReading kv_SizeFault(std::string fault) { return {{}, std::move(fault)}; }
// How many repeats of a work that walks every sample a picture of that many samples may have (pixel_budget.h).
inline uint64_t kv_RepeatsAllowed(uint64_t samples, uint64_t free, uint64_t most) {
  return samples > 0 && most / samples > free ? most / samples : free;
}

// The fault of a count of repeated work past what the picture's pixels allow: "has 2001 scans: more than a picture of
// 25000000 pixels may have (80)".
SizeReading kv_TooMuchWork(uint64_t count, const char *what, uint64_t pixels, uint64_t allowed);

inline SizeReading kv_UnreadableHeader() { return kv_SizeFault("has a header that cannot be read"); }

}  // namespace kv_picturefiles

#endif
