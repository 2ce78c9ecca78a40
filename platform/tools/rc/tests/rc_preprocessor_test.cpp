// The preprocessor, strings and expressions, seen through the resources they produce.
#include "rc_test_support.h"

namespace {

using RcPreprocessor = RcTest;

// Lays out 16-bit values as RCDATA stores them, low byte first: 0x0102 becomes 02 01.
std::vector<uint8_t> words(std::initializer_list<uint16_t> values) {
  std::vector<uint8_t> out;
  for (uint16_t v : values) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  return out;
}

TEST_F(RcPreprocessor, IncludedHeadersGiveOnlyTheirDirectives) {
  // The header mixes C code with directives. Its guard makes the second #include harmless,
  // __cplusplus must be undefined so that IDR_THIRD becomes 102, and the angle-bracket include of
  // a standard header must not stop the compile.
  writeFile(at("ids.h"),
            "#ifndef IDS_H\n"
            "#define IDS_H\n"
            "typedef struct { int a; } Thing;  /* C declarations are passed over */\n"
            "int helper(const char *s);\n"
            "#define IDR_FIRST 100\n"
            "#define IDR_SECOND (IDR_FIRST + 1)\n"
            "#define STRINGIFY(x) #x\n"
            "#ifdef __cplusplus\n"
            "#define IDR_THIRD 999\n"
            "#else\n"
            "#define IDR_THIRD 102\n"
            "#endif\n"
            "#include <stddef.h>\n"
            "#endif\n");
  ASSERT_TRUE(
      compile("#include \"ids.h\"\n"
              "#include \"ids.h\"\n"
              "IDR_FIRST RCDATA BEGIN 1 END\n"
              "IDR_SECOND RCDATA BEGIN 2 END\n"
              "IDR_THIRD RCDATA BEGIN 3 END\n"));
  // Three items and no more: neither the typedef nor the prototype turned into a resource. Type 10
  // in the lookups is RT_RCDATA.
  EXPECT_EQ(items().size(), 3u);
  EXPECT_EQ(resource(10, 100), words({1}));
  EXPECT_EQ(resource(10, 101), words({2}));
  EXPECT_EQ(resource(10, 102), words({3}));
}

TEST_F(RcPreprocessor, ConditionalsPickOneBranch) {
  const struct {
    const char *prelude;
    // Value that the chosen branch gives PICK. It differs from case to case and is read back from
    // the compiled data. If no branch defined PICK, the name would be undefined and the compile
    // would fail.
    uint16_t pick;
  } cases[] = {
      {"#define A 2\n#if A == 1\n#define PICK 1\n#elif A == 2\n#define PICK 2\n#else\n#define PICK 3\n#endif\n", 2},
      {"#if defined(MISSING) || !defined RC_INVOKED\n#define PICK 1\n#else\n#define PICK 4\n#endif\n", 4},
      {"#define F(x) x\n#ifdef F\n#define PICK 5\n#endif\n", 5},
      {"#define A 1\n#undef A\n#ifndef A\n#define PICK 6\n#endif\n", 6},
      {"#if 0\n#error not reached\n#if 1\n#define PICK 9\n#endif\n#else\n#define PICK 7\n#endif\n", 7},
      {"#if (1 << 4) / 2 == 8 && 7 % 4 == 3 && UNDEFINED_NAME == 0 ? 1 : 0\n#define PICK 8\n#endif\n", 8},
      {"#if 1\n#if 0\n#define PICK 1\n#elif 0\n#define PICK 2\n#else\n#define PICK 10\n#endif\n#endif\n", 10},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(compile(std::string(c.prelude) + "1 RCDATA BEGIN PICK END\n")) << c.prelude;
    EXPECT_EQ(resource(10, 1), words({c.pick})) << c.prelude;
  }
}

TEST_F(RcPreprocessor, CommandLineDefinitions) {
  rc::CompileOptions options;
  options.defines = {{"FROM_COMMAND_LINE", "12"}, {"FLAG", "1"}};
  ASSERT_TRUE(compile("#ifdef FLAG\n1 RCDATA BEGIN FROM_COMMAND_LINE END\n#endif\n", options));
  EXPECT_EQ(resource(10, 1), words({12}));
}

TEST_F(RcPreprocessor, CommentsAndSplicedLines) {
  ASSERT_TRUE(
      compile("// a line comment with BEGIN in it\n"
              "#define LONG_VALUE 1 + \\\n"
              "  2\n"
              "/* a block comment\n"
              "   across lines END */ 1 RCDATA /* here too */ BEGIN\n"
              "  LONG_VALUE, \"a // b /* c */\", 'A' // trailing\n"
              "END\n"));
  // The backslash joins two lines into 1 + 2, giving the word 3. The narrow string follows as bare
  // bytes with no terminator, its comment marks kept as text, and 'A' takes a whole word.
  std::vector<uint8_t> expected = words({3});
  const std::string text = "a // b /* c */";
  expected.insert(expected.end(), text.begin(), text.end());
  const std::vector<uint8_t> a = words({'A'});
  expected.insert(expected.end(), a.begin(), a.end());
  EXPECT_EQ(resource(10, 1), expected);
}

TEST_F(RcPreprocessor, StringEscapesAndWindows1252) {
  ASSERT_TRUE(
      compile("1 RCDATA BEGIN \"q\"\"\\t\\x41\\101\\\\\\n\\xb5\", L\"\\x20ac\xb5\" END\n"
              "STRINGTABLE BEGIN 1 \"\xb0\x80\" END\n"));
  // Eight narrow bytes come first: the doubled quote gives one quote, and \x41 and \101 both give
  // A. The wide string then adds two little-endian words, 0x20AC from its escape and 0x00B5 from a
  // raw Windows-1252 byte.
  const std::vector<uint8_t> expected = {'q', '"', '\t', 'A', 'A', '\\', '\n', 0xB5, 0xAC, 0x20, 0xB5, 0x00};
  EXPECT_EQ(resource(10, 1), expected);
  ByteReader block(resource(6, 1));
  // String 1 sits in slot 1 of its block, so the empty slot 0 comes first as a zero count. The
  // next word is the length of string 1, two characters.
  EXPECT_EQ(block.u16(), 0);
  EXPECT_EQ(block.u16(), 2);
  EXPECT_EQ(block.u16(), 0x00B0);  // degree sign
  EXPECT_EQ(block.u16(), 0x20AC);  // euro sign, 0x80 in Windows-1252
}

TEST_F(RcPreprocessor, ExpressionsInStatements) {
  ASSERT_TRUE(
      compile("1 RCDATA BEGIN 0x10 | 3, 12 & 5, 2 + 3 - 1, ~0, (1 + 2) & 3, 010, -1, 0x12345678L, 3L | 4 END\n"));
  ByteReader r(resource(10, 1));
  // Plain integers take two bytes each, so ~0 and -1 are both cut to 0xFFFF. The leading zero
  // makes 010 octal, which is 8.
  for (uint16_t expected : {0x13, 4, 4, 0xFFFF, 3, 8, 0xFFFF}) EXPECT_EQ(r.u16(), expected);
  EXPECT_EQ(r.u32(), 0x12345678u);
  EXPECT_EQ(r.u32(), 7u) << "an L operand makes the value a DWORD";
  EXPECT_TRUE(r.atEnd());
}

TEST_F(RcPreprocessor, SmallestValueOverMinusOneWraps) {
  // The smallest 64-bit value divided by -1 does not fit, and doing it directly in C++ is
  // undefined and can trap. The quotient must wrap to the same value, which shifted right by 48
  // with its sign gives -32768; the remainder must be 0, so adding 5 gives 5.
  ASSERT_TRUE(
      compile("#if (0x8000000000000000 / -1) >> 48 == -32768 && (0x8000000000000000 % -1) + 5 == 5\n#define PICK 1\n"
              "#else\n#define PICK 2\n#endif\n"
              "1 RCDATA BEGIN PICK END\n"));
  EXPECT_EQ(resource(10, 1), words({1}));
}

TEST_F(RcPreprocessor, TheLayersHeaderProvidesItsConstants) {
  rc::CompileOptions options;
  options.includeDirs = {WINPORT_INCLUDE_DIR};
  ASSERT_TRUE(
      compile("#include <winport.h>\n"
              "1 RCDATA BEGIN WS_CHILD | WS_VISIBLE, VS_FF_PRERELEASE, IDOK, VK_F1, MF_POPUP END\n",
              options));
  ByteReader r(resource(10, 1));
  // The read sizes are checked along with the values: the style, version and menu constants take
  // four bytes, IDOK and VK_F1 two. WS_CHILD is 0x40000000 and WS_VISIBLE 0x10000000.
  EXPECT_EQ(r.u32(), 0x50000000u);
  EXPECT_EQ(r.u32(), 2u);
  EXPECT_EQ(r.u16(), 1);
  EXPECT_EQ(r.u16(), 0x70);
  EXPECT_EQ(r.u32(), 0x10u);
  EXPECT_TRUE(r.atEnd());
}

}  // namespace
