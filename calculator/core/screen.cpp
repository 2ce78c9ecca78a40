/*
 * Start values until the real screen is read: empty rectangles, 96 dpi.
 */
#include "screen.h"

namespace tavrin {

Rect work_area = {0, 0, 0, 0};
int dpi = 96;
Rect calculator_frame = {0, 0, 0, 0};

}  // namespace tavrin
