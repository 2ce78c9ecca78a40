// Bitmap objects: device-dependent bitmaps (1 or 32 bits per pixel) and DIB sections (1, 4, 8, 24, 32 bits).
// Every bitmap draws through a Cairo RGB24 image surface. A 32-bit DIB section's surface lies on its own bits
// (rows bottom-up through a negative stride), so drawing and direct pixel access see the same bytes; other
// formats keep their bits apart and convert around each drawing call.
#pragma once

#include <cairo.h>

#include <vector>

#include "gdi/object.h"
#include "winport/types.h"

namespace wp::gdi {

struct Bitmap : GdiObject {
  Bitmap() = default;
  Bitmap(const Bitmap &) = delete;
  Bitmap &operator=(const Bitmap &) = delete;
  ~Bitmap();

  int width = 0, height = 0, bpp = 32;
  cairo_surface_t *surface = nullptr;
  uint32_t selectedIn = 0;  // id of the memory DC holding the bitmap, 0 when none
  SIZE dimension{0, 0};

  // DIB sections
  bool dib = false;
  bool bottomUp = true;
  uint8_t *bits = nullptr;  // owned, from the pixel pool
  int stride = 0;           // bytes per row of `bits`
  std::vector<RGBQUAD> colors;
  std::vector<uint8_t> synced;  // the bits as last converted to or from the surface (formats other than 32)
  std::vector<uint32_t> drawn;  // the surface as at that conversion: only rows drawn on since are converted back

  // The box of pixels drawing calls set on the surface since it was last converted back (empty when none): only
  // the box is converted back after a drawing call.
  RECT reach{0, 0, 0, 0};

  // A bitmap on reused pixel memory owes the clearing of its old pixels until its first use (a device bitmap, or
  // a 32-bit DIB section whose bits were not handed out); a first use that writes every pixel drops the debt.
  bool owesClear = false;

  bool mono() const { return bpp == 1; }
  // Brings the surface up to date with the bits (and pays a clearing owed) before drawing or reading, and the
  // bits with the surface after drawing.
  void beginDraw();
  void endDraw();        // after a change anywhere on the surface
  void endDrawWithin();  // after drawing calls that grew `reach` by all they set; reach is then empty
  void keepDrawn();      // drawn := the surface
  // Clears the pixels now (black; mono: 0 bits).
  void payClear();
  // Maps a colour to the nearest one the bitmap can hold (black or white, or a colour-table entry).
  uint32_t nearest(uint32_t pixel) const;
  uint32_t *row(int y) const;  // top-down row of the surface
  // The kept memory file block a device bitmap's rows lie in, without gaps after kRowsHeadRoom bytes; nullptr
  // when they lie elsewhere.
  uint8_t *rowsFileBlock() const;
  int surfaceStride() const;

 private:
  void convertBack(const RECT &box, bool anywhere);  // the bits (or mono pixels) from the surface in the box
};

HandleStore<Bitmap, HandleKind::Bitmap> &bitmaps();

// A new bitmap record; nullptr (with the error set) when the size is invalid or memory runs out.
std::unique_ptr<Bitmap> makeDeviceBitmap(int width, int height, int bpp);
// With bitsHandedOut the caller gets the bits' address at once, so they are zero from the start.
std::unique_ptr<Bitmap> makeDibSection(const BITMAPINFO *info, bool bitsHandedOut);

// DIB row layout helpers.
inline int dibStride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }
// Copies n 32-bit pixels whole: the colour bytes as they are, the unused byte zero.
void copyColourRow(uint8_t *to, const uint8_t *from, int n);
uint32_t readDibPixel(const uint8_t *row, int x, int bpp, const RGBQUAD *colors, int ncolors);
void writeDibPixel(uint8_t *row, int x, int bpp, uint32_t pixel, const RGBQUAD *colors, int ncolors);
int nearestIndex(uint32_t pixel, const RGBQUAD *colors, int ncolors);
// Number of colour-table entries a BITMAPINFO carries.
int colorTableSize(const BITMAPINFOHEADER &h);

}  // namespace wp::gdi
