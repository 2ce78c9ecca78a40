// Help before Windows 5.1: the viewer KEYHH.EXE of the program folder, started by its full path with the help file
// and keyword each as one argument, whatever blanks or quotes they hold.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "program_fixture.h"
#include "support/program_setup.h"
#include "support/help.h"

namespace {

class HelpViewerTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ChangeSetup([&](ProgramSetup &s) { s.WinXPOrLater = 0; });
    const std::string folder = home_ + "/program folder/";
    mkdir(folder.c_str(), 0755);
    ChangeSetup([&](ProgramSetup &s) { std::snprintf(s.ProgramFolder, sizeof s.ProgramFolder, "%s", folder.c_str()); });
    std::ofstream(folder + "KEYHH.EXE") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << Calls()
                                        << ".part'; done\nmv '" << Calls() << ".part' '" << Calls() << "'\n";
    chmod((folder + "KEYHH.EXE").c_str(), 0755);
  }
  void TearDown() override {
    ChangeSetup([&](ProgramSetup &s) { s.WinXPOrLater = 1; });
    ChangeSetup([&](ProgramSetup &s) { s.ProgramFolder[0] = '\0'; });
    ProgramTest::TearDown();
  }
  std::string Calls() const { return home_ + "/viewer.calls"; }
  // The arguments the viewer got, one a line, once it has ended (at most 5 s).
  std::string Arguments() const {
    for (int i = 0; i < 500 && access(Calls().c_str(), F_OK) != 0; ++i) usleep(10000);
    return ReadFileText(Calls());
  }
};

TEST_F(HelpViewerTest, ContextOpensTheTopicWithTheHelpFileAsOneArgument) {
  EXPECT_GT(kv_ShowHelp(nullptr, "/opt/my help/KORVEX.CHM", kHelpContext, 0x4404), 31);
  EXPECT_EQ(Arguments(), "-korvex\n-#mapid\n17412\nms-its:/opt/my help/KORVEX.CHM\n");
}

TEST_F(HelpViewerTest, AKeywordWithQuotesAndCommandCharactersStaysOneArgument) {
  const char keyword[] = "a\"; touch /tmp/x; \"b";
  EXPECT_GT(kv_ShowHelp(nullptr, "h.chm", kHelpPartialKey, reinterpret_cast<DWORD_PTR>(keyword)), 31);
  EXPECT_EQ(Arguments(), std::string("-korvex\n-#klink\n") + keyword + "\nms-its:h.chm\n");
}

TEST_F(HelpViewerTest, AMissingViewerStartsNothing) {
  ChangeSetup(
      [&](ProgramSetup &s) { std::snprintf(s.ProgramFolder, sizeof s.ProgramFolder, "%s/none/", home_.c_str()); });
  EXPECT_LE(kv_ShowHelp(nullptr, "h.chm", kHelpContents, 0), 31);
}

}  // namespace
