// Saves what a shown window looks like on the X display as a PNG image.
#pragma once

#include <fx.h>

bool save_window_png(FXWindow *window, const char *path);
