// The calculator's plots. They go to the plotting program through its client library, which the calculator does not
// reach yet: the commands that plot still read and calculate, and then say in the status line that nothing was
// plotted, rather than reporting "Ready".
#pragma once

#include <string>

// The status text of a command that did its work but drew no plot: what it did, then that nothing was plotted.
std::string unplotted(const std::string &done);

// The ViewS2P command once its file is chosen: reads the Touchstone file at path for its four S-parameter plots and
// sets the status line; the point list is freed and the unit code reset afterwards.
void view_s2p_file(const char *path);

// The plots of a Run after its calculation: the result curves (graphing on) and the working points (wpoint on).
// Sets the status line when any of them was asked for (after the run's Touchstone warning when it has one).
void plot_run_results();
