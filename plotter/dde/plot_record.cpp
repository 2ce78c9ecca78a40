/*
 * Turns the bytes of a poked plot into a PlotRecord once its header, counts and length agree.
 * kv_ReadPlotRecord picks a layout by the version in the first four bytes, reads the fields, has
 * CountValues work out how many values the counts ask for, and compares that with the bytes behind
 * the header. The accessors check no bounds themselves, so they are for records read with kNone.
 * The record points into the caller's bytes, which must outlive it.
 */
#include "dde/plot_record.h"

#include <cstring>

inline namespace kv_dde {

namespace {

// Each row's fields adjoin, which helps to check an edit: in version 2 the legends end at 320 + 20
// * 40 = 1120, where the curve labels start, and the last label ends at 1540 + 80 = 1620, the
// header's size.
constexpr PlotHeaderLayout kLayouts[] = {
    {2, 1620, 20, 116, 196, 276, 280, 320, 40, 1120, 5, {1220, 1300, 1380, 0}, 1460, 1540, 80},
    {3, 13720, 100, 436, 836, 1236, 1240, 1320, 80, 9320, 40, {13320, 13400, 13480, 0}, 13560, 13640, 80},
    {4, 14520, 100, 436, 836, 1236, 1240, 1320, 80, 9320, 40, {13320, 13520, 13720, 13920}, 14120, 14320, 200},
};

// The same in each version; the counts run up to the line types: 36 + 4 * 20 = 116 in version 2,
// 36 + 4 * 100 = 436 in versions 3 and 4.
constexpr uint32_t kNumPointsOffset = 36;

// Drops the high half and keeps the sign of the low one: 0x00010003 gives 3, 0x0000FFFF gives -1.
int32_t Low16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

bool CountsWholeCurves(int32_t format) {
  return format == kPlotXY || format == kPlotXYEvenX || format == kPlotXYSharedX || format == kPlotOneD;
}

bool SingleCurve(int32_t format) { return format == kPlotGrid || format == kPlotScattered || format == kPlotXYZV; }

// The number of values the counts ask for; kBadPointCount when a count is out of its range.
PlotRecordFault CountValues(const PlotRecord &r, uint64_t &count) {
  // Widened to 64 bits, so that neither the sum of the counts nor the products below overflow 32
  // bits.
  const int64_t n = r.num_curves;
  const int64_t max_points = r.max_points;
  int64_t sum = 0;
  switch (r.format) {
    case kPlotXY:
    case kPlotOneD:
    case kPlotXYZSets:
    case kPlotXYZVSets:
      for (int c = 1; c <= n; ++c) {
        const int64_t np = r.Points(c);
        // Formats 7 and 9 pass this test with an empty group, which then adds nothing to the sum.
        if (CountsWholeCurves(r.format) && np == 0) return PlotRecordFault::kEmptyCurve;
        if (np < 0 || (CountsWholeCurves(r.format) && np > max_points)) return PlotRecordFault::kBadPointCount;
        sum += np;
      }
      // Values per point: two XY curves of 3 and 5 points ask for (3 + 5) * 2 = 16.
      count = static_cast<uint64_t>(sum) * (r.format == kPlotXY        ? 2
                                            : r.format == kPlotOneD    ? 1
                                            : r.format == kPlotXYZSets ? 3
                                                                       : 4);
      return PlotRecordFault::kNone;
    case kPlotXYEvenX:
    case kPlotXYSharedX: {
      const int64_t np = r.Points(1);
      if (np == 0) return PlotRecordFault::kEmptyCurve;
      if (np < 0 || np > max_points) return PlotRecordFault::kBadPointCount;
      // Two curves of 10 points ask for 2 + 2 * 10 = 22 values in format 1, and for (2 + 1) * 10 =
      // 30 in format 2.
      count = static_cast<uint64_t>(r.format == kPlotXYEvenX ? 2 + n * np : (n + 1) * np);
      return PlotRecordFault::kNone;
    }
    case kPlotGrid:
      if (r.max_curves == 0 || max_points == 0) return PlotRecordFault::kGridTooSmall;
      if (r.max_curves < 0 || max_points < 0) return PlotRecordFault::kBadPointCount;
      // The maxima are one less than the node counts, and four extents precede the nodes: 2 and 3
      // give 4 + 3 * 4 = 16 values.
      count = 4 + static_cast<uint64_t>(r.max_curves + int64_t{1}) * static_cast<uint64_t>(max_points + 1);
      return PlotRecordFault::kNone;
    case kPlotScattered:
    case kPlotXYZV:
      if (max_points < 1) return PlotRecordFault::kBadPointCount;
      count = static_cast<uint64_t>(max_points) * (r.format == kPlotScattered ? 3 : 4);
      return PlotRecordFault::kNone;
    default: return PlotRecordFault::kBadFormat;
  }
}

}  // namespace

const PlotHeaderLayout *kv_PlotHeaderLayout(int32_t version) {
  for (const PlotHeaderLayout &layout : kLayouts)
    if (layout.version == version) return &layout;
  return nullptr;
}

int32_t PlotRecord::Int(uint32_t offset) const {
  int32_t value;
  std::memcpy(&value, data + offset, 4);
  return value;
}

int32_t PlotRecord::Points(int c) const { return Int(kNumPointsOffset + 4 * static_cast<uint32_t>(c - 1)); }
int32_t PlotRecord::LineType(int c) const { return Int(layout->line_type + 4 * static_cast<uint32_t>(c - 1)); }
int32_t PlotRecord::SymbolType(int c) const { return Int(layout->symbol_type + 4 * static_cast<uint32_t>(c - 1)); }

void PlotRecord::CopyValues(uint64_t i, uint64_t count, double *out) const {
  const uint64_t offset = layout->size + i * element;
  const uint8_t *at = data + offset;
  // Only doubles can go through the source, as they need no widening; without one, or when it
  // fails, they are copied from memory.
  if (element == 8) {
    if (source.read == nullptr || !source.read(source.context, offset, out, count * 8)) std::memcpy(out, at, count * 8);
    return;
  }
  for (uint64_t k = 0; k < count; ++k) {
    float value;
    std::memcpy(&value, at + 4 * k, 4);
    out[k] = value;
  }
}

PlotRecordFault kv_ReadPlotRecord(const uint8_t *data, uint64_t size, uint32_t element, PlotRecord &record) {
  // Clears the source too, so a caller that has one must set it after this call.
  record = PlotRecord{};
  if (data == nullptr || size < 4) return PlotRecordFault::kShortHeader;
  int32_t version;
  std::memcpy(&version, data, 4);
  record.layout = kv_PlotHeaderLayout(version);
  if (record.layout == nullptr) return PlotRecordFault::kBadVersion;
  if (size < record.layout->size) return PlotRecordFault::kShortHeader;
  record.data = data;
  record.size = size;
  record.element = element;
  record.window = Low16(record.Int(4));
  record.format = Low16(record.Int(8));
  record.max_curves = record.Int(12);
  record.max_points = record.Int(16);
  record.num_curves = record.Int(20);
  record.scale = static_cast<uint16_t>(record.Int(24) & 0xFFFF);
  std::memcpy(&record.legend_x, data + 28, 4);
  std::memcpy(&record.legend_y, data + 32, 4);
  record.command_length = record.Int(record.layout->command_length);

  const int32_t format = record.format;
  if (format < kPlotXY || format > kPlotXYZVSets || format == 5) return PlotRecordFault::kBadFormat;
  const int32_t n = record.num_curves;
  // The header's own limit keeps Points(c) inside its array: 21 curves in version 2 are refused
  // even when MaxCurves is 50.
  if (SingleCurve(format) ? n != 1 : n < 1 || n > record.max_curves || n > record.layout->curves)
    return PlotRecordFault::kBadCurveCount;
  const PlotRecordFault counted = CountValues(record, record.value_count);
  if (counted != PlotRecordFault::kNone) return counted;
  const uint64_t room = size - record.layout->size;
  // Dividing the room avoids a product that could overflow: 100 bytes hold 100 / 8 = 12 doubles,
  // so 13 are refused. It also keeps the start of the commands within the data.
  if (record.value_count > room / element) return PlotRecordFault::kShortValues;

  // The length field only tells whether there is a text; its extent comes from the bytes received.
  if (record.command_length > 0) {
    const uint64_t start = record.layout->size + record.value_count * element;
    const char *text = reinterpret_cast<const char *>(data + start);
    uint64_t length = size - start;
    if (length >= kHidePrefixLength && std::memcmp(text, kHidePrefix, kHidePrefixLength) == 0) {
      record.hidden = true;
      text += kHidePrefixLength;
      length -= kHidePrefixLength;
    }
    record.commands = text;
    // Equal to the length left when no NUL was found, so the text must not be taken as ended.
    record.command_bytes = strnlen(text, length);
  }
  return PlotRecordFault::kNone;
}

}  // namespace kv_dde
