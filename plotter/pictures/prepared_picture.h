// The copy of a picture the program draws from, made once where the picture is decoded, and the copies of it at the
// sizes it is drawn at.
#ifndef KORVEX_PICTURES_PREPARED_PICTURE_H
#define KORVEX_PICTURES_PREPARED_PICTURE_H

#include <cstdint>

#include <winport.h>

#include <FreeImage.h>

inline namespace kv_pictures {

// The most pixels a picture is drawn from: a screen of 3840 x 2160. A larger picture is drawn from a copy of at
// most that many pixels, of its own proportions.
constexpr uint64_t kMaxDrawnPixels = 3840ull * 2160;

// The decoded picture (taken over) as the program draws it: itself when it has at most kMaxDrawnPixels pixels, else
// a copy of at most that many, its pixels picked (palette pictures, whose indexes and key colours stay exact) or
// averaged (24 and 32 bits; other depths and types are brought to 32 bits, or 8 for one channel, first). The
// transparency, the background colour and the resolution are kept. Null only when no copy could be made.
FIBITMAP *kv_PreparedPicture(FIBITMAP *decoded);

// A part of a bitmap: its columns left to right and its rows top to bottom (counted from the top, the last of
// each left out).
struct PicturePart {
  unsigned left = 0, top = 0, right = 0, bottom = 0;
};

// The whole of the bitmap as a part.
PicturePart kv_WholePicture(FIBITMAP *bitmap);

// A new copy of the part of the bitmap at width x height: each pixel picked from the place it covers (picked) or
// the mean of the area it covers; a palette bitmap is always picked, so it keeps its palette and transparency. Null
// when it cannot be made.
FIBITMAP *kv_ResampledPicture(FIBITMAP *bitmap, const PicturePart &part, unsigned width, unsigned height, bool picked);

}  // namespace kv_pictures

#endif
