// The ranges a value from outside (a command word, a DDE record, a table) must keep to before a document takes
// it: past them a value cannot be drawn, so it is refused where it comes in and the document stays as it was.
#ifndef KORVEX_DOCUMENTS_VALUE_LIMITS_H
#define KORVEX_DOCUMENTS_VALUE_LIMITS_H

#include <cmath>

inline namespace kv_documents {

// Data values, levels and places in data units: the square of such a value is still a double, so the spans,
// distances and products of two values that the drawing and the statistics take stay finite.
constexpr double kMaxDataMagnitude = 1e150;

// 3D scale factors: a data value times its factor stays far inside the doubles.
constexpr double kMaxScaleFactor = 1e12;

// The 3D eye distance, in half box diagonals; farther than this a perspective view is a parallel one.
constexpr double kMaxPerspective = 1e6;

// Lengths and places on the page, in inches.
constexpr double kMaxPageInches = 1000;

// Font sizes, in points: a text line as tall as the largest page.
constexpr int kMaxFontPoints = 72 * static_cast<int>(kMaxPageInches);

// Lengths in thousandths of an inch (line widths, tick marks, arrows, symbol sizes): the largest page.
constexpr double kMaxThousandths = 1000 * kMaxPageInches;

// Tick intervals on one axis: a fixed interval that would give more switches the axis to automatic ticks.
constexpr int kMaxTickCount = 2000;

// Decimal places of an axis's numbers set by a command or a file: -1 for automatic.
constexpr int kMaxDecimalPlaces = 12;

// Minor grid lines or tick divisions in one interval.
constexpr int kMaxMinorGridLines = 100;

// Grid types: 0 axes only, 1 grid lines, 2 box, 3 vertical grid lines only, 4 horizontal grid lines only.
constexpr int kMaxGridType = 4;

// Fill styles of a curve's bars and areas: 0 hollow, 1 solid, 2 to 7 the six hatches.
constexpr int kMaxFillStyle = 7;

// Directions of an axis's labels: 0 horizontal, 1 vertical, 2 slanted.
constexpr int kMaxLabelDirection = 2;

// A crop edge of a picture, in its pixels: the widest picture the program reads is 65535 pixels.
constexpr int kMaxCropEdge = 65535;

// The opacity of a picture drawn over the plot, 0 clear to 255 opaque.
constexpr int kMaxOpacity = 255;

// The side of a 3D plot its colour key stands on: 0 to 3.
constexpr int kMaxLegendSide = 3;

// The manual scale flags of a document, one bit per axis.
constexpr int kMaxScaleFlags = 255;

// Window places and sizes in pixels: the window system's coordinates are 16-bit.
constexpr int kMaxWindowCoordinate = 32767;

// Places in fractions of the plot area (notes, legend): values outside 0..1 lie beside the plot.
constexpr double kMaxPlotFraction = 100;

// The contour drawing styles: 0 shaded bands, 1 contour lines, 2 waterfall, 3 wireframe, 4 bar chart, 6 both lines
// and shades.
inline bool kv_IsContourStyle(int style) { return (style >= 0 && style <= 4) || style == 6; }

// The elevation of a 3D view, in degrees.
inline bool kv_IsElevation(int degrees) { return degrees >= -90 && degrees <= 90; }

// Whether the value is a number of at most the given magnitude (NaN and the infinities are not).
inline bool kv_WithinMagnitude(double value, double limit) { return std::fabs(value) <= limit; }

}  // namespace kv_documents

#endif
