// The one description of a curve slot: every element of PlotDocument that belongs to one curve number, and how it
// behaves when a curve changes slot. Moving, copying, erasing and reordering curves all copy through it.
#ifndef KORVEX_CURVEEDIT_CURVE_FIELDS_H
#define KORVEX_CURVEEDIT_CURVE_FIELDS_H

#include <cstddef>
#include <span>

#include "documents/plot_document.h"

inline namespace kv_curveedit {

enum class CurveFieldRole {
  kTravels,        // goes with the curve to its new slot
  kStaysWithSlot,  // belongs to the slot number (bar fill style, open-high-low-close grouping, ...)
  kDrawingState,   // rewritten by every drawing
};

struct CurveField {
  const char *name;
  size_t offset;        // of the element of curve 0 in the first plane
  size_t size;          // bytes of one curve's element
  size_t stride;        // bytes from one curve to the next
  int planes;           // arrays with leading dimensions ([2][101], [2][3][101]) repeat the element per plane
  size_t plane_stride;  // bytes from one plane to the next
  CurveFieldRole role;
};

// Every per-curve element of the record.
std::span<const CurveField> kv_CurveFields();

// Where in the record the field's element of curve c (1..100) in the plane lies.
size_t kv_CurveFieldOffset(const CurveField &field, int plane, int c);

// Copies curve src of `from` into curve dst of `to`: the fields that travel, and with with_slot also those that stay
// with the slot number. Values and point labels are not touched.
void kv_CopyCurveFields(PlotDocument &to, int dst, const PlotDocument &from, int src, bool with_slot);

}  // namespace kv_curveedit

#endif
