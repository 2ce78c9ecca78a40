// The colour key of contour and 3D pages: a bar of the level bands' colours, each band between two level
// boundaries, with the values of the boundaries written beside it every so many boundaries. A vertical key runs
// from the highest value at the top down and wraps into further columns to the right; a horizontal key runs from
// the lowest value at the left and wraps into further rows below.
#ifndef KORVEX_PAGEPARTS_COLOUR_KEY_H
#define KORVEX_PAGEPARTS_COLOUR_KEY_H

#include <functional>
#include <string>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_pageparts {

struct ColourKey {
  HDC target = nullptr, reference = nullptr;
  HFONT font = nullptr;               // the Legend font
  int charWidth = 0, lineHeight = 0;  // of the Legend font
  bool vertical = true;
  int bands = 1;       // n: boundaries 0..n, band b between boundaries b and b + 1
  int every = 1;       // boundary v is labelled when n - v is a multiple of this
  int perLane = 1;     // labels in a column of a vertical key, a row of a horizontal one
  int labelWidth = 0;  // the widest label
  int left = 0, top = 0;
  int end = 0;  // where a vertical key's columns end below, a horizontal key's rows on the right
  std::function<std::string(int boundary)> label;  // empty where no label is written
  // Fills band b from (xa, ya) to (xb, yb), both ends included.
  std::function<void(int band, int xa, int ya, int xb, int yb)> fill;
  const char *title = nullptr;  // a title over the key, its last line's bottom half a line above the key's top
  COLORREF colour = 0;          // of the labels and the title
};

// Draws the key and records in the drawing's record where its labels went (ColorKeyRect, from the key's corner) and
// how many there are (ColorKeyEntryCount). The boundary where a lane ends is labelled at the end of that lane and at the start of the
// next.
void kv_DrawColourKey(DrawContext &context, const ColourKey &key);

// Labels in a lane of a key of n bands with `labels` labels, a label every `every` boundaries, in `lanes` lanes.
int kv_KeyLabelsPerLane(int labels, int lanes, int every, int bands);

// The value of boundary v of the levels at the step: a custom level (custom, the drawing's choice), or the lowest
// level the drawing uses (low) plus v steps, taken as 0 when it is nearer 0 than a hundred-thousandth of the step.
double kv_KeyBoundaryValue(const PlotDocument &doc, bool custom, double low, int boundary, double step);

// The decimals a key's step needs: its own where four significant digits write it whole (1.125: 3, 0.25: 2), else
// those that tell neighbour boundaries apart with a digit to spare (0.2857...: 2, 28.57...: 0); -1 for no step.
int kv_KeyStepDecimals(double step);

// The value boundary v's label shows: kv_KeyBoundaryValue, rounded to the decimals its step needs where the slot's
// labels are written in the default format with automatic decimals and the levels are not custom.
double kv_KeyLabelValue(const PlotDocument &doc, int slot, bool custom, double low, int boundary, double step);

// What the label of boundary v of n starts with: "{\_>} " on the highest when the data reach more than a step above
// it (high, the highest level the drawing uses), "{\_<} " on the lowest when they reach more than a step below it
// (low), when the document asks for the signs.
std::string kv_KeyLabelPrefix(const PlotDocument &doc, double low, double high, int boundary, int bands, double step);

}  // namespace kv_pageparts

#endif
