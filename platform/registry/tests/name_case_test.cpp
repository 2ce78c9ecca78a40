/*
 * Checks equality and ordering that ignore case on Windows-1252 bytes: \xe9 matches \xc9, while
 * \xf7 and \xd7 stay different although they too lie 0x20 apart.
 */
#include "registry/name_case.h"

#include <gtest/gtest.h>

namespace {

struct CaseCase {
  const char *a, *b;
  bool equal;
};

const CaseCase kCases[] = {
    {"Software", "SOFTWARE", true}, {"caf\xe9", "CAF\xc9", true}, {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f", true},
    {"\xf7", "\xd7", false},        {"a", "ab", false},           {"", "", true},
};

TEST(NameCase, CaseInsensitiveComparison) {
  for (const CaseCase &c : kCases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(wp::equalNoCase(c.a, c.b), c.equal);
  }
  EXPECT_TRUE(wp::lessNoCase("alpha", "Beta"));
  EXPECT_FALSE(wp::lessNoCase("Beta", "alpha"));
}

}  // namespace
