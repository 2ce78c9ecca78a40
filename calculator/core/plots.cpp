/*
 * Sends plots to startkorvex and turns the outcomes into messages for the user. A refusal goes to
 * the status line and the next plot is still tried, while an unreachable plotter raises the
 * installation box and ends the command's plotting. The S-parameter plots draw on the file that
 * leggi_s2p has just read, so its data must stay loaded until the last of them is done.
 */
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

// One plot: its outcome, a refusal said in the status line (the first of a command, so it stays in view).
int plot(int mode, const char *plotwhat, int type, const std::string &what) {
  std::string why;
  const int outcome = startkorvex(mode, plotwhat, type, &why);
  if (outcome != plot_refused) return outcome;
  trace("startkorvex:%s not plotted: %s", what.c_str(), why.c_str());
  if (status_text.rfind("ERROR: ", 0) != 0) status_text = "ERROR: " + what + " not plotted: " + why;
  return outcome;
}

}  // namespace

void view_s2p_file(const char *path) {
  trace("onCmdOpenS2P:loading file %s", path);
  const int r = leggi_s2p(path);
  if (r == 1 || r == 2) {
    // The entry is checked before every plot: the library tests the installed program once, at its first start.
    check_registry_for_korvex();
    const std::string name = file_part(path);
    static const char *const parameters[] = {"S11", "S21", "S12", "S22"};
    // Set before the loop, so that an error left by an earlier command cannot keep plot from
    // reporting a refusal of this one.
    status_text = r == 1 ? "Ready" : s2p_partial_text;
    for (int type = 1; type <= 4; ++type) {
      if (plot(2, name.c_str(), type, std::string(parameters[type - 1]) + " of " + name) == plot_unreachable) {
        report_unreachable_plotter("onCmdOpenS2P");
        break;
      }
    }
    // Also reached after the break, so the points are released whether or not the plotter
    // answered.
    free_s2p();
    s2p_unit = 0;
  } else {
    status_text = "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal ./, mismatch)";
  }
}

void plot_run_results() {
  if (graphing != 1 && wpoint != 1) return;
  check_registry_for_korvex();
  if (graphing == 1) {
    // The first curve doubles as the test for the plotter; leaving here skips the working points
    // too, so the box is not shown a second time.
    if (plot(1, "Pout", 1, "Pout") == plot_unreachable) {
      report_unreachable_plotter("zintu");
      return;
    }
    plot(1, "NF", 2, "NF");
    plot(1, "IIP3", 3, "IIP3");
    plot(1, "gain", 4, "gain");
  }
  if (wpoint == 1 && plot(3, "", 1, "The working points") == plot_unreachable) report_unreachable_plotter("zintu");
}
