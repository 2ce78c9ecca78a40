// SettledPart: the settings a drawing settles, kept in the record (`PlotDocument::Settled`). Each is a user's
// setting and the value the last drawing worked out from it, and files store them; the commands and dialogs write
// them as settings, a drawing writes them only through its result (drawing/draw_result.h). A new field that is both
// goes here and nowhere else.
#ifndef KORVEX_DOCUMENTS_SETTLED_PART_H
#define KORVEX_DOCUMENTS_SETTLED_PART_H

#include <cstdint>

#include "documents/document_subrecords.h"

inline namespace kv_documents {

constexpr int kMaxPlacedImages = 4;

struct SettledPart {
  // ---- Extents ([1..8] per Y axis) ----
  double ExtentXLow, ExtentXHigh;
  double ExtentYLow[9], ExtentYHigh[9];
  double ExtentZLow, ExtentZHigh;
  double YDataLow[9], YDataHigh[9];

  // ---- Tick runs ([1..3] X, Y, Z) ----
  int32_t NumTicks[4];
  double TickInterval[4];
  int32_t KeepTickStep;  // the next drawing of the window keeps the extents as they stand (a zoom about the pointer,
                         // a pan, a step back to a zoom of the history): linear axes tick inside them; the drawing
                         // that kept them clears it

  // ---- Contour range and 3D view ----
  double ContourLow;
  double ContourHigh;
  int32_t View3D;         // a page of data sets in 3D turns it on when drawn (the mouse, menus and notes follow it)
  double PreservedScale;  // 3D views keep it under PreserveScale

  // ---- One-dimensional plot: log scaling, switched off where the values in use are not all positive ----
  int32_t stat_logscale;

  // ---- Tripartite grid: constants and line labels of its unit set ----
  double UnitConversion1;
  double UnitConversion2;
  char UnitLabel1[16];  // blank-padded
  char UnitLabel2[16];

  // ---- Pictures ----
  uint32_t PlotBitmap;                             // cached plot bitmap
  PlacedImage PlacedImages[kMaxPlacedImages + 1];  // [1..4]; a drawing keeps the screen rectangle of each
};

}  // namespace kv_documents

#endif
