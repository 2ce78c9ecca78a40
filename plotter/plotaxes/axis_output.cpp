/*
 * Finds the pen for each role a planned line can have, and the number format of an axis slot.
 */
#include "plotaxes/axis_output.h"

#include "plotaxes/tick_labels.h"

inline namespace kv_plotaxes {

HPEN AxisOutput::Pen(AxisPen pen) const {
  switch (pen) {
    case AxisPen::kFrame: return frame;
    case AxisPen::kGrid: return grid;
    case AxisPen::kTick: return tick;
    case AxisPen::kMinorGrid: return minorGrid;
    case AxisPen::kMinorTick: return minorTick;
  }
  return nullptr;
}

int32_t AxisOutput::SlotFormat(const PlotDocument &doc, int slot) const {
  // Tests whether formatX is set, not its value, so a format of 0 still overrides.
  return slot == 1 && formatX ? *formatX : kv_SlotFormat(doc, slot);
}

bool kv_IsNullPen(HPEN pen) { return pen == nullptr || pen == static_cast<HPEN>(GetStockObject(NULL_PEN)); }

}  // namespace kv_plotaxes
