/*
 * Checks text preparation and group-code reading with tables that pair each input with its exact
 * expected result. Preparation goes through a helper that folds rejection into the returned
 * string, so accepted and refused inputs can share one table. The group-code table supplies just
 * the characters after "{\" and compares the code, the colour and the number of characters taken.
 */
#include "drawing/text_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the result from out.Length rather than from the NUL, so a wrong length shows as a
// mismatch. On rejection links is left untouched.
std::string Prepared(const std::string &text, int *links = nullptr) {
  PreparedText out;
  if (!kv_PrepareFormattedText(text.data(), text.size(), out)) return "<rejected>";
  if (links) *links = out.LinkCount;
  return std::string(out.Text, out.Length);
}

TEST(TextMarkup, PreparationTable) {
  // Inputs with an embedded NUL carry an explicit length, as a plain literal would end at the NUL.
  struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"trailing   ", "trailing"},
      {std::string("nul\0after", 9), "nul"},
      {"a\\nb", "a\r\nb"},
      {"one\\\\ntwo", "one\r\ntwo"},
      {"x\\\\\\\\ny", "x\r\ny"},
      {"a\\n", "a\r\n"},
      {"[run=http://x]Click[/run] here", "{\\lClick} here"},
      {"[run=a]b[/run][run=c]d[/run]", "{\\lb}{\\ld}"},
      {"[run=x]a", "[run=x]a"},
      {"[run=x a", "[run=x a"},
      {"[run=x]a[/run] [run=y]b", "{\\la} [run=y]b"},
      {"   ", "<rejected>"},
      {std::string("\0abc", 4), "<rejected>"},
      {"", "<rejected>"},
  };
  for (const auto &c : cases) EXPECT_EQ(Prepared(c.in), c.out) << c.in;
}

TEST(TextMarkup, LengthLimitAndLinkTargets) {
  EXPECT_EQ(Prepared(std::string(1024, 'x')).size(), 1024u);
  EXPECT_EQ(Prepared(std::string(1025, 'x')), "<rejected>");
  const std::string target(400, 't');
  PreparedText out;
  const std::string text = "ab[run=" + target + "]go[/run]";
  ASSERT_EQ(kv_PrepareFormattedText(text.data(), text.size(), out), 1);
  ASSERT_EQ(out.LinkCount, 1);
  EXPECT_EQ(out.Links[0].Offset, 2);
  EXPECT_EQ(std::string(out.Links[0].Target), std::string(255, 't'));  // cut to its field
  // Twelve links in a row exceed kMaxTextGroups (10), which limits nesting and not the number of
  // links.
  int links = 0;
  std::string many;
  for (int i = 0; i < 12; ++i) many += "[run=" + std::to_string(i) + "]L[/run]";
  Prepared(many, &links);
  EXPECT_EQ(links, 12);
}

TEST(TextMarkup, GroupCodes) {
  // For "w4" and "cxyzxyzA" one character is consumed and the rest stays text; "c0000ffred" takes
  // seven and leaves "red".
  struct {
    const char *after;
    int code;
    long colour;
    int consumed;
  } cases[] = {
      {"dx", kSubscript, -1, 1},
      {"u", kSuperscript, -1, 1},
      {"s", kSymbolFont, -1, 1},
      {"_", kUnderline, -1, 1},
      {"b", kBold, -1, 1},
      {"i", kItalic, -1, 1},
      {"2", kDoubleSize, -1, 1},
      {"w1n", kWingdings1, -1, 2},
      {"w3", kWingdings3, -1, 2},
      {"w4", kNoStyle, -1, 1},
      {"o", kOverline, -1, 1},
      {"l", kLinkGroup, -1, 1},
      {"h", kHalfSize, -1, 1},
      {"q", kRadical, -1, 1},
      {".", kDotAccent, -1, 1},
      {":", kDoubleDotAccent, -1, 1},
      {"}x", kNoStyle, -1, 1},
      {"c0000ffred", kColour, 0xff, 7},
      {"cFF00aa", kColour, 0xff00aa, 7},
      {"cxyzxyzA", kColour, -1, 1},
      {"c12345", kColour, -1, 1},
      {"", kNoStyle, -1, 0},
  };
  for (const auto &c : cases) {
    const GroupOpening g = kv_ReadGroupOpening(c.after, static_cast<int>(std::string(c.after).size()));
    EXPECT_EQ(g.Code, c.code) << c.after;
    EXPECT_EQ(g.Colour, c.colour) << c.after;
    EXPECT_EQ(g.Consumed, c.consumed) << c.after;
  }
}

}  // namespace
