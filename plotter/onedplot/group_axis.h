// The group axis of a one-dimensional plot: a mark at every boundary between neighbouring groups and each
// group's name beside its slot, along the bottom (groups side by side) or the left (rotated plots).
#ifndef KORVEX_ONEDPLOT_GROUP_AXIS_H
#define KORVEX_ONEDPLOT_GROUP_AXIS_H

#include <winport.h>

#include "documents/plot_document.h"

void kv_DrawGroupAxisX(HDC target, HDC reference, PlotDocument &doc);
void kv_DrawGroupAxisY(HDC target, HDC reference, PlotDocument &doc);

#endif
