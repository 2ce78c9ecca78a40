/*
 * Tests the text helpers of the document writer on their own: grouped values, text lines, note
 * texts and line breaks. Where a DocumentUnit is used, it is closed before the file is read back,
 * so the comparison covers the finished bytes. The other checks compare results in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/document_unit.h"
#include "files/line_breaks.h"
#include "files/line_forms.h"
#include "files/note_text.h"
#include "support/number_text.h"
#include "files_fixture.h"

namespace {

using LineFormsTest = FilesTest;

TEST_F(LineFormsTest, GroupedLines) {
  struct Case {
    int count, per_line;
    const char *expected;
  } cases[] = {{0, 5, ""},
               {1, 5, "1\r\n"},
               {5, 5, "1,2,3,4,5\r\n"},
               {7, 5, "1,2,3,4,5\r\n6,7\r\n"},
               {11, 10, "1,2,3,4,5,6,7,8,9,10\r\n11\r\n"}};
  for (const Case &c : cases) {
    DocumentUnit unit;
    ASSERT_TRUE(unit.Open(PathOf("g").c_str()));
    kv_WriteGroupedLines(unit, c.count, c.per_line, ",", [](int i) { return std::to_string(i); });
    ASSERT_TRUE(unit.Close());
    EXPECT_EQ(ReadFileText(PathOf("g")), c.expected) << c.count;
  }
  // A blank follows every value, the last one too, while commas stand only between values.
  EXPECT_EQ(kv_BlankEndedList(3, [](int i) { return std::to_string(i * 10); }), "10 ,20 ,30 ");
}

TEST_F(LineFormsTest, LineLimitAndTextLines) {
  DocumentUnit unit;
  ASSERT_TRUE(unit.Open(PathOf("u").c_str()));
  unit.Line(std::string(1024, 'x'));
  // The field has no terminator and loses its trailing blanks. In the next one the blank before
  // the terminator is kept and the bytes behind it are ignored.
  char blanks[8] = {'a', 'b', ' ', ' ', ' ', ' ', ' ', ' '};
  unit.Text(blanks);
  char nul[8] = {'c', ' ', '\0', 'z', 'z', 'z', 'z', 'z'};
  unit.Text(nul);
  char empty[4] = {'\0', 'q', 'q', 'q'};
  unit.TextOrBlank(empty);
  // One character over the limit throws, and nothing of the line reaches the file.
  EXPECT_THROW(unit.Line(std::string(1025, 'y')), UnitWriteFailure);
  ASSERT_TRUE(unit.Close());
  EXPECT_EQ(ReadFileText(PathOf("u")), std::string(1024, 'x') + "\r\nab\r\nc \r\n \r\n");
}

TEST_F(LineFormsTest, NoteTextLines) {
  // CR LF and a written backslash-n both end a line, which keeps the marker. A break at the end
  // leaves an empty last line; a lone CR or LF breaks nothing.
  struct Case {
    const char *text;
    std::vector<std::string> lines;
  } cases[] = {{"one", {"one"}},          {"ab\r\ncd", {"ab\\n", "cd"}},    {"ab\\ncd", {"ab\\n", "cd"}},
               {"ab\r\n", {"ab\\n", ""}}, {"\r\n\r\n", {"\\n", "\\n", ""}}, {"a\rb\nc", {"a\rb\nc"}}};
  for (const Case &c : cases) EXPECT_EQ(kv_NoteTextLines(c.text, 4096), c.lines) << c.text;
}

TEST_F(LineFormsTest, LineBreakConversion) {
  char legend[16];
  SetText(legend, "a\r\nb\nc");
  kv_ConvertLineBreaks(legend, 1);
  EXPECT_STREQ(legend, "a\\nb\\nc");
  SetText(legend, "a\r\nb\nc");
  kv_ConvertLineBreaks(legend, 0);
  EXPECT_STREQ(legend, "a b c");
  char padded[6];
  // Each break grows by one character, so five become seven; the field holds six and z is cut off.
  SetBlankPadded(padded, "x\ny\nz");
  kv_ConvertLineBreaks(padded, 1);
  EXPECT_EQ(std::string(padded, 6), "x\\ny\\n");
}

// The length that decides is the text's without its trailing blanks: one character or none is left alone.
TEST_F(LineFormsTest, LineBreaksOfTextsOfOneCharacterStay) {
  struct Case {
    const char *text;
    bool padded;
    int flag;
    std::string result;
  } cases[] = {
      {"\n", false, 1, "\n"},      {"\n", true, 1, "\n     "}, {"\n   ", false, 0, "\n   "},
      {"", false, 1, ""},          {"\r\n", false, 1, "\\n"},  {"\r\n", false, 0, " "},
      {"a\n", true, 1, "a\\n   "}, {"\n\n", false, 0, "  "},   {"\n  b", true, 1, "\\n  b "},
  };
  for (const Case &c : cases) {
    char field[6];
    if (c.padded)
      SetBlankPadded(field, c.text);
    else
      SetText(field, c.text);
    kv_ConvertLineBreaks(field, c.flag);
    const std::string text = c.padded ? std::string(field, sizeof field) : std::string(field);
    EXPECT_EQ(text, c.result) << c.text << (c.padded ? " padded" : "") << " flag " << c.flag;
  }
}

}  // namespace
