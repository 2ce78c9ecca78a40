/*
 * Lists the per-curve data in a PlotDocument as a table of byte offsets, sizes and strides, and
 * copies one curve's slot to another by walking that table. Each entry carries a role, and the
 * copy uses it to decide whether the bytes go with the curve, go only on request, or are left
 * alone. The offset function turns an entry, a plane and a curve number into a byte position, so
 * arrays, planes and parts of records share one copy loop. A per-curve field without an entry here
 * is not copied.
 */
#include "curveedit/curve_fields.h"

#include <cstring>

inline namespace kv_curveedit {

namespace {

using enum CurveFieldRole;

// T name[101]
#define CURVE_ARRAY(field, role)                                                                                      \
  CurveField {                                                                                                        \
#field, offsetof(PlotDocument, field), sizeof(PlotDocument::field[0]), sizeof(PlotDocument::field[0]), 1, 0, role \
  }
// T name[planes][101] and T name[a][b][101]
#define CURVE_PLANES(field, element, plane, planes, role) \
  CurveField { #field, offsetof(PlotDocument, field), sizeof(element), sizeof(element), planes, sizeof(plane), role }
// Bytes first..last of each curve's record in Vectors.
#define VECTOR_PART(name, first, bytes, role) \
  CurveField { name, offsetof(PlotDocument, Vectors) + (first), bytes, sizeof(VectorSettings), 1, 0, role }

// The Vectors entries below cut the record at fixed byte positions, so a changed layout must stop
// the build rather than split a member. The four parts meet without gap or overlap: 16 + 24 + 8 +
// 148 = 196 bytes.
static_assert(offsetof(VectorSettings, Colors) == 8 && offsetof(VectorSettings, LengthLow) == 40 &&
              offsetof(VectorSettings, NumColors) == 48 && sizeof(VectorSettings) == 196);

// Size is what one copy moves and stride is the step to the next curve. They are equal for plain
// arrays, but a part of Vectors moves a few bytes and steps over the whole 196-byte record.
const CurveField kFields[] = {
    CURVE_ARRAY(EvenXSpacing, kTravels),
    CURVE_ARRAY(XSorted, kTravels),
    CURVE_ARRAY(SymbolSize, kTravels),
    CURVE_ARRAY(SymbolOpacity, kTravels),
    CURVE_ARRAY(LineWidth, kTravels),
    // The device widths of curves 1..100 follow the four widths of the grid and the axes.
    CurveField{"LinePixelWidths", offsetof(PlotDocument, Drawn.LinePixelWidths) + 3 * sizeof(int32_t), sizeof(int32_t),
               sizeof(int32_t), 1, 0, kTravels},
    CURVE_ARRAY(NumPoints, kTravels),
    CURVE_ARRAY(LineType, kTravels),
    CURVE_ARRAY(SymbolType, kTravels),
    CURVE_ARRAY(SymbolFrequency, kTravels),
    CURVE_ARRAY(CurveColor, kTravels),
    CURVE_ARRAY(AxisNum, kTravels),
    CURVE_ARRAY(CurveHidden, kTravels),
    CURVE_ARRAY(HoldsErrorValues, kTravels),
    CURVE_ARRAY(HoldsBubbleValues, kTravels),
    CURVE_ARRAY(HoldsVectorAngles, kTravels),
    CURVE_ARRAY(HoldsVectorMagnitudes, kTravels),
    CURVE_ARRAY(Legend, kTravels),
    CURVE_ARRAY(CurveLabel, kTravels),
    CURVE_ARRAY(HideLegendEntry, kTravels),
    CURVE_PLANES(ErrorBarType, int32_t, int32_t[101], 2, kTravels),
    CURVE_PLANES(ErrorBarMethod, int32_t, int32_t[101], 2, kTravels),
    CURVE_PLANES(ErrorBarFixed, double, double[101], 2, kTravels),
    CURVE_PLANES(ErrorBarPercent, double, double[101], 2, kTravels),
    CURVE_PLANES(ErrorBarPlus, double, double[101], 2, kTravels),
    CURVE_PLANES(ErrorBarMinus, double, double[101], 2, kTravels),
    CURVE_PLANES(ErrorBarSourceCurves, int32_t, int32_t[101], 6, kTravels),
    VECTOR_PART("Vectors (source curves, first two colours)", 0, 16, kTravels),
    VECTOR_PART("Vectors (lengths)", 40, 8, kTravels),
    CURVE_ARRAY(Bubbles, kTravels),
    CURVE_ARRAY(AlarmCurve, kTravels),
    // Figures of the curve's values.
    CURVE_ARRAY(CurveXMin, kTravels),
    CURVE_ARRAY(CurveXMax, kTravels),
    CURVE_ARRAY(CurveYMin, kTravels),
    CURVE_ARRAY(CurveYMax, kTravels),
    CURVE_ARRAY(CurveZMin, kTravels),
    CURVE_ARRAY(CurveZMax, kTravels),
    CURVE_ARRAY(CurveXAtYMin, kTravels),
    CURVE_ARRAY(CurveXAtYMax, kTravels),
    CURVE_ARRAY(CurveArea, kTravels),
    CURVE_ARRAY(CurveLength, kTravels),
    CURVE_ARRAY(CurveMean, kTravels),
    CURVE_ARRAY(CurveRms, kTravels),
    CURVE_ARRAY(CurveStdDev, kTravels),
    CURVE_ARRAY(CurveSumX, kTravels),
    CURVE_ARRAY(CurveSumY, kTravels),
    CURVE_ARRAY(CurveAmplitudeMin, kTravels),
    CURVE_ARRAY(CurveAmplitudeMax, kTravels),

    CURVE_ARRAY(ErrorBarColor, kStaysWithSlot),
    CURVE_ARRAY(ErrorBarFrequency, kStaysWithSlot),
    VECTOR_PART("Vectors (colours 3 to 8)", 16, 24, kStaysWithSlot),
    VECTOR_PART("Vectors (colour count, magnitudes, heading)", 48, 148, kStaysWithSlot),
    CURVE_ARRAY(OHLCRole, kStaysWithSlot),
    CURVE_ARRAY(OHLCGroup, kStaysWithSlot),
    CURVE_ARRAY(SymbolCycleColors, kStaysWithSlot),
    CURVE_ARRAY(SymbolOutlineColors, kStaysWithSlot),
    CURVE_ARRAY(FillStyle, kStaysWithSlot),
    CURVE_ARRAY(AdviseCurveChanged, kStaysWithSlot),
    CURVE_ARRAY(CurveFlags, kStaysWithSlot),

    CurveField{"LegendHitRects", offsetof(PlotDocument, Drawn.LegendHitRects), sizeof(RECT), sizeof(RECT), 1, 0,
               kDrawingState},
};

#undef CURVE_ARRAY
#undef CURVE_PLANES
#undef VECTOR_PART

}  // namespace

// The table has static storage, so the span stays valid after the call. It holds entries of all
// roles, and a caller must filter by role itself.
std::span<const CurveField> kv_CurveFields() { return kFields; }

// Nothing is checked here: plane must lie below field.planes and c within the array. For
// LinePixelWidths, c = 0 lands on the last of the four grid and axis widths, so curves count from
// 1.
size_t kv_CurveFieldOffset(const CurveField &field, int plane, int c) {
  // ErrorBarFixed has planes of 101 doubles, 808 bytes each, so curve 3 in plane 1 lies 808 + 3 *
  // 8 = 832 bytes past the field's start.
  return field.offset + plane * field.plane_stride + c * field.stride;
}

// Copies raw bytes and leaves the source slot as it was. Both references may name the same
// document, and memmove allows dst to equal src. When several curves shift within one document,
// the caller must order the calls so that no slot is overwritten before it has been read.
void kv_CopyCurveFields(PlotDocument &to, int dst, const PlotDocument &from, int src, bool with_slot) {
  for (const CurveField &field : kFields) {
    // Skipped even when with_slot is set, so the destination keeps its own legend hit rectangles.
    if (field.role == CurveFieldRole::kDrawingState) continue;
    // Without with_slot, the destination slot keeps its own values for these fields, such as its
    // fill style and error bar colour.
    if (field.role == CurveFieldRole::kStaysWithSlot && !with_slot) continue;
    // Plain arrays have one plane and run once; ErrorBarSourceCurves runs six times, once for each
    // plane.
    for (int plane = 0; plane < field.planes; ++plane)
      std::memmove(reinterpret_cast<unsigned char *>(&to) + kv_CurveFieldOffset(field, plane, dst),
                   reinterpret_cast<const unsigned char *>(&from) + kv_CurveFieldOffset(field, plane, src), field.size);
  }
}

}  // namespace kv_curveedit
