// Scroll bars: their state, layout, drawing and hit testing, shared by the scroll bar control and by the windows
// of this layer's controls that draw a WS_VSCROLL / WS_HSCROLL bar in their frame.
#pragma once

#include "winport/controls.h"
#include "winport/gdi.h"

namespace wp::controls {

struct ScrollState {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabledArrows = ESB_ENABLE_BOTH;
};

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollLayout {
  RECT up{}, down{}, track{}, thumb{};
};

ScrollLayout scrollLayout(const RECT &r, bool vertical, const ScrollState &s);
void drawScrollBar(HDC dc, const RECT &r, bool vertical, const ScrollState &s, bool enabled);
ScrollPart scrollPartAt(const ScrollLayout &l, bool vertical, POINT p);
// The position a thumb dragged by `offset` pixels (along the bar) from where it was at `start` stands for.
int scrollPositionForDrag(const RECT &r, bool vertical, const ScrollState &s, int start, int offset);
// Applies SCROLLINFO to a state as SetScrollInfo does; returns the position after.
int applyScrollInfo(ScrollState &s, const SCROLLINFO &info);
void readScrollInfo(const ScrollState &s, SCROLLINFO &info);
// The WM_HSCROLL / WM_VSCROLL code of a part.
WORD scrollCode(ScrollPart part);

// The bar state of a window's WS_VSCROLL / WS_HSCROLL bar (SB_VERT / SB_HORZ), kept for the window's life.
ScrollState &windowScrollState(HWND hwnd, int bar);
void forgetWindowScrollState(HWND hwnd);
// The bar rectangle in window coordinates of a window's WS_VSCROLL / WS_HSCROLL bar; empty when it has none.
RECT windowScrollRect(HWND hwnd, int bar);
// Draws a window's frame bars over the area the frame painting left for them.
void drawWindowScrollBars(HWND hwnd);

}  // namespace wp::controls
