/*
 * Draws a stepped colour bar through the callbacks of a ColourKey and works out the values and
 * label counts that go with it. KeyDrawing walks the boundaries once, and labels and bands share
 * one running position, so a label is drawn before the band that moves the position on. The labels
 * per lane must be known before drawing, as they set the height of a vertical key's bands.
 */
#include "pageparts/colour_key.h"

#include <algorithm>
#include <cmath>

#include "axes/number_format.h"
#include "drawing/formatted_text.h"
#include "plotaxes/tick_labels.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"

inline namespace kv_pageparts {

namespace {

class KeyDrawing {
 public:
  KeyDrawing(DrawContext &context, const ColourKey &key) : context_(context), k_(key), result_(context.result) {}

  void draw() {
    const int n = k_.bands, cw = k_.charWidth, lh = k_.lineHeight, every = std::max(1, k_.every);
    const int lanes = std::max(1, k_.perLane);
    x_ = k_.left, y_ = k_.top;
    int laneStart = n;
    result_.Drawn.ColorKeyRect = RECT{x_, y_, x_, y_};
    result_.Drawn.ColorKeyEntryCount = 0;
    for (int step = 0; step <= n; ++step) {
      const int v = k_.vertical ? n - step : step;
      // Counting back from n keeps the highest boundary labelled: with n = 10 and every = 3,
      // labels fall on 10, 7, 4 and 1, not on 0.
      const bool labelled = (n - v) % every == 0;
      const std::string text = labelled ? k_.label(v) : std::string();
      if (labelled) Label(text);
      if (k_.vertical && v >= 1) {
        // This boundary was just labelled at the foot of the column; it is repeated at the head of
        // the next, from which laneStart then counts.
        if (labelled && y_ + 2.5 * lh > k_.end) {
          y_ = k_.top, laneStart = v, x_ += k_.labelWidth + 3 * cw;
          Label(text);
        }
        // y_ is the top of a label, so the boundary it names lies half a line lower.
        const int top = y_ + lh / 2;
        // Measured from the column's start, not from the previous band, so rounding does not add
        // up. With 200 units of height, every = 2 and 5 lanes, a column's third band ends at 200 *
        // 3 / 10 = 60.
        const int bottom =
            k_.top + lh / 2 +
            kv_ClampedPlotCoordinate(static_cast<double>(k_.end - k_.top - lh) * (laneStart - v + 1) / (every * lanes));
        k_.fill(v - 1, x_ - 2 * cw, top, x_ - cw, bottom);
        y_ = bottom - lh / 2;
      } else if (!k_.vertical && v < n) {
        if (labelled && x_ + k_.labelWidth > k_.end) {
          x_ = k_.left, y_ += 2 * lh;
          Label(text);
        }
        // Integer division drops the remainder: 40 units over every = 3 gives bands of 13.
        const int right = x_ + (k_.labelWidth + cw) / every;
        k_.fill(v, x_, y_ + lh, right, y_ + lh + cw);
        x_ = right;
      }
    }
    Title();
  }

 private:
  void Label(const std::string &text) {
    if (text.empty()) return;
    SIZE size{0, 0};
    kv_DrawFormattedText(context_, k_.target, k_.reference, text.c_str(), k_.font, k_.colour, x_, y_,
                         k_.vertical ? kAlignStart : kAlignMiddle, kAlignTop, size, 1, 0);
    RECT &r = result_.Drawn.ColorKeyRect;
    r.right = std::max<LONG>(r.right, x_ + size.cx);
    r.bottom = std::max<LONG>(r.bottom, y_ + size.cy);
    ++result_.Drawn.ColorKeyEntryCount;
  }

  void Title() {
    if (k_.title == nullptr) return;
    const int length = kv_DrawTextLength(k_.title), breaks = kv_CountLineBreaks(length, k_.title);
    SIZE size{0, 0};
    kv_DrawFormattedText(context_, k_.target, k_.reference, k_.title, static_cast<size_t>(length), k_.font, k_.colour,
                         k_.left - 2 * k_.charWidth, k_.top - (2 * breaks + 1) * k_.lineHeight / 2, kAlignStart,
                         kAlignBottom, size, 1, 0);
  }

  DrawContext &context_;
  const ColourKey &k_;
  DrawResult &result_;
  int x_ = 0, y_ = 0;
};

}  // namespace

void kv_DrawColourKey(DrawContext &context, const ColourKey &key) { KeyDrawing(context, key).draw(); }

int kv_KeyLabelsPerLane(int labels, int lanes, int every, int bands) {
  lanes = std::max(1, lanes);
  // Division rounded up: 4 labels in 2 lanes give 2. With every = 3 that covers 12 bands, so a key
  // of 13 gets 3.
  int perLane = (labels - 1) / lanes + 1;
  if (every * perLane * lanes < bands) ++perLane;
  return perLane;
}

double kv_KeyBoundaryValue(const PlotDocument &doc, bool custom, double low, int boundary, double step) {
  // Custom levels are read from index 1, so boundary 0 takes level 1.
  if (custom) return doc.ContourLevelValue[std::clamp(boundary + 1, 1, kMaxContourLevels)];
  const double v = low + boundary * step;
  // Clears floating-point residue: -0.3 + 3 * 0.1 is about 5.6e-17, not 0.
  return std::fabs(v) < std::fabs(step) / 100000 ? 0 : v;
}

int kv_KeyStepDecimals(double step) {
  step = std::fabs(step);
  if (!(step > 0) || !std::isfinite(step)) return -1;
  const int unit = static_cast<int>(std::floor(std::log10(step)));  // the place of the step's first digit
  constexpr int kSignificant = 4;
  // For 0.25 unit is -1, so the search starts at one decimal (2.5, not whole) and stops at two
  // (25). For 2/7 one to four decimals all fail, and the fallback gives 1 + 1 = 2.
  for (int d = std::max(0, -unit); d <= std::max(0, kSignificant - 1 - unit); ++d) {
    const double scaled = step * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) return d;
  }
  return std::max(0, 1 - unit);
}

double kv_KeyLabelValue(const PlotDocument &doc, int slot, bool custom, double low, int boundary, double step) {
  const double v = kv_KeyBoundaryValue(doc, custom, low, boundary, step);
  const int decimals = kv_KeyStepDecimals(step);
  if (custom || decimals < 0 || kv_SlotFormat(doc, slot) != kFormatDefault ||
      doc.decimalplaces[std::clamp(slot, 1, 4)] >= 0)
    return v;
  const double scale = std::pow(10.0, decimals), rounded = std::round(v * scale) / scale;
  return rounded == 0 ? 0 : rounded;  // no minus zero
}

std::string kv_KeyLabelPrefix(const PlotDocument &doc, double low, double high, int boundary, int bands, double step) {
  if (doc.ContourGreaterSymbol == 0) return {};
  // With low = 10 and step = 2, a data minimum of 7 gets the sign and 8.5 does not.
  if (boundary == 0 && low - doc.DataMin > step) return "{\\_<} ";
  if (boundary == bands && doc.DataMax - high > step) return "{\\_>} ";
  return {};
}

}  // namespace kv_pageparts
