// The notes of a 3D page, with data-space notes and their leaders placed through the page's projection.
#ifndef KORVEX_PAGEPARTS_PAGE_NOTES_H
#define KORVEX_PAGEPARTS_PAGE_NOTES_H

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

// Lays out every note for the page once the box is fitted, so that the drawing's bounds take them in.
void kv_LayoutNotes3D(Page3D &page);

// Lays the notes out again for the final page and draws them over everything; framed notes take the axis pen.
// On the display each note's button then moves to its note.
void kv_DrawNotes3D(Page3D &page);

}  // namespace kv_pageparts

#endif
