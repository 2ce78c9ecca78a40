// Hostile scripts: deep nesting and runaway expansion end with an error naming file and line, within bounded
// stack, memory and time; huge files are refused.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "address_limit.h"
#include "rc_test_support.h"
#include "source_file.h"

namespace {

using RcHostile = RcTest;

std::string repeat(const std::string &text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// 10,000 macros, each defined as the one before.
std::string chainedDefines() {
  std::string script = "#define M0 1\n";
  for (int i = 1; i < 10000; ++i) script += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "\n";
  return script + "1 RCDATA BEGIN M9999 END\n";
}

// 40 macros, each twice the one before: 2^40 tokens unbounded.
std::string doublingDefines(const char *first) {
  std::string script = std::string("#define D0 ") + first + "\n";
  for (int i = 1; i <= 40; ++i)
    script += "#define D" + std::to_string(i) + " D" + std::to_string(i - 1) + " D" + std::to_string(i - 1) + "\n";
  return script + "1 RCDATA BEGIN D40 END\n";
}

TEST_F(RcHostile, RunawayInputStopsWithItsError) {
  const struct {
    std::string script;
    int line;
    const char *message;
  } cases[] = {
      {chainedDefines(), 10001, "nested more than 256 levels deep"},
      {doublingDefines("1"), 42, "macro expansion exceeds 4000000 tokens"},
      {doublingDefines(""), 42, "macro expansion exceeds 4000000 tokens"},  // expands to nothing, still bounded
      {"1 RCDATA BEGIN " + repeat("(", 30000) + "1" + repeat(")", 30000) + " END\n", 1,
       "expression nested more than 512 levels deep"},
      {"1 RCDATA BEGIN " + repeat("-", 30000) + "1 END\n", 1, "expression nested more than 512 levels deep"},
      {"#if " + repeat("1 ? ", 30000) + "1" + repeat(" : 0", 30000) + "\n#endif\n", 1,
       "expression nested more than 512 levels deep"},
      {"1 MENU\nBEGIN\n" + repeat("POPUP \"p\"\nBEGIN\n", 30000) + "MENUITEM \"i\", 1\n" + repeat("END\n", 30001), 130,
       "blocks nested more than 64 levels deep"},
      {"1 VERSIONINFO\nBEGIN\n" + repeat("BLOCK \"b\"\nBEGIN\n", 30000) + repeat("END\n", 30001), 130,
       "blocks nested more than 64 levels deep"},
  };
  for (const auto &c : cases) {
    const std::string error = compileError(c.script);
    const std::string where = at("test.rc") + ":" + std::to_string(c.line) + ": error: ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.script.substr(0, 80) << "\n-> " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script.substr(0, 80) << "\n-> " << error;
  }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A runaway expansion is counted before it is built: it stops with its error in a few megabytes of memory, far
// less than the millions of tokens it would build first.
TEST_F(RcHostile, RunawayExpansionStopsBeforeItIsBuilt) {
  const std::string script = doublingDefines("1");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!LimitAddressSpace(64)) std::_Exit(3);
        const std::string error = compileError(script);
        std::_Exit(error.find("macro expansion exceeds 4000000 tokens") != std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(RcHostile, NestingWithinTheLimitsCompiles) {
  const std::string script = "#define A0 2\n#define A1 (A0 + A0)\n#define A2 (A1 + A1)\n" +
                             std::string("1 RCDATA BEGIN ") + repeat("(", 200) + "A2" + repeat(")", 200) + ", " +
                             repeat("-", 200) + "3 END\n";
  EXPECT_TRUE(compile(script));
}

TEST_F(RcHostile, SelfIncludingFilesAreBounded) {
  writeFile(at("twice.h"), "#include \"twice.h\"\n#include \"twice.h\"\n");
  const std::string error = compileError("#include \"twice.h\"\n");
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST_F(RcHostile, HugeFilesAreRefused) {
  const std::string big = at("big.h");
  writeFile(big, std::string(rc::kMaxSourceFileBytes + 1, '\n'));
  std::string error = compileError("#include \"big.h\"\n");
  EXPECT_EQ(error.rfind(at("test.rc") + ":1: error: ", 0), 0u) << error;
  EXPECT_NE(error.find("is larger than 16777216 bytes"), std::string::npos) << error;

  std::filesystem::resize_file(big, rc::kMaxDataFileBytes + 1);  // sparse: no disk taken
  error = compileError("1 RCDATA \"big.h\"\n");
  EXPECT_NE(error.find("is larger than 268435456 bytes"), std::string::npos) << error;
}

}  // namespace
