// The plot record a client pokes: a header of version 2, 3 or 4, the values of its curves, grid or points, and an
// optional command text. Reading it checks every count against the bytes received before any value is used.
#ifndef KORVEX_DDE_PLOT_RECORD_H
#define KORVEX_DDE_PLOT_RECORD_H

#include <cstddef>
#include <cstdint>
#include <cstring>

inline namespace kv_dde {

// Where the fields of one header version lie; widths of the fixed text fields.
struct PlotHeaderLayout {
  int32_t version;
  uint32_t size;  // bytes of the header
  int curves;     // curves it describes: 20 or 100
  uint32_t line_type, symbol_type, command_length;
  uint32_t legend_title, legend, legend_width;
  uint32_t curve_label, label_width;
  uint32_t title[4];  // 0: the version has no such title
  uint32_t x_label, y_label, title_width;
};

// The layout of a header version; nullptr for any version but 2, 3 and 4.
const PlotHeaderLayout *kv_PlotHeaderLayout(int32_t version);

// Data formats of a plot record.
enum PlotDataFormat : int32_t {
  kPlotXY = 0,
  kPlotXYEvenX = 1,
  kPlotXYSharedX = 2,
  kPlotGrid = 3,
  kPlotScattered = 4,
  kPlotOneD = 6,
  kPlotXYZSets = 7,
  kPlotXYZV = 8,
  kPlotXYZVSets = 9
};

constexpr char kHidePrefix[] = "[KORVEXLIB_HIDE]";
constexpr size_t kHidePrefixLength = sizeof kHidePrefix - 1;

// Another way to the record's bytes than their address, cheaper for long runs (a large data handle's file):
// copies `bytes` bytes from `offset` into out; false when they cannot be read.
struct RecordSource {
  bool (*read)(const void *context, uint64_t offset, void *out, uint64_t bytes) = nullptr;
  const void *context = nullptr;
};

// A record whose header, counts and sizes were found sound. It points into the caller's bytes.
struct PlotRecord {
  const PlotHeaderLayout *layout;
  const uint8_t *data;
  uint64_t size;
  uint32_t element;  // 4 single, 8 double
  int32_t window;    // hwnd, low 16 bits sign-extended
  int32_t format;    // DataFormat, low 16 bits sign-extended
  int32_t max_curves, max_points, num_curves;
  uint16_t scale;  // low 16 bits of Scale
  float legend_x, legend_y;
  int32_t command_length;
  uint64_t value_count;
  bool hidden;           // the command area began with the hide prefix
  const char *commands;  // the command text after the values (and the prefix); nullptr without one
  size_t command_bytes;  // its bytes up to its first NUL or the end of the data
  RecordSource source;   // used for runs of double values when set

  int32_t Int(uint32_t offset) const;
  int32_t Points(int c) const;  // NP of curve c, 1-based
  int32_t LineType(int c) const;
  int32_t SymbolType(int c) const;
  // Value i of the values, counted from 0, widened to a double (inline: checks read every value).
  double Value(uint64_t i) const {
    const uint8_t *at = data + layout->size + i * element;
    if (element == 8) {
      double value;
      std::memcpy(&value, at, 8);
      return value;
    }
    float value;
    std::memcpy(&value, at, 4);
    return value;
  }
  // count values from value i on into out.
  void CopyValues(uint64_t i, uint64_t count, double *out) const;
  // A fixed text field: its start; its width is the layout's.
  const char *Text(uint32_t offset) const { return reinterpret_cast<const char *>(data + offset); }
};

// Why a record was refused.
enum class PlotRecordFault {
  kNone,
  kShortHeader,
  kBadVersion,
  kBadFormat,
  kBadCurveCount,
  kBadPointCount,
  kEmptyCurve,    // a curve or group of none of its values
  kGridTooSmall,  // a grid of one node along X or Y
  kShortValues
};

// Reads the record of size bytes (element 4 or 8) into record. Refused: fewer bytes than the header; a version
// other than 2, 3 and 4; a data format not among 0-4 and 6-9; a curve count below 1, above the curves the header
// describes or above MaxCurves (not 1 for formats 3, 4 and 8); for formats 0, 1, 2 and 6 a point count outside 1
// to MaxPoints (kEmptyCurve for 0), for 7 and 9 a negative one; a grid of fewer than two nodes along X or Y
// (kGridTooSmall for one node, kBadPointCount for a negative count); a point count below 1 for formats 4 and 8;
// fewer bytes of values than the counts ask (computed in 64 bits).
PlotRecordFault kv_ReadPlotRecord(const uint8_t *data, uint64_t size, uint32_t element, PlotRecord &record);

}  // namespace kv_dde

#endif
