#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <winport.h>

#include "frame/program.h"
#include "support/frame_state.h"

namespace {

// SIGTERM and SIGINT close the frame the way the session's end does, so a headless plotter stopped by its
// service manager (or Ctrl+C) shuts down in order. The signals are blocked before any thread starts and taken
// by one waiting thread, which posts the close to the frame's queue.
void CloseOnStopSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::thread([stops] {
    int signal_number = 0;
    if (sigwait(&stops, &signal_number) != 0) return;
    HWND frame = __atomic_load_n(&g_FrameWindow, __ATOMIC_ACQUIRE);  // set by the main thread
    if (frame == nullptr || PostMessageA(frame, WM_CLOSE, 0, 0) == 0) std::_Exit(128 + signal_number);
  }).detach();
}

constexpr char kUsage[] =
    "Usage: korvexondo [--headless]\n"
    "       korvexondo --help\n"
    "\n"
    "Korvex Ondo, the plotting program. It draws what its clients send it through the client library korvexlib\n"
    "(over DDE), and a table copied in another program is pasted into the active plot with Ctrl+V. Files named\n"
    "here are not opened.\n"
    "\n"
    "  --headless  run with nothing shown, serving the clients only (so it runs without DISPLAY too)\n"
    "  --help      print this text and end\n";

}  // namespace

// korvexondo [--headless]: without a display, or with --headless, the program runs with nothing shown. --help
// prints the usage and ends. Other arguments are ignored: files and data reach the program over DDE.
int main(int argc, char **argv) {
  bool headless = std::getenv("DISPLAY") == nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  }
  if (headless) winport_run_headless();
  CloseOnStopSignals();
  // The font configuration loads meanwhile, so the first picture asked for does not wait for it.
  winport_prepare_fonts();
  // A write past the file-size limit fails with EFBIG, and the save that made it reports it, instead of ending the
  // program.
  std::signal(SIGXFSZ, SIG_IGN);
  return kv_WinMain(GetModuleHandleA(nullptr), SW_SHOWDEFAULT);
}
