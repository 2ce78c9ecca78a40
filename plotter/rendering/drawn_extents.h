// The rectangle a whole drawing covers on a metafile, a cropped copy or a magnified bitmap: the steps every page
// kind shares once it has measured its own parts.
#ifndef KORVEX_RENDERING_DRAWN_EXTENTS_H
#define KORVEX_RENDERING_DRAWN_EXTENTS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_rendering {

enum class ExtentsWork {
  kNone,     // the screen or a printer: nothing to record
  kMeasure,  // a metafile, a cropped copy or a magnified bitmap: the page measures its parts
};
ExtentsWork kv_DrawnExtentsWork(const DrawContext &context);

// A page of fixed size is one figure: on an output that keeps its own edges (not a metafile, whose frame is made to
// the figure) the page moves it, legend and all, inside them where they hold it (kv_MoveExtentsInside).
bool kv_KeepsFigureInside(const DrawContext &context);

// Widens e by the boxes the drawing laid out for the notes shown as text (those that stand for curves' colour keys
// are not shown).
void kv_AddNotesToExtents(const DrawContext &context, RECT &e);

// Ends the extents e measured by the page: on a metafile they grow by margin and the drawing (PlotRect, e and the notes
// not shown as buttons) moves to start at the drawing's rectangle's origin, e reaching past its other sides where the
// drawing does (the metafile's frame is made to hold it); on a magnified bitmap it moves into view when it starts left
// of or above it. Records e as the drawing's crop rectangle on a metafile or a cropped copy, maps a metafile to it, and
// returns it.
RECT kv_FinishDrawnExtents(DrawContext &context, RECT e, int margin);

// Moves the drawing (PlotRect, the axes' hit rectangles, e and the notes not shown as buttons) as little as brings
// the extents e inside the drawing's rectangle where that holds them; it stays where it is where they are inside
// already or larger. Returns the move.
POINT kv_MoveExtentsInside(DrawContext &context, RECT &e);

// Crops the picture to box, the plot rectangle: records box as the crop rectangle on a metafile or a cropped copy; on a
// metafile the drawing (PlotRect and the notes not shown as buttons) moves so that box starts at the origin, the
// metafile is mapped to it and the moved box is returned. Elsewhere the drawing stays and its rectangle is returned.
RECT kv_CropDrawnExtents(DrawContext &context, RECT box);

}  // namespace kv_rendering

#endif
