// The program's own changes to a document that is being saved. They are made in one step before the first line is
// written, so that every writer of the file only reads the document.
#ifndef KORVEX_FILES_SAVING_RULES_H
#define KORVEX_FILES_SAVING_RULES_H

#include "documents/plot_document.h"

inline namespace kv_files {

// Gives the document what saving makes of it:
// - SavedCompressed: 1 for the compressed form, else 0;
// - line breaks (CR LF or LF) become backslash-n in the titles, the X axis labels, Y axis labels 1..max(NumYAxes, 2)
//   and, for XY documents, the legends of the curves written (only the first while data processing is on);
// - the path field of a picture that is written gets a NUL after its text when it has none and has room;
// - a date stamp (Date non-zero) becomes today's serial day;
// - contour: an automatic level count is bounded to 1..256; a user colour scheme without user colours becomes 0
//   (three-dimensional documents); documents of XYZ or XYZV sets are always shown in 3D (View3D 1);
// - XY error bars in use: X types lose 4 above 4, Y types gain 4;
// - manual extents: a three-dimensional document with an empty manual range has them switched off; a second Y
//   axis of its own (YAxisType 2) with an empty manual range takes the data's range;
// - fonts: a height of 0 becomes the slot's default height, and the face name is NUL-filled after its end;
// - reference lines: flag 2 says whether the line has a text (other flags but 0x99 go without one).
void kv_ApplySavingRules(PlotDocument &doc, bool compressed);

}  // namespace kv_files

#endif
