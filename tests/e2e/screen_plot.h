// The plotter shown on an X display with an XY plot poked into it, and where its plot lies on the screen.
#ifndef KORVEX_TESTS_E2E_SCREEN_PLOT_H
#define KORVEX_TESTS_E2E_SCREEN_PLOT_H

#include <vector>

#include <winport.h>

#include "program_run.h"

namespace displaytest {
class XvfbServer;
class WindowManager;
}  // namespace displaytest

constexpr DWORD kScreenLimit = 20000;

// Starts the X server (with the window manager, when one is given) and the plotter on it, and pokes an XY plot of
// two curves of five points over DDE; check HasFatalFailure() after it.
void ShowPlot(ProgramRun &run, displaytest::XvfbServer &xvfb, PROCESS_INFORMATION &program,
              displaytest::WindowManager *manager = nullptr);

// Pokes an XY plot of two curves of five points to the running plotter (a new document after the first).
void PokePlot();

// Pokes the plot record of that shape (KORVEX8) to the running plotter, which takes it.
struct PlotRecordShape;
void PokeRecord(const PlotRecordShape &shape);

// Whether a screen pixel 0x00RRGGBB is dark: each of its channels below a quarter.
bool Dark(unsigned pixel);

// The plot's frame on a screenshot: the first and last rows with a dark run across more than half the width, and
// the ends of the longest such run.
RECT PlotFrame(const std::vector<unsigned> &pixels, int width, int height);

#endif
