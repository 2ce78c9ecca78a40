// The plots of the calculator's commands: the four S-parameters of a Touchstone file, and the result curves and
// working points of a Run.
#pragma once

// Shows the error box, caption and text, that says the plotting program could not be reached; the window sets it.
// Without one the failure is only traced.
extern void (*show_installation_problem)(const char *caption, const char *text);

// The ViewS2P command once its file is chosen: reads the Touchstone file at path, plots its four S-parameters and
// sets the status line; the point list is freed and the unit code reset afterwards. When the plotting program
// cannot be reached, the installation-problem box is shown once and no further plot is tried.
void view_s2p_file(const char *path);

// The plots of a Run after its calculation: the result curves (graphing on) and the working points (wpoint on).
// When the plotting program cannot be reached for the first plot, the installation-problem box is shown and no
// further plot is tried.
void plot_run_results();
