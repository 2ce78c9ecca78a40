// The eight fonts of a document (FontSlot 1..8), made for the output at the start of every drawing.
#ifndef KORVEX_DRAWING_DOCUMENT_FONTS_H
#define KORVEX_DRAWING_DOCUMENT_FONTS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_drawing {

enum FontSlotCode : int {
  kFontNumbers = 1,
  kFontTitle1 = 2,
  kFontTitle2 = 3,
  kFontXAxis = 4,
  kFontYAxis = 5,
  kFontLegend = 6,
  kFontNote = 7,
  kFontZAxis = 8,
};

// The escapement (tenths of a degree) of slot's font in the document.
int kv_FontSlotEscapement(const PlotDocument &doc, int slot);

// Creates the eight fonts of the context's record for the device and the output in rect (a slot without a size or
// a face takes the default ones; the record keeps its own) and measures them on hdc, or on refDc for metafiles
// (FontCharWidth, FontLineHeight, FontLineSpan).
void kv_MakeFonts(DrawContext &context, HDC hdc, HDC refDc, const RECT &rect);

// The size in points slot's font is made at before any magnification or shrink: the record's, or the slot's default
// for a size below 1, capped at the largest page.
double kv_FontSlotPoints(const PlotDocument &doc, int slot);

// Creates the record's fonts again at scale; 1 when no slot's line height grew, else 0.
int kv_CreateFontSlots(DrawContext &context, HDC hdc, HDC refDc, double scale);

// Fonts too large for the output leave the plot no room (a side of the room below one unit): makes them again at a
// smaller scale (at most what holds eight lines of the tallest in the output's height, and a step below the scale
// they had), for the layout to run again until the plot has room: the largest fonts that fit. False when the plot
// has room or the fonts are as small as they may be; `scale` is the fonts' scale, 1 before the first shrink.
bool kv_ShrinkFontsForRoom(DrawContext &context, HDC hdc, HDC refDc, const RECT &output, double roomWidth,
                           double roomHeight, double &scale);

// Selects the stock system font into both DCs and deletes the record's fonts.
void kv_DeleteDocumentFonts(DrawContext &context, HDC hdc, HDC refDc);

}  // namespace kv_drawing

#endif
