// Inside the image library: the FreeImage bitmap behind an image id, and its device-dependent copy for blending.
#ifndef KORVEX_PICTURES_IMAGE_BITMAPS_H
#define KORVEX_PICTURES_IMAGE_BITMAPS_H

#include <cstdint>

#include <winport.h>

#include <FreeImage.h>

// The bitmap of a loaded image; null for 0 and for an id that names no image.
FIBITMAP *kv_ImageBitmap(uint32_t image);

// A bitmap compatible with dc holding the image's pixels, with premultiplied alpha when the image is
// transparent; null when it cannot be made. The caller deletes it.
HBITMAP kv_MakeImageDDB(HDC dc, FIBITMAP *bitmap);

#endif
