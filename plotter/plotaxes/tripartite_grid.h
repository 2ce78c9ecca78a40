// The tripartite grid: logarithmic X and Y axes crossed by two families of diagonal lines of constant
// Z1 = A Y / X (45 degrees) and Z2 = B X Y (135 degrees) with their value and unit labels.
#ifndef KORVEX_PLOTAXES_TRIPARTITE_GRID_H
#define KORVEX_PLOTAXES_TRIPARTITE_GRID_H

#include <winport.h>

#include <vector>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

// Draws the grid of the context's document into its target with the axis pens and tick lengths of axes. xCount and
// yCount are the tick counts of the log axes: one decade spans (x1 - x0) / (xCount - 1) units.
void kv_DrawTripartiteGrid(DrawContext &context, const AxisOutput &axes, double xStep, const double (&yStep)[2],
                           int xCount, int yCount);

// A label of the grid: its text, the data point of the crossing it stands at, its anchor and its family
// (45 or 135).
struct TripartiteLabel {
  char text[41];
  double x, y;
  int ax, ay;
  int family;
};

// Settles the unit set of the document in the result made from it and gives the labels the grid draws, for the
// given tick counts.
std::vector<TripartiteLabel> kv_TripartiteLabels(const PlotDocument &doc, DrawResult &result, int xCount, int yCount);

}  // namespace kv_plotaxes

#endif
