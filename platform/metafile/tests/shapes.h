// The drawing both metafile formats hold: shapes with pens and brushes, lines, a hatched fill, a clipped fill and
// an inverting pen. The DC's objects are as before afterwards.
#pragma once

#include "winport.h"

namespace metafile_test {

void drawShapes(HDC dc);

}  // namespace metafile_test
