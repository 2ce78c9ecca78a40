#include "xyplot/xy_titles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/number_format.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "rendering/date_caption.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
enum HitSlot { kHitCaption = 0, kHitXTitle = 5, kHitYTitle = 6, kHitX2Title = 8, kHitY2Title = 9 };

constexpr size_t kTextField = sizeof(DrawTexts::XAxis);

int Length(const char *text) { return kv_TextLength(text, kTextField); }
int Breaks(const char *text) { return kv_CountLineBreaks(Length(text), text); }

// Draws a text line by line from the anchor, each next line moved by (stepX, stepY); returns the widest line and
// the summed line heights. draw 0 only measures.
SIZE DrawLines(DrawContext &context, const char *text, HFONT font, COLORREF colour, int x, int y, int hAlign,
               int vAlign, int stepX, int stepY, int draw = 1) {
  SIZE total{0, 0};
  int left = Length(text);
  while (left > 0) {
    const int cut = kv_FindLineBreak(left, text);
    const int n = cut > 0 ? cut - 1 : left;
    SIZE size{0, 0};
    kv_DrawFormattedText(context, context.target, context.reference, text, static_cast<size_t>(n), font, colour, x, y,
                         hAlign, vAlign, size, draw, 0);
    total.cx = std::max(total.cx, size.cx);
    total.cy += size.cy;
    if (cut <= 0) break;
    x += stepX;
    y += stepY;
    text += cut + 1;
    left -= cut + 1;
  }
  return total;
}

struct Slot {
  HFONT font;
  COLORREF colour;
  int h;
};
Slot SlotOf(const PlotDocument &doc, int k) {
  return {kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[k]), static_cast<COLORREF>(doc.FontColor[k]),
          doc.Drawn.FontLineHeight[k]};
}

// A title's slot, its font made smaller, its lines closer by as much, where the title's widest line is longer than
// `longest` device units (an axis title's side of the plot, a main title's room on the page): a title that runs past
// its side stands over the main title or the other axis's title and off the page.
class FittedTitle {
 public:
  FittedTitle(DrawContext &context, const char *text, int slot, double longest)
      : context_(context), own_(SlotOf(context.doc, slot)), slot_(own_) {
    const SIZE size = DrawLines(context, text, own_.font, own_.colour, 0, 0, kAlignStart, kAlignTop, 0, own_.h, 0);
    LOGFONTA lf{};
    if (!(longest > 0) || size.cx <= longest || GetObjectA(own_.font, sizeof lf, &lf) == 0) return;
    const double scale = longest / size.cx;
    // Rounded towards smaller letters: the title must fit.
    const long height = std::max(1L, static_cast<long>(std::floor(std::labs(lf.lfHeight) * scale)));
    lf.lfHeight = lf.lfHeight < 0 ? -height : height;
    lf.lfWidth = std::lround(lf.lfWidth * scale);
    made_ = CreateFontIndirectA(&lf);
    if (made_ != nullptr) slot_ = Slot{made_, own_.colour, std::max(1, static_cast<int>(std::lround(own_.h * scale)))};
  }
  ~FittedTitle() {
    if (made_ == nullptr) return;
    SelectObject(context_.target, own_.font);
    SelectObject(context_.reference, own_.font);
    DeleteObject(made_);
  }
  FittedTitle(const FittedTitle &) = delete;
  FittedTitle &operator=(const FittedTitle &) = delete;

  const Slot &slot() const { return slot_; }

 private:
  DrawContext &context_;
  Slot own_, slot_;
  HFONT made_ = nullptr;
};

void Hit(DrawContext &context, int slot, LONG left, LONG top, LONG right, LONG bottom) {
  if (context.device.Display()) context.result.Drawn.LayoutRect[slot] = {left, top, right, bottom};
}

// Triangle plots: the Y title and the third-axis title along the slanted sides.
void TriangleTitles(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  const double x0 = doc.Drawn.PlotRect[kX0], x1 = doc.Drawn.PlotRect[kX1], y0 = doc.Drawn.PlotRect[kY0],
               y1 = doc.Drawn.PlotRect[kY1];
  const bool mirrored = (doc.TriangleOptions & 2) != 0;
  const int aw1 = doc.Drawn.FontCharWidth[kFontNumbers], h5 = doc.Drawn.FontLineHeight[kFontYAxis];
  const double c = 0.866025;
  const char *third = texts.YAxis[2];
  if (Length(third) > 0) {
    const Slot s = SlotOf(doc, kFontZAxis);
    const int d = (Breaks(third) + 1) * h5 + 5 * aw1;
    const int x = mirrored ? kv_TruncatedPlotCoordinate(x1 - 0.25 * (x1 - x0) + c * d)
                           : kv_TruncatedPlotCoordinate(x0 + 0.25 * (x1 - x0) - c * d);
    const int y = kv_TruncatedPlotCoordinate((y0 + y1) * 0.5 - d / 2);
    const int step = static_cast<int>(mirrored ? -c * h5 : c * h5);
    const SIZE size = DrawLines(context, third, s.font, s.colour, x, y, kAlignMiddle, kAlignTop, step, h5 / 2);
    Hit(context, kHitX2Title, x - size.cx / 2, y, x + size.cx / 2, y + size.cy);
  }
  const char *left = texts.YAxis[1];
  if (Length(left) > 0) {
    const Slot s = SlotOf(doc, kFontYAxis);
    const int d = (Breaks(left) + 1) * s.h + 5 * aw1;
    const int x = mirrored ? kv_TruncatedPlotCoordinate(x0 + 0.25 * (x1 - x0) - c * d)
                           : kv_TruncatedPlotCoordinate(x1 - 0.25 * (x1 - x0) + c * d);
    const int y = kv_TruncatedPlotCoordinate((y0 + y1) * 0.5) - ((Breaks(left) + 1) * h5 + 5 * aw1) / 2;
    const int step = static_cast<int>(mirrored ? c * h5 : -c * h5);
    const SIZE size = DrawLines(context, left, s.font, s.colour, x, y, kAlignMiddle, kAlignTop, step, h5 / 2);
    Hit(context, kHitYTitle, x - size.cx / 2, y, x + size.cx / 2, y + size.cy);
  }
}

}  // namespace

void kv_DrawDateAndCaption(DrawContext &context, const RECT &contentBox) {
  HDC target = context.target;
  const PlotDocument &doc = context.doc;
  const RECT &output = context.rect;
  SelectObject(target, SlotOf(doc, kFontNumbers).font);
  kv_DrawDateStamp(target, doc, output.right, output.top);
  const RECT &at = context.device.Metafile() ? contentBox : output;
  kv_DrawCaption(context, target, context.reference, context.doc, at.right, at.bottom, output);
}

void kv_DrawAxisTitles(DrawContext &context, const LayoutMargins &margins) {
  HDC target = context.target;
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  const int scale = doc.ScaleType;
  if (scale == kPolarScale) return;
  if (scale == kTriangleScale) {
    TriangleTitles(context);
    return;
  }
  const double x0 = doc.Drawn.PlotRect[kX0], x1 = doc.Drawn.PlotRect[kX1], y0 = doc.Drawn.PlotRect[kY0],
               y1 = doc.Drawn.PlotRect[kY1];
  const LayoutMargins &M = margins;
  const int lh1 = doc.Drawn.FontLineHeight[kFontNumbers], aw1 = doc.Drawn.FontCharWidth[kFontNumbers];
  const bool swapped = doc.Drawn.AxesSwapped != 0;
  const int xc = kv_TruncatedPlotCoordinate((x0 + x1) * 0.5), yc = kv_TruncatedPlotCoordinate((y0 + y1) * 0.5);

  // Bottom and top: the X titles, or the Y titles on swapped axes.
  struct Across {
    const char *text;
    int slot, hit;
    bool top;
  };
  const Across across[2] = {
      {swapped ? texts.YAxis[1] : texts.XAxis, swapped ? kFontYAxis : kFontXAxis, swapped ? kHitYTitle : kHitXTitle,
       false},
      {swapped ? texts.YAxis[2] : texts.X2Axis, swapped ? kFontYAxis : kFontXAxis, swapped ? kHitY2Title : kHitX2Title,
       true},
  };
  for (const Across &a : across) {
    if (Length(a.text) == 0 || (a.top && doc.XAxisMode == 0)) continue;
    const FittedTitle fitted(context, a.text, a.slot, x1 - x0);
    const Slot &s = fitted.slot();
    const int n = Breaks(a.text);
    const int y = a.top ? kv_TruncatedPlotCoordinate(y1 - 0.5 * lh1 - n * s.h - M.top)
                        : kv_TruncatedPlotCoordinate(0.5 * lh1 + y0 + s.h + M.bottom);
    const SIZE size = DrawLines(context, a.text, s.font, s.colour, xc, y, kAlignMiddle, kAlignBottom, 0, s.h);
    Hit(context, a.hit, xc - size.cx / 2, y - s.h, xc + size.cx / 2, y - s.h + size.cy);
  }

  // Left: the Y title (X title on swapped axes), turned 90 degrees unless HorzYAxis.
  const char *left = swapped ? texts.XAxis : texts.YAxis[1];
  if (Length(left) > 0) {
    const FittedTitle fitted(context, left, swapped ? kFontXAxis : kFontYAxis, doc.HorzYAxis != 0 ? 0 : y0 - y1);
    const Slot &s = fitted.slot();
    const int n = Breaks(left);
    const int hit = swapped ? kHitXTitle : kHitYTitle;
    if (doc.HorzYAxis != 0) {
      const SIZE w = DrawLines(context, left, s.font, s.colour, 0, 0, kAlignMiddle, kAlignTop, 0, s.h, 0);
      const int x = kv_TruncatedPlotCoordinate(x0 - M.left - 2.5 * aw1 - w.cx / 2.0), y = yc - (n + 1) * s.h / 2;
      const SIZE size = DrawLines(context, left, s.font, s.colour, x, y, kAlignMiddle, kAlignTop, 0, s.h);
      Hit(context, hit, x - size.cx / 2, y, x + size.cx / 2, y + size.cy);
    } else {
      const int x =
          std::max<int>(context.rect.left, kv_TruncatedPlotCoordinate(x0 - M.left - 2.5 * aw1 - (n + 1) * s.h));
      const SIZE size = DrawLines(context, left, s.font, s.colour, x, yc, kAlignMiddle, kAlignTop, s.h, 0);
      Hit(context, hit, x, yc - size.cx / 2, x + size.cy, yc + size.cx / 2);
    }
  }

  // Right: the Y2 title (X2 title on swapped axes).
  const int shown = kv_ShownCurves(doc).Count();
  const char *right = swapped ? texts.X2Axis : texts.YAxis[2];
  if (Length(right) == 0 || !(doc.YAxisType == 1 || (doc.YAxisType == 2 && shown > 1))) return;
  const FittedTitle fitted(context, right, swapped ? kFontXAxis : kFontYAxis, doc.HorzYAxis != 0 ? 0 : y0 - y1);
  const Slot &s = fitted.slot();
  const int n = Breaks(right);
  const int hit = swapped ? kHitX2Title : kHitY2Title;
  if (doc.HorzYAxis != 0) {
    const SIZE w = DrawLines(context, right, s.font, s.colour, 0, 0, kAlignMiddle, kAlignTop, 0, s.h, 0);
    const int x = kv_TruncatedPlotCoordinate(M.right + x1 + 2.5 * aw1 + w.cx / 2.0), y = yc - (n + 1) * s.h / 2;
    const SIZE size = DrawLines(context, right, s.font, s.colour, x, y, kAlignMiddle, kAlignTop, 0, s.h);
    Hit(context, hit, x - size.cx / 2, y, x + size.cx / 2, y + size.cy);
    return;
  }
  HFONT topDown = nullptr;
  if (doc.TopDownY2 != 0) {
    LOGFONTA lf{};
    GetObjectA(s.font, sizeof lf, &lf);
    lf.lfEscapement = lf.lfOrientation = 2700;
    topDown = CreateFontIndirectA(&lf);
  }
  const int x = std::min<int>(context.rect.right, kv_TruncatedPlotCoordinate(M.right + x1 + 2.5 * aw1 + s.h));
  if (context.crop && context.crop->right < x) context.crop->right = x;
  const SIZE size =
      topDown != nullptr
          ? DrawLines(context, right, topDown, s.colour, x + n * s.h, yc, kAlignMiddle, kAlignTop, -s.h, 0)
          : DrawLines(context, right, s.font, s.colour, x, yc, kAlignMiddle, kAlignBottom, s.h, 0);
  Hit(context, hit, x - s.h, yc - size.cx / 2, x - s.h + size.cy, yc + size.cx / 2);
  if (topDown != nullptr) {
    SelectObject(target, s.font);
    DeleteObject(topDown);
  }
}

void kv_DrawPlotTitles(DrawContext &context, const LayoutMargins &margins) {
  const PlotDocument &doc = context.doc;
  const DrawTexts &texts = context.texts;
  const int lh1 = doc.Drawn.FontLineHeight[kFontNumbers];
  const Slot t1 = SlotOf(doc, kFontTitle1), t2 = SlotOf(doc, kFontTitle2);
  const int scale = doc.ScaleType;
  const int x = kv_TruncatedPlotCoordinate((doc.Drawn.PlotRect[kX0] + doc.Drawn.PlotRect[kX1]) * 0.5);
  int y = kv_TruncatedPlotCoordinate(doc.Drawn.PlotRect[kY1]);
  const char *titles[5] = {nullptr, texts.Title[1], texts.Title[2], texts.Title[3], texts.Title[4]};
  if (!(doc.NumberFormatX == kFormatNone && doc.NumberFormatY == kFormatNone && Length(titles[1]) == 0)) y -= lh1;
  for (int k = 1; k <= 4; ++k)
    if (Length(titles[k]) > 0) y -= (Breaks(titles[k]) + 1) * (k == 1 ? t1.h : t2.h);
  if (scale == kLinearScale && doc.AxesAtZero != 0 && doc.GridType == 0) y -= kv_TruncatedPlotCoordinate(1.5 * lh1);
  if (scale == kGrainSizeScale) y -= 2 * lh1 + ((doc.GrainSizeOpts & 0x40) != 0 ? lh1 : 0);
  if (scale == kTriangleScale) y -= kv_TruncatedPlotCoordinate(1.433 * lh1);
  if (scale == kPolarScale)
    y -= doc.Drawn.FontCharWidth[kFontNumbers] / 2;  // clear of the top spoke label, off the circle
  if (doc.XAxisMode != 0 && Length(texts.X2Axis) > 0)
    y -= (Breaks(texts.X2Axis) + 1) * doc.Drawn.FontLineHeight[kFontXAxis];
  if (doc.XAxisMode != 0 || scale == kProbabilityLinearScale || scale == kProbabilityLogScale ||
      scale == kProbabilityProbabilityScale)
    y -= margins.top;
  y = std::max<int>(y, context.rect.top);
  if (scale == kTriangleScale && context.crop && context.crop->top > y) context.crop->top = y;
  // On a page of the output's size a title centred on the plot is set smaller where it would come nearer the page's
  // side than a character. A plot of fixed size keeps its title whole: a metafile's frame grows to hold it.
  const int margin = doc.Drawn.FontCharWidth[kFontNumbers];
  const double room =
      context.layout.fixed ? 0 : 2.0 * (std::min(x - context.rect.left, context.rect.right - x) - margin);
  for (int k = 1; k <= 4; ++k) {
    if (Length(titles[k]) == 0) continue;
    const Slot &own = k == 1 ? t1 : t2;
    const FittedTitle fitted(context, titles[k], k == 1 ? kFontTitle1 : kFontTitle2, room);
    const Slot &s = fitted.slot();
    const SIZE size = DrawLines(context, titles[k], s.font, s.colour, x, y, kAlignMiddle, kAlignTop, 0, own.h);
    Hit(context, k, x - size.cx / 2, y, x + size.cx / 2, y + size.cy);
    y += (Breaks(titles[k]) + 1) * own.h;
  }
}

}  // namespace kv_xyplot
