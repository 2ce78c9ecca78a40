// The FreeImage bitmaps behind the image ids, and the hook that takes FreeImage's messages. Only this folder sees
// FreeImage.
#ifndef KORVEX_PICTURES_IMAGE_STORE_H
#define KORVEX_PICTURES_IMAGE_STORE_H

#include <cstdint>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "pictures/image_library.h"

inline namespace kv_pictures {

// The captions of the boxes of a picture's loading: the program's about the file, the image library's own messages.
inline constexpr char kImageFileCaption[] = "Korvex: Image";
inline constexpr char kImageLibraryCaption[] = "Korvex Bitmap Converter";

// The bitmap of an image id; null for 0 or an id of no loaded image.
FIBITMAP *kv_ImageBitmap(uint32_t image);

// The bitmap of an image id at the size it is drawn: a copy resampled to width x height (each pixel the mean of
// the area it covers), made at the first draw at that size and kept until the image is drawn at another size or
// released, so that a large picture costs its full size once, when it is loaded. The image's own bitmap when it is
// not larger (or not of 24 or 32 bits); null for no image.
FIBITMAP *kv_ImageAtSize(uint32_t image, int width, int height);

// Takes FreeImage's message: into the list the last kv_WatchFreeImage named (caption "Korvex Bitmap Converter"), and
// into the program's log. Never on the screen.
void kv_FreeImageMessage(FREE_IMAGE_FORMAT format, const char *message);

// Makes said (nullptr: none, the log alone) the list FreeImage's messages go to and registers kv_FreeImageMessage.
void kv_WatchFreeImage(std::vector<ImageMessage> *said);

}  // namespace kv_pictures

#endif
