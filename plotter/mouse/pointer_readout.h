// What the status bar says about the point under the mouse in a document window: the hint of the element there, or
// the data coordinates of the point in the axes' number formats.
#ifndef KORVEX_MOUSE_POINTER_READOUT_H
#define KORVEX_MOUSE_POINTER_READOUT_H

#include <winport.h>

inline namespace kv_mouse {

// Status hint ids of the elements under the pointer.
enum PointerHint : int {
  kHintTitle = 12288,
  kHintXLabel = 12289,
  kHintYLabel = 12290,
  kHintLegend = 12291,
  kHintPointLabel = 12293,
  kHintNote = 12294,
  kHint1DLegend = 12296,
  kHintZLabel = 12297,
  kHintX2Label = 12298,
  kHintY2Label = 12299,
  kHintTickLabel = 12300,
};

// The status for client point p of document n's window, as kv_ShowStatusString takes it: 0 nothing, a hint id, or
// -1 / -2 with StatusText prepared. `link` is set when p lies on a hyperlink.
int kv_PointerStatus(int n, POINT p, bool &link);

// The coordinate read-out of client point p inside the plot area: -2 or -1 with StatusText prepared, 0 when the
// point has no value (outside a grid, a triangle or a triangle plot, a 3D view).
int kv_CoordinateReadout(int n, POINT p);

}  // namespace kv_mouse

#endif
