// What a drawing settles once for its request and keeps out of the record: the plot's fixed size on the request's
// device and the page scale.
#ifndef KORVEX_DRAWING_DRAW_LAYOUT_H
#define KORVEX_DRAWING_DRAW_LAYOUT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_request.h"

inline namespace kv_drawing {

struct DrawLayout {
  bool fixed = false;                        // the record fixes the plot's size (a width and a height above 0)
  double plotWidth = 0, plotHeight = 0;      // the fixed plot size in inches, scaled for high-resolution bitmaps
  double deviceWidth = 0, deviceHeight = 0;  // that size in units of the device (0 when the size is not fixed)
  // The page scale: lengths, pens and symbols in thousandths of an inch are drawn at this many times their size. The
  // painter sets it to a high-resolution bitmap's magnification; a page that shrinks a fixed-size plot to fit its room
  // takes the shrink as well. The painter keeps it in the final record's Drawn.DrawScale.
  double scale = 1;
};

// The layout a drawing of the record on the device starts from: the record's plot size when it fixes one
// (UserSize with a finite width and height above 0), magnified for a high-resolution bitmap, in inches and in the
// device's units at its pixels an inch; the page scale is the bitmap's magnification (1 on every other device).
DrawLayout kv_RequestLayout(const PlotDocument &doc, const DrawDevice &device);

// The font scale at which a page holds a plot of the wanted size (device units) when the layout at the present
// fonts left a plot room of roomWidth x roomHeight on it: in each direction the page (counted inclusively) over
// what the wanted plot and the present margins would take, the smaller of the two.
double kv_FixedSizeFontScale(const RECT &page, double wantedWidth, double wantedHeight, double roomWidth,
                             double roomHeight);

// Whether a page of fixed size larger than its room on the device is shown smaller as a whole, its fonts with its
// plot: on every output but a pen plotter's.
bool kv_FixedPageShrinksFonts(const DrawDevice &device);

// The scale of the pens and lengths of a page of no fixed size, drawn in rect: on the display, for its document's
// window, the page's share of the height of the MDI client, at most 1; 1 in a maximised window, for a document with
// no window and on every other output (before a high-resolution bitmap's magnification).
double kv_WindowLineScale(const DrawRequest &request, const RECT &rect);

}  // namespace kv_drawing

#endif
