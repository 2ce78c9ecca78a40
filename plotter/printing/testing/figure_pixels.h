// A document drawn to every output a person looks at, read back as pixels: the window's bitmap, exported bitmaps
// magnified by a percentage, the printed PDF rendered by poppler, and the enhanced and Windows metafiles played back.
// Each image knows how many of its pixels make an inch of the figure, so lengths compare across outputs.
#ifndef KORVEX_PRINTING_TESTING_FIGURE_PIXELS_H
#define KORVEX_PRINTING_TESTING_FIGURE_PIXELS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <winport.h>

enum class PixelOutput { kWindow, kExport101, kExport300, kPrinted, kEnhMetafile, kMetafile };

const char *PixelOutputName(PixelOutput output);

constexpr double kPrintedDotsPerInch = 600;
// A shaded page (a 3D surface, contour bands) prints as many images with soft masks, each of which the PDF renderer
// draws through a mask of the whole rendered page: such a page is read at fewer dots, finer still than the window.
constexpr double kShadedPrintedDotsPerInch = 150;

struct FigureImage {
  int width = 0, height = 0;
  double pixelsPerInch = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, rows from the top

  bool empty() const { return pixels.empty(); }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The picture of document n on the output; empty when none was made. The window bitmap is 600 x 450 pixels at the
// screen's 96 pixels an inch, the exports magnified bitmaps of that size times the percentage, drawn at the
// percentage's pixels an inch (100 times the magnification); the printed page is rendered at 600 dots an
// inch, or the dots given; metafiles are played into an image of 200 pixels an inch of their frame. A printed
// document goes to a file in the folder.
FigureImage FigurePixels(PixelOutput output, int document, const std::string &folder,
                         double printedDotsPerInch = kPrintedDotsPerInch);

// The bitmap of document n that a client asks for at width x height pixels, at the screen's 96 pixels an inch, or
// magnified by the percentage (above 100) as an export of a window of that size is.
FigureImage FigureBitmap(int document, int width, int height, int percentage = 0);

using InkTest = std::function<bool(uint32_t)>;

// Ink near the colour: nearer to it than to white.
InkTest NearColour(COLORREF colour);

// Ink of the colour's own hue: nearer to it than to the grey of the pixel's own brightness, so that black and grey
// text, frames and grid lines are not taken for a coloured curve.
InkTest OfHue(COLORREF colour);

// How far the ink reaches, in inches: the diagonal of the least box that holds all of it; 0 when there is none.
double InkReachInches(const FigureImage &image, const InkTest &ink);

// The outputs a curve of the colour is missing from: the window's bitmap, the printed page (rendered at the dots
// given) and the enhanced metafile of document n, each made anew by `make` first, where the curve's ink reaches less
// than `least` inches or no picture was made.
std::vector<std::string> OutputsWithoutCurve(const std::function<void()> &make, int document, COLORREF colour,
                                             double least, const std::string &folder, double printedDotsPerInch);

// The width of the lines drawn in the ink, in inches: for each ink pixel the shorter of its horizontal and vertical
// run through the ink, the median of these over every ink pixel of the image. 0 when there is no ink.
double LineWidthInches(const FigureImage &image, const InkTest &ink);

#endif
