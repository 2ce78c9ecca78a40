// Broken scripts stop the compiler with file:line, and the tool exits non-zero without output.
#include <sys/wait.h>

#include <cstdlib>

#include "rc_test_support.h"

namespace {

using RcErrors = RcTest;

// Each script is compiled as test.rc, and its error text is checked in two parts: the position it
// starts with and a piece of the message.
TEST_F(RcErrors, BrokenScriptsNameFileAndLine) {
  const struct {
    const char *script;
    int line;
    const char *message;
  } cases[] = {
      {"1 RCDATA BEGIN\n  1, UNKNOWN_ID\nEND\n", 2, "undefined name 'UNKNOWN_ID'"},
      {"\n\nApp ICON \"nothere.ico\"\n", 3, "cannot find file 'nothere.ico'"},
      {"#include \"gone.h\"\n", 1, "cannot find include file 'gone.h'"},
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n", 2, "not closed"},
      {"1 DIALOG 0, 0, 1, 1\n{\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", 2, "not closed"},
      {"1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n    MENUITEM \"y\", 1\nEND\n", 2, "not closed"},
      {"\n1 DIALOGBOX 0, 0, 10, 10\n", 2, "unknown statement 'DIALOGBOX'"},
      {"STRINGTABEL\nBEGIN\nEND\n", 1, "unknown statement 'STRINGTABEL'"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'BUTTONX'"},
      {"1 DIALOG 0, 0, 1, 1\nSTYEL 0\nBEGIN\nEND\n", 2, "unknown dialog statement 'STYEL'"},
      {"1 RCDATA BEGIN (1 + 2 END\n", 1, "expected ')'"},
      {"1 RCDATA BEGIN 1.5 END\n", 1, "invalid integer constant '1.5'"},
      {"#if 1\n#error stop here\n#endif\n", 2, "#error stop here"},
      {"\n#ifdef X\n1 RCDATA BEGIN 1 END\n", 2, "#if without #endif"},
      {"#endif\n", 1, "#endif without #if"},
      {"1 RCDATA BEGIN 1 END\n1 RCDATA BEGIN 2 END\n", 2, "already defined"},
      {"1 ACCELERATORS BEGIN\n  \"a\", 1, SHIFT\nEND\n", 2, "SHIFT and CONTROL need VIRTKEY"},
      {"1 RCDATA BEGIN \"abc\nEND\n", 1, "unterminated string"},
      {"STRINGTABLE BEGIN\n 5 \"a\"\n 5 \"b\"\nEND\n", 3, "string 5 is defined twice"},
      {"#define F(x) x\n1 RCDATA BEGIN F(2) END\n", 2, "function-like macro 'F'"},
  };
  for (const auto &c : cases) {
    const std::string error = compileError(c.script);
    const std::string where = at("test.rc") + ":" + std::to_string(c.line) + ": error: ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.script << "\n-> " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n-> " << error;
  }
}

TEST_F(RcErrors, ErrorsInIncludedFilesNameThoseFiles) {
  writeFile(at("ids.h"), "#define A 1\n#if A +\n#endif\n");
  const std::string error = compileError("#include \"ids.h\"\n");
  EXPECT_EQ(error.rfind(at("ids.h") + ":2: error: ", 0), 0u) << error;
}

// std::system returns a wait status, not an exit code. Anything but a normal exit becomes -1,
// which equals none of the codes expected below.
int run(const std::string &command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RcErrors, TheToolExitsNonZeroWithoutOutput) {
  writeFile(at("bad.rc"), "1 RCDATA\nBEGIN\n  1, NOPE\nEND\n");
  // Exit code 1 stands for a script that fails to compile. The message goes to stderr, which the
  // shell redirects to a file so it can be read back.
  EXPECT_EQ(run(std::string(WINPORT_RC_PATH) + " -o " + at("out.cpp") + " " + at("bad.rc") + " 2> " + at("err.txt")),
            1);
  EXPECT_NE(readFile(at("err.txt")).find(at("bad.rc") + ":3: error: undefined name 'NOPE'"), std::string::npos)
      << readFile(at("err.txt"));
  EXPECT_FALSE(exists(at("out.cpp")));
  // The script is still broken, so getting 2 and not 1 shows that the missing -o decides the
  // result.
  EXPECT_EQ(run(std::string(WINPORT_RC_PATH) + " " + at("bad.rc") + " 2> " + at("err.txt")), 2) << "no output named";
}

TEST_F(RcErrors, TheToolWritesSourceAndDependencies) {
  writeFile(at("ids.h"), "#define IDR_DATA 5\n");
  writeFile(at("data.bin"), "payload");
  writeFile(at("good.rc"), "#include \"ids.h\"\nIDR_DATA RCDATA \"data.bin\"\n");
  ASSERT_EQ(
      run(std::string(WINPORT_RC_PATH) + " --depfile " + at("out.d") + " -o " + at("out.cpp") + " " + at("good.rc")),
      0);
  const std::string source = readFile(at("out.cpp"));
  EXPECT_NE(source.find("section(\".wprsrc\")"), std::string::npos);
  EXPECT_NE(source.find("winport_register_resources(kResources, sizeof kResources)"), std::string::npos);
  const std::string depfile = readFile(at("out.d"));
  // The dependency file is a make rule: the output path and a colon come first, then the inputs.
  // The script, its header and its data file must all be listed, or a change to one would not
  // trigger a rebuild.
  EXPECT_EQ(depfile.rfind(at("out.cpp") + ":", 0), 0u) << depfile;
  for (const char *file : {"good.rc", "ids.h", "data.bin"})
    EXPECT_NE(depfile.find(at(file)), std::string::npos) << file << " in " << depfile;
}

}  // namespace
