// Table tests of pages that fit a manual plot size: too large for the page, the fonts shrink once a drawing by the
// ratio of the rules and the plot area takes 99 % of the room the margins then leave, centred in it; on a magnified
// bitmap the size grows with the bitmap.
#ifndef KORVEX_DRAWING_TESTS_MANUAL_SIZE_REFIT_H
#define KORVEX_DRAWING_TESTS_MANUAL_SIZE_REFIT_H

#include <functional>

#include <winport.h>

#include "documents/plot_document.h"
#include "pixel_canvas.h"

// The character widths and line heights of the eight font slots.
struct SlotFonts {
  int width[kFontSlots + 1] = {}, height[kFontSlots + 1] = {};
  bool operator==(const SlotFonts &other) const;
};

// The fonts a drawing left in the record.
SlotFonts DrawnSlotFonts(const PlotDocument &d);
// The fonts of the document's slots made at factor times their point size, measured in dc; a slot without a size
// or a face is made at its default size (10, 18, 12, 12, 12, 10, 10, 12 points) in "Arial".
SlotFonts SlotFontsMadeAt(HDC dc, const PlotDocument &d, double factor);

// The room the margins leave for the plot area (device units).
struct PageRoom {
  double left, top, right, bottom;
};

struct RefitPage {
  std::function<void()> prepare;             // a fresh document of the page's kind, manual size off
  std::function<bool(PixelCanvas &)> paint;  // draws it for its window
  // The room with these fonts on a page width x height, with or without a one-line first title.
  std::function<PageRoom(const SlotFonts &, int width, int height, bool titled)> room;
};

// Runs the cases on document 1.
void CheckManualSizeRefits(const RefitPage &page);

// Draws document 1 with a manual size of 2 x 1.5 inches as a 200 dpi picture, cropped and not: the plot area has
// that size at 200 dots an inch and is centred in the room, but for a cropped copy when croppedAtMargins, which
// puts it at the room's left and bottom.
void CheckMagnifiedManualSize(const RefitPage &page, bool croppedAtMargins);

#endif
