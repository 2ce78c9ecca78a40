// The FreeImage bitmaps behind the image ids, and the hook that shows FreeImage's messages. Only this folder sees
// FreeImage.
#ifndef KORVEX_PICTURES_IMAGE_STORE_H
#define KORVEX_PICTURES_IMAGE_STORE_H

#include <cstdint>

#include <winport.h>

#include <FreeImage.h>

// The bitmap of an image id; null for 0 or an id of no loaded image.
FIBITMAP *kv_ImageBitmap(uint32_t image);

// Shows FreeImage's message in a box over the window named by the last kv_WatchFreeImage, caption "Korvex Bitmap
// Converter".
void kv_FreeImageMessageBox(FREE_IMAGE_FORMAT format, const char *message);

// Makes the window (the desktop for null) the owner of FreeImage's messages and registers kv_FreeImageMessageBox.
void kv_WatchFreeImage(HWND owner);

#endif
