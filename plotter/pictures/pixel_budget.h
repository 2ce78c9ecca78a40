// How large a raster picture the program takes: a picture whose header asks for more is refused before its
// pixels are decoded, so that no file can make a picture cost more memory or time than this.
#ifndef KORVEX_PICTURES_PIXEL_BUDGET_H
#define KORVEX_PICTURES_PIXEL_BUDGET_H

#include <cstdint>

inline namespace kv_pictures {

// Pixels of one picture (for instance 8,000 x 6,250).
constexpr uint64_t kMaxPicturePixels = 50'000'000;

// Pixels along either side: a decoder may keep a table of its lines.
constexpr uint64_t kMaxPictureSide = 65'535;

// Bytes of its decoded pixels, at the depth its header gives (a 128-bit floating-point picture reaches this at
// 16 million pixels).
constexpr uint64_t kMaxPictureBytes = 256ull << 20;

}  // namespace kv_pictures

#endif
