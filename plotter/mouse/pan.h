// Panning a plot by dragging inside its plot area: the arrow drawn while the button is held, and the shift of the
// extents when it is released.
#ifndef KORVEX_MOUSE_PAN_H
#define KORVEX_MOUSE_PAN_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_mouse {

// How a pan moves an axis, by the document's scale type.
enum class PanAxis { kNone, kLinear, kLog, kN185, kLatitude };
PanAxis kv_PanAxisX(int scale);
PanAxis kv_PanAxisY(int scale);
// A latitude axis keeps within -85..85.
void kv_KeepLatitude(double &low, double &high);

// The first pan of an unzoomed document marks it zoomed and keeps its present extents as its fixed ones.
void kv_KeepPannedExtents(PlotDocument &doc);

// Draws the arrow from PanStart to PanEnd of kv_Mouse() with the DC's current drawing mode; nothing for a drag under
// 10 pixels in both directions.
void kv_DrawPanArrow(HDC dc);
// Removes the arrow of kv_Mouse().PanDocument (drawn once more with R2_NOT) and ends the pan.
void kv_ErasePanArrow();

// Starts a pan of document n at client point p.
void kv_StartPan(int n, POINT p);
// The end of the pan for pointer p: constrained to horizontal, vertical or diagonal when asked.
POINT kv_PanEndPoint(POINT start, POINT p, bool constrained);

// Shifts the extents of document n by the drag from PanStart to PanEnd of kv_Mouse(): whole tick intervals on linear
// axes, whole decades on logarithmic ones. Marks the document zoomed (keeping the extents from before as its fixed
// ones) and takes the undo snapshot "Pan". True when an extent moved.
bool kv_PanByDrag(int n);

}  // namespace kv_mouse

#endif
