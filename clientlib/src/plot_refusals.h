// Why the plotting program refused a plot or a command, or drew a plot on another scale type: the reason it puts in
// the application's part (low byte) of the poke's or the execute's answer, as the words the library reports.
#ifndef KORVEXLIB_PLOT_REFUSALS_H
#define KORVEXLIB_PLOT_REFUSALS_H

#include <string>

#include <winport.h>

// The report of the reason, without the call's name; nullptr for no reason the program tells.
const char *PlotRefusalText(DWORD reason);

// The reason as PlotRefusalText gives it or, for a command that said why, the words it said, asked on the open
// conversation (item "LastRefusal"); empty for no reason the program tells.
std::string RefusalText(DWORD reason);

// The report of why the plotting program drew a plot on another scale type than its record's (the low byte of the
// poke's done answer): the reason the plot's data cannot be shown on it; nullptr when the answer tells none.
const char *ScaleReplacementText(DWORD reason);

// Reports, under the call's name, why the plotting program drew on another scale type, from its done answer's low
// byte; nothing when the answer tells none.
void ReportScaleReplacement(const char *name, DWORD answer);

#endif
