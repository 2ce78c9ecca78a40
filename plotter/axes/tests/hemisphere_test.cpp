/*
 * Checks that the sign of a coordinate label becomes a trailing letter: E or W for kind 0, N or S
 * for kind 1, and no change for the other kinds tried.
 */
#include "axes/hemisphere.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The label sits in a blank-filled array without a terminator, and all 32 characters are returned
// so that stray bytes show up.
std::string Append(int kind, const char *label) {
  char text[32];
  std::memset(text, ' ', sizeof text);
  std::memcpy(text, label, std::strlen(label));
  kv_AppendHemisphere(kind, text);
  return std::string(text, sizeof text);
}

std::string Padded(const char *label) {
  std::string text(label);
  text.resize(32, ' ');
  return text;
}

TEST(Hemisphere, Letters) {
  EXPECT_EQ(Append(0, "-5"), Padded("5W"));
  EXPECT_EQ(Append(0, "5"), Padded("5E"));
  EXPECT_EQ(Append(1, "-12\xB0 30'"), Padded("12\xB0 30'S"));
  EXPECT_EQ(Append(0, "-12\xB0 30'"), Padded("12\xB0 30'W"));
  EXPECT_EQ(Append(1, "45\xB0"), Padded("45\xB0N"));
  EXPECT_EQ(Append(1, "0"), Padded("0N"));
  EXPECT_EQ(Append(2, "-5"), Padded("-5"));
  EXPECT_EQ(Append(7, "5"), Padded("5"));
}

TEST(Hemisphere, FullTextGetsNoLetter) {
  char text[4] = {'1', '2', '3', '4'};
  kv_AppendHemisphere(1, text);
  EXPECT_EQ(std::string(text, 4), "1234");
  // Removing the minus frees the one place the letter needs; the positive label above has none to
  // spare.
  char negative[4] = {'-', '2', '3', '4'};
  kv_AppendHemisphere(1, negative);
  EXPECT_EQ(std::string(negative, 4), "234S");
}

}  // namespace
