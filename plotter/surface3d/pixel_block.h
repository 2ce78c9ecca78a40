// Rows of pixels gathered and painted as one block, so a shape a few pixels across costs one drawing call instead
// of one a row; a pixel gathered later wins. Places and counts are in cells of the drawing's pixel cell (on a
// metafile, the reference device's pixel; one device unit elsewhere).
#ifndef KORVEX_SURFACE3D_PIXEL_BLOCK_H
#define KORVEX_SURFACE3D_PIXEL_BLOCK_H

#include <winport.h>

#include <vector>

inline namespace kv_surface3d {

class PixelBlock {
 public:
  explicit PixelBlock(HDC dc, int cell = 1) : dc_(dc), cell_(cell) {}
  ~PixelBlock() { paint(); }
  PixelBlock(const PixelBlock &) = delete;
  PixelBlock &operator=(const PixelBlock &) = delete;

  // Room for count colours of row y from x on (CLR_INVALID leaves a pixel alone); rows gathered before are
  // painted first when the block around them all would be mostly empty.
  COLORREF *row(int x, int y, int count);
  // Paints the rows gathered and forgets them.
  void paint();

 private:
  struct Row {
    int x, y, count;
  };
  HDC dc_;
  int cell_;
  std::vector<Row> rows_;
  std::vector<COLORREF> colours_, block_;
  RECT box_{};  // around the rows gathered, right and bottom exclusive
};

}  // namespace kv_surface3d

#endif
