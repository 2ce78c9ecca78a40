// Program-wide state of the mouse over document windows: the modal loops, the pan in progress, the corner handle
// of the plot resize and the last point picked.
#ifndef KORVEX_MOUSE_MOUSE_STATE_H
#define KORVEX_MOUSE_MOUSE_STATE_H

#include <winport.h>

extern int g_Tracking;  // non-zero while a zoom or drag loop runs

extern int g_PanDocument;  // the document being panned; 0 none
extern int g_PanArrowShown;
extern POINT g_PanStart, g_PanEnd;  // client pixels
extern double g_PanStartDataX, g_PanStartDataY;

extern int g_ClickConsumed;  // the press of the left button was taken by an element: it starts no pan or zoom

extern int g_CornerHandle;  // 0 none, 1..4 the corner shown, negative: forget it without erasing
extern POINT g_CornerHandlePoint;

extern POINT g_ZoomStartPoint;  // screen point where a ClickZoom press went down

extern int g_NotePicking;  // the note dialog picks a point: wider tolerance
extern double g_PickedX, g_PickedY, g_PickedZ;

#endif
