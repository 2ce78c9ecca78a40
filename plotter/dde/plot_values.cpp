#include "dde/plot_values.h"

#include <cstdio>

#include "commands/conversation_slots.h"
#include "documents/value_limits.h"

namespace {

bool InRange(double v) { return kv_WithinMagnitude(v, kMaxDataMagnitude); }

uint16_t GridRefusal(const PlotRecord &r) {
  const double x_low = r.Value(0), y_low = r.Value(1), x_high = r.Value(2), y_high = r.Value(3);
  if (!InRange(x_low) || !InRange(y_low) || !InRange(x_high) || !InRange(y_high) || x_low == x_high || y_low == y_high)
    return kResultBadGridExtents;
  for (uint64_t i = 4; i < r.value_count; ++i)
    if (r.Value(i) > kMaxDataMagnitude) return kResultValueOutOfRange;
  return 0;
}

}  // namespace

uint16_t kv_PlotValuesRefusal(const PlotRecord &record) {
  switch (record.format) {
    case kPlotGrid: return GridRefusal(record);
    case kPlotScattered:
    case kPlotXYZV:
    case kPlotXYZSets:
    case kPlotXYZVSets:
    case kPlotOneD:
      for (uint64_t i = 0; i < record.value_count; ++i)
        if (!InRange(record.Value(i))) return kResultValueOutOfRange;
      return 0;
    default: return 0;
  }
}

uint16_t kv_PlotFaultRefusal(PlotRecordFault fault) {
  switch (fault) {
    case PlotRecordFault::kGridTooSmall: return kResultGridTooSmall;
    case PlotRecordFault::kEmptyCurve: return kResultEmptyCurve;
    case PlotRecordFault::kShortHeader:
    case PlotRecordFault::kShortValues: return kResultShortRecord;
    case PlotRecordFault::kBadFormat: return kResultBadFormat;
    case PlotRecordFault::kBadCurveCount: return kResultBadCurveCount;
    case PlotRecordFault::kBadPointCount: return kResultBadPointCount;
    default: return 0;
  }
}

std::string kv_PlotRefusalText(uint16_t reason) {
  char text[160];
  switch (reason) {
    case kResultGridTooSmall: return "Plot refused: a grid needs at least two nodes along X and along Y";
    case kResultBadGridExtents:
      std::snprintf(text, sizeof text,
                    "Plot refused: the grid's extents must be numbers between %g and %g, Xlo apart from Xhi and "
                    "Ylo apart from Yhi",
                    -kMaxDataMagnitude, kMaxDataMagnitude);
      return text;
    case kResultValueOutOfRange:
      std::snprintf(text, sizeof text, "Plot refused: a value is NaN, infinite or outside %g..%g", -kMaxDataMagnitude,
                    kMaxDataMagnitude);
      return text;
    case kResultEmptyCurve: return "Plot refused: a curve or group holds no values";
    case kResultNotTriangulated: return "Plot refused: the scattered points give no triangle mesh";
    case kResultShortRecord: return "Plot refused: the record holds fewer bytes than its header and counts ask";
    case kResultBadFormat: return "Plot refused: the data format is not one the program draws";
    case kResultBadCurveCount: return "Plot refused: NumCurves must be 1 or more and at most MaxCurves";
    case kResultBadPointCount: return "Plot refused: each point count NP must be 1 or more and at most MaxPoints";
    default: return "Plot refused";
  }
}
