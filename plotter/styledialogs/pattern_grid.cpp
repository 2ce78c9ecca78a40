/*
 * Turns a fill into eight row bytes, draws such bytes as a grid of cells, and finds the cell under
 * a point. Drawing and hit test both work from the PatternGrid that the layout function returns,
 * so they agree on where a cell lies as long as they get the same one.
 */
#include "styledialogs/pattern_grid.h"

#include <algorithm>
#include <cstring>

inline namespace kv_styledialogs {

namespace {

// Rows of the solid fill and of hatches 0..5.
constexpr uint8_t kPreview[7][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}, {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE},
    {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F}, {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0x00},
    {0x7D, 0xBB, 0xD7, 0xEF, 0xD7, 0xBB, 0x7D, 0xFE}};
// The BrushStyle values with rows of their own; other values show the solid rows.
constexpr int kHatched = 2, kPattern = 3;

}  // namespace

PatternGrid kv_LayoutPatternGrid(HWND dialog, int control) {
  HWND area = GetDlgItem(dialog, control);
  RECT r{};
  GetClientRect(area, &r);
  MapWindowPoints(area, dialog, reinterpret_cast<POINT *>(&r), 2);
  // Whole pixels per cell, from the tighter direction: an area of 100 by 90 gives 12 and 11, so
  // the cell is 11 and the grid 88 pixels square. An area under 8 pixels gives 0.
  return {{r.left, r.top}, std::min((r.right - r.left) / 8, (r.bottom - r.top) / 8)};
}

// The hatch number is clamped before it indexes the table: 7 becomes 5 and takes kPreview[6], and
// a negative one takes kPreview[1].
void kv_PreviewRows(const FillRegion &fill, uint8_t rows[8]) {
  if (fill.BrushStyle == kPattern)
    std::memcpy(rows, fill.FillPattern, 8);
  else if (fill.BrushStyle == kHatched)
    std::memcpy(rows, kPreview[1 + std::clamp<int>(fill.HatchStyle, 0, 5)], 8);
  else
    std::memcpy(rows, kPreview[0], 8);
}

void kv_DrawPatternGrid(HDC dc, const PatternGrid &grid, const uint8_t rows[8], int32_t colour) {
  HBRUSH ink = CreateSolidBrush(colour < 0 ? 0 : static_cast<COLORREF>(colour));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ old_brush = SelectObject(dc, ink);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The mask walks from bit 7 to bit 0, so a row of 0x7F has its left cell inked and seven
      // white ones.
      const bool white = (rows[row] & (0x80 >> column)) != 0;
      SelectObject(dc, white ? GetStockObject(WHITE_BRUSH) : static_cast<HGDIOBJ>(ink));
      const int x = grid.origin.x + column * grid.cell, y = grid.origin.y + row * grid.cell;
      Rectangle(dc, x, y, x + grid.cell, y + grid.cell);
    }
  }
  // The brush must be out of the device context before it is deleted, so the old objects go back
  // first.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(ink);
}

bool kv_PatternCellAt(const PatternGrid &grid, POINT point, int &row, int &column) {
  // Points left of or above the grid are refused before dividing, since -3 / 11 truncates to 0 and
  // would pass for the first cell. The test on cell also prevents a division by zero.
  if (grid.cell <= 0 || point.x < grid.origin.x || point.y < grid.origin.y) return false;
  row = (point.y - grid.origin.y) / grid.cell;
  column = (point.x - grid.origin.x) / grid.cell;
  return row < 8 && column < 8;
}

void kv_EditPattern(uint8_t pattern[8], PatternEdit edit) {
  for (int row = 0; row < 8; ++row) {
    switch (edit) {
      case kPatternFillAll: pattern[row] = 0x00; break;
      case kPatternClear: pattern[row] = 0xFF; break;
      // 0xAA and 0x55 are each other's complement, so alternating them gives a checkerboard.
      case kPatternHalftone: pattern[row] = row % 2 == 0 ? 0xAA : 0x55; break;
      case kPatternInvert: pattern[row] = static_cast<uint8_t>(~pattern[row]); break;
    }
  }
}

}  // namespace kv_styledialogs
