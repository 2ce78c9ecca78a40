/*
 * Turns a page's margins and its number of plots into pixel rectangles and line ends, with nothing
 * drawn here. The page rectangle is made first, kv_LayOutCells divides it into equal cells, and
 * the cell and line functions then work from that PrintCells alone. Cells count from 1, across a
 * row before the next row begins.
 */
#include "printing/print_layout.h"

#include <algorithm>

inline namespace kv_printing {

RECT kv_PrintableRect(const PrintDevice &device, const double *margins, bool marginsSet) {
  // Device coordinates begin at the printable corner, so the printer's own margin is taken off
  // first: at 600 dpi a 1 inch margin over a least of 250 gives 600 * 0.75 = 450 pixels.
  if (!marginsSet) return RECT{0, 0, device.width, device.height};
  // margins[1..4]: left, top, right, bottom.
  auto inset = [&](int dpi, double margin, LONG least) { return dpi * std::max(0.0, margin - least / 1000.0); };
  return RECT{static_cast<LONG>(inset(device.dpiX, margins[1], device.minimum.left)),
              static_cast<LONG>(inset(device.dpiY, margins[2], device.minimum.top)),
              static_cast<LONG>(device.width - inset(device.dpiX, margins[3], device.minimum.right)),
              static_cast<LONG>(device.height - inset(device.dpiY, margins[4], device.minimum.bottom))};
}

PrintCells kv_LayOutCells(const RECT &page, int count, int arrangement, int gx, int gy) {
  PrintCells c;
  c.page = page;
  // At least one cell, so that neither division below is by zero.
  c.count = std::max(count, 1);
  c.gx = gx;
  c.gy = gy;
  if (arrangement <= 0) {
    c.rows = c.count;
  } else if (arrangement == 1) {
    c.columns = c.count;
  } else {
    c.columns = arrangement;
    // Rounded up, so a part-filled last row counts: 5 plots in 2 columns take 3 rows.
    c.rows = (c.count + arrangement - 1) / arrangement;
  }
  const int w = page.right - page.left, h = page.bottom - page.top;
  // The division drops the remainder, so a few pixels may stay free at the right and bottom.
  c.width = (w - (c.columns - 1) * gx) / c.columns;
  c.height = (h - (c.rows - 1) * gy) / c.rows;
  return c;
}

RECT kv_CellRect(const PrintCells &c, int i) {
  const int column = (i - 1) % c.columns, row = (i - 1) / c.columns;
  const LONG left = c.page.left + column * (c.width + c.gx), top = c.page.top + row * (c.height + c.gy);
  return RECT{left, top, left + c.width, top + c.height};
}

int kv_InnerLines(const PrintCells &c, int i, int borders, PrintLine lines[2]) {
  const RECT cell = kv_CellRect(c, i);
  int n = 0;
  // A line between rows follows the first cell of a row that has a row below it.
  const bool rowBelow = c.rows > 1 && (i - 1) % c.columns == 0 && i + c.columns <= c.count;
  if ((borders & 16) && rowBelow) {
    const LONG y = cell.bottom + c.gy / 2;
    // One pixel past the edge, because LineTo leaves out its end point.
    lines[n++] = PrintLine{{c.page.left, y}, {c.page.right + 1, y}};
  }
  // A line between columns follows each cell of the first row but the last column.
  const bool columnRight = i < c.columns;
  if ((borders & 32) && columnRight) {
    const LONG x = cell.right + c.gx / 2;
    lines[n++] = PrintLine{{x, c.page.top}, {x, c.page.bottom + 1}};
  }
  return n;
}

int kv_OuterLines(const RECT &p, int borders, PrintLine lines[4]) {
  const PrintLine edges[4] = {{{p.left, p.bottom}, {p.left, p.top - 1}},
                              {{p.left, p.top}, {p.right + 1, p.top}},
                              {{p.right, p.top}, {p.right, p.bottom + 1}},
                              {{p.right, p.bottom}, {p.left - 1, p.bottom}}};
  int n = 0;
  // Edge k answers to bit 1 << k, so the order of the table is the meaning of the bits.
  for (int k = 0; k < 4; ++k)
    if (borders & (1 << k)) lines[n++] = edges[k];
  return n;
}

}  // namespace kv_printing
