// A picture that takes seconds to decode, inserted by one client of a headless korvexondo: the plotter answers
// other clients while the picture decodes in its own process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "costly_pictures.h"
#include "korvexlib_fixture.h"

namespace {

using PictureLoadingTest = KorvexlibProgramTest;

// A live (not yet reaped) child process of the process; 0 when it has none.
pid_t LiveChildOf(pid_t parent) {
  pid_t found = 0;
  DIR *proc = opendir("/proc");
  while (dirent *entry = proc != nullptr && found == 0 ? readdir(proc) : nullptr) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream rest(line.substr(name_end + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && state != 'Z') found = pid;
  }
  if (proc != nullptr) closedir(proc);
  return found;
}

// Inserts the picture from a client program of its own; while the picture decodes, another client connects and
// asks for the program's status, and is answered within a second. The inserting client ends with its line.
void ExpectAnsweredWhileDecoding(const PROCESS_INFORMATION &plotter_process, const std::string &picture,
                                 const std::string &output, const char *outcome) {
  const pid_t client = StartClient({CROWD_CLIENT, "1", "insert", picture}, output);
  ASSERT_GT(client, 0);

  // The decoding process appears beside the plotter's own.
  const pid_t plotter = static_cast<pid_t>(plotter_process.dwProcessId);
  pid_t decoder = 0;
  for (const DWORD start = GetTickCount(); decoder == 0 && GetTickCount() - start < 60000; Sleep(5))
    decoder = LiveChildOf(plotter);
  ASSERT_NE(decoder, 0);

  DdeClient other;
  HCONV system = other.Connect("System");
  ASSERT_NE(system, nullptr);
  HSZ item = DdeCreateStringHandleA(other.instance(), "Status", CP_WINANSI);
  HDDEDATA reply = DdeClientTransaction(nullptr, 0, system, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
  const bool decoding = LiveChildOf(plotter) == decoder;
  DdeFreeStringHandle(other.instance(), item);
  ASSERT_NE(reply, nullptr) << "DDE error " << DdeGetLastError(other.instance());
  char status[16] = "";
  DdeGetData(reply, reinterpret_cast<LPBYTE>(status), sizeof status - 1, 0);
  DdeFreeDataHandle(reply);
  EXPECT_TRUE(std::string(status) == "Busy" || std::string(status) == "Ready") << status;
  EXPECT_TRUE(decoding);
  DdeDisconnect(system);

  // The inserting client is told how its picture came out.
  int exit_status = 0;
  ASSERT_EQ(waitpid(client, &exit_status, 0), client);
  std::ifstream said(output);
  const std::string line((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(exit_status)) << line;
  EXPECT_EQ(line.rfind(outcome, 0), 0u) << line;
}

TEST_F(PictureLoadingTest, AnotherClientIsAnsweredWhileAPictureDecodes) {
  // Pictures that take seconds to decode: 700 scans of 5000 x 5000 (of the 800 such a picture may have), and 100
  // megapixels of a palette.
  const struct {
    const char *name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"scans.jpg", JpegOfRepeatedScans(5000, 699)},
      {"palette.png", PalettePngOfBands(10000, 10000)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = run_.home() + "/" + c.name;
    WriteBytes(picture, c.bytes);
    ExpectAnsweredWhileDecoding(process_, picture, picture + ".out", "ok");
  }
}

// What a client of its own saw: its exit status and its line.
struct ClientEnd {
  int status = 0;
  std::string line;
};

// While one client inserts a large picture (and draws it), this one repaints its own document again and again: every
// command is carried out, and some start and end while the picture decodes in its process (a server that held this
// client for the decoding answers none of them before the decoding ends).
TEST_F(PictureLoadingTest, AnotherClientsCommandsAreCarriedOutWhileAPictureLoads) {
  const struct {
    const char *name;
    std::vector<uint8_t> bytes;
    bool draw;
    int exit;  // of the inserting client
  } cases[] = {
      {"scans600.jpg", JpegOfRepeatedScans(10000, 600), false, 4},  // refused
      {"palette.png", PalettePngOfBands(10000, 10000), true, 0},
  };
  const int own = PlotDiagonal("");
  ASSERT_GT(own, 0);
  const pid_t plotter = static_cast<pid_t>(process_.dwProcessId);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = run_.home() + "/" + c.name, output = picture + ".out";
    WriteBytes(picture, c.bytes);
    std::vector<std::string> words = {CROWD_CLIENT, "1", "insert", picture};
    if (c.draw) words.push_back("draw");
    const pid_t client = StartClient(words, output);
    ASSERT_GT(client, 0);
    int commands = 0, whileDecoding = 0, exit_status = 0;
    DWORD slowest = 0;
    for (;;) {
      const bool decoding = LiveChildOf(plotter) != 0;
      const DWORD start = GetTickCount();
      const int result = Korvex_Command(own, "[Repaint()]");
      const DWORD took = GetTickCount() - start;
      EXPECT_EQ(result, 1) << "command " << commands;
      slowest = std::max(slowest, took);
      ++commands;
      if (decoding && LiveChildOf(plotter) != 0) ++whileDecoding;
      if (waitpid(client, &exit_status, WNOHANG) == client) break;
      Sleep(50);
    }
    if (c.draw) { EXPECT_GT(whileDecoding, 0) << commands << " commands, the slowest " << slowest << " ms"; }
    std::ifstream said(output);
    const std::string line((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(exit_status) && WEXITSTATUS(exit_status) == c.exit) << line;
  }
}

}  // namespace
