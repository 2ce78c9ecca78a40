#include "contourplot/color_key.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "contourplot/contour_texts.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "plotaxes/tick_labels.h"
#include "rendering/draw_texts.h"
#include "support/text_utils.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr int kFormatNone = 12;

class ColorKey {
 public:
  explicit ColorKey(ContourContext &c)
      : c_(c),
        d_(c.doc),
        cw_(d_.FontCharWidth[kFontLegend]),
        lh_(d_.FontLineHeight[kFontLegend]),
        L_(c.levelCount),
        F_(c.legend.every),
        W_(c.legend.entryWidth),
        M_(std::max(c.legend.lanes, 1)),
        slot_(c.mesh ? c.valuesPerNode : 3),
        vertical_(!(d_.LegendSide == 2 || d_.LegendSide == 3)) {}

  void draw() {
    const RECT &out = c_.rect;
    const int E = c_.legend.entries;
    R_ = (E - 1) / M_ + 1;
    if ((F_ + 1) * R_ * M_ < L_) ++R_;
    const int cw1 = c_.numberCharWidth;
    if (vertical_) {
      left_ = d_.LegendSide == 0 ? static_cast<int>(std::trunc(d_.PlotRect[kX0] - 3 * cw1 - c_.maxYLabelWidth -
                                                               c_.yTitleRoom - c_.legend.boxWidth))
                                 : std::min(static_cast<int>(std::trunc(d_.PlotRect[kX1] + 5 * cw_)),
                                            static_cast<int>(out.right - c_.legend.boxWidth + 3 * cw_));
      if (c_.mesh && d_.LegendSide != 0) left_ = std::min(left_, static_cast<int>(out.right - c_.legend.keyTitleWidth));
      top_ = std::max(
          static_cast<int>(out.top),
          static_cast<int>(std::trunc((d_.PlotRect[kY0] + d_.PlotRect[kY1] - 1.5 * R_ * lh_) * 0.5 - lh_ / 2)));
      bottom_ =
          std::min(static_cast<int>(out.bottom), static_cast<int>(std::trunc(lh_ * (1.5 * R_ + 2) + top_ + lh_ / 2)));
    } else {
      top_ = d_.LegendSide == 2 ? static_cast<int>(std::trunc(d_.PlotRect[kY1] - 2 * M_ * lh_)) : c_.xAxisBlockBottom;
      left_ = std::max(static_cast<int>(out.left),
                       static_cast<int>(std::trunc((d_.PlotRect[kX1] + d_.PlotRect[kX0] - (W_ + cw_) * R_) * 0.5)));
      right_ = std::min(static_cast<int>(out.right), left_ + (W_ + cw_) * R_);
    }
    x_ = left_, y_ = top_;
    int s = L_;
    d_.ColorKeyRect = {x_, y_, x_, y_};
    d_.ColorKeyEntryCount = 0;
    SelectObject(c_.target, c_.nullPen);
    for (int step = 0; step <= L_; ++step) {
      const int i = vertical_ ? L_ - step : step;
      const bool labelled = (L_ - i) % (F_ + 1) == 0;
      const std::string text = labelText(i);
      if (labelled) {
        label(text);
        const bool lane = vertical_ ? i > 0 && y_ + 2.5 * lh_ > bottom_ : i < L_ && x_ + W_ > right_;
        if (lane) {
          if (vertical_)
            y_ = top_, s = i, x_ += W_ + 3 * cw_;
          else
            x_ = left_, y_ += 2 * lh_;
          label(text);
        }
      }
      if (vertical_ && i > 0) {
        const int boxTop = y_ + lh_ / 2;
        const int b =
            kv_Nint(static_cast<double>(bottom_ - top_ - lh_) * (s - i + 1) / ((F_ + 1) * R_)) + top_ + lh_ / 2;
        box(x_ - 2 * cw_, boxTop, x_ - cw_, b, i - 1);
        y_ = b - lh_ / 2;
      } else if (!vertical_ && i < L_) {
        const int r = x_ + (W_ + cw_) / (F_ + 1);
        box(x_, y_ + lh_, r, y_ + lh_ + cw_, i);
        x_ = r;
      }
    }
    if (c_.mesh && c_.valuesPerNode == 4 && c_.legend.keyTitleWidth > 0) {
      const std::string title(g_DrawTexts.YAxis[3], static_cast<size_t>(kv_DrawTextLength(g_DrawTexts.YAxis[3])));
      const int breaks = kv_CountLineBreaks(static_cast<int>(title.size()), title.c_str());
      kv_DrawSlotText(c_, title.c_str(), kv_SlotFont(d_, kFontLegend), 0, left_ - 2 * cw_,
                      top_ - (2 * breaks + 1) * lh_ / 2, kAlignStart, kAlignBottom);
    }
  }

 private:
  std::string labelText(int i) const {
    if (kv_SlotFormat(d_, slot_) == kFormatNone) return {};
    std::string text = kv_SlotNumber(d_, slot_, kv_KeyBoundaryValue(c_, i), 0.0);
    if (d_.ContourGreaterSymbol != 0) {
      if (i == L_ && d_.DataMax - d_.ContourHigh > c_.contourInterval) text = "{\\_>} " + text;
      if (i == 0 && d_.ContourLow - d_.DataMin > c_.contourInterval) text = "{\\_<} " + text;
    }
    return text;
  }

  void label(const std::string &text) {
    if (text.empty()) return;
    const SIZE s = kv_DrawSlotText(c_, text.c_str(), kv_SlotFont(d_, kFontLegend), 0, x_, y_,
                                   vertical_ ? kAlignStart : kAlignMiddle, kAlignTop);
    d_.ColorKeyRect.right = std::max<LONG>(d_.ColorKeyRect.right, x_ + s.cx);
    d_.ColorKeyRect.bottom = std::max<LONG>(d_.ColorKeyRect.bottom, y_ + s.cy);
    ++d_.ColorKeyEntryCount;
  }

  // Fills the box with both ends included.
  void box(int xa, int ya, int xb, int yb, int index) {
    HBRUSH brush = CreateSolidBrush(c_.bandColor(index));
    SelectObject(c_.target, brush);
    Rectangle(c_.target, xa, ya, xb + 2, yb + 2);
    SelectObject(c_.target, GetStockObject(NULL_BRUSH));
    DeleteObject(brush);
  }

  ContourContext &c_;
  PlotDocument &d_;
  const int cw_, lh_, L_, F_, W_, M_, slot_;
  const bool vertical_;
  int R_ = 1, left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, x_ = 0, y_ = 0;
};

}  // namespace

double kv_KeyBoundaryValue(const ContourContext &c, int i) {
  if (c.doc.CustomLevels != 0) return c.doc.ContourLevelValue[i + 1];
  const double v = c.doc.ContourLow + i * c.contourInterval;
  return std::fabs(v) < std::fabs(c.contourInterval) / 100000 ? 0 : v;
}

void kv_DrawColorKey(ContourContext &c) {
  if (c.doc.ShowLegend <= 0) return;
  HFONT legend = kv_SlotFont(c.doc, kFontLegend);
  SelectObject(c.target, legend);
  if (c.reference != c.target) SelectObject(c.reference, legend);
  ColorKey(c).draw();
}
