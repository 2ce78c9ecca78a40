// The extents of a whole 3D page on a metafile, a cropped copy or a magnified bitmap, worked out before anything
// is drawn.
#ifndef KORVEX_PAGEPARTS_PAGE_EXTENTS_H
#define KORVEX_PAGEPARTS_PAGE_EXTENTS_H

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

void kv_RecordPageExtents(Page3D &page);

}  // namespace kv_pageparts

#endif
