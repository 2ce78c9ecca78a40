// The legend of a figure read back from its pixels: its texts drawn in a colour nothing else on the page has, their
// place as fractions of the figure (all the ink of the page), and the share of the curves a legend hides against the
// same figure drawn without it.
#ifndef KORVEX_PRINTING_TESTING_FIGURE_LEGEND_H
#define KORVEX_PRINTING_TESTING_FIGURE_LEGEND_H

#include <cstdint>
#include <ostream>

#include <winport.h>

#include "figure_pixels.h"

// The colour the legend's texts are given for reading them back.
constexpr COLORREF kLegendTextColour = RGB(120, 90, 60);

bool LegendInk(uint32_t p);
// Any ink other than white and near-white.
bool AnyInk(uint32_t p);

// The least box, in pixels, that holds every pixel of the ink; empty when there is none.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};
InkBox InkBounds(const FigureImage &image, const InkTest &ink);

// A box as fractions of the figure: left, top, right and bottom.
struct FigureShare {
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::ostream &operator<<(std::ostream &os, const FigureShare &s);

// The legend's texts as fractions of the figure, counting legend ink within the left `share` of the figure only (a 3D
// page's colour key, right of the plot, is labelled in the legend font's colour too).
FigureShare LegendPlace(const FigureImage &image, double share = 1);

// The share of the curve ink of `bare` (the figure without its legend) that `shown` (with it) loses, the two laid
// over one another by the ink outside the legend's texts. When the figures differ in size outside them, the legend
// took room of its own beside the plot and hides nothing: 0.
double HiddenCurves(const FigureImage &shown, const FigureImage &bare, const InkTest &curve);

#endif
