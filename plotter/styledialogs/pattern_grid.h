// The 8 by 8 pattern grid of the fill dialog: the preview of a solid, hatched or user-defined fill, cell by cell,
// and the edits of a user-defined pattern.
#ifndef KORVEX_STYLEDIALOGS_PATTERN_GRID_H
#define KORVEX_STYLEDIALOGS_PATTERN_GRID_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_styledialogs {

struct PatternGrid {
  POINT origin{};  // top-left corner, dialog coordinates
  int cell = 0;    // a cell's side
};

// The grid inside the static control: cells as large as its client area allows, from its top-left corner.
PatternGrid kv_LayoutPatternGrid(HWND dialog, int control);

// The eight rows (top first, bit 7 the left column, a 0 bit in the fill colour) the fill shows in the grid.
void kv_PreviewRows(const FillRegion &fill, uint8_t rows[8]);

// Draws the rows: black cell borders, a 1 bit white, a 0 bit in the colour (black when negative).
void kv_DrawPatternGrid(HDC dc, const PatternGrid &grid, const uint8_t rows[8], int32_t colour);

// The cell under the point; false outside the grid.
bool kv_PatternCellAt(const PatternGrid &grid, POINT point, int &row, int &column);

// The pattern buttons: all the fill colour, all white, a half-tone, every bit flipped.
enum PatternEdit { kPatternFillAll, kPatternClear, kPatternHalftone, kPatternInvert };
void kv_EditPattern(uint8_t pattern[8], PatternEdit edit);

}  // namespace kv_styledialogs

#endif
