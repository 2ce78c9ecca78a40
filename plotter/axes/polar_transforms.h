// Polar data (angle, radius) to plot points and back for polar plots: X is the angle, Y axis 1 the radius, the
// centre of PlotRect the pole and the plot area's inscribed ellipse the outer ring.
#ifndef KORVEX_AXES_POLAR_TRANSFORMS_H
#define KORVEX_AXES_POLAR_TRANSFORMS_H

#include <cstdint>

#include "documents/plot_document.h"

inline namespace kv_axes {

// PolarOptions bits read by the transforms and the polar grid.
constexpr int32_t kPolarZeroAtTop = 0x1;
constexpr int32_t kPolarClockwise = 0x2;
constexpr int32_t kPolarSignedAngles = 0x40;

// The plot point of (angle, radius) of the record, the angle in its polar angle unit.
void kv_PolarToPlot(const PlotDocument &doc, double angle, double radius, int32_t &px, int32_t &py);
// The angle in degrees (0..360, or -180..180 with kPolarSignedAngles) and the radius of a plot point of the record.
void kv_PlotToPolar(const PlotDocument &doc, double px, double py, double &angle, double &radius);

// The same of document n (NaN for a free slot).
void kv_PlotToPolar(int document, double px, double py, double &angle, double &radius);

}  // namespace kv_axes

#endif
