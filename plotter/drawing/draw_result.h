// What a drawing derives and leaves in the record it draws: the record's drawn part (the measured layout, the hit
// boxes, the fonts and pens made for the device, the mapping of the 3D box), the record's store of the notes' and point
// labels' boxes, and the few settings it settles (the extents and tick runs it works out). The drawing reads the record
// as `const PlotDocument &` and writes only through its result; the painter hands every drawing the result of the
// record it draws (the document window's record, or the copy made for every other output) and keeps it there for the
// mouse, the dialogs and the next drawing.
#ifndef KORVEX_DRAWING_DRAW_RESULT_H
#define KORVEX_DRAWING_DRAW_RESULT_H

#include "documents/plot_document.h"

inline namespace kv_drawing {

struct DrawResult {
  explicit DrawResult(PlotDocument &record);
  DrawResult(const DrawResult &) = delete;
  DrawResult &operator=(const DrawResult &) = delete;

  // What the drawing derives: the record's drawn part.
  DrawnPart &Drawn;
  // The record's own store of the notes' and point labels' boxes (documents/drawn_boxes.h), which the painter makes
  // before the drawing; nullptr for a record it did not make one for, whose drawing keeps no boxes.
  DrawnBoxes *const Boxes;

  // The values the drawing settles that are the user's settings too (the record keeps them, files store them).
  double &ExtentXLow, &ExtentXHigh;
  double (&ExtentYLow)[9], (&ExtentYHigh)[9];
  double &ExtentZLow, &ExtentZHigh;
  double (&YDataLow)[9], (&YDataHigh)[9];
  int32_t (&NumTicks)[4];
  int32_t &KeepTickStep;  // cleared by the layout that kept the extents
  double (&TickInterval)[4];
  double &ContourLow, &ContourHigh;
  uint32_t &PlotBitmap;
  double &PreservedScale;
  // The placed pictures: the screen rectangle each was drawn in on the display, for the mouse.
  PlacedImage (&PlacedImages)[kMaxPlacedImages + 1];
  // The 3D view switch a page of data sets in 3D turns on, for the mouse, the menus and the notes, which take a
  // document made by a data exchange as 3D only after it was drawn.
  int32_t &View3D;
  // A one-dimensional plot's value axis: log scaling switched off where the values in use are not all positive.
  int32_t &stat_logscale;

  // The tripartite grid's constants and line labels, settled from its unit set.
  double &UnitConversion1, &UnitConversion2;
  char (&UnitLabel1)[16], (&UnitLabel2)[16];
};

// Stores the tick interval and count a drawing settled for axis a (1 X, 2 Y, 3 Z) in the result, for the dialogs and
// the next drawing, except the user's own setting (the interval under TickMethod 2, the count under 1), which stays
// as the user gave it whatever the drawing fell back to.
void kv_StoreTicks(const PlotDocument &doc, DrawResult &result, int a, double interval, int32_t count);

}  // namespace kv_drawing

#endif
