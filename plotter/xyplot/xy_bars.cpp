/*
 * Draws one curve of a bar chart as a row of bars with their labels and error bars.
 * kv_DrawCurveBars checks the curve number and hands the work to a BarRow, which computes the
 * widths, makes the pen and brush, draws bar by bar, adds an optional common outline and then
 * releases its tools. Bar rectangles are kept as category axis by value axis, and are turned into
 * window coordinates for horizontal charts just before output. The selected pen, brush, font and
 * clip rectangle are shared state between these steps, so their order matters. kv_BarPercentTotal
 * supplies the sum a caller passes in for percentages taken over all curves.
 */
#include "xyplot/xy_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "axes/number_format.h"
#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"
#include "documents/drawing_settings.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "support/window_utils.h"
#include "xyplot/xy_curve_symbols.h"
#include "xyplot/xy_error_bars.h"
#include "xyplot/xy_point_map.h"
#include "documents/curve_visibility.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// Bits of BarChartOptions, which can be combined. kPercentOfAll has an effect only together with
// kPercentLabels, since it just picks the whole that the percentage is taken of.
enum : int32_t {
  kStacked = 0x0002,
  kAmplitudeLabels = 0x0004,
  kPercentLabels = 0x0008,
  kLabelsOutside = 0x0010,
  kSpanIntervals = 0x0020,
  kPercentOfAll = 0x0040,
  kUniqueColours = 0x0080,
  kBaseAtMinimum = 0x0100,
  kNoBlackBorder = 0x0200,
  kOutlineExtremes = 0x0400,
  kShaded = 0x0800,
};

int Plot(const AxisTransform &t, double v) {
  // Stays 0, and is returned as such, if the transform leaves it unwritten.
  int32_t p = 0;
  kv_AxisToPlot(t, v, p);
  return p;
}

// Deletes a pen or brush unless it is one of the stock objects that MakePen, MakeBrush and
// MakeTools may put in its place. The object must no longer be selected in a device context.
void DeleteMade(HGDIOBJ object) {
  if (object != nullptr && object != GetStockObject(NULL_PEN) && object != GetStockObject(BLACK_PEN) &&
      object != GetStockObject(NULL_BRUSH))
    DeleteObject(object);
}

// A label of one bar: its text, size and the space it needs inside the bar.
struct BarLabel {
  char text[64] = "";
  SIZE size{0, 0};
};

// Draws one curve once: Geometry adds to counters that start at zero, and CleanUp deletes the
// tools, so a second Draw on the same object would go wrong. The context and the regions are held
// by reference and must outlive the object.
class BarRow {
 public:
  BarRow(DrawContext &context, int curve, double percentTotal, const PlotClipRegions &regions)
      : context_(context),
        curve_(curve),
        hdc_(context.target),
        reference_(context.reference),
        doc_(context.doc),
        regions_(regions),
        percentTotal_(percentTotal),
        options_(context.doc.BarChartOptions),
        horizontal_(context.doc.Drawn.AxesSwapped != 0),
        style_(context.doc.FillStyle[curve]),
        tx_(kv_XAxisTransform(context.doc)),
        ty1_(kv_YAxisTransform(context.doc, 1)),
        ty_(kv_YAxisTransform(context.doc, kv_CurveYAxis(context.doc, curve))) {}

  void Draw() {
    Geometry();
    MakeTools();
    for (int i = 1; i <= n_; ++i) DrawBar(i);
    DrawOutline();
    CleanUp();
  }

 private:
  double X(int i) const { return kv_X(doc_, i, curve_); }
  double Y(int i) const { return kv_Y(doc_, i, curve_); }

  // Works out the offsets and widths in X data units. With a spacing of 1, group width 0.8, bar
  // width 0.5 and two curves, offset_ is 0.1 + 0.5 * 0.8 / 4 = 0.2, groupW_ is 0.8 and barW_ is
  // 0.4. BarRect then puts curve 1 at x + 0.2 to x + 0.4 and curve 2 at x + 0.6 to x + 0.8.
  void Geometry() {
    const PlotDocument &d = doc_;
    for (int k = kv_ShownCurves(d).first; k <= kv_ShownCurves(d).last; ++k)
      if (d.CurveHidden[k] == 0 && d.HoldsErrorValues[k] == 0) ++nS_;
    // At least 1, because the widths are divided by it.
    nS_ = std::max(1, nS_);
    // A bar that spans to the next point needs one, so the last point gets no bar.
    n_ = d.NumPoints[curve_] - ((options_ & kSpanIntervals) != 0 ? 1 : 0);
    if ((options_ & kPercentLabels) != 0)
      for (int i = 1; i <= n_; ++i) total_ += Y(i);
    // The first two points set the spacing for the whole row; a single point takes the full X
    // extent.
    dx_ = d.NumPoints[curve_] >= 2 ? X(2) - X(1) : d.Settled.ExtentXHigh - d.Settled.ExtentXLow;
    // Written as a negated test so that NaN is caught along with zero and negative spacing.
    if (!(dx_ > 0)) dx_ = 1;
    // Widths of 0 or less draw full width.
    const double group = d.BarGroupWidth > 0 ? d.BarGroupWidth : 1.0, bar = d.BarWidth > 0 ? d.BarWidth : 1.0;
    offset_ = (1 - group) * dx_ * 0.5;
    if (bar < 1)
      offset_ += (options_ & kStacked) != 0 ? (1 - bar) * dx_ * group * 0.5 : (1 - bar) * dx_ * group / (nS_ * 2.0);
    groupW_ = dx_ * group;
    barW_ = groupW_ * bar;
    // One common outline can replace the separate borders only when the bars touch, which needs a
    // single curve at full width, and when all bars share one colour.
    outlineOnly_ = (options_ & kOutlineExtremes) != 0 && d.NumCurves == 1 && bar >= 1 && group >= 1 &&
                   (options_ & kUniqueColours) == 0;
  }

  HGDIOBJ MakePen(COLORREF colour) const {
    const int width = doc_.Drawn.LinePixelWidths[curve_ + 3];
    // Mitred joins keep the corners of the bars square. If no pen can be made, the stock black pen
    // stands in.
    HPEN pen = kv_DevicePen(context_.device, PS_SOLID | PS_JOIN_MITER, width, colour);
    return pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN);
  }

  HGDIOBJ MakeBrush(COLORREF colour) const {
    // Style 1 is solid and higher styles are hatches, shifted so that style 2 becomes GDI's hatch
    // 0 (horizontal) and style 7 hatch 5 (diagonal cross). Style 0 is hollow and does not come
    // here.
    HBRUSH brush = style_ == 1 ? CreateSolidBrush(colour) : CreateHatchBrush(style_ - 2, colour);
    return brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH);
  }

  // A hollow bar carries the curve's colour in its pen, a filled one in its brush with a black
  // border. Leaving out the black border is ignored when the common outline is drawn, because that
  // outline uses this pen.
  void MakeTools() {
    const COLORREF colour = context_.CurveColour(curve_);
    if (style_ == 0) {
      brush_ = GetStockObject(NULL_BRUSH);
      pen_ = MakePen(colour);
    } else {
      pen_ = (options_ & kNoBlackBorder) != 0 && !outlineOnly_ ? MakePen(colour) : MakePen(RGB(0, 0, 0));
      brush_ = MakeBrush(colour);
      SetBkMode(hdc_, TRANSPARENT);
    }
    kv_SelectBoth(hdc_, reference_, pen_);
    kv_SelectBoth(hdc_, reference_, brush_);
    kv_SelectBoth(hdc_, reference_, kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[kFontNumbers]));
    // The previous alignment is kept so that CleanUp can put it back.
    oldAlign_ = SetTextAlign(hdc_, TA_CENTER);
    // In opaque mode GDI also paints the gaps of a hatched brush with the background colour.
    SetBkMode(hdc_, (options_ & kLabelsOutside) != 0 ? TRANSPARENT : OPAQUE);
  }

  // The colour of bar i of a single curve with a colour for every bar.
  void BarColour(int i) {
    if (doc_.NumCurves == 1 && (options_ & kUniqueColours) != 0 && i >= 2) {
      // Bar i borrows the colour of curve i; bar 1 keeps the one from MakeTools.
      const COLORREF colour = context_.CurveColour(i);
      HGDIOBJ &made = style_ == 0 ? pen_ : brush_;
      HGDIOBJ fresh = style_ == 0 ? MakePen(colour) : MakeBrush(colour);
      // The new object is selected before the old one is deleted, since an object still selected
      // must not be deleted. It then takes the member's place, so CleanUp has just the last one
      // left to delete.
      kv_SelectBoth(hdc_, reference_, fresh);
      DeleteMade(made);
      made = fresh;
    } else {
      // DrawErrorBars leaves the stock black pen selected, so the border pen is selected again for
      // each bar.
      kv_SelectBoth(hdc_, reference_, pen_);
    }
  }

  // The sum of the values at point i of the earlier curves that have the sign of this curve's value.
  double StackBase(int i) const {
    // Positive and negative values pile up separately from zero. With earlier values 2 and -1, a
    // bar of 4 starts at 2 and a bar of -4 starts at -1; a value of 0 starts at 0.
    const double y = Y(i);
    double base = 0;
    for (int k = 1; k < curve_; ++k) {
      // Curves may differ in length, and a shorter one adds nothing here. Values outside the
      // cutoff are left out too, as DrawBar draws no bar for them.
      if (doc_.NumPoints[k] < i) continue;
      const double yk = kv_Y(doc_, i, k);
      if (kv_OutsideYCutoff(doc_, yk)) continue;
      if ((yk < 0 && y < 0) || (yk > 0 && y > 0)) base += yk;
    }
    return base;
  }

  // The bar of point i across the category axis (left, right) and along the value axis (top at the value end,
  // bottom at the base).
  RECT BarRect(int i, bool span) const {
    const double x = X(i);
    RECT r{};
    if ((options_ & kStacked) != 0) {
      r.left = Plot(tx_, x + offset_);
      // Reading X(i + 1) is within range because Geometry lowers n_ by one when bars span
      // intervals.
      r.right = (span ? Plot(tx_, X(i + 1)) : Plot(tx_, x + barW_ + offset_)) + 1;
      const double base = StackBase(i), end = Y(i) + base;
      // Stacked bars are all placed on Y axis 1, whatever axis the curve has, so that the pieces
      // of one stack meet.
      r.top = Plot(ty1_, end);
      r.bottom = Plot(ty1_, base);
      if (r.top > r.bottom) std::swap(r.top, r.bottom);
      // Rectangle leaves out the bottom row, so the extra unit makes the border fall on the base
      // position itself.
      r.bottom += 1;
    } else {
      // Shift to this curve's slot within the group, in X data units.
      const double s = (curve_ - 1) * groupW_ / nS_;
      r.left = Plot(tx_, s + x + offset_);
      r.right = (span ? Plot(tx_, s + X(i + 1)) : Plot(tx_, ((curve_ - 1) * groupW_ + barW_) / nS_ + x + offset_)) + 1;
      r.top = Plot(ty_, Y(i));
      if ((options_ & kBaseAtMinimum) != 0)
        r.bottom = static_cast<LONG>(horizontal_ ? std::trunc(doc_.Drawn.PlotRect[kX0])
                                                 : std::trunc(doc_.Drawn.PlotRect[kY0] + 1));
      else
        r.bottom = Plot(ty_, 0);
    }
    // Keeps every bar at least one unit wide. In a horizontal chart right lies below left in
    // value, because positions up the window get smaller, so the limit works the other way round.
    r.right = horizontal_ ? std::min(r.right, r.left - 1) : std::max(r.right, r.left + 1);
    return r;
  }

  // Draws the bar first, then its labels, then its error bars, so that the later ones lie on top.
  // A point outside the cutoff is skipped altogether and also adds nothing to the outline.
  void DrawBar(int i) {
    if (kv_OutsideYCutoff(doc_, Y(i))) return;
    BarColour(i);
    const RECT r = BarRect(i, (options_ & kSpanIntervals) != 0);
    // Without a pen the fill has no border of its own; DrawOutline adds the common one after the
    // last bar.
    if (outlineOnly_) kv_SelectBoth(hdc_, reference_, GetStockObject(NULL_PEN));
    if (style_ == 1 && (options_ & kShaded) != 0 && r.left + 1 < r.right) {
      // Saved and put back because PlaceLabel and DrawOutline test against this same rectangle.
      const RECT saved = context_.lines.clipRect;
      const double *p = doc_.Drawn.PlotRect;
      context_.lines.clipRect = {kv_ClampedPlotCoordinate(p[kX0]), kv_ClampedPlotCoordinate(p[kY1]),
                                 kv_ClampedPlotCoordinate(p[kX1]) + 1, kv_ClampedPlotCoordinate(p[kY0]) + 1};
      kv_DrawShadedBar(context_, hdc_, reference_, r.left, r.top, r.right, r.bottom, horizontal_ ? 1 : 0);
      context_.lines.clipRect = saved;
    } else {
      const RECT d = horizontal_ ? RECT{r.top, r.left, r.bottom, r.right} : r;
      // With context_.clip set the clip regions are not switched by DrawErrorBars, and the
      // coordinates are limited in the drawing code instead.
      if (context_.clip)
        kv_DrawFilledRect(context_, hdc_, reference_, d.left, d.top, d.right, d.bottom, 1);
      else
        Rectangle(hdc_, d.left, d.top, d.right, d.bottom);
    }
    if (outlineOnly_) {
      kv_SelectBoth(hdc_, reference_, pen_);
      // The first bar adds its base corner, and each bar its two top corners: three bars give 1 +
      // 6 = 7 points, and DrawOutline adds an eighth at the base. The right corner is one less
      // because right lies just past the bar.
      if (outline_.empty()) outline_.push_back({r.left, r.bottom});
      outline_.push_back({r.left, r.top});
      outline_.push_back({r.right - 1, r.top});
    }
    DrawLabels(i, r);
    DrawErrorBars(i, r);
  }

  // The closed outline over the tops of the bars drawn, from the base of the first to the base under the last.
  void DrawOutline() {
    // A single bar gives three points, so fewer means there is no outline to draw.
    if (outline_.size() < 3) return;
    outline_.push_back({outline_.back().x, outline_.front().y});
    for (POINT &p : outline_) {
      if (context_.clip) {
        p.x = std::clamp(p.x, context_.lines.clipRect.left, context_.lines.clipRect.right);
        p.y = std::clamp(p.y, context_.lines.clipRect.top, context_.lines.clipRect.bottom);
      }
      if (horizontal_) std::swap(p.x, p.y);
    }
    const int count = static_cast<int>(outline_.size());
    if (context_.device.kind == kOutputMetafile) {
      // For a metafile the figure is closed by repeating the first point rather than by a path.
      // count was taken before this, hence count + 1.
      outline_.push_back(outline_.front());
      Polyline(hdc_, outline_.data(), count + 1);
      return;
    }
    BeginPath(hdc_);
    Polyline(hdc_, outline_.data(), count);
    // Closing the figure joins the last corner to the first as a proper corner instead of leaving
    // two line ends.
    CloseFigure(hdc_);
    EndPath(hdc_);
    StrokePath(hdc_);
  }

  void Measure(BarLabel &label, bool formatted) const {
    HFONT font = kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[kFontNumbers]);
    // The same call PlaceLabel draws with, but with 0 where that passes 1; here just the size it
    // returns matters.
    if (formatted)
      kv_DrawFormattedText(context_, hdc_, reference_, label.text, font, 0, 0, 0, kAlignStart, kAlignTop, label.size, 0,
                           0);
    else
      GetTextExtentPoint32A(reference_, label.text, static_cast<int>(std::strlen(label.text)), &label.size);
  }

  // Prepares the texts and sizes, then places each label. The number format is BarLabelFmt if set,
  // otherwise that of the Y axis, otherwise 0.
  void DrawLabels(int i, const RECT &bar) {
    const bool amplitude = (options_ & kAmplitudeLabels) != 0, percent = (options_ & kPercentLabels) != 0;
    if (!amplitude && !percent) return;
    BarLabel labels[2];
    if (amplitude) {
      const int format = doc_.NumberFormatY;
      const int code = doc_.BarLabelFmt != kFormatNone ? doc_.BarLabelFmt : format != kFormatNone ? format : 0;
      const int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), labels[0].text, sizeof labels[0].text - 1, Y(i), 0,
                                            code, doc_.ThousandsSeparators[2], doc_.decimalplaces[2]);
      // The formatter is given 63 of the 64 characters, so the terminator has room; a negative
      // length yields an empty text.
      labels[0].text[std::max(0, length)] = '\0';
      Measure(labels[0], true);
    }
    if (percent) {
      // A value of 5 in a whole of 20 prints as 25.0%. A whole of 0 prints 0% instead of dividing
      // by zero.
      const double total = (options_ & kPercentOfAll) != 0 ? percentTotal_ : total_;
      if (total != 0)
        std::snprintf(labels[1].text, sizeof labels[1].text, "%3.1f%%", Y(i) * 100 / total);
      else
        std::snprintf(labels[1].text, sizeof labels[1].text, "0%%");
      Measure(labels[1], false);
    }
    const bool both = amplitude && percent;
    for (int k = 0; k < 2; ++k)
      if (k == 0 ? amplitude : percent) PlaceLabel(labels[k], k == 0, both, bar);
  }

  // Places a label at the value end of the bar, inside or outside it. Inside labels are left out
  // when the bar is too short, and a label that would cross the clip rectangle is dropped whole
  // rather than cut.
  void PlaceLabel(const BarLabel &label, bool upper, bool both, const RECT &bar) {
    const bool outside = (options_ & kLabelsOutside) != 0;
    const int W = label.size.cx, H = label.size.cy, q = H / 4;
    const int length = std::abs(bar.bottom - bar.top);
    RECT r{};
    if (horizontal_) {
      if (!outside && length < W + q) return;
      // Here top is the value end, so top beyond bottom means that the bar runs to the right; an
      // inside label then sits left of its end, an outside one right of it.
      if (bar.top > bar.bottom)
        r.left = outside ? bar.top + q : bar.top - W - q;
      else
        r.left = outside ? bar.top - W - q : bar.top + q;
      r.right = r.left + W;
      const int middle = (bar.left + bar.right) / 2;
      r.top = both ? (upper ? middle - H : middle) : middle - H / 2;
    } else {
      // With a text height of 12, one label needs 15 units: a gap of 3 plus the text. The lower of
      // two needs 27, so a bar 20 long shows just the amplitude.
      const int needed = outside ? 0 : both && !upper ? 9 * H / 4 : 5 * H / 4;
      if (length < needed) return;
      const int a = doc_.Drawn.FontCharWidth[kFontNumbers];
      // Half a character wider than the text on either side, which gives the cleared background a
      // margin.
      r.left = (bar.left + bar.right - W - a) / 2;
      r.right = (bar.left + bar.right + W + a) / 2;
      const bool above = outside ? bar.top < bar.bottom : bar.top >= bar.bottom;
      // For an upright bar ending at 100 with text height 12, outside labels start at 85 and 73,
      // and inside ones at 103 and 115.
      const int nearest = above ? bar.top - 5 * H / 4 : bar.top + q;
      const int further = above ? bar.top - 9 * H / 4 : bar.top + 5 * H / 4;
      // Both labels: the amplitude label takes the upper slot.
      r.top = !both ? nearest : (upper == above ? further : nearest);
    }
    r.bottom = r.top + H;
    const RECT &c = context_.lines.clipRect;
    if (r.left < c.left || r.top < c.top || r.right > c.right || r.bottom > c.bottom) return;
    // Clears the bar's fill behind the text so that it stays readable.
    if (!outside) kv_ClearRect(hdc_, r, context_.device.kind);
    HFONT font = kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[kFontNumbers]);
    const COLORREF colour = static_cast<COLORREF>(doc_.FontColor[kFontNumbers]);
    SIZE size{};
    if (horizontal_)
      kv_DrawFormattedText(context_, hdc_, reference_, label.text, font, colour, r.left, r.top, kAlignStart, kAlignTop,
                           size, 1, 0);
    else
      kv_DrawFormattedText(context_, hdc_, reference_, label.text, font, colour, (bar.left + bar.right) / 2, r.top,
                           kAlignMiddle, kAlignTop, size, 1, 0);
  }

  // The error bars of point i along the value axis, for the Y set and the X set of the curve.
  void DrawErrorBars(int i, const RECT &bar) {
    if (doc_.ErrorBarType[0][curve_] == 0 && doc_.ErrorBarType[1][curve_] == 0) return;
    const int axis = kv_CurveYAxis(doc_, curve_);
    const double x = X(i), y = Y(i);
    // Takes the limits in either order, so it also works for an extent whose low value is the
    // larger one.
    const auto within = [](double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    if (!within(x, doc_.Settled.ExtentXLow, doc_.Settled.ExtentXHigh) ||
        !within(y, doc_.Settled.ExtentYLow[axis], doc_.Settled.ExtentYHigh[axis]))
      return;
    kv_SelectBoth(hdc_, reference_, GetStockObject(BLACK_PEN));
    HPEN pen = kv_ErrorBarPen(context_, curve_);
    // Taken without the span, so the error bars are centred on the bar's regular width even when
    // it is drawn to the next point.
    const RECT whole = BarRect(i, false);
    const int centre = (whole.left + whole.right) / 2;
    for (int e = 0; e <= 1; ++e) {
      if (doc_.ErrorBarType[e][curve_] == 0) continue;
      const int method = doc_.ErrorBarMethod[e][curve_];
      const double plus = doc_.ErrorBarPlus[e][curve_], minus = doc_.ErrorBarMinus[e][curve_];
      // Nothing to draw for a zero fixed amount, a zero percentage, or two amounts not above zero.
      // Method 3 takes its amounts from other curves point by point, so it is not decided here.
      if ((method == 0 && doc_.ErrorBarFixed[e][curve_] == 0) ||
          (method == 1 && doc_.ErrorBarPercent[e][curve_] == 0) || (method == 2 && plus <= 0 && minus <= 0))
        continue;
      // Widened to the device region so the caps are not cut at the plot edge; the plot region is
      // selected again after the stroke.
      if (!context_.clip && regions_.device != nullptr) SelectClipRgn(hdc_, regions_.device);
      const bool paths = context_.device.kind != kOutputMetafile;
      if (paths) BeginPath(hdc_);
      SelectObject(hdc_, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
      // These calls also draw the caps, so they have to come after BeginPath for the caps to be
      // stroked with the stem.
      const int top = ErrorEnd(i, e, +1, bar, centre), bottom = ErrorEnd(i, e, -1, bar, centre);
      const double *p = doc_.Drawn.PlotRect;
      const LONG lo = kv_ClampedPlotCoordinate(horizontal_ ? p[kX0] : p[kY1]),
                 hi = kv_ClampedPlotCoordinate(horizontal_ ? p[kX1] : p[kY0]);
      // ErrorEnd returns unlimited positions, so the stem is cut to the plot rectangle here.
      Line(centre, std::clamp<LONG>(top, lo, hi), centre, std::clamp<LONG>(bottom, lo, hi));
      if (paths) EndPath(hdc_), StrokePath(hdc_);
      if (!context_.clip && regions_.plot != nullptr) SelectClipRgn(hdc_, regions_.plot);
    }
    kv_SelectBoth(hdc_, reference_, GetStockObject(BLACK_PEN));
    if (pen != nullptr) DeleteObject(pen);
  }

  // A line given across and along the value axis.
  void Line(int across0, int along0, int across1, int along1) const {
    if (horizontal_) std::swap(across0, along0), std::swap(across1, along1);
    MoveToEx(hdc_, across0, along0, nullptr);
    LineTo(hdc_, across1, along1);
  }

  // The plus (sign +1) or minus end of error set e at point i, its cap drawn when it lies in the plot rectangle;
  // the bar's value end for a side not shown.
  int ErrorEnd(int i, int e, int sign, const RECT &bar, int centre) const {
    const int method = doc_.ErrorBarMethod[e][curve_];
    const double amount = sign > 0 ? doc_.ErrorBarPlus[e][curve_] : doc_.ErrorBarMinus[e][curve_];
    // A type whose low two bits are 1 shows the plus side only, 2 the minus side only; other
    // values show both.
    if ((doc_.ErrorBarType[e][curve_] & 3) == (sign > 0 ? 2 : 1) || (method == 2 && amount <= 0)) return bar.top;
    const double y = Y(i);
    double v = y, source = 0;
    const int sourceCurve = doc_.ErrorBarSourceCurves[e][sign > 0 ? 1 : 2][curve_];
    switch (method) {
      // For y = 50 and 10 percent the ends are 55 and 45.
      case 1: v = (1 + sign * doc_.ErrorBarPercent[e][curve_] * 0.01) * y; break;
      case 2: v = y + sign * amount; break;
      case 3:
        // A source curve that is missing or too short leaves the amount at 0, so the end falls on
        // the value itself.
        if (sourceCurve >= 1 && sourceCurve <= std::min(doc_.NumCurves, kMaxCurves) && doc_.NumPoints[sourceCurve] >= i)
          source = kv_Y(doc_, i, sourceCurve);
        v = y + sign * source;
        break;
      default: v = y + sign * doc_.ErrorBarFixed[e][curve_];
    }
    // Moves the end up or down with the piece of the stack it belongs to.
    if ((options_ & kStacked) != 0) v += StackBase(i);
    const int end = Plot(ty_, v);
    const double *p = doc_.Drawn.PlotRect;
    const double lo = horizontal_ ? p[kX0] : p[kY1], hi = horizontal_ ? p[kX1] : p[kY0];
    const int half = kv_ErrorBarHalfWidth(context_);
    if (end >= lo && end <= hi) Line(centre - half, end, centre + half, end);
    return end;
  }

  // Stock objects go into both device contexts first, because pen_ and brush_ may still be
  // selected there.
  void CleanUp() {
    kv_SelectBoth(hdc_, reference_, GetStockObject(BLACK_PEN));
    kv_SelectBoth(hdc_, reference_, GetStockObject(NULL_BRUSH));
    DeleteMade(pen_);
    DeleteMade(brush_);
    SetTextAlign(hdc_, oldAlign_);
    SetBkMode(hdc_, TRANSPARENT);
  }

  DrawContext &context_;
  int curve_;
  HDC hdc_, reference_;
  const PlotDocument &doc_;
  const PlotClipRegions &regions_;
  double percentTotal_;
  int32_t options_;
  bool horizontal_;
  int style_;
  AxisTransform tx_, ty1_, ty_;
  int nS_ = 0, n_ = 0;
  double total_ = 0, dx_ = 1, offset_ = 0, groupW_ = 0, barW_ = 0;
  bool outlineOnly_ = false;
  HGDIOBJ pen_ = nullptr, brush_ = nullptr;
  UINT oldAlign_ = 0;
  // Corners in category and value coordinates until DrawOutline swaps them for horizontal charts.
  std::vector<POINT> outline_;
};

}  // namespace

// Negative values lower the sum, so it can be 0 even with data; DrawLabels allows for that.
double kv_BarPercentTotal(const PlotDocument &doc) {
  double total = 0;
  for (int k = kv_ShownCurves(doc).first; k <= kv_ShownCurves(doc).last; ++k)
    if (doc.CurveHidden[k] == 0 && doc.HoldsErrorValues[k] == 0)
      for (int i = 1; i <= doc.NumPoints[k]; ++i) total += kv_Y(doc, i, k);
  return total;
}

// A curve number out of range is ignored without a message.
void kv_DrawCurveBars(DrawContext &context, int curve, double percentTotal, const PlotClipRegions &regions) {
  if (curve < 1 || curve > context.doc.NumCurves || curve > kMaxCurves) return;
  BarRow(context, curve, percentTotal, regions).Draw();
}

}  // namespace kv_xyplot
