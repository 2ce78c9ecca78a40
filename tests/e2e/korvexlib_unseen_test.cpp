// A headless plotter asks nobody and answers every client: a stop signal ends it in order with a changed document,
// and commands that would write into a missing folder answer that they failed and why.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <korvexlib.h>

#include "korvexlib_fixture.h"
#include "message_log.h"
#include "program_run.h"

namespace {

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ErrorLog(const ProgramRun &run) { return FileText(run.home() + "/.config/Korvex/errlog.txt"); }

class UnseenCommandsTest : public KorvexlibProgramTest {
 protected:
  void SetUp() override {
    KorvexlibProgramTest::SetUp();
    messages_.Take();
  }
  MessageLog messages_;
};

// A stop signal (TERM, INT or HUP) ends a headless plotter whose document has changed within seconds, asking nobody,
// as its closing does: the error log says the changes were not saved, and the preferences are written.
class StopSignalsTest : public UnseenCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalsTest, AStopSignalEndsAPlotterWithAChangedDocumentInOrder) {
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  ASSERT_EQ(Korvex_Command(document, "[ManualScale(0,0,100,500)]"), 1);
  const std::string preferences = run_.home() + "/.config/Korvex/KorvexOndo.ini";
  std::filesystem::remove(preferences);
  ASSERT_EQ(kill(static_cast<pid_t>(process_.dwProcessId), GetParam()), 0);
  EXPECT_EQ(ProgramRun::WaitExit(process_, 10000), 0);
  started_ = false;
  EXPECT_NE(ErrorLog(run_).find("Stop signal: the program ends without saving the changes to Plot"), std::string::npos)
      << ErrorLog(run_);
  EXPECT_TRUE(std::filesystem::exists(preferences));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                           return std::string(info.param == SIGTERM ? "TERM" : info.param == SIGINT ? "INT" : "HUP");
                         });

// Commands that would write into a folder that does not exist write nothing anywhere and answer 0 with the reason,
// in the library's error and the error log; the conversation keeps its folder.
TEST_F(UnseenCommandsTest, AMissingFolderIsRefusedWithItsReason) {
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  const std::string missing = run_.home() + "/missing";
  const struct {
    std::string commands;
    const char *logged;
  } cases[] = {
      {"[FilePrint(\"PDF\",\"" + missing + "/x.pdf\")]", "could not be written: its folder does not exist."},
      {"[Directory(\"" + missing + "\")]", "does not exist."},
      {"[Directory(\"" + run_.home() + "\")][Directory(\"" + missing + "\")][FileSaveAs(4,\"y\")]", "does not exist."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.commands);
    EXPECT_EQ(Korvex_Command(document, c.commands.c_str()), 0);
    const std::string said = messages_.Take();
    EXPECT_NE(said.find("the plotter refused it: the folder does not exist."), std::string::npos) << said;
    EXPECT_NE(ErrorLog(run_).find(missing), std::string::npos);
    EXPECT_NE(ErrorLog(run_).find(c.logged), std::string::npos) << ErrorLog(run_);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(std::filesystem::exists(run_.home() + "/y.csv"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "y.csv"));
}

// A command that fails with words of its own (a box on a plotter someone sees) gives the library those words as its
// reason; a command that failed without any gives none, however the run before it failed.
TEST_F(UnseenCommandsTest, ARefusedCommandsOwnWordsReachTheLibrary) {
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  std::string hundred;
  for (int k = 1; k <= 100; ++k) hundred += "[XYLabel(" + std::to_string(k) + ",0,0,\"x\")]";
  ASSERT_EQ(Korvex_Command(document, hundred.c_str()), 1);
  messages_.Take();
  const struct {
    const char *commands, *reason;
  } cases[] = {
      {"[XYLabel(500,0,0,\"new\")]", ": the plotter refused it: Too many X/Y labels. Max is 100\n"},
      {"[DenseGridLines(5,101)]",
       ": the plotter refused it: Minor grid line counts must be numbers between 0 and 100.\n"},
      {"[nosuchword()]", ": the plotter refused it\n"},
      {"[ErrorMessages(0)][XYLabel(501,0,0,\"new\")]", ": the plotter refused it: Too many X/Y labels. Max is 100\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.commands);
    EXPECT_EQ(Korvex_Command(document, c.commands), 0);
    const std::string said = messages_.Take();
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), std::strlen(c.reason))), c.reason) << said;
  }
}

}  // namespace
