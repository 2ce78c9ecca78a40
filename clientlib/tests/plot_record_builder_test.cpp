// The bytes a plot call pokes: value runs by data format, command text and its length.
#include "plot_record_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Everything not passed in stays zero, including the NP counts, which tests set themselves when
// they need them.
KorvexPlotHeader Header(int version, int format, int max_curves, int max_points, int curves) {
  KorvexPlotHeader h{};
  h.Version = version;
  h.DataFormat = format;
  h.MaxCurves = max_curves;
  h.MaxPoints = max_points;
  h.NumCurves = curves;
  return h;
}

TEST(PlotRecordBuilder, ValueBytesFollowTheDataFormat) {
  struct Case {
    int format, max_curves, max_points, curves, np[3];
    uint64_t bytes;  // of float values
  };
  // Format 0 counts each curve's own points: 5 + 7 + 2 = 14, times two values of 4 bytes, gives
  // 112. Formats 4 and 8 leave NP at zero and still expect 50 points, the MaxPoints given.
  const Case cases[] = {
      {0, 3, 7, 3, {5, 7, 2}, 14 * 2 * 4},  // all X, then all Y
      {1, 2, 3, 2, {3, 0, 0}, 2 * 4 + 3 * 2 * 4},
      {2, 2, 3, 2, {3, 0, 0}, 3 * 3 * 4},
      {3, 2, 3, 1, {0, 0, 0}, 4 * 4 + 4 * 3 * 4},
      {4, 1, 50, 1, {0, 0, 0}, 50 * 3 * 4},
      {6, 2, 3, 2, {3, 2, 0}, 5 * 4},
      {7, 2, 3, 2, {3, 2, 0}, 5 * 3 * 4},
      {8, 1, 50, 1, {0, 0, 0}, 50 * 4 * 4},
      {9, 2, 3, 2, {3, 2, 0}, 5 * 4 * 4},
  };
  float x[8] = {}, y[8] = {};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.format);
    KorvexPlotHeader h = Header(3, c.format, c.max_curves, c.max_points, c.curves);
    std::memcpy(h.NP, c.np, sizeof c.np);
    PlotValues values;
    // Starts true so that the check below proves a successful call clears it.
    bool bad = true;
    ASSERT_TRUE(ContiguousValues(&h, x, y, 4, values, &bad));
    EXPECT_FALSE(bad);
    EXPECT_EQ(values.bytes, c.bytes);
    // Only the run lengths are summed, never the data behind them: x and y hold 8 floats, while
    // format 8 describes 800 bytes.
    uint64_t runs = 0;
    for (const ValueRun &run : values.runs) runs += run.bytes;
    EXPECT_EQ(runs, c.bytes);
  }
}

TEST(PlotRecordBuilder, RefusesUnknownFormatsAndUnsoundCounts) {
  float v[1] = {};
  PlotValues values;
  bool bad = false;
  // An unknown format is refused with the flag left false, which tells it apart from the unsound
  // counts below, where the flag turns true.
  KorvexPlotHeader h = Header(4, 5, 1, 1, 1);
  EXPECT_FALSE(ContiguousValues(&h, v, v, 4, values, &bad));
  EXPECT_FALSE(bad);
  // Too many curves for version 2 and for version 4, a negative curve count, and a negative point
  // count.
  const struct { int version, curves, np; } unsound[] = {{2, 21, 1}, {4, 101, 1}, {4, -1, 1}, {4, 1, -5}};
  for (const auto &u : unsound) {
    KorvexPlotHeader c = Header(u.version, 0, 200, 10, u.curves);
    c.NP[0] = u.np;
    EXPECT_FALSE(ContiguousValues(&c, v, v, 8, values, &bad));
    EXPECT_TRUE(bad);
  }
  KorvexPlotHeader huge = Header(4, 3, 0x7FFFFFFF, 0x7FFFFFFF, 1);  // a grid whose size overflows 32 bits
  EXPECT_FALSE(ContiguousValues(&huge, v, v, 8, values, &bad));
  EXPECT_TRUE(bad);
}

TEST(PlotRecordBuilder, CommandTextCarriesTheHidePrefix) {
  struct Case {
    const char *commands;
    bool hidden;
    std::string text;
  };
  // The terminators count towards the length: the hidden command is 16 + 15 characters and two
  // NULs, 33 bytes, while an empty command without the prefix gives no bytes at all, not even a
  // NUL.
  const Case cases[] = {
      {"[DocMaximize()]", false, std::string("[DocMaximize()]") + '\0'},
      {"[DocMaximize()]", true, std::string("[KORVEXLIB_HIDE][DocMaximize()]") + '\0' + '\0'},
      {nullptr, true, std::string("[KORVEXLIB_HIDE]") + '\0'},
      {"", false, ""},
  };
  for (const Case &c : cases) {
    // No case expects -1, so a length that was not written shows up, even for the empty text.
    int32_t length = -1;
    EXPECT_EQ(CommandText(c.commands, c.hidden, &length), c.text);
    EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
  }
}

TEST(PlotRecordBuilder, PointerArraysInterleaveColumnsAndFillTheCount) {
  KorvexPlotHeader h = Header(4, 8, 1, 50, 1);
  // Four columns of 8-byte doubles make a record of 32 bytes, so 50 records come to 1600.
  double column[50] = {};
  double *y[4] = {column, column, column, column};
  PlotValues values;
  bool bad = false;
  ASSERT_TRUE(PointerValues(&h, nullptr, y, values, &bad));
  EXPECT_EQ(h.NP[0], 50);
  ASSERT_EQ(values.interleaved.size(), 1u);
  EXPECT_EQ(values.interleaved[0].records, 50u);
  EXPECT_EQ(values.interleaved[0].columns.size(), 4u);
  EXPECT_EQ(values.bytes, 50u * 32);
}

}  // namespace
