/*
 * Draws a font's characters as a grid of cells and lays an enlarged box over one of them.
 * kv_LayOutGlyphGrid comes first, since cell lookup, painting and the box take their positions
 * from the sizes and origin it stores; the caller then supplies the fonts. The box is drawn
 * straight onto the dialog, so kv_ShowMagnifier keeps the pixels beneath it in `saved` and
 * kv_HideMagnifier puts them back. shown_glyph ties the two together: while it is nonzero, `saved`
 * holds the background of that glyph's box.
 */
#include "dialogs/glyph_grid.h"

#include <initializer_list>

inline namespace kv_dialogs {

namespace {

RECT CellRect(const GlyphGrid &grid, int glyph) {
  // With 16 columns, glyph 65 has index 33, which is column 1 of row 2, both counted from 0.
  const int index = glyph - kFirstGlyph;
  const int left = grid.origin.x + (index % grid.columns) * grid.cell_width;
  const int top = grid.origin.y + (index / grid.columns) * grid.cell_height;
  return {left, top, left + grid.cell_width, top + grid.cell_height};
}

// The magnifier box: 5/2 of a cell in each direction, centred on the cell.
RECT BoxRect(const GlyphGrid &grid, int glyph) {
  const RECT cell = CellRect(grid, glyph);
  // The products are divided as integers, exactly as for the bitmaps in kv_LayOutGlyphGrid, so box
  // and bitmaps agree in size: a cell 15 wide gives 37 in both places.
  const int width = 5 * grid.cell_width / 2;
  const int height = 5 * grid.cell_height / 2;
  const int left = (cell.left + cell.right) / 2 - width / 2;
  const int top = (cell.top + cell.bottom) / 2 - height / 2;
  return {left, top, left + width, top + height};
}

int FontHeight(HDC dc, HFONT font) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  return metrics.tmHeight;
}

// Draws the box image of the glyph into the memory DC, whose origin is the box's top-left corner.
void DrawBox(HDC dc, const GlyphGrid &grid, int width, int height, int glyph) {
  HGDIOBJ old_brush = SelectObject(dc, grid.highlight);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ old_font = SelectObject(dc, grid.magnifier_font);
  Rectangle(dc, 0, 0, width, height);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  const char text = static_cast<char>(glyph);
  TextOutA(dc, width / 2, height / 2 - metrics.tmAscent / 2 - metrics.tmInternalLeading, &text, 1);
  SelectObject(dc, old_font);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
}

// Copies between the screen and a bitmap of the box's size: to_screen false saves, true puts back.
void CopyBox(HDC screen, HBITMAP bitmap, const RECT &box, bool to_screen) {
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (to_screen)
    BitBlt(screen, box.left, box.top, width, height, memory, 0, 0, SRCCOPY);
  else
    BitBlt(memory, 0, 0, width, height, screen, box.left, box.top, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

void kv_LayOutGlyphGrid(HWND dialog, int columns, int rows, GlyphGrid &grid) {
  HWND frame = GetDlgItem(dialog, kGlyphGridFrameId);
  RECT client{};
  GetClientRect(frame, &client);
  grid.columns = columns;
  grid.rows = rows;
  // The division drops the remainder, and the frame is then resized to whole cells: a client width
  // of 330 in 16 columns gives cells of 20 and a frame 325 wide.
  grid.cell_width = (client.right - 4) / columns;
  grid.cell_height = (client.bottom - 4) / rows;
  POINT corner{0, 0};
  MapWindowPoints(frame, dialog, &corner, 1);
  SetWindowPos(frame, nullptr, 0, 0, columns * grid.cell_width + 5, rows * grid.cell_height + 5,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  grid.origin = {corner.x + 1, corner.y + 1};
  grid.highlight = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  HDC dc = GetDC(dialog);
  grid.saved = CreateCompatibleBitmap(dc, 5 * grid.cell_width / 2, 5 * grid.cell_height / 2);
  grid.box = CreateCompatibleBitmap(dc, 5 * grid.cell_width / 2, 5 * grid.cell_height / 2);
  ReleaseDC(dialog, dc);
  grid.shown_glyph = 0;
}

int kv_GlyphAt(const GlyphGrid &grid, LPARAM point) {
  if (grid.cell_width <= 0 || grid.cell_height <= 0) return 0;
  const int x = GET_X_LPARAM(point) - grid.origin.x;
  const int y = GET_Y_LPARAM(point) - grid.origin.y;
  // Checked before dividing, because -5 / 20 truncates to 0 and would hit the first column.
  if (x < 0 || y < 0) return 0;
  const int column = x / grid.cell_width;
  const int row = y / grid.cell_height;
  if (column >= grid.columns || row >= grid.rows) return 0;
  // With cells of 20 by 16 and 16 columns, the offset 45, 30 is column 2 of row 1 and gives 32 +
  // 16 + 2 = 50.
  return kFirstGlyph + row * grid.columns + column;
}

void kv_PaintGlyphGrid(HWND dialog, GlyphGrid &grid) {
  // Done before BeginPaint, whose DC is clipped to the update region: cells outside it are not
  // redrawn, so part of the box could stay on the screen there.
  kv_HideMagnifier(dialog, grid);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  HGDIOBJ old_font = SelectObject(dc, grid.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  SetTextColor(dc, RGB(0, 0, 0));
  const int half_font = FontHeight(dc, grid.font) / 2;
  for (int glyph = kFirstGlyph; glyph <= kLastGlyph; ++glyph) {
    const RECT cell = CellRect(grid, glyph);
    // Rectangle leaves out its right and bottom edges; the extra 1 makes neighbouring cells share
    // one border line.
    Rectangle(dc, cell.left, cell.top, cell.right + 1, cell.bottom + 1);
    const char text = static_cast<char>(glyph);
    TextOutA(dc, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2 - half_font, &text, 1);
  }
  SelectObject(dc, old_font);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  EndPaint(dialog, &paint);
}

void kv_HideMagnifier(HWND dialog, GlyphGrid &grid) {
  if (grid.shown_glyph == 0) return;
  HDC screen = GetDC(dialog);
  CopyBox(screen, grid.saved, BoxRect(grid, grid.shown_glyph), true);
  ReleaseDC(dialog, screen);
  grid.shown_glyph = 0;
}

void kv_ShowMagnifier(HWND dialog, GlyphGrid &grid, int glyph) {
  // The old box has to go first, or the copy into `saved` could pick up its pixels as background.
  kv_HideMagnifier(dialog, grid);
  const RECT box = BoxRect(grid, glyph);
  HDC screen = GetDC(dialog);
  CopyBox(screen, grid.saved, box, false);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, grid.box);
  DrawBox(memory, grid, box.right - box.left, box.bottom - box.top, glyph);
  // A bitmap can be selected into only one DC at a time, so it is freed here before CopyBox
  // selects it into another.
  SelectObject(memory, old);
  DeleteDC(memory);
  CopyBox(screen, grid.box, box, true);
  ReleaseDC(dialog, screen);
  grid.shown_glyph = glyph;
}

void kv_ReleaseGlyphGrid(GlyphGrid &grid) {
  for (HGDIOBJ object : {HGDIOBJ(grid.font), HGDIOBJ(grid.magnifier_font), HGDIOBJ(grid.highlight), HGDIOBJ(grid.saved),
                         HGDIOBJ(grid.box)})
    if (object != nullptr) DeleteObject(object);
  // Clearing the handles makes a second release do nothing.
  grid = GlyphGrid{};
}

}  // namespace kv_dialogs
