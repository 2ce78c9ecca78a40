// The extents of a whole 3D page on a metafile, a cropped copy or a magnified bitmap, worked out before anything
// is drawn.
#ifndef KORVEX_SURFACE3D_PAGE_EXTENTS_H
#define KORVEX_SURFACE3D_PAGE_EXTENTS_H

#include "surface3d/page3d.h"

void kv_RecordPageExtents(Page3D &page);

#endif
