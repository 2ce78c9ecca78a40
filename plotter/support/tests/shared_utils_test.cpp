/*
 * Tests the small text, number, geometry and path helpers that work on fixed character buffers and
 * plain values. Text results follow one layout, the characters, a NUL and then blanks to the end
 * of the buffer, so many checks compare the whole buffer and not just the C string. The decimal
 * symbol and the folders of the set-up are process-wide; the two fixtures here set them after the
 * base set-up and reset them before the base teardown.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "program_fixture.h"
#include "support/program_setup.h"
#include "support/number_utils.h"
#include "support/path_tokens.h"
#include "support/text_utils.h"

namespace {

// The length ends at the first NUL or, without one, after the last character that is not blank. An
// inner blank counts, and what follows the NUL does not.
TEST(TextUtilsTest, TextLength) {
  char nul_first[6] = {'\0', 'a', 'b', ' ', ' ', ' '};
  char blank_padded[6] = {'a', 'b', 'c', ' ', ' ', ' '};
  char inner_blank[6] = {'a', ' ', 'c', '\0', 'x', 'x'};
  EXPECT_EQ(kv_TextLength(nul_first), 0);
  EXPECT_EQ(kv_TextLength(blank_padded), 3);
  EXPECT_EQ(kv_TextLength(inner_blank), 3);
}

TEST(TextUtilsTest, RemoveBlanks) {
  char text[8] = {' ', 'a', ' ', 'b', ' ', ' ', ' ', ' '};
  kv_RemoveBlanks(text, sizeof text);
  // Built with an explicit length, because a plain literal would end at the NUL and leave the
  // blanks behind it unchecked.
  EXPECT_EQ(std::string(text, 8), std::string("ab\0     ", 8));
}

TEST(TextUtilsTest, LineBreakEscapes) {
  struct Case {
    const char *text;
    int count, first;
  };
  // Positions count from 1, and 0 means none. Backslashes pair up from the left: two and an n are
  // an escaped backslash and a letter, while in x\\\ny the first two pair and the break starts at
  // character 4.
  const Case cases[] = {{"a\\nb\\nc", 2, 2}, {"\\\\n", 0, 0}, {"ab", 0, 0}, {"x\\\\\\ny", 1, 4}};
  for (const Case &c : cases) {
    int length = static_cast<int>(std::strlen(c.text));
    EXPECT_EQ(kv_CountLineBreaks(length, c.text), c.count) << c.text;
    EXPECT_EQ(kv_FindLineBreak(length, c.text), c.first) << c.text;
  }
  // The length limits the search: with 1 only the backslash is seen, so there is no break.
  // Likewise the first four characters of a,b,c,d hold two commas.
  EXPECT_EQ(kv_FindLineBreak(1, "\\n"), 0);
  EXPECT_EQ(kv_CountCommas(4, "a,b,c,d"), 2);
}

// Each part is taken up to its NUL, so the blanks behind it do not come between the joined texts,
// and an empty first part adds nothing.
TEST(TextUtilsTest, JoinText) {
  char out[8];
  char first[4] = {'a', 'b', '\0', ' '};
  char second[3] = {'c', '\0', ' '};
  kv_JoinText(first, 4, second, 3, out, sizeof out);
  EXPECT_EQ(std::string(out, 8), std::string("abc\0    ", 8));
  char empty[4] = {'\0', ' ', ' ', ' '};
  kv_JoinText(empty, 4, second, 3, out, sizeof out);
  EXPECT_EQ(std::string(out, 8), std::string("c\0      ", 8));
}

class DecimalCommaTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    g_DecimalSymbol[0] = ',';
  }
  // The symbol is a global that outlives the fixture, so the point has to return for the tests
  // that run afterwards.
  void TearDown() override {
    g_DecimalSymbol[0] = '.';
    ProgramTest::TearDown();
  }
};

TEST_F(DecimalCommaTest, NumbersUnderACommaSymbol) {
  char out[32];
  EXPECT_EQ(kv_FormatReal(0.5, 3, out, sizeof out), 3);
  EXPECT_STREQ(out, "0,5");
  kv_FormatReal(1e-5, 0, out, sizeof out);
  EXPECT_STREQ(out, "1e-005");
  // Only the first point is replaced; the one at the end stays.
  char localized[] = "1.5.";
  kv_LocalizeDecimal(localized, sizeof localized);
  EXPECT_STREQ(localized, "1,5.");
  // A writable array, because the conversion changes the comma to a point in the caller's text. It
  // reads up to the first character that cannot belong to the number: -2.25e1 is -22.5, and xyz is
  // left unread.
  char typed[] = " -2,25e1xyz";
  EXPECT_EQ(kv_TextToReal(typed), -22.5);
  EXPECT_STREQ(typed, " -2.25e1xyz");
  char none[] = "abc";
  EXPECT_EQ(kv_TextToReal(none), 0.0);
}

TEST(NumberUtilsTest, IntegerHelpers) {
  // A power of two maps to itself, and zero or a negative number gives 1.
  const int powers[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {0, 1}, {-7, 1}};
  for (const auto &p : powers) EXPECT_EQ(kv_NextPowerOfTwo(p[0]), p[1]) << p[0];
  const int gcds[][3] = {{12, 18, 6}, {7, 13, 1}, {5, 15, 5}, {18, 12, 6}};
  for (const auto &g : gcds) EXPECT_EQ(kv_GreatestCommonDivisor(g[0], g[1]), g[2]) << g[0] << "," << g[1];
  const double rounds[][2] = {{2.3, 2}, {2.5, 3}, {0.2, 1}, {-2.7, -3}, {0.0, 0}};
  for (const auto &r : rounds) EXPECT_EQ(kv_RoundUpToMultiple(r[0], 1.0), r[1]) << r[0];
  // On an end gives 0, inside 1 and outside -1; the ends may come in either order.
  EXPECT_EQ(kv_BetweenSign(1.0, 1.0, 3.0), 0);
  EXPECT_EQ(kv_BetweenSign(2.0, 3.0, 1.0), 1);
  EXPECT_EQ(kv_BetweenSign(4.0, 1.0, 3.0), -1);
}

// The order of the rectangles matters: a small one inside the first argument counts, and the
// swapped call gives 0. For sloping lines the sign does not tell the side: both points below lie
// above their lines, yet one offset is -1 and the other 2.
TEST(NumberUtilsTest, Geometry) {
  RECT large{0, 0, 100, 100};
  RECT small{10, 10, 20, 20};
  EXPECT_EQ(kv_RectsOverlap(large, small), 1);
  EXPECT_EQ(kv_RectsOverlap(small, large), 0);
  EXPECT_EQ(kv_OffsetFromLine({5, 7}, {2, 0}, {2, 9}), 3);   // vertical line
  EXPECT_EQ(kv_OffsetFromLine({5, 7}, {0, 4}, {9, 4}), 3);   // horizontal line
  EXPECT_EQ(kv_OffsetFromLine({0, 2}, {0, 0}, {1, 1}), -1);  // y = x: (0 - 2 + 0) / sqrt(2) = -1.41
  EXPECT_EQ(kv_OffsetFromLine({0, 5}, {0, 2}, {1, 3}), 2);   // y = x + 2: (0 - 5 + 2) / -sqrt(2), q > 0
}

class PathTokensTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ChangeSetup([&](ProgramSetup &s) { std::snprintf(s.ModulePath, sizeof s.ModulePath, "C:\\P\\korvexondo.exe"); });
    ChangeSetup([&](ProgramSetup &s) {
      std::snprintf(s.UserDocumentsFolder, sizeof s.UserDocumentsFolder, "/home/u/Korvex/");
    });
  }
  void TearDown() override {
    // The base fixture starts from the set-up in force, so folders left here would carry over into
    // later tests.
    ChangeSetup([&](ProgramSetup &s) { s.ModulePath[0] = '\0'; });
    ChangeSetup([&](ProgramSetup &s) { s.UserDocumentsFolder[0] = '\0'; });
    ProgramTest::TearDown();
  }
};

// The name as kv_ExpandPathTokens leaves it: the text, a NUL and blanks to 256 characters.
std::string Expanded(const std::string &text) { return text + '\0' + std::string(255 - text.size(), ' '); }

TEST_F(PathTokensTest, TokensAreReplacedOnceEach) {
  struct Case {
    const char *name;
    std::string expanded;
  };
  const Case cases[] = {
      {"|KORVEXPATH|Macros\\a.mac", "C:\\P\\Macros\\a.mac"},
      {"|KORVEXDOCS|plots/a.grf", "/home/u/Korvex/plots/a.grf"},
      {"|KORVEXDRIVE|x.set", "x.set"},  // paths here have no drive
      {"a|KORVEXDOCS|b|KORVEXDOCS|c", "a/home/u/Korvex/b|KORVEXDOCS|c"},
      {"|KORVEXDOCS||KORVEXPATH|x", "/home/u/Korvex/C:\\P\\x"},
  };
  for (const Case &c : cases) {
    char name[256];
    // The filler makes every byte of the buffer count: after an expansion none of it may remain,
    // as blanks must follow the NUL.
    std::memset(name, '#', sizeof name);
    std::memcpy(name, c.name, std::strlen(c.name) + 1);
    kv_ExpandPathTokens(name, sizeof name);
    EXPECT_EQ(std::string(name, sizeof name), Expanded(c.expanded)) << c.name;
  }
}

// Tokens match by exact letter case and need their full spelling. Without a match the buffer is
// not even padded, so the filler behind the NUL survives.
TEST_F(PathTokensTest, NameWithoutTokenStaysAsItIs) {
  for (const char *text : {"plain.txt", "|korvexdocs|x", "|KORVEXDOC|x"}) {
    char name[256];
    std::memset(name, '#', sizeof name);
    std::memcpy(name, text, std::strlen(text) + 1);
    const std::string before(name, sizeof name);
    kv_ExpandPathTokens(name, sizeof name);
    EXPECT_EQ(std::string(name, sizeof name), before) << text;
  }
}

TEST_F(PathTokensTest, BlankPaddedNameAndOverlongResult) {
  char padded[256];
  std::memset(padded, ' ', sizeof padded);
  // Copies 17 characters and no NUL, so the name ends in blanks alone and its end must be found
  // from them.
  std::memcpy(padded, "|KORVEXDOCS|a.set", 17);
  kv_ExpandPathTokens(padded, sizeof padded);
  EXPECT_EQ(std::string(padded, sizeof padded), Expanded("/home/u/Korvex/a.set"));
  // 15 characters of folder for a 12-character token: 243 characters after the token give 258, cut to 255.
  char name[256];
  std::string long_name = "|KORVEXDOCS|" + std::string(243, 'x');
  std::memcpy(name, long_name.c_str(), long_name.size() + 1);
  kv_ExpandPathTokens(name, sizeof name);
  // The 15 folder characters and 240 of the x's make 255, and the last byte remains the NUL.
  EXPECT_EQ(std::string(name, sizeof name), "/home/u/Korvex/" + std::string(240, 'x') + '\0');
}

}  // namespace
