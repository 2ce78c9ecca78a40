#include "plots.h"

#include "run.h"
#include "settings.h"
#include "status.h"
#include "touchstone.h"
#include "trace.h"

std::string unplotted(const std::string &done) { return done + "; plots are not available yet: nothing was plotted"; }

void view_s2p_file(const char *path) {
  trace("onCmdOpenS2P:loading file %s", path);
  const int r = leggi_s2p(path);
  if (r == 1 || r == 2) {
    trace("onCmdOpenS2P:S-parameters of %s not plotted: no plotting client", path);
    free_s2p();
    s2p_unit = 0;
    status_text = unplotted(r == 1 ? "WARNING: s2p file read" : s2p_partial_text);
  } else {
    status_text = "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal ./, mismatch)";
  }
}

void plot_run_results() {
  if (graphing != 1 && wpoint != 1) return;
  trace("zintu:results not plotted: no plotting client");
  // A Touchstone warning of the run stays in front.
  status_text = unplotted(run_notice.empty() ? "WARNING: results are in the tables only" : run_notice);
}
