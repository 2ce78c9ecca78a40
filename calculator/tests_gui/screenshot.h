// What a shown window or a drawn image looks like on the X display: its pixels, or a PNG image of them.
#pragma once

#include <fx.h>

#include <vector>

// The pixels of a shown window or of a created image, row by row (width x height); empty when they cannot be read.
std::vector<FXColor> window_pixels(FXDrawable *drawable);
bool save_window_png(FXWindow *window, const char *path);
