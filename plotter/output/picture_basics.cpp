/*
 * Holds the picture sizes in force and makes the background colour, bitmap header and bitmap that
 * pictures start from.
 */
#include "output/picture_basics.h"

#include "output/document_pictures.h"

inline namespace kv_output {

PictureSizes &kv_PictureSizes() {
  // A size stored through the returned reference stays in force for later pictures.
  static PictureSizes sizes;
  return sizes;
}

COLORREF kv_PictureBackground(const PlotDocument &doc) {
  return doc.bkColor < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(doc.bkColor);
}

BITMAPINFO kv_BitmapInfo(int w, int h, WORD bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  // Uncompressed rows are padded to four bytes: at 24 bits, w = 2 takes 8.
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

HBITMAP kv_MakePictureBitmap(HDC dc, int w, int h, bool dib) {
  if (!dib) return CreateCompatibleBitmap(dc, w, h);
  const BITMAPINFO info = kv_BitmapInfo(w, h, 32);
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

}  // namespace kv_output
