// The page around the data of a gridded 3D drawing: palette and pens, fonts and plot area, the fit of the
// projected box into it, and their release.
#ifndef KORVEX_SURFACE3D_PAGE_FRAME_H
#define KORVEX_SURFACE3D_PAGE_FRAME_H

#include "surface3d/page3d.h"

// The level palette of the page's band count, selected and realised in the target. False when there is none
// (after "Cannot create color palette!" when report is set) or when it has no entries.
bool kv_MakeLevelPalette(Page3D &page, bool report);

// Fonts, PlotRect and the page scale; then the device line widths and the frame and surface pens.
void kv_LayOutPage3D(Page3D &page);

// The scale and offsets that centre the projected box in the plot area (or the kept fit of a preserved view).
void kv_FitPage3D(Page3D &page);

// Device pixels of a line width in thousandths of an inch at the page scale: 0 for a negative width, else at least 1.
int kv_DeviceLineWidth(double mils, double scale);

// Deletes the pens and the level palette (selecting the earlier palette back).
void kv_ReleasePage3D(Page3D &page);

#endif
