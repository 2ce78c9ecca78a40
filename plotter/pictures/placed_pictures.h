// Pictures placed on a plot: their rectangles on the current output, the drawing of one layer, their anchors after
// a drag, and the entries of the document's list (loading, release, removal).
#ifndef KORVEX_PICTURES_PLACED_PICTURES_H
#define KORVEX_PICTURES_PLACED_PICTURES_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

// PlacedImage flag bits.
constexpr int32_t kImgDataAnchor = 0x1;
constexpr int32_t kImgAlignCenter = 0x2;
constexpr int32_t kImgAlignRight = 0x4;
constexpr int32_t kImgAlignMiddle = 0x8;
constexpr int32_t kImgAlignBottom = 0x10;
constexpr int32_t kImgBehind = 0x20;
constexpr int32_t kImgMetafile = 0x100;

// Frame size of an enhanced metafile in hundredths of a millimetre (0 and 0 for a handle that names none).
void kv_GetEmfFrameSize(uint32_t metafile, int32_t &width, int32_t &height);

// Widens box to take in the device rectangles of the pictures placed on the page (not anchored to data).
void kv_AddPlacedPicturesToBox(const DrawContext &context, RECT &box);

// Top-left corner and size, in device units of the drawing's device, of picture n (1..4) of its record; visible 0
// when its data anchor lies outside the plotted range (the other outputs are then not set).
void kv_PlacedImageRect(const DrawContext &context, int n, int32_t &x, int32_t &y, int32_t &width, int32_t &height,
                        int32_t &visible);

// Makes room in a page layout of the drawing's record (its PlotRect as laid out so far, inside the output rectangle) for its pictures anchored on the page. A plot of the user's size (fixedWidth x fixedHeight
// device units) is first narrowed to that size centred on the output; then each margin grows to take in how far a
// picture reaches beyond that side of the plot, a picture above or left of the output pushes the plot's top or left
// edge down or right, and one reaching past the output's bottom or right pulls that edge in. Nothing without pictures.
void kv_MakeRoomForPlacedImages(DrawContext &context, const RECT &out, double fixedWidth, double fixedHeight,
                                int &marginLeft, int &marginTop, int &marginRight, int &marginBottom);

// Draws the pictures of one layer of the drawing's record (non-zero: those drawn behind the plot); on the display
// each drawn picture's rectangle is kept in its entry for the mouse.
void kv_DrawPlotImages(DrawContext &context, HDC dc, int layer);

// The loaded picture whose rectangle last drawn on the screen holds the client point: 1..4, or 0 for none.
int kv_PlacedPictureAt(const PlotDocument &d, POINT p);

// The anchor of an entry of the record recomputed from its screen rectangle (drawn at pixelsPerInch), after a drag.
void kv_UpdateImageAnchor(const PlotDocument &doc, int pixelsPerInch, PlacedImage &entry);

#endif
