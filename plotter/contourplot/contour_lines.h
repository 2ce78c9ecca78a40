// Contour lines of gridded data and of triangle meshes: the level loop with its pens, the pieces of a cell or
// triangle, and the pass loop shared with the line labels and the line legend.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_LINES_H
#define KORVEX_CONTOURPLOT_CONTOUR_LINES_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// What the level loop knows of the level being traced.
struct LineLevel {
  int k;  // 1-based
  double value;
  bool major, labelled;
  COLORREF pointColour, smoothColour;
};

// The value of level k, and its pen, colours and kind.
LineLevel kv_LineLevel(const ContourContext &c, int k);

// Draws one piece (points in data units) of a level: a polyline with its end point set, or smoothed segments; on
// a labelled level the first piece of a cell offers a label.
void kv_DrawLinePiece(ContourContext &c, const LineLevel &level, const double (*points)[2], int n, bool offerLabel);

// The pieces of one grid cell at one level (all four corners present): fills up to two pieces of points, returns
// their point counts (second 0 when there is none). Corner values: A (x0, y0), B (x0, y1), C (x1, y1), D (x1, y0).
struct CellPieces {
  double points[6][2];
  int first = 0, second = 0;
};
CellPieces kv_CellPieces(double x0, double y0, double dx, double dy, double zA, double zB, double zC, double zD,
                         double level);

// The whole line part: set-up, grid lines, passes of levels and labels, line legend.
void kv_DrawContourLines(ContourContext &c);

}  // namespace kv_contourplot

#endif
