// The colour bands of vector curves and their colour keys: the magnitudes that bound each band, computed at every
// drawing unless the user gave them, and the key of each vector curve, drawn as a note that lists the colours with
// their magnitudes.
#ifndef KORVEX_XYPLOT_VECTOR_KEY_H
#define KORVEX_XYPLOT_VECTOR_KEY_H

#include <string>
#include <vector>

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

// With the colour key shown, the key of each vector curve that is shown, as a note of the drawing: in the place and
// look of the record's note linked to the curve (its key note), else where a new note stands; its text the key's,
// measured in the context's reference. handles, when given, gets each key's note handle (0 for none). The record's
// notes stay as they are.
std::vector<NoteRecord> kv_VectorKeyNotes(DrawContext &context, std::vector<uint32_t> *handles = nullptr);

}  // namespace kv_xyplot

#endif
