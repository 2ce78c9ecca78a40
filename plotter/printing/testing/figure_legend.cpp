/*
 * Finds a legend in a figure's pixels by the colour of its texts and measures where it stands and
 * what it covers. Pixels pass through colour tests into inclusive bounding boxes, and the boxes
 * become either fractions of the figure's ink or the offset that lays one picture over another.
 */
#include "figure_legend.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Ink outside the box, for laying two pictures over one another.
InkBox InkOutside(const FigureImage &image, const InkBox &box) {
  InkBox b;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) continue;
      if (!AnyInk(image.at(x, y))) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
      b.bottom = std::max(b.bottom, y);
    }
  return b;
}

}  // namespace

// Near the legend's colour and as far from grey as it is: the soft edges of black lines over coloured symbols come
// near it in each channel, but grey.
bool LegendInk(uint32_t p) {
  // Pixels hold red in the high byte, the reverse of a COLORREF, so the shifts can't be replaced
  // by GetRValue and its like. The last test drops greys: (95, 90, 85) is near in each channel,
  // but 95 - 85 is not above 30.
  const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
  return std::abs(r - GetRValue(kLegendTextColour)) < 30 && std::abs(g - GetGValue(kLegendTextColour)) < 30 &&
         std::abs(b - GetBValue(kLegendTextColour)) < 30 &&
         r - b > (GetRValue(kLegendTextColour) - GetBValue(kLegendTextColour)) / 2;
}

bool AnyInk(uint32_t p) { return (p >> 16 & 0xff) < 200 || (p >> 8 & 0xff) < 200 || (p & 0xff) < 200; }

InkBox InkBounds(const FigureImage &image, const InkTest &ink) {
  InkBox b;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (ink(image.at(x, y)))
        b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
        b.bottom = std::max(b.bottom, y);
  return b;
}

std::ostream &operator<<(std::ostream &os, const FigureShare &s) {
  return os << "(" << s.left << ", " << s.top << ") - (" << s.right << ", " << s.bottom << ")";
}

FigureShare LegendPlace(const FigureImage &image, double share) {
  const InkBox figure = InkBounds(image, AnyInk);
  // The end is exclusive: ink from 10 to 409 with a share of 0.75 is searched up to column 309.
  const int end = std::min(image.width, figure.left + static_cast<int>(share * (figure.right - figure.left + 1)));
  InkBox legend;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < end; ++x)
      if (LegendInk(image.at(x, y)))
        legend.left = std::min(legend.left, x), legend.right = std::max(legend.right, x),
        legend.top = std::min(legend.top, y), legend.bottom = std::max(legend.bottom, y);
  const double w = figure.right - figure.left + 1, h = figure.bottom - figure.top + 1;
  // Right and bottom are the last inked pixels, so 1 is added to reach their far edges; a legend
  // as wide as the figure gives 0 to 1.
  return FigureShare{(legend.left - figure.left) / w, (legend.top - figure.top) / h,
                     (legend.right + 1 - figure.left) / w, (legend.bottom + 1 - figure.top) / h};
}

double HiddenCurves(const FigureImage &shown, const FigureImage &bare, const InkTest &curve) {
  const InkBox legend = InkBounds(shown, LegendInk);
  // All ink within the legend's box is left out here, curves included; without legend ink the
  // whole picture counts.
  const InkBox a = InkBounds(bare, AnyInk), b = legend.empty() ? InkBounds(shown, AnyInk) : InkOutside(shown, legend);
  if (a.empty() || b.empty()) return 0;
  constexpr int kSlack = 2;  // pixels
  if (std::abs((a.right - a.left) - (b.right - b.left)) > kSlack ||
      std::abs((a.bottom - a.top) - (b.bottom - b.top)) > kSlack)
    return 0;
  // If the ink starts at column 50 in the bare figure and 90 in the shown one, bare column 100 is
  // compared with shown column 140.
  const int dx = b.left - a.left, dy = b.top - a.top;
  long total = 0, lost = 0;
  for (int y = 0; y < bare.height; ++y)
    for (int x = 0; x < bare.width; ++x) {
      if (!curve(bare.at(x, y))) continue;
      ++total;
      const int sx = x + dx, sy = y + dy;
      if (sx < 0 || sy < 0 || sx >= shown.width || sy >= shown.height || !curve(shown.at(sx, sy))) ++lost;
    }
  return total == 0 ? 0 : static_cast<double>(lost) / total;
}
