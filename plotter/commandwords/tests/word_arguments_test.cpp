// The shared readers and writers of the command words' arguments.
#include "commandwords/word_arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The field is 16 bytes and has no terminator: "Limit" gets 11 blanks, and a text of exactly 16
// characters leaves no room for a NUL. A null text is allowed with length 0.
TEST(WordArgumentsTest, FieldTextIsCutToTheFieldAndPaddedWithBlanks) {
  const std::string long_text(100, 'x');
  const struct {
    const char *name;
    const char *text;
    size_t length;
    std::string field;
  } cases[] = {
      {"a short text is padded", "Limit", 5, "Limit" + std::string(11, ' ')},
      {"a text as long as the field fills it", "0123456789abcdef", 16, "0123456789abcdef"},
      {"a longer text is cut", long_text.c_str(), long_text.size(), std::string(16, 'x')},
      {"an empty text leaves blanks", "", 0, std::string(16, ' ')},
      {"an empty text without characters leaves blanks", nullptr, 0, std::string(16, ' ')},
  };
  for (const auto &c : cases) {
    char field[16];
    // Starts with a character found in no expected result, so a byte the function fails to write
    // is noticed.
    std::fill(std::begin(field), std::end(field), '?');
    kv_StoreFieldText(field, sizeof field, c.text, c.length);
    // Compares all 16 bytes, blanks included.
    EXPECT_EQ(std::string(field, sizeof field), c.field) << c.name;
  }
}

}  // namespace
