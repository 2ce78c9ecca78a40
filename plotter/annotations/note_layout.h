// Where each note of a document goes on the output of the current drawing.
#ifndef KORVEX_ANNOTATIONS_NOTE_LAYOUT_H
#define KORVEX_ANNOTATIONS_NOTE_LAYOUT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "view3d/projection.h"

inline namespace kv_annotations {

// The output a note is laid out on or drawn to: the drawing (its device and the record it works on), the output DC
// and the DC it measures on, on a 3D drawing its projection, and the pen framed notes are framed with (none: no
// frame).
struct NoteOutput {
  NoteOutput(DrawContext &context, HDC target, HDC reference, const View3DProjection *view = nullptr)
      : context(context), doc(context.doc), target(target), reference(reference), view(view) {}

  DrawContext &context;
  const PlotDocument &doc;
  HDC target;
  HDC reference;
  const View3DProjection *view = nullptr;
  HPEN framePen = nullptr;
};

// The device point of the note's anchor: plot space in fractions of the plot rectangle (beyond it in Numbers-font
// characters and lines), data space through the axes or the 3D view.
POINT kv_NotePositionToDevice(const PlotDocument &doc, const NoteRecord &note, const View3DProjection *view = nullptr);

// The note's box on the output: its text box, its button, or an empty rectangle at the plot's top-left corner for a
// note without text. A text box leaves TA_LEFT | TA_TOP in both DCs.
RECT kv_LayoutNote(const NoteOutput &out, const NoteRecord &note);

// Lays out every note of the chain (button-activated, hidden and empty notes too), in chain order, and keeps each
// box in the drawing's store of boxes (result.Boxes) by the note's handle.
void kv_LayoutNotes(const NoteOutput &out);

// The Note font, or for a vertical note a copy of it turned upward, which the caller deletes (owned is set).
HFONT kv_NoteFont(const PlotDocument &doc, const NoteRecord &note, bool &owned);

}  // namespace kv_annotations

#endif
