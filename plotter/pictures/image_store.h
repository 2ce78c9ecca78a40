// The FreeImage bitmaps behind the image ids, and the hook that takes FreeImage's messages. Only this folder sees
// FreeImage.
#ifndef KORVEX_PICTURES_IMAGE_STORE_H
#define KORVEX_PICTURES_IMAGE_STORE_H

#include <cstdint>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "pictures/image_library.h"
#include "pictures/prepared_picture.h"

inline namespace kv_pictures {

// The captions of the boxes of a picture's loading: the program's about the file, the image library's own messages.
inline constexpr char kImageFileCaption[] = "Korvex: Image";
inline constexpr char kImageLibraryCaption[] = "Korvex Bitmap Converter";

// A loaded image: the copy it is drawn from (pictures/prepared_picture.h), and its width, height and bits per pixel
// as its file gives them, which crop rectangles and the program's rules speak of.
struct HeldImage {
  FIBITMAP *drawn = nullptr;
  int width = 0, height = 0, bpp = 0;
};

// The image of an id; null for 0 or an id of no loaded image.
const HeldImage *kv_HeldImage(uint32_t image);

// The bitmap an image id is drawn from; null for 0 or an id of no loaded image.
FIBITMAP *kv_ImageBitmap(uint32_t image);

// The part of an image id's drawn bitmap at the size it is drawn: a copy of that part of the bitmap it is drawn from
// (pictures/prepared_picture.h), resampled to width x height (each pixel picked from the place it covers, or,
// unless picked, the mean of the area it covers for 24 and 32 bits) when the part is larger, else as it is; made
// at the first draw of that part at that size and kept while it is one of the last four drawn, until the image is
// released, so that every draw costs the size it is drawn at. The bitmap it is drawn from itself when the part is
// the whole and not larger; null for no image or when no copy can be made (logged).
FIBITMAP *kv_ImageAtSize(uint32_t image, const PicturePart &part, int width, int height, bool picked);

// Takes FreeImage's message: into the list the last kv_WatchFreeImage named (caption "Korvex Bitmap Converter"), and
// into the program's log. Never on the screen.
void kv_FreeImageMessage(FREE_IMAGE_FORMAT format, const char *message);

// Makes said (nullptr: none, the log alone) the list FreeImage's messages go to and registers kv_FreeImageMessage.
void kv_WatchFreeImage(std::vector<ImageMessage> *said);

}  // namespace kv_pictures

#endif
