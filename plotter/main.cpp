#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <winport.h>

#include "frame/program.h"
#include "framebase/frame_state.h"
#include "frame/frame_window.h"
#include "support/frame_link.h"
#include "support/io_messages.h"

namespace {

// SIGTERM, SIGINT and SIGHUP stop the frame, so a plotter stopped by its service manager (or Ctrl+C, or the end of
// its terminal) shuts down in order, asking nobody. The signals are blocked before any thread starts and taken by one waiting thread, which posts the
// stop to the frame's queue; a signal while the stop is under way, or before there is a frame, ends the program at
// once.
void CloseOnStopSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::thread([stops] {
    bool posted = false;
    int signal_number = 0;
    while (sigwait(&stops, &signal_number) == 0) {
      HWND frame = __atomic_load_n(&g_FrameWindow, __ATOMIC_ACQUIRE);  // set by the main thread
      if (posted || frame == nullptr || PostMessageA(frame, kFrameStop, 0, 0) == 0) std::_Exit(128 + signal_number);
      posted = true;
    }
  }).detach();
}

constexpr char kUsage[] =
    "Usage: korvexondo [--headless]\n"
    "       korvexondo --help | --version\n"
    "\n"
    "Korvex Ondo, the plotting program. It draws what its clients send it through the client library korvexlib\n"
    "(over DDE), and a table copied in another program is pasted into the active plot with Ctrl+V. Files named\n"
    "here are not opened.\n"
    "\n"
    "  --headless  run with nothing shown, serving the clients only (so it runs without DISPLAY too)\n"
    "  --help      print this text and end\n"
    "  --version   print the program's version and end\n";

// What the command line asks before the program starts: to run (shown or headless), or to end at once with an exit
// status after printing the usage or the version.
struct CommandLine {
  bool headless = false;
  int end_with = -1;  // -1: run
};

CommandLine ReadCommandLine(int argc, char **argv) {
  CommandLine line{std::getenv("DISPLAY") == nullptr};
  for (int i = 1; i < argc; ++i) {
    const char *argument = argv[i];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      std::fputs(kUsage, stdout);
      return CommandLine{false, 0};
    }
    if (std::strcmp(argument, "--version") == 0) {
      char version[64] = "";
      if (kv_FormatVersionString(GetModuleHandleA(nullptr), version, sizeof version) <= 0) {
        std::fputs("korvexondo: the program's version information cannot be read\n", stderr);
        return CommandLine{false, 1};
      }
      std::printf("korvexondo %s\n", version);
      return CommandLine{false, 0};
    }
    if (std::strcmp(argument, "--headless") == 0) {
      line.headless = true;
    } else if (argument[0] == '-') {
      std::fprintf(stderr, "korvexondo: unknown option %s\n\n%s", argument, kUsage);
      return CommandLine{false, 2};
    }
  }
  return line;
}

}  // namespace

// korvexondo [--headless]: without a display, or with --headless, the program runs with nothing shown. --help
// prints the usage and --version the version, and the program ends; an unknown option is refused with the usage
// on standard error and exit status 2. Other arguments are ignored: files and data reach the program over DDE.
int main(int argc, char **argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.end_with >= 0) return line.end_with;
  if (line.headless) {
    winport_run_headless();
    kv_MarkHeadless();
  }
  CloseOnStopSignals();
  // The font configuration loads meanwhile, so the first picture asked for does not wait for it.
  winport_prepare_fonts();
  // A write past the file-size limit fails with EFBIG, and the save that made it reports it, instead of ending the
  // program.
  std::signal(SIGXFSZ, SIG_IGN);
  return kv_WinMain(GetModuleHandleA(nullptr), SW_SHOWDEFAULT);
}
