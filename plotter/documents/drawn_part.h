// DrawnPart: what the last drawing of a document derived, kept in the record (`PlotDocument::Drawn`) for the mouse,
// the dialogs and the next drawing. Only a drawing writes it (through its result, drawing/draw_result.h), and the
// painter clears it before one; no file stores it. A picture, a print or a metafile is drawn from a copy of the
// record, so what it derives for its own device never reaches the document window's part.
//
// The boxes of the notes and point labels, and the node each label placed by data location settled on, are
// unbounded: they live in the record's own store (documents/drawn_boxes.h), which `Boxes` names without owning it.
// The drawing writes them there, never into the note and label blocks; the mouse, the dialogs and the commands read
// the last window drawing's through kv_DrawnNoteBox and kv_DrawnLabel.
#ifndef KORVEX_DOCUMENTS_DRAWN_PART_H
#define KORVEX_DOCUMENTS_DRAWN_PART_H

#include <cstdint>

#include <winport.h>

#include "documents/document_subrecords.h"
#include "documents/drawn_boxes.h"
#include "documents/record_pointer.h"

inline namespace kv_documents {

constexpr int kMaxLinkTargets = 10;
constexpr int kMaxTickLabelRects = 80;

// A clickable link area of the last screen drawing.
struct LinkTarget {
  RECT Rect;
  char Target[256];
};

struct DrawnPart {
  // ---- The measured layout: plot rectangle, hit boxes of the parts, the key's box ----
  double PlotRect[4];  // x0 left, y0 bottom, x1 right, y1 top
  RECT PlotArea;       // the plot area as integers (right and bottom exclusive)
  double PlotAreaScale;
  double DrawScale;          // the drawing's layout scale (DrawLayout::scale), below 1 where a fixed size shrank
  RECT LayoutRect[16];       // [0..15] parts of the last drawn plot
  RECT LegendHitRects[101];  // legend entry of curve k; left -1: no entry
  RECT LegendBox;
  int32_t NumLegendEntries;
  RECT AxisHitRects[4];                            // bottom, left, top, right axis
  RECT AxisLabelHitRects[101];                     // custom axis label k
  int32_t TickLabelRectCount[5];                   // [1..4] axis slots X, Y, Z, Y2
  RECT TickLabelRects[5][kMaxTickLabelRects + 1];  // [slot 1..4][label 1..80]
  int32_t TextRectCount;
  RECT TextRects[kMaxTickLabelRects + 1];  // [1..80] other texts drawn (contour labels)
  RECT ColorKeyRect;
  int32_t ColorKeyEntryCount;
  int32_t LinkCount;                            // 0..10
  LinkTarget LinkTargets[kMaxLinkTargets + 1];  // [1..10]
  int32_t TitleHeight;                          // layout measures, device units
  int32_t TitleSpacing;
  int32_t AxisTitleHeight;
  int32_t TickLabelHeight;
  int32_t LegendRowHeight;

  // ---- What the drawing made for its device ----
  uint32_t FontHandle[9];     // [1..8] fonts of the current output
  int32_t FontCharWidth[9];   // [1..8] average character width, device units
  int32_t FontLineHeight[9];  // [1..8] height plus external leading
  double FontLineSpan[9];     // [1..8] FontLineHeight at the font's asked size, unrounded by the device's pixels
  double FontScale;
  double SizeScale;
  double DataUnitScale;            // device units per data unit
  int32_t LinePixelWidths[104];    // device widths of the line-width table -3..100 (index + 3)
  uint32_t ContourPaletteHandle;   // contour palette of the drawing in progress; 0 between drawings
  KORVEX_METRICS Metrics;          // metrics of the last display drawing
  KORVEX_METRICS LastViewMetrics;  // metrics of the last drawing on any output

  // ---- The mapping of the 3D box on the display and on any output, and a 3D page's projected box ----
  View3DMapping DisplayView3DMapping;
  View3DMapping DrawnView3DMapping;
  double SavedViewFit[5];  // fit scale and projected box of a preserved 3D view

  // ---- The data inside the displayed extents, for the automatic contour levels and the text variables ----
  double ZStatMin, ZStatMax, ZStatMean;
  double XStatMin, XStatMax;
  double YStatMin, YStatMax;

  // ---- A one-dimensional plot's layout: its dot graph's bins and group widths, its value axis along X ----
  double DotBinWidth;
  double DataMinimum;  // lowest data value (dot-graph bins)
  int32_t DotBinning;
  int32_t GroupWidth;
  int32_t GroupOffset;
  int32_t AxesSwapped;  // horizontal bar chart with swapped axes

  // ---- The notes' and point labels' boxes: the record's own store, or not drawn (documents/drawn_boxes.h) ----
  RecordPointer<DrawnBoxes> Boxes;
};

}  // namespace kv_documents

#endif
