// What a drawing derives and leaves in the record it draws: the record's drawn part (the measured layout, the hit
// boxes, the fonts and pens made for the device, the mapping of the 3D box), the record's store of the notes' and point
// labels' boxes, and its settled part (the settings the drawing settles: the extents and tick runs it works out, the
// contour range, the tripartite constants). The drawing reads the record as `const PlotDocument &` and writes only
// through its result; the painter hands every drawing the result of the record it draws (the document window's
// record, or the copy made for every other output) and keeps it there for the mouse, the dialogs and the next drawing.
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

  // The settings the drawing settles (the record keeps them, files store them): the record's settled part.
  SettledPart &Settled;
};

// Stores the tick interval and count a drawing settled for axis a (1 X, 2 Y, 3 Z) in the result, for the dialogs and
// the next drawing, except the user's own setting (the interval under TickMethod 2, the count under 1), which stays
// as the user gave it whatever the drawing fell back to.
void kv_StoreTicks(const PlotDocument &doc, DrawResult &result, int a, double interval, int32_t count);

}  // namespace kv_drawing

#endif
