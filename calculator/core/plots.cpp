#include "plots.h"

#include <string>

#include "korvex_plots.h"
#include "settings.h"
#include "status.h"
#include "text.h"
#include "touchstone.h"
#include "trace.h"

void (*show_installation_problem)(const char *caption, const char *text) = nullptr;

namespace {

void report_unreachable_plotter(const char *where) {
  trace("%s:korvex installation problem", where);
  if (show_installation_problem != nullptr)
    show_installation_problem("korvex installation problem",
                              "Something went wrong during korvex module installation.\nPlease manually run "
                              "korvex.exe: double click it in your Tavrin installation directory. After that, please "
                              "restart Tavrin...");
}

}  // namespace

void view_s2p_file(const char *path) {
  trace("onCmdOpenS2P:loading file %s", path);
  const int r = leggi_s2p(path);
  if (r == 1 || r == 2) {
    // The entry is checked before every plot: the library tests the installed program once, at its first start.
    check_registry_for_korvex();
    const std::string name = file_part(path);
    for (int type = 1; type <= 4; ++type) {
      if (startkorvex(2, name.c_str(), type) == 0) {
        report_unreachable_plotter("onCmdOpenS2P");
        break;
      }
    }
    free_s2p();
    s2p_unit = 0;
    status_text = r == 1 ? "Ready" : s2p_partial_text;
  } else {
    status_text = "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal ./, mismatch)";
  }
}

void plot_run_results() {
  if (graphing != 1 && wpoint != 1) return;
  check_registry_for_korvex();
  if (graphing == 1) {
    if (startkorvex(1, "Pout", 1) == 0) {
      report_unreachable_plotter("zintu");
      return;
    }
    startkorvex(1, "NF", 2);
    startkorvex(1, "IIP3", 3);
    startkorvex(1, "gain", 4);
  }
  if (wpoint == 1 && startkorvex(3, "", 1) == 0) report_unreachable_plotter("zintu");
}
