// tavrin: the cascade calculator for chains of radio-frequency stages.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "desktop.h"
#include "table_window.h"
#include "trace.h"
#include "type_history.h"

using namespace tavrin;

int main(int argc, char **argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: tavrin [chain-data-file]\n"
        "  The calculator's window shows ./data.txt; the chain data file named here (default data.txt)\n"
        "  is the calculation's own file name.\n");
    return 0;
  }
  trace("Tavrin is starting");
  // An argument starting with '-' is not taken as a file name; inputfile keeps its default and the
  // toolkit gets the argument through init.
  if (argc > 1 && argv[1][0] != '-') {
    inputfile = argv[1];
  } else {
    trace("Assuming default data file: %s", inputfile.c_str());
  }
  // Checked before the toolkit application is created, so a second start ends with 0 without
  // opening a window.
  if (window_titled(program_title)) {
    trace("A Tavrin instance has been already issued: exiting ...");
    return 0;
  }
  read_work_area();
  dpi = GetScreenDPI();

  FXApp application(program_title, "Orvane");
  application.init(argc, argv);
  auto *window = new TableWindow(&application);
  // An interrupt from the terminal reaches the window as its quit command.
  application.addSignal(SIGINT, window, FXSEL(SEL_SIGNAL, TableWindow::ID_QUIT));
  application.create();
  // Row -1 is no table row.
  comboisupdated(-1, "LAST", history_push);
  application.run();
  return 0;
}
