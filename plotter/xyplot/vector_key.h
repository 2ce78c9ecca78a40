// The colour bands of vector curves and their colour keys: the magnitudes that bound each band, computed at every
// drawing unless the user gave them, and one note per vector curve that lists the colours with their magnitudes.
#ifndef KORVEX_XYPLOT_VECTOR_KEY_H
#define KORVEX_XYPLOT_VECTOR_KEY_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// The colour bands of vector curve c as a drawing uses them: the number of colours kept within 2..8 and the
// magnitudes that bound the bands. The user's magnitudes count when the user's-magnitudes bit is set and those of
// every vector curve rise strictly; otherwise the magnitudes spread evenly over the magnitude curve's range. The
// record keeps what the user gave.
struct VectorBands {
  int count;
  double magnitudes[8];
};
VectorBands kv_VectorBands(const PlotDocument &doc, int c);

// The text of curve c of the drawing's record's colour key: its heading line, then a line a colour (a filled square
// in the colour and the magnitude), indented to stand under the middle of the heading as measured in the note font
// on the drawing's reference.
std::string kv_VectorKeyText(DrawContext &context, HFONT note_font, int c);

// With the colour key shown, each vector curve's key note (the note linked to the curve, made when it has none)
// gets its text, measured in the context's reference. Only drawings in the document's window make notes: a picture
// draws a copy of the record.
void kv_MakeVectorKeyNotes(DrawContext &context);

// Deletes the key notes of curves that lost their angle or magnitude curve; notes linked to no curve, or to a
// number beyond the curves, stay. Window drawings only, as for the making.
void kv_DeleteStaleKeyNotes(DrawContext &context);

}  // namespace kv_xyplot

#endif
