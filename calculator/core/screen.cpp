#include "screen.h"

namespace tavrin {

Rect work_area = {0, 0, 0, 0};
int dpi = 96;
int calculator_right = 0;

}  // namespace tavrin
