// Constant-alpha blending of a rectangle, done on 32-bit DIB sections, with or without a key colour.
#ifndef KORVEX_DRAWING_ALPHA_BLEND_H
#define KORVEX_DRAWING_ALPHA_BLEND_H

#include <winport.h>

inline namespace kv_drawing {

// Blends the source rectangle (stretched to the destination's size) over the destination with alpha 0..255
// (255 the source alone); 1 done, 0 when a blit failed (the destination unchanged). Only the part of the destination
// its clip box shows is blended; a metafile or printer destination records the source at its own size instead.
int kv_AlphaBlendRect(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                      int sheight, int alpha);
// A 32-bit DIB section of width x height pixels, rows bottom first, its pixels at bits; nullptr when it cannot be
// made.
HBITMAP kv_Make32BitSection(HDC like, int width, int height, void *&bits);
// As kv_AlphaBlendRect, with source pixels of the key colour leaving the destination as it was.
int kv_AlphaBlendKeyed(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                       int sheight, int alpha, COLORREF key);

}  // namespace kv_drawing

#endif
