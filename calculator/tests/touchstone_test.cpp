#include "touchstone.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "not_files.h"
#include "status.h"
#include "temp_dir.h"

namespace {

class TavrinTouchstoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s2p_unit = 0;
    s2p_in_db = 0;
    s2p_in_ri = 0;
  }
  void TearDown() override { free_s2p(); }

  int read(const std::string &text) {
    const std::string path = dir.file("f.s2p");
    write_file(path, text);
    return leggi_s2p(path.c_str());
  }

  double gain(const std::string &text) {
    const std::string path = dir.file("g.s2p");
    write_file(path, text);
    return getgainfromfile(path);
  }

  static int points() {
    int n = 0;
    for (const S2pPoint *p = s2p_start; p != nullptr; p = p->next) ++n;
    return n;
  }

  TempDir dir;
};

const char *const three_points_db =
    "! two-port in dB\r\n"
    "# GHz S DB R 50\r\n"
    "! freq s11 s21 s12 s22\r\n"
    "0.5 -10 20 -18 30 -25 40 -12 50\r\n"
    "1 -11 21 -19 31 -26.5 41 -13 51\r\n"
    "1.5 -12 22 -20 32 -27 42 -14 52\r\n";

struct OptionCase {
  const char *option_line;
  int unit, in_db, in_ri;
};

class TavrinOptionLineTest : public TavrinTouchstoneTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(TavrinOptionLineTest, LettersSetUnitAndFormat) {
  const OptionCase &c = GetParam();
  ASSERT_EQ(read(std::string(c.option_line) + "\n1 0.5 0 0.25 0 0.1 0 0.5 0\n"), 1);
  EXPECT_EQ(s2p_unit, c.unit);
  EXPECT_EQ(s2p_in_db, c.in_db);
  EXPECT_EQ(s2p_in_ri, c.in_ri);
  EXPECT_EQ(s2p_count, 1);
}

INSTANTIATE_TEST_SUITE_P(TavrinForms, TavrinOptionLineTest,
                         ::testing::Values(OptionCase{"# GHz S MA R 50", 1000, 0, 0},
                                           OptionCase{"# MHz S DB R 50", 100, 1, 0},
                                           OptionCase{"# kHz S RI R 50", 10, 0, 1},
                                           OptionCase{"# Hz S RI R 50", 1, 0, 1},
                                           OptionCase{"# ghz s db r 50", 1000, 1, 0},
                                           OptionCase{"#GHZ  MA", 1000, 0, 0}, OptionCase{"# S DB R 50", 0, 1, 0},
                                           OptionCase{"# S MA R 50", 100, 0, 0},  // the M of MA is a unit letter
                                           OptionCase{"# MHz S DB R 50\r", 100, 1, 0}));

TEST_F(TavrinTouchstoneTest, GainIsS12AtFrequencyOneInDbFile) {
  EXPECT_DOUBLE_EQ(gain(three_points_db), -26.5);
  EXPECT_EQ(status_text, "Ready");
  EXPECT_EQ(s2p_unit, 0);
  EXPECT_EQ(s2p_start, nullptr);
}

TEST_F(TavrinTouchstoneTest, MagnitudeAngleGainIsTwentyLog) {
  EXPECT_NEAR(gain("# GHz S MA R 50\n0.9 1 0 1 0 0.4 0 1 0\n1 1 0 1 0 0.5 10 1 0\n"), -6.020599913279624, 1e-12);
}

TEST_F(TavrinTouchstoneTest, RealImaginaryPairs) {
  ASSERT_EQ(read("# GHz S RI R 50\n1 3 4 0.1 -0.2 1 0 1 0\n"), 1);
  ASSERT_NE(s2p_start, nullptr);
  EXPECT_NEAR(s2p_start->s11_db, 13.979400086720377, 1e-12);
  EXPECT_NEAR(s2p_start->s11_ang, 0.9272952180016122, 1e-12);
  EXPECT_NEAR(s2p_start->s21_db, -13.01029995663981, 1e-12);
  EXPECT_DOUBLE_EQ(s2p_start->freq, 1);
}

TEST_F(TavrinTouchstoneTest, NoPointAtOneGivesTheMarker) {
  EXPECT_DOUBLE_EQ(gain("# GHz S DB R 50\n0.5 0 0 0 0 -3 0 0 0\n2 0 0 0 0 -4 0 0 0\n"), 123.45);
  EXPECT_EQ(status_text, "Ready");
}

TEST_F(TavrinTouchstoneTest, CommaDecimalsReadWholeInTheSecondAttempt) {
  const char *before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string locale_before = before != nullptr ? before : "";
  EXPECT_EQ(read("# GHz S DB R 50\n0,5 -10,5 20 -18 30 -25,25 40 -12 50\n"
                 "1 -11 21 -19 31 -26,75 41 -13 51\n1,5 -12 22 -20 32 -27 42 -14 52\n"),
            1);
  EXPECT_EQ(points(), 3);
  EXPECT_DOUBLE_EQ(s2p_start->freq, 0.5);
  EXPECT_DOUBLE_EQ(s2p_start->s11_db, -10.5);
  EXPECT_DOUBLE_EQ(s2p_start->next->s12_db, -26.75);
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale_before);
}

TEST_F(TavrinTouchstoneTest, NoiseBlockAfterParametersGivesTwoAndKeepsPoints) {
  EXPECT_EQ(read(std::string(three_points_db) + "! noise parameters\n1 2.5 0.3 40 0.2\n2 2.7 0.3 45 0.2\n"), 2);
  EXPECT_EQ(points(), 3);
  EXPECT_EQ(s2p_count, 3);
  EXPECT_DOUBLE_EQ(gain(std::string(three_points_db) + "1 2.5 0.3 40 0.2\n"), -26.5);
  EXPECT_EQ(status_text, "WARNING: errors found or NF parameters ignored in s2p file reading");
}

TEST_F(TavrinTouchstoneTest, TabIndentedLineBeforeDataIsSkippedBlankIndentedIsRead) {
  ASSERT_EQ(read("# GHz S DB R 50\n\t0.5 1 1 1 1 1 1 1 1\n   1 2 2 2 2 2 2 2 2\n"), 1);
  EXPECT_EQ(points(), 1);
  EXPECT_DOUBLE_EQ(s2p_start->freq, 1);
}

TEST_F(TavrinTouchstoneTest, NumbersMaySpanLinesAndCarryExponents) {
  ASSERT_EQ(read("# Hz S DB R 50\n1e9 -1 0 -2 0\n  -3 0 -4 0\n2.5E+9 1 2 3 4 5 6 7 8\n"), 1);
  EXPECT_EQ(points(), 2);
  EXPECT_DOUBLE_EQ(s2p_start->freq, 1e9);
  EXPECT_DOUBLE_EQ(s2p_start->s22_db, -4);
  EXPECT_DOUBLE_EQ(s2p_start->next->freq, 2.5e9);
}

TEST_F(TavrinTouchstoneTest, FormatFlagsCarryOverToAFileWithoutFormatLetter) {
  ASSERT_EQ(read("# GHz S RI R 50\n1 3 4 3 4 3 4 3 4\n"), 1);
  s2p_unit = 0;
  ASSERT_EQ(read("# MHz S R 50\n1 3 4 3 4 3 4 3 4\n"), 1);
  EXPECT_EQ(s2p_in_ri, 1);
  EXPECT_NEAR(s2p_start->s21_db, 13.979400086720377, 1e-12);
  EXPECT_EQ(s2p_unit, 100);
}

struct BadCase {
  const char *what;
  const char *text;
  int result;
  int points;
};

// The case's name in test names, the same from run to run.
void PrintTo(const BadCase &c, std::ostream *out) { *out << c.what; }

class TavrinBadFileTest : public TavrinTouchstoneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TavrinBadFileTest, RefusedOrCut) {
  EXPECT_EQ(read(GetParam().text), GetParam().result);
  EXPECT_EQ(points(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TavrinBadFileTest,
    ::testing::Values(BadCase{"empty", "", 0, 0},
                      BadCase{"no option line", "! only a comment\n1 2 3 4 5 6 7 8 9\n", 0, 0},
                      BadCase{"no data", "# GHz S DB R 50\n", 0, 0},
                      BadCase{"unreadable first line", "# GHz S DB R 50\nfreq s11 s21\n1 2 3 4 5 6 7 8 9\n", 0, 0},
                      BadCase{"eight numbers only", "# GHz S DB R 50\n1 2 3 4 5 6 7 8\n", 0, 0},
                      BadCase{"not rising", "# GHz S DB R 50\n1 2 3 4 5 6 7 8 9\n1 2 3 4 5 6 7 8 9\n", 2, 1},
                      BadCase{"not a number", "# GHz S DB R 50\n1 2 3 4 5 6 7 8 9\n2 2 3 x 5 6 7 8 9\n", 2, 1},
                      BadCase{"cut short", "# GHz S DB R 50\n1 2 3 4 5 6 7 8 9\n2 2 3 4 5\n", 2, 1},
                      BadCase{"frequency beyond a double", "# GHz S DB R 50\n1e400 2 3 4 5 6 7 8 9\n", 0, 0},
                      BadCase{"value beyond a double", "# GHz S DB R 50\n1 2 3 4 5 6 7 8 9\n2 -1.5e309 3 4 5 6 7 8 9\n",
                              2, 1},
                      BadCase{"second frequency beyond a double",
                              "# GHz S DB R 50\n1 2 3 4 5 6 7 8 9\n9999999999e300 2 3 4 5 6 7 8 9\n", 2, 1}));

TEST_F(TavrinTouchstoneTest, NumbersTooSmallForADoubleReadAsZero) {
  ASSERT_EQ(read("# GHz S DB R 50\n1 1e-400 2 -0.0000e-999 4 5 6 7 8\n"), 1);
  ASSERT_EQ(points(), 1);
  EXPECT_EQ(s2p_start->s11_db, 0.0);
  EXPECT_EQ(s2p_start->s21_db, 0.0);
  EXPECT_DOUBLE_EQ(s2p_start->s12_db, 5);
}

TEST_F(TavrinTouchstoneTest, FolderIsRefusedWithTheWarning) {
  EXPECT_EQ(leggi_s2p(dir.path().c_str()), 0);
  EXPECT_DOUBLE_EQ(getgainfromfile(dir.path().string()), 123.45);
  EXPECT_EQ(status_text,
            "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal sign [./,] mismatch)");
}

// A FIFO, a folder, a device or a sparse file of a gigabyte: refused at once, no point read.
TEST_F(TavrinTouchstoneTest, WhatIsNotAFileIsRefusedAtOnce) {
  const std::vector<not_files::Case> cases = not_files::make(dir.path().string(), uint64_t{1} << 30);
  for (const not_files::Case &c : cases) {
    int result = -1;
    EXPECT_TRUE(not_files::endsAtOnce([&] { result = leggi_s2p(c.path.c_str()); }, cases[0].path)) << c.kind;
    EXPECT_EQ(result, 0) << c.kind;
    EXPECT_EQ(s2p_start, nullptr) << c.kind;
  }
}

TEST_F(TavrinTouchstoneTest, MissingFileGivesTheWarning) {
  EXPECT_EQ(leggi_s2p(dir.file("missing.s2p").c_str()), 0);
  EXPECT_DOUBLE_EQ(getgainfromfile(dir.file("missing.s2p")), 123.45);
  EXPECT_EQ(status_text,
            "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal sign [./,] mismatch)");
}

}  // namespace
