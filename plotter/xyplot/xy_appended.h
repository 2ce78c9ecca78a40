// Points appended to a curve, drawn at once straight onto the document's window with the layout of its last
// drawing, without redrawing the document; the next full drawing replaces them.
#ifndef KORVEX_XYPLOT_XY_APPENDED_H
#define KORVEX_XYPLOT_XY_APPENDED_H

inline namespace kv_xyplot {

// Draws the segment of curve `curve` of document `document` from its previous last point (x0, y0) to the new
// point (x1, y1), solid whatever the line type, and the new point's symbol, into the document's output window or
// its own window. For linear X and Y axes (reversed ones included). false, with a log line, when the document, the
// curve or a window to draw on does not exist.
bool kv_DrawAppendedLines(int document, int curve, double x0, double y0, double x1, double y1);

// Draws the vector of point `point` (1-based) of a vector-plot curve (its angle and magnitude curves set) into the
// same window: the arrow from the point at the middle of the vector lengths, turned by the angle curve's value,
// with an arrowhead at its head. false, with a log line, when the document, the curve, the point or a window to
// draw on does not exist.
bool kv_DrawAppendedVector(int document, int curve, int point);

}  // namespace kv_xyplot

#endif
