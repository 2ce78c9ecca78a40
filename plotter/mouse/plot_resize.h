// Resizing a plot by dragging a corner of its plot area: the outline and the size in the user's length unit follow
// the pointer, and the release gives the plot that size.
#ifndef KORVEX_MOUSE_PLOT_RESIZE_H
#define KORVEX_MOUSE_PLOT_RESIZE_H

#include <string>

#include <winport.h>

inline namespace kv_mouse {

// 1 when the system has a mouse; otherwise says "Requires a mouse!" over the window and gives 0.
int kv_CheckMousePresent(HWND window);

// The size read-out of a plot `width` x `height` inches in g_LengthUnit, rounded to tenths of the unit shown, and
// the shown size converted back to inches.
struct PlotSizeReadout {
  std::string text;
  double widthInches, heightInches;
};
PlotSizeReadout kv_PlotSizeReadout(double width, double height);

// Renders the text (up to its first NUL) white on black into a new bitmap compatible with dc; bitmap is 0 for an
// empty text. The caller deletes the bitmap.
void kv_MakeTextBitmap(HDC dc, const char *text, HBITMAP &bitmap, SIZE &size);

// Drags corner kv_Mouse().CornerHandle of document n's plot area from the press until the button goes up; the plot
// grows or shrinks about its centre. Leaving the window or Escape gives it up. 1 when the plot got a new size (undo
// snapshot "Resize plot", UserSize and the size in inches set); the caller redraws.
int kv_DragResizePlot(int n);

}  // namespace kv_mouse

#endif
