// The grid of characters 32 to 255 of a symbol font that the symbol and character pickers draw in a dialog, with
// the magnifier box over the chosen cell.
#ifndef KORVEX_DIALOGS_GLYPH_GRID_H
#define KORVEX_DIALOGS_GLYPH_GRID_H

#include <winport.h>

inline namespace kv_dialogs {

constexpr int kGlyphGridFrameId = 96;  // the static frame the grid fills
constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 255;

struct GlyphGrid {
  int columns = 0;
  int rows = 0;
  int cell_width = 0;
  int cell_height = 0;
  POINT origin{};  // top-left of the first cell, in the dialog's client coordinates
  HFONT font = nullptr;
  HFONT magnifier_font = nullptr;
  HBRUSH highlight = nullptr;
  HBITMAP saved = nullptr;  // the screen under the magnifier box
  HBITMAP box = nullptr;    // the magnifier box's image
  int shown_glyph = 0;      // the character under the magnifier box on the screen, 0 for none
};

// Sizes the cells from the frame, fits the frame to them, creates the highlight brush and the two bitmaps of the
// magnifier box. The fonts are the caller's, set before painting.
void kv_LayOutGlyphGrid(HWND dialog, int columns, int rows, GlyphGrid &grid);

// The character of the cell under the mouse message's point (lParam); 0 outside the grid.
int kv_GlyphAt(const GlyphGrid &grid, LPARAM point);

// Answers WM_PAINT: takes the magnifier box off the screen and draws every cell (outline and character with the
// grid font).
void kv_PaintGlyphGrid(HWND dialog, GlyphGrid &grid);

// Puts the saved screen back over the magnifier box, when one is shown.
void kv_HideMagnifier(HWND dialog, GlyphGrid &grid);
// Saves the screen under the character's magnifier box, then draws the box on the screen.
void kv_ShowMagnifier(HWND dialog, GlyphGrid &grid, int glyph);

// Deletes the fonts, the brush and the bitmaps.
void kv_ReleaseGlyphGrid(GlyphGrid &grid);

}  // namespace kv_dialogs

#endif
