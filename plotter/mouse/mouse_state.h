// State of the mouse over document windows: the modal loops, the pan in progress, the corner handle of the plot
// resize and the last point picked.
#ifndef KORVEX_MOUSE_MOUSE_STATE_H
#define KORVEX_MOUSE_MOUSE_STATE_H

#include <winport.h>

inline namespace kv_mouse {

struct MouseState {
  int Tracking = 0;  // non-zero while a zoom or drag loop runs

  int PanDocument = 0;  // the document being panned; 0 none
  int PanArrowShown = 0;
  POINT PanStart{0, 0}, PanEnd{0, 0};  // client pixels

  int ClickConsumed = 0;  // the press of the left button was taken by an element: it starts no pan or zoom

  int CornerHandle = 0;  // 0 none, 1..4 the corner shown, negative: forget it without erasing
  POINT CornerHandlePoint{0, 0};

  POINT ZoomStartPoint{0, 0};  // screen point where a ClickZoom press went down

  int NotePicking = 0;  // the note dialog picks a point: wider tolerance
  double PickedX = 0, PickedY = 0, PickedZ = 0;
};

// The one mouse of the program.
MouseState &kv_Mouse();

}  // namespace kv_mouse

#endif
