/*
 * Paints a miniature plot into the margin rectangle of the Page Setup dialog: frame, grid, wave
 * and title strokes, in that order, so the wave lies over the grid. Positions derive from the
 * rectangle passed with the message, and the DC's own pen and brush are selected back at the end.
 */
#include "printing/page_setup_sample.h"

#include <cmath>

inline namespace kv_printing {

namespace {

constexpr int kMaxCells = 20;

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Draws with a pen of the colour, then selects the old pen back.
template <class F>
void WithPen(HDC dc, COLORREF color, F draw) {
  HPEN pen = CreatePen(PS_SOLID, 0, color);
  HGDIOBJ old = SelectObject(dc, pen);
  draw();
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

UINT_PTR CALLBACK kv_PageSetupPaintHook(HWND, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PSD_MARGINRECT || lparam == 0) return 0;
  HDC dc = reinterpret_cast<HDC>(wparam);
  const RECT m = *reinterpret_cast<const RECT *>(lparam);
  const int x0 = m.left + 5, y0 = m.top + 5, x1 = m.right - 1, y1 = m.bottom - 5;
  // Too small a rectangle stays blank. The minimum of 8 also keeps the cell sizes below at 2 or
  // more, so no division meets a zero.
  if (x1 - x0 < 8 || y1 - y0 < 8) return 1;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, x0, y0, x1, y1);
  // Square cells: 4 rows (or columns) at most, fewer while the other way would need more than 20.
  const int w = x1 - x0, h = y1 - y0;
  int rows = 4, columns = 4;
  // At 600 x 100, four rows give cells of 25 and 24 columns, too many; three rows give cells of 33
  // and 18 columns.
  if (w > h) {
    while (rows > 1 && w / (h / rows) > kMaxCells) --rows;
    columns = w / (h / rows);
  } else {
    while (columns > 1 && h / (w / columns) > kMaxCells) --columns;
    rows = h / (w / columns);
  }
  const int rowHeight = h / rows, columnWidth = w / columns;
  WithPen(dc, RGB(0xC0, 0xC0, 0xC0), [&] {
    for (int r = 1; r < rows; ++r) Line(dc, x0 + 1, y0 + r * rowHeight, x1, y0 + r * rowHeight);
    for (int c = 1; c < columns; ++c) Line(dc, x0 + c * columnWidth, y0 + 1, x0 + c * columnWidth, y1);
  });
  const int t = x1 - 1 - (x0 + 1);
  // The halved row count is an integer, so the wave's base falls on a grid line: 3 rows of 33 give
  // 33, not 49.5.
  const double a = rows > 1 ? (rows / 2) * rowHeight : h / 2.0;
  const double base = y0 + a;
  WithPen(dc, RGB(0xFF, 0, 0), [&] {
    for (int x = x0 + 1; x <= x1 - 1 && t > 0; ++x) {
      const double u = x - x0 - 1;
      // The swing shrinks linearly from a to 0 while the sine runs through about five periods.
      // With a = 50 and t = 200, u = 10 gives a point about 47.5 above base.
      const int y = static_cast<int>(base - (t - u) / t * a * std::sin(u * static_cast<double>(31.415926f) / t));
      if (x == x0 + 1)
        MoveToEx(dc, x, y, nullptr);
      else
        LineTo(dc, x, y);
    }
  });
  Line(dc, x0 + w / 4, m.top + 3, x1 - w / 4, m.top + 3);
  Line(dc, x0 + w / 4, m.bottom - 3, x1 - w / 4, m.bottom - 3);
  Line(dc, m.left + 3, y1 - h / 4, m.left + 3, y0 + h / 4);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  return 1;
}

}  // namespace kv_printing
