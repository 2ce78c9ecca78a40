// korvexondo end to end: started headless as its clients start it, found by its frame's class, reached over the
// DDE socket, kept to one instance, and closed from outside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "program_run.h"

namespace {

constexpr DWORD kStartLimit = 20000;

class KorvexondoFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.Start(first_));
    ASSERT_TRUE(ProgramRun::WaitReady(first_, kStartLimit));
  }
  void TearDown() override {
    HWND frame = FindWindowA("KORVEXONDO", nullptr);
    if (frame != nullptr) PostMessageA(frame, WM_CLOSE, 0, 0);
    ProgramRun::WaitExit(first_, kStartLimit);
    CloseHandle(first_.hProcess);
    CloseHandle(first_.hThread);
  }

  // The default value of a key of the current user's registry; empty when absent.
  static std::string RegistryValue(const char *key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return "";
    char value[512] = "";
    DWORD size = sizeof value;
    DWORD type = 0;
    RegQueryValueExA(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(value), &size);
    RegCloseKey(opened);
    return std::string(value, strnlen(value, size));
  }

  ProgramRun run_;
  PROCESS_INFORMATION first_{};
};

bool IsFolder(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST_F(KorvexondoFrameTest, StartsWithItsFrameServiceRegistryAndDataFolder) {
  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  ASSERT_NE(frame, nullptr);
  char title[64] = "";
  GetWindowTextA(frame, title, sizeof title);
  // The first, empty document is made maximised inside the MDI client, so the frame shows its caption.
  EXPECT_STREQ(title, "Korvex Ondo - [Plot1]");
  EXPECT_TRUE(IsWindowVisible(frame));

  DdeClient client;
  for (const char *topic : {"System", "XYPlot", "xyplot"}) {
    HCONV conversation = client.Connect(topic);
    EXPECT_NE(conversation, nullptr) << topic;
    if (conversation != nullptr) DdeDisconnect(conversation);
  }
  EXPECT_EQ(client.Connect("NoSuchTopic"), nullptr);

  // Clients find and start the program through the shell-open command: the program's own path, quoted.
  const std::string command = RegistryValue("Software\\KORVEXONDO\\shell\\open\\command");
  EXPECT_EQ(command, std::string("\"") + KORVEXONDO + "\"");
  EXPECT_EQ(RegistryValue("Software\\KORVEXONDO\\shell\\open\\ddeexec\\topic"), "XYPLOT");
  EXPECT_EQ(RegistryValue("Software\\KORVEXONDO\\shell\\print\\ddeexec\\ifexec"),
            "[FileOpen(\"%1\")][FilePrint()][FileExit()]");

  const std::string data = run_.home() + "/.config/Korvex/";
  for (const char *folder : {"Preferences", "Colors", "Macros"}) EXPECT_TRUE(IsFolder(data + folder)) << folder;
}

TEST_F(KorvexondoFrameTest, SecondStartLeavesTheFirstRunningAndEnds) {
  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  ASSERT_NE(frame, nullptr);
  PROCESS_INFORMATION second{};
  ASSERT_TRUE(run_.Start(second));
  EXPECT_EQ(ProgramRun::WaitExit(second, kStartLimit), 0);
  CloseHandle(second.hProcess);
  CloseHandle(second.hThread);
  // The first instance is the one still serving, and was brought to the front.
  EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), frame);
  EXPECT_EQ(GetForegroundWindow(), frame);
  DdeClient client;
  HCONV conversation = client.Connect("System");
  EXPECT_NE(conversation, nullptr);
  if (conversation != nullptr) DdeDisconnect(conversation);
  EXPECT_EQ(WaitForSingleObject(first_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(KorvexondoFrameTest, CloseFromOutsideEndsTheProgramAndItsService) {
  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(PostMessageA(frame, WM_CLOSE, 0, 0));
  EXPECT_EQ(ProgramRun::WaitExit(first_, kStartLimit), 0);
  EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
  DdeClient client;
  EXPECT_EQ(client.Connect("System"), nullptr);
}

TEST_F(KorvexondoFrameTest, StopSignalsCloseTheFrameInOrder) {
  for (int stop : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(stop);
    if (stop != SIGTERM) {
      CloseHandle(first_.hProcess);
      CloseHandle(first_.hThread);
      ASSERT_TRUE(run_.Start(first_));
      ASSERT_TRUE(ProgramRun::WaitReady(first_, kStartLimit));
    }
    ASSERT_EQ(kill(static_cast<pid_t>(first_.dwProcessId), stop), 0);
    EXPECT_EQ(ProgramRun::WaitExit(first_, kStartLimit), 0);
    EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
    DdeClient client;
    EXPECT_EQ(client.Connect("System"), nullptr);
  }
}

// File > Exit chosen while a command waits for the mouse on the plot (the zoom's band, the range of List Peaks)
// ends the program as it does at other times.
TEST_F(KorvexondoFrameTest, ExitWhileACommandWaitsForTheMouseEndsTheProgram) {
  constexpr WPARAM kExit = 4124;
  const struct {
    const char *name;
    WPARAM command;
  } cases[] = {{"Zoom In", 4320}, {"List Peaks within a Range", 4312}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HWND frame = FindWindowA("KORVEXONDO", nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PostMessageA(frame, WM_COMMAND, c.command, 0));
    ASSERT_TRUE(PostMessageA(frame, WM_COMMAND, kExit, 0));
    EXPECT_EQ(ProgramRun::WaitExit(first_, kStartLimit), 0);
    EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
    CloseHandle(first_.hProcess);
    CloseHandle(first_.hThread);
    ASSERT_TRUE(run_.Start(first_));
    ASSERT_TRUE(ProgramRun::WaitReady(first_, kStartLimit));
  }
}

// FIFOs as its preferences file, its default settings file and the registry file do not hold the program: it starts,
// serves and closes in time, and leaves them FIFOs. A temporary file an interrupted save left in its data folder or
// in the temporary folder is gone after the start; one a running save holds stays, and so does a file of another
// name.
TEST(KorvexondoUserFiles, FifosDoNotHoldItAndInterruptedSavesAreCleared) {
  ProgramRun run;
  const std::string data = run.home() + "/.config/Korvex/", registry = run.home() + "/.config/winport/registry";
  std::filesystem::create_directories(data + "Preferences");
  std::filesystem::create_directories(run.home() + "/.config/winport");
  const std::string fifos[] = {data + "KorvexOndo.ini", data + "Preferences/default.set", registry};
  for (const std::string &fifo : fifos) ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
  for (const char *name : {"KVX1F.tmp", "KVX1F.tmp.keep", "KVX3E.tmp"}) std::ofstream(data + name) << "part of a save";
  const std::string left_in_temporary = run.home() + "/tmp/KVX2E.tmp";
  std::ofstream(left_in_temporary) << "part of a picture";
  // A save still under way in another process holds its file.
  const int held = open((data + "KVX3E.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  PROCESS_INFORMATION process{};
  ASSERT_TRUE(run.Start(process));
  EXPECT_TRUE(ProgramRun::WaitReady(process, kStartLimit));
  // The messages about the FIFOs come first: the service is there once they are shown.
  DdeClient client;
  HCONV conversation = nullptr;
  for (DWORD waited = 0; conversation == nullptr && waited < kStartLimit; waited += 100) {
    conversation = client.Connect("System");
    if (conversation == nullptr) Sleep(100);
  }
  EXPECT_NE(conversation, nullptr);
  if (conversation != nullptr) DdeDisconnect(conversation);
  EXPECT_FALSE(IsFile(data + "KVX1F.tmp"));
  EXPECT_FALSE(IsFile(left_in_temporary));
  EXPECT_TRUE(IsFile(data + "KVX1F.tmp.keep"));
  EXPECT_TRUE(IsFile(data + "KVX3E.tmp"));
  close(held);

  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  EXPECT_NE(frame, nullptr);
  if (frame != nullptr) PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(ProgramRun::WaitExit(process, kStartLimit), 0);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  for (const std::string &fifo : fifos) {
    struct stat st {};
    EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << fifo;
  }
}

// What a program of the command line prints on its standard output and error, and its exit status.
struct ProgramOutput {
  std::string out, err;
  int status = -1;
};

ProgramOutput RunToEnd(const std::string &arguments, const std::string &folder) {
  ProgramOutput result;
  const std::string err_file = folder + "/stderr.txt";
  // A program that starts instead is stopped after 20 s.
  FILE *output = popen(("timeout 20 \"" + std::string(KORVEXONDO) + "\" " + arguments + " 2>" + err_file).c_str(), "r");
  if (output == nullptr) return result;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, output) != nullptr) result.out += buffer;
  const int status = pclose(output);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_file);
  result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return result;
}

// --help and --version print their text and end at once, an unknown option is refused with the usage on standard
// error and status 2; none starts a plotter: no frame, no service, no data folder.
TEST(KorvexondoCommandLine, OptionsPrintAndEndAndUnknownOnesAreRefused) {
  const ProgramRun run;
  struct Case {
    const char *arguments;
    int status;
    const char *out_begins, *err_begins;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: korvexondo [--headless]\n", ""},
      {"-h", 0, "Usage: korvexondo [--headless]\n", ""},
      {"--version", 0, "korvexondo 2.3.5.3\n", ""},
      {"--headless --versoin", 2, "", "korvexondo: unknown option --versoin\n\nUsage: korvexondo [--headless]\n"},
      {"-x", 2, "", "korvexondo: unknown option -x\n\nUsage: korvexondo [--headless]\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramOutput output = RunToEnd(c.arguments, run.home());
    EXPECT_EQ(output.status, c.status);
    EXPECT_EQ(output.out.rfind(c.out_begins, 0), 0u) << output.out;
    EXPECT_EQ(output.err.rfind(c.err_begins, 0), 0u) << output.err;
    if (c.out_begins[0] == '\0') { EXPECT_EQ(output.out, ""); }
    if (c.err_begins[0] == '\0') { EXPECT_EQ(output.err, ""); }
  }
  EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
  EXPECT_FALSE(IsFolder(run.home() + "/.config/Korvex"));
}

}  // namespace
