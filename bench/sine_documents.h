// Document 1 of the contour, surface and mesh benchmarks: data of z = sin(x) cos(y) over [0, 10] x [0, 10].
#ifndef KORVEX_BENCH_SINE_DOCUMENTS_H
#define KORVEX_BENCH_SINE_DOCUMENTS_H

#include <cmath>
#include <cstring>

#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

// Document 1 emptied and made active: its data from 0 to 10 in X and Y and from -1 to 1 in Z, levels from -1 to 1,
// axes 10 thousandths wide on the window's plot background, decimal places automatic as in a new document.
inline PlotDocument &SineDocument() {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  d.DataMin = -1, d.DataMax = 1;
  d.DataXMin = d.Settled.YDataLow[1] = 0, d.DataXMax = d.Settled.YDataHigh[1] = 10;
  d.Settled.ContourLow = -1, d.Settled.ContourHigh = 1;
  d.Contour3DAxes = 1;
  d.bkPlotColor = -1;
  d.AxisLineWidth = 10;
  for (int32_t &decimals : d.decimalplaces) decimals = -1;
  return d;
}

// The grid of n x n cells holding z at its nodes; false without memory.
inline bool FillSineGrid(PlotDocument &d, int n) {
  d.DocumentKind = kKindGrid;
  d.GridNx = d.GridNy = n;
  d.GridXMin = d.GridYMin = 0, d.GridXMax = d.GridYMax = 10;
  int result = 0;
  kv_AllocGridArray(1, result);
  if (result != 0) return false;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      d.GridData[static_cast<long long>(j) * (n + 1) + i] = std::sin(10.0 * i / n) * std::cos(10.0 * j / n);
  return true;
}

// The 3D view: 20 bands, smoothly lit, seen from azimuth and elevation 30, z stretched 2.5 times.
inline void SetSineView3D(PlotDocument &d) {
  d.Settled.View3D = 1;
  d.NumLevels = 20;
  d.Lighting = 2, d.LightingLevel = 0.3;
  d.Azimuth = 30, d.Elevation = 30;
  d.ScaleFactorX = d.ScaleFactorY = 1, d.ScaleFactorZ = 2.5;
}

#endif
