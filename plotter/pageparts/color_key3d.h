// The colour key of a gridded 3D page: a stepped bar of the level colours beside, above or below the box, labelled
// at the level boundaries, wrapped into columns or rows where it does not fit.
#ifndef KORVEX_PAGEPARTS_COLOR_KEY3D_H
#define KORVEX_PAGEPARTS_COLOR_KEY3D_H

#include "pageparts/page3d.h"
#include "pageparts/page_frame.h"

inline namespace kv_pageparts {

// Draws the key when the document shows one and records ColorKeyRect and ColorKeyEntryCount.
void kv_DrawColorKey3D(Page3D &page);

// Where a vertical key starts before the page's edges bound it: left of the box's projected corners or right of them
// (right of the plot area on a scatter page), beyond the Z labels and title.
int kv_Key3DStartBesideBox(const Page3D &page, const Key3DLayout &key);

}  // namespace kv_pageparts

#endif
