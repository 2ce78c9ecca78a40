#include "plots.h"

#include <string>

#include "korvex_plots.h"
#include "settings.h"
#include "status.h"
#include "text.h"
#include "touchstone.h"
#include "trace.h"

void (*show_installation_problem)() = nullptr;

void view_s2p_file(const char *path) {
  trace("onCmdOpenS2P:loading file %s", path);
  const int r = leggi_s2p(path);
  if (r == 1 || r == 2) {
    const std::string name = file_part(path);
    for (int type = 1; type <= 4; ++type) startkorvex(2, name.c_str(), type);
    free_s2p();
    s2p_unit = 0;
    status_text = r == 1 ? "Ready" : s2p_partial_text;
  } else {
    status_text = "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal ./, mismatch)";
  }
}

void plot_run_results() {
  if (graphing == 1) {
    check_registry_for_korvex();
    if (startkorvex(1, "Pout", 1) == 0) {
      trace("zintu:korvex installation problem");
      if (show_installation_problem != nullptr) show_installation_problem();
      return;
    }
    startkorvex(1, "NF", 2);
    startkorvex(1, "IIP3", 3);
    startkorvex(1, "gain", 4);
  }
  if (wpoint == 1) startkorvex(3, "", 1);
}
