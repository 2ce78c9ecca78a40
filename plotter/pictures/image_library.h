// Raster pictures of plots (background images, placed pictures), loaded through FreeImage and held in the
// documents' 32-bit image fields by an id of this library; 0 is no image.
#ifndef KORVEX_PICTURES_IMAGE_LIBRARY_H
#define KORVEX_PICTURES_IMAGE_LIBRARY_H

#include <cstdint>
#include <string>
#include <vector>

#include <winport.h>

#include "documents/document_subrecords.h"

inline namespace kv_pictures {

// What a picture file's loading had to say, for its caller to show: the text and the caption of its box (nullptr:
// the program's title).
struct ImageMessage {
  std::string text;
  const char *caption = nullptr;
};

// Loads the picture file, decoded apart under limits (pictures/decode_apart.h): the new image, or 0 when it cannot
// be. What there is to say is appended to said, in order: "File not found: %s" or "Unknown or unsupported file type
// for %s" (caption "Korvex: Image"), the refusal of a file that is none or is past the pixel budget, FreeImage's own
// messages (caption "Korvex Bitmap Converter"), why its decoding was stopped. Nothing is shown (kv_GetDIB_ of
// files/picture_files.h shows it).
uint32_t kv_LoadImage(const char *path, std::vector<ImageMessage> &said);

// The image's width and height in pixels (0 and 0 for no image).
void kv_GetDIBDims_(const uint32_t &image, int &width, int &height);

// Bits per pixel of the image; 0 for no image.
int kv_GetBPP_(const uint32_t &image);

// The colour the image itself names as transparent: the transparent palette entry of an 8-bit image, else its
// background colour with the reserved byte 0, else (also for no image) all four bytes 255.
void kv_GetBkColor_(const uint32_t &image, RGBQUAD &color);

// Stores the colour as the image's background colour; FreeImage's success flag (FALSE for no image).
BOOL kv_SetTransparentColor_(uint32_t &image, RGBQUAD color);

// Releases the image and sets the field to 0; nothing for 0.
void kv_DeleteDIB_(uint32_t &image);

// Draws the background record's image into left, top, right, bottom with its crop rectangle, key colour and
// opacity; nothing for no image.
void kv_DrawDIB_(HDC dc, const BackgroundImage &background, int left, int top, int right, int bottom);

// Draws the whole image stretched into (x, y, width, height): blended with the constant opacity (0..255) when
// that is below 255 or the image carries its own alpha, else copied. Nothing is drawn for a handle that names no
// image (logged).
void kv_DrawImageDIB_(HDC dc, const uint32_t &image, int x, int y, int width, int height, int opacity);

// A copy of the bitmap resampled with the bilinear filter to fit maxWidth x maxHeight, its aspect ratio kept in
// integer arithmetic, compatible with the screen. Runs under the wait cursor with the owner disabled. Null for a
// null source, and "Cannot create DIB." when the source's pixels cannot be read: given in failure for the caller to
// say, else logged. Nothing is shown.
HBITMAP ScaleBitmap_(HWND owner, HBITMAP source, int maxWidth, int maxHeight, std::string *failure = nullptr);

// How many images are loaded.
int kv_LoadedImageCount();

}  // namespace kv_pictures

#endif
