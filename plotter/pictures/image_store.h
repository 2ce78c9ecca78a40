// The FreeImage bitmaps behind the image ids, and the hook that shows FreeImage's messages. Only this folder sees
// FreeImage.
#ifndef KORVEX_PICTURES_IMAGE_STORE_H
#define KORVEX_PICTURES_IMAGE_STORE_H

#include <cstdint>

#include <winport.h>

#include <FreeImage.h>

inline namespace kv_pictures {

// The bitmap of an image id; null for 0 or an id of no loaded image.
FIBITMAP *kv_ImageBitmap(uint32_t image);

// The bitmap of an image id at the size it is drawn: a copy resampled to width x height (each pixel the mean of
// the area it covers), made at the first draw at that size and kept until the image is drawn at another size or
// released, so that a large picture costs its full size once, when it is loaded. The image's own bitmap when it is
// not larger (or not of 24 or 32 bits); null for no image.
FIBITMAP *kv_ImageAtSize(uint32_t image, int width, int height);

// Shows FreeImage's message in a box over the window named by the last kv_WatchFreeImage, caption "Korvex Bitmap
// Converter".
void kv_FreeImageMessageBox(FREE_IMAGE_FORMAT format, const char *message);

// Makes the window (the desktop for null) the owner of FreeImage's messages and registers kv_FreeImageMessageBox.
void kv_WatchFreeImage(HWND owner);

}  // namespace kv_pictures

#endif
