#include "text.h"

#include <gtest/gtest.h>

namespace {

TEST(TavrinText, IsNumber) {
  for (const char *yes : {"", "12", "-1.5", "+3", "1.2.3", "--"}) EXPECT_EQ(is_number(yes), 1) << yes;
  for (const char *no : {"1e3", "1,5", "12dB", " 1", "x"}) EXPECT_EQ(is_number(no), 0) << no;
}

TEST(TavrinText, LeadingNumber) {
  struct Case {
    const char *text;
    double value;
  };
  for (const Case &c : {Case{"12", 12}, Case{"-1.5", -1.5}, Case{"+3", 3}, Case{"1.2.3", 1.2}, Case{"", 0},
                        Case{"x", 0}, Case{"--5", 0}, Case{" 7dB", 7}, Case{".5", 0.5}, Case{"1e3", 1000}})
    EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << c.text;
}

TEST(TavrinText, Formats) {
  EXPECT_EQ(format_fixed(-0.04, 1), "-0.0");
  EXPECT_EQ(format_fixed(16.99001, 1), "17.0");
  EXPECT_EQ(format_fixed(5, 3), "5.000");
  EXPECT_EQ(format_general(6), "6");
  EXPECT_EQ(format_general(1234567), "1.23457E+06");
  EXPECT_EQ(format_general(0.25), "0.25");
}

TEST(TavrinText, RemoveBlanks) { EXPECT_EQ(remove_blanks(" 1 2\t3 "), "12\t3"); }

TEST(TavrinText, ConversionDoublesBackslashesWithinTheBuffer) {
  EXPECT_STREQ(FXtocharpoint("C:\\a\\b"), "C:\\\\a\\\\b");
  const std::string long_text(400, '\\');
  EXPECT_EQ(std::string(FXtocharpoint(long_text)).size(), 258u);
}

}  // namespace
