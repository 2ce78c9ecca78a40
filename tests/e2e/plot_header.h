// The header of a version 4 plot record, on a linear scale, for the e2e clients.
#ifndef KORVEX_TESTS_E2E_PLOT_HEADER_H
#define KORVEX_TESTS_E2E_PLOT_HEADER_H

#include <korvexlib.h>

inline KorvexPlotHeader Header(int format, int max_curves, int max_points, int curves) {
  KorvexPlotHeader h{};
  h.Version = 4;
  h.DataFormat = format;
  h.MaxCurves = max_curves;
  h.MaxPoints = max_points;
  h.NumCurves = curves;
  h.Scale = 1;
  return h;
}

#endif
