// A stop signal at any moment of a long command ends the plotter in order: a sweep of moments through a print, a
// save, an export and a picture's loading, on a hidden plotter and a headless one. The plotter ends with 0, and the
// error log names the document whose changes it dropped (unless a save had written the document whole first). A save
// killed outright leaves its temporary file, which the next save of the file removes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <korvexlib.h>

#include "costly_pictures.h"
#include "plot_header.h"
#include "program_run.h"
#include "xvfb_server.h"

namespace {

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A grid of (n + 1) x (n + 1) values drawn as a shaded 3D surface, changed after its plot.
int PlotChangedSurface(int n = 30) {
  KorvexPlotHeader h = Header(KORVEX_GRID, n, n, 1);
  std::vector<double> extents{0, 0, 10, 10}, z;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) z.push_back(std::sin(i / 3.0) * std::cos(j / 3.0));
  const int document = Korvex_Plot8(&h, extents.data(), z.data(), "[ContourMethod(0)][Contour3D(1)]");
  return document > 0 && Korvex_Command(document, "[ManualScale(0,0,10,10,-1,1)]") == 1 ? document : 0;
}

enum class Kind { kHidden, kHeadless };

struct Operation {
  const char *name;
  Kind kind;
  std::string (*command)(const std::string &home);  // the command text; the file it writes is home/out.*
  bool saves;                                       // a whole file written means the document was saved
};

void PrintTo(const Operation &operation, std::ostream *out) { *out << operation.name; }

const Operation kOperations[] = {
    {"PrintHidden", Kind::kHidden,
     [](const std::string &home) { return "[FilePrint(\"PDF\",\"" + home + "/out.pdf\")]"; }, false},
    {"PrintHeadless", Kind::kHeadless,
     [](const std::string &home) { return "[FilePrint(\"PDF\",\"" + home + "/out.pdf\")]"; }, false},
    {"Save", Kind::kHidden, [](const std::string &home) { return "[FileSaveAs(1,\"" + home + "/out.grf\")]"; }, true},
    {"Export", Kind::kHidden,
     [](const std::string &home) { return "[ContourMethod(1)][FileSaveAs(4,\"" + home + "/out.csv\")]"; }, false},
    {"PictureLoad", Kind::kHidden,
     [](const std::string &home) {
       WriteBytes(home + "/bands.png", PalettePngOfBands(4000, 4000));
       return "[InsertImage(\"" + home + "/bands.png\")]";
     },
     false},
};

// Milliseconds from the command to the signal: before the command arrives, through its first moments (where a print
// serves its own loop), and on to its end.
const int kDelays[] = {0, 10, 20, 35, 50, 100, 200, 400};

// One X server for the hidden plotters of the binary, started by the first that needs it; null when it cannot be.
displaytest::XvfbServer *Xvfb() {
  static displaytest::XvfbServer server;
  static const bool started = server.start();
  return started ? &server : nullptr;
}

using StopSignalTest = ::testing::TestWithParam<std::tuple<Operation, int, int>>;

// Ends the plotter when the test could not.
struct Ended {
  PROCESS_INFORMATION &process;
  ~Ended() {
    if (process.hProcess != nullptr) ProgramRun::WaitExit(process, 0);
  }
};

TEST_P(StopSignalTest, EndsThePlotterInOrder) {
  const auto &[operation, delay, stop] = GetParam();
  ProgramRun run;
  PROCESS_INFORMATION process{};
  const Ended ended{process};
  if (operation.kind == Kind::kHidden) {
    ASSERT_NE(Xvfb(), nullptr);
    setenv("DISPLAY", Xvfb()->name().c_str(), 1);
    ASSERT_TRUE(run.StartHidden(process));
  } else {
    ASSERT_TRUE(run.Start(process));
  }
  ASSERT_TRUE(ProgramRun::WaitReady(process, 20000));
  Korvex_SetTimeout(20000);
  ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  const int document = PlotChangedSurface();
  ASSERT_GT(document, 0);
  const std::string command = operation.command(run.home());
  std::thread client([&] { Korvex_Command(document, command.c_str()); });
  Sleep(static_cast<DWORD>(delay));
  ASSERT_EQ(kill(static_cast<pid_t>(process.dwProcessId), stop), 0);
  // Within two seconds on a quiet machine; the bound leaves a busy one room.
  const int exit_code = ProgramRun::WaitExit(process, 20000);
  client.join();
  EXPECT_EQ(exit_code, 0) << "the plotter did not end in order after the signal";
  const std::string log = FileText(run.home() + "/.config/Korvex/errlog.txt");
  const bool logged = log.find("Stop signal: the program ends without saving the changes to Plot") != std::string::npos;
  const bool saved = operation.saves && std::filesystem::exists(run.home() + "/out.grf");
  EXPECT_TRUE(logged || saved) << log;
  unsetenv("DISPLAY");
}

std::string CaseName(const ::testing::TestParamInfo<StopSignalTest::ParamType> &info) {
  const int stop = std::get<2>(info.param);
  return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param)) + "ms_" +
         (stop == SIGTERM  ? "TERM"
          : stop == SIGINT ? "INT"
                           : "HUP");
}

INSTANTIATE_TEST_SUITE_P(Moments, StopSignalTest,
                         ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::ValuesIn(kDelays),
                                            ::testing::Values(SIGTERM)),
                         CaseName);

// Each stop signal, at the print's first moments and later.
INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Combine(::testing::Values(kOperations[0]), ::testing::Values(20, 200),
                                            ::testing::Values(SIGINT, SIGHUP)),
                         CaseName);

// The names of the temporary files a save makes ("KVX....tmp") in the folder.
std::vector<std::string> TemporaryFiles(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("KVX", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp") names.push_back(name);
  }
  return names;
}

TEST(KilledSaveTest, TheNextSaveOfTheFileRemovesTheTemporaryFileAKilledSaveLeft) {
  ProgramRun run;
  const std::string folder = run.home() + "/saves", save = "[FileSaveAs(1,\"" + folder + "/surface.grf\")]";
  std::filesystem::create_directories(folder);
  PROCESS_INFORMATION first{}, second{};
  const Ended first_ended{first}, second_ended{second};
  ASSERT_TRUE(run.Start(first));
  ASSERT_TRUE(ProgramRun::WaitReady(first, 20000));
  Korvex_SetTimeout(20000);
  ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  const int document = PlotChangedSurface(400);
  ASSERT_GT(document, 0);
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
  std::thread client([&] { Korvex_Command(document, save.c_str()); });
  // The save has made its temporary file: the plotter is killed there.
  bool made = false;
  alignas(inotify_event) char events[4096];
  pollfd ready{watch, POLLIN, 0};
  while (!made && poll(&ready, 1, 20000) > 0) {
    const ssize_t n = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < n;) {
      const auto *event = reinterpret_cast<const inotify_event *>(events + at);
      made = made || (event->len > 0 && std::string(event->name).rfind("KVX", 0) == 0);
      at += static_cast<ssize_t>(sizeof *event + event->len);
    }
  }
  kill(static_cast<pid_t>(first.dwProcessId), SIGKILL);
  close(watch);
  ProgramRun::WaitExit(first, 20000);
  client.join();
  ASSERT_TRUE(made) << "the save made no temporary file";
  ASSERT_FALSE(TemporaryFiles(folder).empty()) << "the killed save left nothing to remove";

  ASSERT_TRUE(run.Start(second));
  ASSERT_TRUE(ProgramRun::WaitReady(second, 20000));
  ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  const int again = PlotChangedSurface(20);
  ASSERT_GT(again, 0);
  EXPECT_EQ(Korvex_Command(again, save.c_str()), 1);
  EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(folder + "/surface.grf"));
  kill(static_cast<pid_t>(second.dwProcessId), SIGTERM);
  EXPECT_EQ(ProgramRun::WaitExit(second, 20000), 0);
}

}  // namespace
