// The plot kinds, one row each: how a kind is chosen from the document, its renderer, its extents routine, its
// picture rules and its name in messages. The painter reads this table and nothing else to draw a kind.
#ifndef KORVEX_PAINTER_PLOT_KINDS_H
#define KORVEX_PAINTER_PLOT_KINDS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_painter {

// Draws the context's working record; false, with a log line, when it drew nothing.
using PlotRendererFn = bool (*)(DrawContext &context);
// Settles the extents and the statistics of the data in view before the renderer runs, into the drawing's result.
using PlotExtentsFn = void (*)(DrawContext &context);

enum class PlotKindId {
  XY,
  BarChart,
  Waterfall,
  Bar3D,
  Surface,
  Contour,
  MeshWireframe,
  MeshSurface,
  MeshContour,
  PatchSurface,
  OneD,
};

struct PlotKind {
  PlotKindId id;
  const char *name;                             // as messages name it: "XY plot"
  bool view3D;                                  // drawn as a 3D view (the metrics hold its angles)
  bool (*chosen)(const PlotDocument &doc);      // the document is of this kind (rows are tried in order)
  PlotRendererFn renderer;                      // nullptr: the kind cannot be drawn yet
  PlotExtentsFn extents;                        // nullptr: the renderer settles its own extents
  bool (*vectorPicture)(const PlotDocument &);  // a metafile picture can be made (nullptr: always)
};

// The row of the document's kind. Choosing reads the record and writes nothing: where the contour style asks for
// a 3D view, the row is the 3D one without the record's View3D being set.
const PlotKind &kv_ChoosePlotKind(const PlotDocument &doc);

// Whether a metafile picture of the document can be made; false for contour maps drawn in shaded bands, whose
// pixels no metafile holds. Every maker and offer of metafiles but the .wmf file asks it, and a refusal of either
// says kNoMetafileOfShadedBands.
bool kv_MakesVectorPicture(const PlotDocument &doc);
// Whether a Windows metafile file (.wmf) of the document is written: of every document that makes a metafile
// picture, and of contour maps with lines over their shaded bands, whose bands are recorded run by run; not of
// shaded bands alone.
bool kv_WritesWindowsMetafile(const PlotDocument &doc);
extern const char *const kNoMetafileOfShadedBands;

}  // namespace kv_painter

#endif
