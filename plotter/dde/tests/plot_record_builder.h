// Plot records for the tests, laid out from the header tables (offsets written here, not taken from the reader).
#ifndef KORVEX_DDE_TESTS_PLOT_RECORD_BUILDER_H
#define KORVEX_DDE_TESTS_PLOT_RECORD_BUILDER_H

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Builds a plot record as bytes: a zeroed header whose size and offsets depend on the version,
// then the values, then the command text. A test fills in a PlotRecordShape, and BuildPlotRecord
// takes the offsets from TestLayout and returns the finished buffer. The length of the command
// text is known only at the end, so it is written back into the header last.
struct TestHeaderLayout {
  uint32_t size, line_type, symbol_type, command_length, legend_title, legend, legend_width, curve_label, label_width,
      title1, title2, title3, title4, x_label, y_label;
};

// A version other than 2 or 3 gets the version 4 offsets. Versions 2 and 3 have title4 at 0, which
// would be the version field, so a text must not be put there.
inline const TestHeaderLayout &TestLayout(int version) {
  static const TestHeaderLayout v2{1620, 116, 196, 276, 280, 320, 40, 1120, 5, 1220, 1300, 1380, 0, 1460, 1540};
  static const TestHeaderLayout v3{13720, 436,   836,   1236,  1240, 1320,  80,   9320,
                                   40,    13320, 13400, 13480, 0,    13560, 13640};
  static const TestHeaderLayout v4{14520, 436,   836,   1236,  1240,  1320,  80,   9320,
                                   40,    13320, 13520, 13720, 13920, 14120, 14320};
  return version == 2 ? v2 : version == 3 ? v3 : v4;
}

struct PlotRecordShape {
  int32_t version = 2;
  int32_t hwnd = 0;
  // Written as given; the width of the values follows doubles alone, so a test sets the two to
  // suit each other.
  int32_t format = 0;
  int32_t max_curves = 10;
  int32_t max_points = 100;
  int32_t num_curves = 1;
  int32_t scale = 1;
  float legend_x = 0.5f, legend_y = 0.25f;
  std::vector<int32_t> np;  // NP[1], NP[2], ...
  std::vector<double> values;
  bool doubles = true;
  std::string commands;                                 // written with its NUL when not empty
  bool hide = false;                                    // the hide prefix before the commands
  std::vector<std::pair<uint32_t, std::string>> texts;  // (offset, text) written without a NUL
};

inline std::vector<uint8_t> BuildPlotRecord(const PlotRecordShape &s) {
  const TestHeaderLayout &l = TestLayout(s.version);
  std::vector<uint8_t> out(l.size, 0);
  auto put = [&](uint32_t at, const void *p, size_t n) { std::memcpy(out.data() + at, p, n); };
  put(0, &s.version, 4);
  put(4, &s.hwnd, 4);
  put(8, &s.format, 4);
  put(12, &s.max_curves, 4);
  put(16, &s.max_points, 4);
  put(20, &s.num_curves, 4);
  put(24, &s.scale, 4);
  put(28, &s.legend_x, 4);
  put(32, &s.legend_y, 4);
  // Version 2 has room for 20 counts (36 + 4 * 20 = 116, where line_type begins), the others for
  // 100; one more would overwrite line_type.
  for (size_t i = 0; i < s.np.size(); ++i) put(36 + 4 * static_cast<uint32_t>(i), &s.np[i], 4);
  for (const auto &[at, text] : s.texts) put(at, text.data(), text.size());
  for (double v : s.values) {
    if (s.doubles) {
      out.insert(out.end(), reinterpret_cast<const uint8_t *>(&v), reinterpret_cast<const uint8_t *>(&v) + 8);
    } else {
      const float f = static_cast<float>(v);
      out.insert(out.end(), reinterpret_cast<const uint8_t *>(&f), reinterpret_cast<const uint8_t *>(&f) + 4);
    }
  }
  std::string area;
  // Without commands the prefix brings its own NUL, for a length of 17; with the command "A" one
  // NUL ends both, for 16 + 1 + 1 = 18.
  if (s.hide) area = s.commands.empty() ? std::string("[KORVEXLIB_HIDE]") + '\0' : "[KORVEXLIB_HIDE]";
  if (!s.commands.empty()) area += s.commands + '\0';
  const int32_t length = static_cast<int32_t>(area.size());
  put(l.command_length, &length, 4);
  out.insert(out.end(), area.begin(), area.end());
  return out;
}

#endif
