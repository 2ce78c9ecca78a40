/*
 * Judges whether the values of a record can be drawn and puts the reasons for refusal into words.
 * kv_PlotValuesRefusal needs a record that kv_ReadPlotRecord accepted, since it trusts the value
 * count and layout; it goes by format to the grid checks or to a walk over all values.
 * kv_PlotFaultRefusal turns the reader's faults into the same kind of reason, so
 * kv_PlotRefusalText can word both. No state is kept between calls.
 */
#include "dde/plot_values.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "commands/conversation_slots.h"
#include "documents/value_limits.h"

inline namespace kv_dde {

namespace {

bool InRange(double v) { return kv_WithinMagnitude(v, kMaxDataMagnitude); }

// Whether every value from `first` on passes `pass`: each block of values is judged whole, without a branch a value.
// Double values are copied a block at a time through the record's source when it has one, which reads a large
// received block faster than a first walk over its pages.
template <class Pass>
bool AllValues(const PlotRecord &r, uint64_t first, Pass pass) {
  // The copy takes 8 KB of stack. A record of 2500 values is walked in blocks of 1024, 1024 and
  // 452.
  constexpr uint64_t kBlock = 1024;
  double copied[kBlock];
  // With no values from `first` on, the loop does not run and the answer is true, as for data sets
  // whose groups are all empty.
  for (uint64_t i = first; i < r.value_count; i += kBlock) {
    const uint64_t n = std::min(kBlock, r.value_count - i);
    const uint64_t offset = r.layout->size + i * r.element;
    const uint8_t *at = r.data + offset;
    // When the source is absent or fails, `at` stays on the record's own bytes, so the verdict
    // does not depend on it.
    if (r.element == 8 && r.source.read != nullptr && r.source.read(r.source.context, offset, copied, n * 8))
      at = reinterpret_cast<const uint8_t *>(copied);
    bool all = true;
    if (r.element == 8) {
      for (uint64_t k = 0; k < n; ++k) {
        double v;
        std::memcpy(&v, at + 8 * k, 8);
        all &= pass(v);
      }
    } else {
      for (uint64_t k = 0; k < n; ++k) {
        float v;
        std::memcpy(&v, at + 4 * k, 4);
        all &= pass(v);
      }
    }
    // A bad value ends the walk at the end of its block, not at once.
    if (!all) return false;
  }
  return true;
}

// The node test asks for "not above the maximum" rather than "within range": comparisons with NaN
// are false, so NaN passes as a hole, and so does minus infinity, while plus infinity is refused.
uint16_t GridRefusal(const PlotRecord &r) {
  // The four values are there because a grid's count starts at 4. Only equal ends are refused: X
  // from 10 to 0 passes, Y from 5 to 5 does not.
  const double x_low = r.Value(0), y_low = r.Value(1), x_high = r.Value(2), y_high = r.Value(3);
  if (!InRange(x_low) || !InRange(y_low) || !InRange(x_high) || !InRange(y_high) || x_low == x_high || y_low == y_high)
    return kResultBadGridExtents;
  // Values below the range, NaN included, are holes.
  return AllValues(r, 4, [](double v) { return !(v > kMaxDataMagnitude); }) ? 0 : kResultValueOutOfRange;
}

}  // namespace

uint16_t kv_PlotValuesRefusal(const PlotRecord &record) {
  switch (record.format) {
    case kPlotGrid: return GridRefusal(record);
    case kPlotScattered:
    case kPlotXYZV:
    case kPlotXYZSets:
    case kPlotXYZVSets:
    case kPlotOneD: return AllValues(record, 0, InRange) ? 0 : kResultValueOutOfRange;
    // Formats 0, 1 and 2 end here with their values unread.
    default: return 0;
  }
}

uint16_t kv_PlotFaultRefusal(PlotRecordFault fault) {
  switch (fault) {
    case PlotRecordFault::kGridTooSmall: return kResultGridTooSmall;
    case PlotRecordFault::kEmptyCurve: return kResultEmptyCurve;
    // Both faults mean too few bytes, whether for the header or for the values, and share one
    // reason.
    case PlotRecordFault::kShortHeader:
    case PlotRecordFault::kShortValues: return kResultShortRecord;
    case PlotRecordFault::kBadFormat: return kResultBadFormat;
    case PlotRecordFault::kBadCurveCount: return kResultBadCurveCount;
    case PlotRecordFault::kBadPointCount: return kResultBadPointCount;
    case PlotRecordFault::kBadVersion: return kResultBadVersion;
    // Reached by kNone, so a record without a fault gives no reason.
    default: return 0;
  }
}

std::string kv_PlotRefusalText(uint16_t reason) {
  // Used only by the texts that print the data limits, which thus follow kMaxDataMagnitude;
  // snprintf would cut a line longer than the buffer, not overrun it.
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
    case kResultBadVersion: return "Plot refused: the header's version is not one the program reads";
    case kResultNoMemory: return "Plot refused: no room for the curves and points the record asks for";
    case kResultNoCommandDocument: return "Plot refused: no document is open for its command text";
    case kResultLongCommands:
      return "Plot refused: its command text is longer than the 32768 bytes a command text may hold";
    case kResultUnendedCommands: return "Plot refused: no NUL ends its command text within the bytes sent";
    case kResultUnmatchedCommands: return "Plot refused: the brackets or parentheses of its command text do not match";
    case kResultCommandFailed:
    case kResultCommandSaid: return "Plot refused: a command of its command text could not be carried out";
    case kResultNoCommands: return "Plot refused: its command text holds no command";
    // A reason without a line of its own, 0 included, still gives a text for the log.
    default: return "Plot refused";
  }
}

}  // namespace kv_dde
