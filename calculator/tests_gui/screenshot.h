// What a shown window looks like on the X display: its pixels, or a PNG image of them.
#pragma once

#include <fx.h>

#include <vector>

// The window's pixels, row by row (width x height); empty when they cannot be read.
std::vector<FXColor> window_pixels(FXWindow *window);
bool save_window_png(FXWindow *window, const char *path);
