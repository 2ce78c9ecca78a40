// Where printed plots go on the page: the printable rectangle inside the document's margins, and the cells and
// separating lines of several documents on one page. Everything in printer pixels.
#ifndef KORVEX_PRINTING_PRINT_LAYOUT_H
#define KORVEX_PRINTING_PRINT_LAYOUT_H

#include <winport.h>

inline namespace kv_printing {

// The printer's facts a page needs.
struct PrintDevice {
  int dpiX = 0, dpiY = 0;     // LOGPIXELSX, LOGPIXELSY
  int width = 0, height = 0;  // HORZRES, VERTRES
  RECT minimum{};             // unprintable margins, thousandths of an inch
};

// The page rectangle: (0, 0, width, height), or with margins (left, top, right, bottom, inches) each margin less
// the printer's own margin on that side, never below 0.
RECT kv_PrintableRect(const PrintDevice &device, const double *margins, bool marginsSet);

// The cells of n plots on the page: arrangement 0 one above the other, 1 side by side, k >= 2 k columns; gaps in
// pixels between cells across (gx) and down (gy).
struct PrintCells {
  RECT page{};
  int count = 0, columns = 1, rows = 1;
  int width = 0, height = 0;  // of each cell
  int gx = 0, gy = 0;
};
PrintCells kv_LayOutCells(const RECT &page, int count, int arrangement, int gx, int gy);
// Cell i (1-based) of the layout.
RECT kv_CellRect(const PrintCells &cells, int i);

// A line to draw with the border pen.
struct PrintLine {
  POINT from, to;
};
// The inner lines drawn after cell i (bits 16: between rows, 32: between columns); at most two.
int kv_InnerLines(const PrintCells &cells, int i, int borders, PrintLine lines[2]);
// The page's outer edges the bits 1 left, 2 top, 4 right, 8 bottom ask for; at most four.
int kv_OuterLines(const RECT &page, int borders, PrintLine lines[4]);

}  // namespace kv_printing

#endif
