// Why the plotting program refused a plot or a command: the reason it puts in the application's part (low byte) of
// the poke's or the execute's answer, as the words the library reports.
#ifndef KORVEXLIB_PLOT_REFUSALS_H
#define KORVEXLIB_PLOT_REFUSALS_H

#include <winport.h>

// The report of the reason, without the call's name; nullptr for no reason the program tells.
const char *PlotRefusalText(DWORD reason);

#endif
