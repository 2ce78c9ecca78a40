// A check every page layout's tests share: the room the layout makes for pictures anchored on the page.
#ifndef KORVEX_PICTURES_TESTS_PICTURE_ROOM_CHECK_H
#define KORVEX_PICTURES_TESTS_PICTURE_ROOM_CHECK_H

#include <functional>

#include "documents/plot_document.h"

// Paints the document (already drawn once without pictures by `paint`, onto an output whose right edge is
// outputRight) with one picture of 1 x 1 inch: anchored on the page 3 inches left of the plot, the plot's left edge
// moves right by the picture's overhang beyond the output; anchored 10 inches right of the plot's left edge, the
// right edge moves left by its overshoot; anchored at data, the plot stays. The layout must leave the plot's width
// to the pictures (no aspect ratio cutting it).
void ExpectRoomForPagePictures(PlotDocument &d, int outputRight, const std::function<bool()> &paint);

#endif
