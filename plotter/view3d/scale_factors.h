// Default scale factors of the 3D box: X and Y sides equally long, the height half of that; factors the user typed
// in survive one recomputation.
#ifndef KORVEX_VIEW3D_SCALE_FACTORS_H
#define KORVEX_VIEW3D_SCALE_FACTORS_H

#include "documents/plot_document.h"

inline namespace kv_view3d {

// Recomputes ScaleFactorX/Y/Z of the document for the given extents (data units), clears FixedScaleFactors and
// may clear a logarithmic bit of LogFlags3D (an axis with a bound of 0 or below is made linear). A span that
// cannot be measured (zero or not finite) counts as equal to the other horizontal span.
void kv_Set3DScaleFactors(PlotDocument &doc, double x_low, double x_high, double y_low, double y_high, double z_low,
                          double z_high);
// The same for document number `document` (nothing for a number without a document).
void kv_Set3DScaleFactors(int document, double x_low, double x_high, double y_low, double y_high, double z_low,
                          double z_high);

// kv_Set3DScaleFactors with the displayed extents when the user set them (ManualScaleFlags), else with the data's.
void kv_Update3DScaleFactors(PlotDocument &doc);

}  // namespace kv_view3d

#endif
