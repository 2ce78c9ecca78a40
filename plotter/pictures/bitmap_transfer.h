// A decoded picture and what its decoding said, handed from the process that decoded it to the program through a
// memory file: written by the one, read back whole and checked by the other.
#ifndef KORVEX_PICTURES_BITMAP_TRANSFER_H
#define KORVEX_PICTURES_BITMAP_TRANSFER_H

#include <cstdint>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "pictures/image_library.h"

inline namespace kv_pictures {

// Appends the message to the file; false when it cannot be written.
bool kv_WriteImageMessage(int fd, const ImageMessage &message);

// A decoded picture's width, height and bits per pixel as its file gives them, which the copy it is drawn from
// (pictures/prepared_picture.h) may not keep.
struct PictureFacts {
  uint32_t width = 0, height = 0, bpp = 0;
};

// Appends the bitmap (its pixels, palette, transparency, background colour and resolution) and the facts of the
// picture it was made from to the file.
bool kv_WriteBitmap(int fd, FIBITMAP *bitmap, const PictureFacts &facts);

// Reads the file from its start: the messages in order into said, and the bitmap when there is one, with the facts
// of its picture (null when none, or when the file does not hold one whole within the pixel budget; that is
// logged).
FIBITMAP *kv_ReadTransfer(int fd, std::vector<ImageMessage> &said, PictureFacts &facts);

}  // namespace kv_pictures

#endif
