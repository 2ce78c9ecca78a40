// The calculator's plots, made by the plotting program korvexondo through the client library: result curves over
// the stages, S-parameters over frequency and the working points of the active stages.
#pragma once

// Makes sure the current user's shell-open command of the plotting program names an existing program, so that the
// client library can start it: an entry naming a missing file is written again with the program beside the
// calculator's own executable. 0 when the entry is in place, 1 when it could not be read or written.
int check_registry_for_korvex();

#include <string>

// What startkorvex did.
enum PlotOutcome { plot_unreachable = 0, plot_made = 1, plot_refused = 2 };

// One plot a call: mode 1 the result field plotwhat ("Pout", "NF", "IIP3" or "gain") over the stages in colour
// type 1..5; mode 2 S-parameter type 1..4 (S11, S21, S12, S22) of the last Touchstone file read, plotwhat its name;
// mode 3 one document a stage that is not passive, with its transfer curve, compression point and working point.
// plot_unreachable when the plotting program was neither found nor started; plot_refused, with the reason in
// refusal when given, when it made no document of a plot (the others are still tried, but for the working points
// left once the plotter has all its document windows open); else plot_made. A plot that made no document gets no
// further commands.
int startkorvex(int mode, const char *plotwhat, int type, std::string *refusal = nullptr);
