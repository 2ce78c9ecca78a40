// Zooming a document's displayed extents: by a factor about the cursor, to a rectangle of the plot, and back through
// the short history of zoomed states kept in the document.
#ifndef KORVEX_MOUSE_ZOOM_H
#define KORVEX_MOUSE_ZOOM_H

#include <winport.h>

constexpr int kZoomHistory = 10;

// Zooms document n about the cursor, which keeps the value under it where it is shown (about the middle of the
// ranges when the cursor is outside the plot area): factor > 0 to 1/factor of the range, factor < 0 out to |factor|
// times it. keepInside keeps the new range inside the current one. keyFlags MK_SHIFT leaves X alone, MK_CONTROL the
// Y axes. ok is 1 when the extents changed, 0 when refused (zooming out from a range too wide to widen).
void kv_ZoomAtCursor(int n, int factor, int keepInside, int &ok, int keyFlags);

// The X value and the value on Y axis 1 under a client point of document n's window, by the plot as last drawn;
// false when the point lies outside the plot area.
bool kv_ValueUnderPoint(int n, POINT client, double &x, double &y);
// Moves the shown ranges of document n, keeping their widths (the other Y axes by the same share of theirs), so that
// (x, y) lies under the client point again, as the current zoom entry records; MK_SHIFT in keys leaves X alone,
// MK_CONTROL the Y axes. False when the values lie there already, within half a pixel.
bool kv_ShiftValueUnderPoint(int n, POINT client, double x, double y, int keys);
// The ranges document n shows become its current history entry, so a step back to it shows them again as they
// were shown (a band as the drawing widened it to round ticks, a pan since): each zoom does so before it adds its
// own entry.
void kv_RecordShownExtents(int n);

// The variants of a rectangle zoom.
enum class ZoomAxes { kBoth, kXOnly, kYOnly };

// Zooms document n to the rectangle with client corners a and b on the plot (reference Y axis r), pushing the
// result onto the history.
void kv_ZoomToRect(int n, POINT a, POINT b, ZoomAxes axes, int r);

// The reference Y axis of a rectangle zoom of document n.
int kv_ZoomReferenceAxis(int n);

// One step back in the history of document n (nothing when it is empty); takes the undo snapshot "Zoom out".
void kv_ZoomBack(int n);
// Empties the history and shows the fixed or data extents.
void kv_ZoomFull(int n);
// Shows the history entry ZoomState.
void kv_ZoomRestoreEntry(int n);

#endif
