// Tests of a document's data and manual extents against its scale type before it is drawn, with the repairs
// (manual extents off, a fraction option given up, logarithmic flags cleared) and the fallback scale types.
#ifndef KORVEX_SCALECHECKS_PLOT_OPTION_CHECKS_H
#define KORVEX_SCALECHECKS_PLOT_OPTION_CHECKS_H

#include <winport.h>

inline namespace kv_scalechecks {

// Checks XY document n against its ScaleType: 0 when the scale type stands (repairs included), -1 when it was
// rejected, replaced by its fallback and the reason shown.
int kv_CheckPlotOptions(int n);

// Switches XY document n to the requested scale type (low byte; the units selector in the next byte): adjusts the
// settings of the old and new scale, runs the checks, sets up the new scale and redraws. Nothing happens when type
// and units are those requested.
void kv_ValidateAndRedraw(int n, int requested);

// Clears the logarithmic flags (LogFlags3D) of gridded or scattered document n that its extents or values cannot
// hold, each with a message over the owner window.
void kv_CheckContourLogScales(HWND owner, int document);

}  // namespace kv_scalechecks

#endif
