/*
 * Takes the room of numbers, titles, caption, pictures and legend off an output rectangle and fits
 * what is left to a fixed size or a required shape. kv_LayoutPlotRect alternates Edges and
 * FixedSize until the fonts settle, does so a second time when curves carry labels, and ends with
 * Finish. The working edges live in a Layout object, while the measuring, picture and legend
 * functions work from the record's PlotRect. Store and Load carry the edges between the two, so a
 * changed edge must be stored before such a function is called.
 */
#include "xyplot/xy_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "annotations/data_places.h"
#include "axes/number_format.h"
#include "axes/point_transforms.h"
#include "axes/scale_transforms.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "pictures/placed_pictures.h"
#include "documents/drawing_settings.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "xyplot/axis_text_labels.h"
#include "xyplot/legend_layout.h"
#include "xyplot/legend_clearance.h"
#include "xyplot/title_measures.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

// Indexes into PlotRect. Device y grows downward, so kY0 is the lower edge of the plot and holds
// the larger value.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// Bounds the font passes in FixedSize. A triangle plot uses all of them where fonts may shrink,
// even when its scale no longer changes.
constexpr int kMaxShrinks = 3;
// Bounds the trials in LegendAsideRoom, where the plot's size and the legend's distance from it
// depend on each other.
constexpr int kAsideTries = 4;

// Tick lengths of the output at the document's scale.
void SetTickLengths(XYDrawing &drawing) {
  // Runs before margins are measured, because a triangle's bottom margin includes the major tick
  // length, and again in Finish once the page scale is settled.
  const PlotDocument &doc = drawing.doc;
  drawing.axes.majorTickLength = kv_MilsToDevice(drawing.context, doc.TickLength);
  drawing.axes.minorTickLength = kv_MilsToDevice(drawing.context, doc.MinorTickLength);
}

// Pixel length of the line sample in the legend: a LegendLineLength of 0.5 at s 0.8 and 600 pixels
// per inch gives 240.
int SampleLength(DrawContext &context, double s) {
  return kv_ClampedPlotCoordinate(s * context.doc.LegendLineLength * context.device.metrics.PixelsPerInchX);
}

// Working state of one layout. The edges are doubles, and m_ counts in whole pixels the room the
// texts take outside them. FixedSize moves the edges without touching m_, so the margins then
// describe the same texts around a smaller or recentred plot.
class Layout {
 public:
  // Keeps references into the drawing, which must outlive this object. The output rectangle and
  // the pixels per inch are copied.
  explicit Layout(XYDrawing &drawing)
      : drawing_(drawing),
        context_(drawing.context),
        texts_(drawing.context.texts),
        target_(drawing.context.target),
        reference_(drawing.context.reference),
        doc_(drawing.doc),
        result_(drawing.context.result),
        out_(drawing.context.rect),
        sizes_(drawing.context.layout),
        ppiX_(drawing.context.device.metrics.PixelsPerInchX),
        ppiY_(drawing.context.device.metrics.PixelsPerInchY) {}

  // One iteration of the layout: the plot rectangle and the outer margins from the output rectangle.
  void Edges(double s) {
    // Each pass starts from the output rectangle again. What carries over is the record's
    // PlotRect, against which CurveLabelRoom judges where the curves leave the plot.
    const PlotDocument &d = doc_;
    sample_ = SampleLength(context_, s);
    // Selected anew on each pass, since FixedSize may have replaced the font slots after the last
    // one.
    SelectObject(reference_, kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontNumbers]));
    m_ = {};
    kv_MeasureXYMargins(drawing_);
    const LayoutMargins &M = drawing_.margins;
    const int scale = d.ScaleType;
    const bool polar = scale == kPolarScale, triangle = scale == kTriangleScale, swapped = d.Drawn.AxesSwapped != 0;
    const int lh1 = Lh(kFontNumbers), aw1 = d.Drawn.FontCharWidth[kFontNumbers];
    const bool yNone = d.NumberFormatY == kFormatNone, xNone = d.NumberFormatX == kFormatNone;
    // Extra room beside the tick labels: three characters with Y numbers, one with X numbers
    // alone, otherwise none. At a character width of 7 that is 21, 7 or 0.
    const int numberRoom = polar ? 0 : !yNone ? 3 * aw1 : !xNone ? aw1 : 0;

    // The larger of the label width and the end label's overhang is taken, not their sum.
    x0_ = out_.left + std::max(M.left, M.leftOverhang) + numberRoom;
    m_.left = std::max(M.left, M.leftOverhang) + numberRoom;
    if (!polar) {
      const char *title = swapped ? texts_.XAxis : texts_.YAxis[1];
      const int slot = swapped ? kFontXAxis : kFontYAxis;
      if (!kv_TitleEmpty(title)) {
        // A horizontal title needs its widest line and one line height. A turned one needs a line
        // height per line, so one break at height 16 takes 32.
        const int room = d.HorzYAxis != 0 && !triangle ? Lh(slot) + kv_TitleWidestLine(context_, title, slot)
                                                       : (kv_TitleBreaks(title) + 1) * Lh(slot);
        x0_ += room;
        m_.left += room;
      }
    }

    // Must come before the other three sides are worked out: it widens the margins that M refers
    // to, and they read M afterwards. The left edge is already set and is corrected by the
    // callback.
    CurveLabelRoom();

    x1_ = out_.right - std::max(M.right, M.rightOverhang) - numberRoom;
    m_.right = std::max(M.right, M.rightOverhang) + numberRoom;
    // With swapped axes the vertical sides carry the X axis titles, so the switch, the text and
    // the font slot all change together.
    if ((d.YAxisType != 0 && !swapped) || (d.XAxisMode != 0 && swapped)) {
      const char *title = swapped ? texts_.X2Axis : texts_.YAxis[2];
      const int slot = swapped ? kFontXAxis : kFontYAxis;
      if (!kv_TitleEmpty(title)) {
        const int room = d.HorzYAxis != 0 ? Lh(slot) + kv_TitleWidestLine(context_, title, slot)
                                          : aw1 + (kv_TitleBreaks(title) + 1) * Lh(slot);
        x1_ -= room;
        m_.right += room;
      }
    }

    const int B = out_.bottom;
    const char *bottomTitle = swapped ? texts_.YAxis[1] : texts_.XAxis;
    // Counts one line of the bottom title. Its further lines are added after the top titles.
    if (polar)
      y0_ = B - (lh1 / 2 + M.bottom);
    else if (!kv_TitleEmpty(bottomTitle))
      y0_ = B - lh1 - Lh(kFontXAxis) - M.bottom;
    else if (xNone && yNone)
      y0_ = B - M.bottom;
    else if (xNone)
      y0_ = B - (lh1 / 2 + M.bottom);
    else
      y0_ = B - lh1 - M.bottom;
    // Each branch subtracts whole numbers, so the cast loses nothing.
    m_.bottom = static_cast<int>(B - y0_);
    // A minimum, not an addition: with a note line height of 16 the bottom keeps about 50 pixels
    // even if the texts need less.
    if (triangle && (d.TriangleOptions & 0x10) != 0) {
      const int dd = kv_ClampedPlotCoordinate(3.115 * Lh(kFontNote));
      y0_ = std::min(y0_, static_cast<double>(B - dd));
      m_.bottom = std::max(m_.bottom, dd);
    }
    if (d.Caption != 0 && kv_TextLength(d.FileTitle) > 0) {
      y0_ -= lh1;
      m_.bottom += lh1;
    }

    const int T = out_.top;
    const char *titles[5] = {nullptr, texts_.Title[1], texts_.Title[2], texts_.Title[3], texts_.Title[4]};
    y1_ = T;
    // Without numbers and a first title the plot may start at the output's top edge. Line breaks
    // in that title are counted further down.
    if (!(xNone && yNone && kv_TitleEmpty(titles[1]))) {
      y1_ = T + lh1;
      m_.top = lh1;
      if (!kv_TitleEmpty(titles[1])) y1_ += Lh(kFontTitle1), m_.top += Lh(kFontTitle1);
    }
    // The axis lines end in arrowheads here, so the top and right keep a least room. At a line
    // height of 16 the edges stay 25 pixels inside the output, while margins up to that size are
    // set to 24.
    if (d.GridType == 0) {
      y1_ = std::max(y1_, T + 1.5 * lh1 + 1);
      x1_ = std::min(x1_, out_.right - 1.5 * lh1 - 1);
      const int n = kv_ClampedPlotCoordinate(1.5 * lh1);
      if (m_.top <= n + 1) m_.top = n;
      if (m_.right <= n + 1) m_.right = n;
    }
    if (!kv_TitleEmpty(titles[1])) Add(m_.top, y1_, kv_TitleBreaks(titles[1]) * Lh(kFontTitle1));
    for (int k = 2; k <= 4; ++k)
      if (!kv_TitleEmpty(titles[k])) Add(m_.top, y1_, (kv_TitleBreaks(titles[k]) + 1) * Lh(kFontTitle2));
    if (!polar && !kv_TitleEmpty(bottomTitle)) {
      const int more = kv_TitleBreaks(bottomTitle) * Lh(kFontXAxis);
      y0_ -= more;
      m_.bottom += more;
    }
    // The edge keeps the fraction that the margin drops: a line height of 15 moves the edge by
    // 22.5 and the margin by 22.
    if (d.AxesAtZero != 0 && scale == kLinearScale && d.GridType == 0) {
      y1_ += 1.5 * lh1;
      m_.top = static_cast<int>(m_.top + 1.5 * lh1);
    }
    if (scale == kGrainSizeScale) {
      Add(m_.top, y1_, 2 * lh1);
      y0_ -= 2 * lh1;
      m_.bottom += 2 * lh1;
      if ((d.GrainSizeOpts & 0x40000000) != 0) Add(m_.top, y1_, lh1);
    }
    if (triangle) {
      y1_ += 1.433 * lh1;
      m_.top = static_cast<int>(m_.top + 1.433 * lh1);
    }
    if (d.XAxisMode != 0) {
      const char *top = swapped ? texts_.YAxis[2] : texts_.X2Axis;
      if (!kv_TitleEmpty(top)) Add(m_.top, y1_, (kv_TitleBreaks(top) + 1) * Lh(kFontXAxis));
    }
    Add(m_.top, y1_, lh1 / 2 + M.top);
    if (triangle && (d.TriangleOptions & 0x20) != 0) Add(m_.top, y1_, M.top);
    if (polar) Add(m_.top, y1_, lh1 / 2 + aw1 / 2);  // the top spoke label stands half a character off the circle
    // The picture step works with the record, so the edges are stored before it and read back
    // after it.
    Store();
    kv_MakeRoomForPlacedImages(context_, out_, sizes_.deviceWidth, sizes_.deviceHeight, m_.left, m_.top, m_.right,
                               m_.bottom);
    Load();
    // The legend comes last because it is laid out about the rectangle that the texts and pictures
    // have left.
    LegendPushIn();
    LegendAsideRoom();
  }

  // A round polar plot: its width and height are one length in inches.
  bool Square() const { return doc_.ScaleType == kPolarScale && (doc_.PolarOptions & 4) != 0; }

  // The plot's wanted width and height in device units: its fixed size, a round plot taking the smaller side of its
  // fixed size, or of its room, in inches in both directions.
  std::pair<double, double> WantedPlot() const {
    // A map of fixed size is fitted to its output at the shape its equal scale gives it.
    if (doc_.ScaleType == kMercatorScale && sizes_.fixed) return MapShape(sizes_.deviceWidth, sizes_.deviceHeight);
    if (!Square()) return {sizes_.deviceWidth, sizes_.deviceHeight};
    // The side is in inches, so unequal resolutions still give a round plot: a fixed 3 by 2 inches
    // at 600 by 300 pixels per inch gives a side of 2 and a plot of 1200 by 600 pixels.
    const double side =
        sizes_.fixed ? std::min(sizes_.plotWidth, sizes_.plotHeight) : std::min(x1_ - x0_, y0_ - y1_) / ppiX_;
    return {ppiX_ * side, ppiY_ * side};
  }

  // A fixed-size plot: 1 when the fonts were made smaller and the iteration must run again.
  bool FixedSize(double &s, int &shrinks) {
    const PlotDocument &d = doc_;
    // A plot that is neither round nor of fixed size keeps the edges found by Edges, and s stays
    // as passed in.
    if (!Square() && !sizes_.fixed) return false;
    auto [W, H] = WantedPlot();
    // The middle of the available room, taken before the edges change, so that the resized plot
    // can be centred on it.
    const double cx = std::trunc((x0_ + x1_) / 2), cy = std::trunc((y0_ + y1_) / 2);
    // A page larger than its output's room is shown smaller as a whole, its fonts with its plot, on every output
    // but a pen plotter's.
    if (kv_FixedPageShrinksFonts(context_.device) && shrinks < kMaxShrinks) {
      const double shrink = kv_FixedSizeFontScale(out_, W, H, x1_ - x0_, y0_ - y1_);
      // Triangle plots run every iteration for their equilateral shape, but their fonts only ever grow smaller.
      const double f = d.ScaleType == kTriangleScale ? std::min(shrink, 1.0) : shrink;
      // Within half a percent of full size counts as fitting: 0.997 ends the font passes, 0.99
      // asks for another.
      if (f < 0.995 || d.ScaleType == kTriangleScale) {
        // The scale replaces the earlier one instead of multiplying it. Returning true sends the
        // caller back to Edges, because texts in the new fonts take a different room.
        context_.layout.scale = f;
        kv_CreateFontSlots(context_, target_, reference_, f);
        ++shrinks;
        s = f;
        return true;
      }
    }
    // The whole figure, plot and margins together. A negative margin counts as none.
    const double L = x0_ - std::max(m_.left, 0), Tp = y1_ - std::max(m_.top, 0);
    const double R = x1_ + std::max(m_.right, 0), Bt = y0_ + std::max(m_.bottom, 0);
    const double rw = out_.right - out_.left, rh = out_.bottom - out_.top;
    const bool fits = W <= x1_ - x0_ && H <= y0_ - y1_ && R - L <= rw && Bt - Tp <= rh && L >= out_.left &&
                      Tp >= out_.top && R <= out_.right && Bt <= out_.bottom;
    // Kept from before the reduction, as the base for s below.
    const double wanted = W;
    if (!fits && W > 0 && H > 0 && R > L && Bt > Tp) {
      // The tightest of four limits, the plot against its room and the figure against the output.
      // A plot 1000 wide in a room of 800 gives at most 0.8, and using k for both sides keeps the
      // shape.
      const double k = std::min({(x1_ - x0_) / W, (y0_ - y1_) / H, rw / (R - L), rh / (Bt - Tp)});
      W = k * W;
      H = k * H;
    }
    // A cropped high-resolution bitmap keeps the plot's upper left corner where it is; otherwise
    // the plot is centred.
    if (!(context_.BitmapPicture() && context_.device.HiDpi() && d.CropPicture)) {
      x0_ = cx - std::trunc(W / 2);
      y1_ = cy - std::trunc(H / 2);
    }
    x1_ = x0_ + W;
    y0_ = y1_ + H;
    // The share of the wanted width that is drawn: 1 when it fitted, 0.8 when 1000 became 800. The
    // legend's line samples follow it.
    if (wanted > 0) s = (x1_ - x0_) / wanted;
    sample_ = SampleLength(context_, s);
    Store();
    return false;
  }

  // The corrections after the loop: Mercator aspect, truncation, hit rectangles, labels, overlay, shapes.
  void Finish(double s, const PlotDocument *overlayBase) {
    const PlotDocument &d = doc_;
    const int scale = d.ScaleType;
    if (context_.device.HiDpi()) s *= context_.device.HiDpiFactor();
    context_.layout.scale = s;
    if (scale == kMercatorScale) Mercator();
    // Follows Mercator, whose centring can leave half pixels.
    x0_ = std::trunc(x0_), y0_ = std::trunc(y0_), x1_ = std::trunc(x1_), y1_ = std::trunc(y1_);
    Store();
    // Circles and triangles are left out, as the strips lie along the four sides of a rectangle.
    if (context_.device.Display() && scale != kPolarScale && scale != kTriangleScale) HitRects();
    LabelSides sides{0, 0, 0, 0};
    kv_MeasureXYLabels(context_, out_, sides);
    Load();
    // An overlay has to lie exactly on its base, so the edges, extents and scale worked out so far
    // give way to the base's.
    if (overlayBase != nullptr) {
      const PlotDocument &base = *overlayBase;
      x0_ = base.Drawn.PlotRect[kX0], y0_ = base.Drawn.PlotRect[kY0], x1_ = base.Drawn.PlotRect[kX1],
      y1_ = base.Drawn.PlotRect[kY1];
      result_.Settled.ExtentXLow = base.Settled.ExtentXLow, result_.Settled.ExtentXHigh = base.Settled.ExtentXHigh;
      for (int k = 1; k <= 2; ++k)
        result_.Settled.ExtentYLow[k] = base.Settled.ExtentYLow[k],
        result_.Settled.ExtentYHigh[k] = base.Settled.ExtentYHigh[k];
      s = context_.layout.scale = base.Drawn.DrawScale;
    }
    sample_ = SampleLength(context_, s);
    SetTickLengths(drawing_);
    if (scale == kTriangleScale) Equilateral();
    if (d.SquareLogs != 0 && (scale == kLogLogScale || scale == kTripartiteScale) && d.UserSize == 0) SquareDecades();
    Store();
    // Needs the final stored rectangle, so it follows the last change of shape.
    PlaceLegend();
    // PlaceLegend sets no output limit for a fixed size, so the finished figure is moved as a
    // whole if it sticks out.
    if (sizes_.fixed && (scale == kTriangleScale || scale == kPolarScale)) KeepFigureInside();
  }

  OuterMargins margins() const { return m_; }

 private:
  int Lh(int slot) const { return doc_.Drawn.FontLineHeight[slot]; }
  // Suits the top side, where edge and margin grow in the same direction. At the bottom the edge
  // falls as the margin grows, so those steps are written out.
  static void Add(int &margin, double &edge, int room) {
    edge += room;
    margin += room;
  }
  // Store writes through result_ and Load reads through doc_, so the layout relies on both
  // reaching the same record.
  void Store() {
    result_.Drawn.PlotRect[kX0] = x0_, result_.Drawn.PlotRect[kY0] = y0_, result_.Drawn.PlotRect[kX1] = x1_,
    result_.Drawn.PlotRect[kY1] = y1_;
  }
  void Load() {
    x0_ = doc_.Drawn.PlotRect[kX0], y0_ = doc_.Drawn.PlotRect[kY0], x1_ = doc_.Drawn.PlotRect[kX1],
    y1_ = doc_.Drawn.PlotRect[kY1];
  }

  // Room for the curve labels against the plot rectangle of the last layout.
  void CurveLabelRoom() {
    const LayoutMargins &M = drawing_.margins;
    // The callback runs after each shown curve and reads the widened margin through the reference
    // M.
    kv_MeasureCurveLabels(drawing_, false, [this, &M] {
      x0_ = std::max<double>(kv_ClampedPlotCoordinate(x0_), M.left);
      m_.left = std::max(m_.left, M.left);
    });
  }

  void LegendPushIn() {
    // Whatever the legend box reaches beyond the output is taken off the plot on that side: a box
    // ending at 1030 in an output ending at 1000 moves x1_ in by 30. The margins in m_ stay as
    // they are, and Finish lays the legend out again.
    kv_LayoutLegend(context_, sample_, drawing_.legend);
    if (doc_.Drawn.NumLegendEntries <= 0) return;
    const RECT &b = drawing_.legend.Box;
    if (b.right > out_.right) x1_ -= b.right - out_.right;
    if (b.left < out_.left) x0_ += out_.left - b.left;
    if (b.top < out_.top) y1_ += out_.top - b.top;
    if (b.bottom > out_.bottom) y0_ -= b.bottom - out_.bottom;
    Store();
  }

  // Lays the legend out at its place about the stored plot rectangle and slides it off a polar or triangle plot:
  // within the output, or on a page of fixed size, which is one figure, to the same place about the plot on every
  // output.
  void PlaceLegend() {
    const PlotDocument &d = doc_;
    kv_LayoutLegend(context_, sample_, drawing_.legend);
    if (d.ScaleType != kTriangleScale && d.ScaleType != kPolarScale) return;
    // The distance kept for the labels between figure and legend: a tick of 10, characters of 7
    // and a line height of 16 give 10 + 28 + 8 = 46.
    const int labelRoom =
        drawing_.axes.majorTickLength + 4 * d.Drawn.FontCharWidth[kFontNumbers] + Lh(kFontNumbers) / 2;
    const std::optional<RECT> room = sizes_.fixed ? std::nullopt : std::optional<RECT>(out_);
    if (d.ScaleType == kTriangleScale)
      kv_KeepLegendOffTriangle(d, room, labelRoom, drawing_.legend);
    else
      kv_KeepLegendOffCircle(d, room, labelRoom, drawing_.legend);
  }

  // On a polar or triangle page of fixed size whose output does not hold it with its legend beside the plot, the room
  // the legend takes beyond the plot's margins, found about the plot as the page will place it, is kept from the
  // plot's room: the fixed size and the fonts fit the output with the legend beside the plot.
  void LegendAsideRoom() {
    const PlotDocument &d = doc_;
    if (!sizes_.fixed || (d.ScaleType != kTriangleScale && d.ScaleType != kPolarScale) ||
        d.Drawn.NumLegendEntries <= 0 || (d.LegendFlags & kLegendPlacedByUser) != 0)
      return;
    // The trials overwrite both the edges and the stored rectangle, so each way out after this
    // point must put the saved room back.
    const double room[4] = {x0_, y0_, x1_, y1_};
    const double cx = std::trunc((x0_ + x1_) / 2), cy = std::trunc((y0_ + y1_) / 2);
    const auto [W, H] = WantedPlot();
    // A legend slides farther out about a smaller plot: where the output does not hold the figure, the plot is taken
    // again at the size the output leaves it beside the legend, until the two agree.
    double k = 1, left = 0, right = 0, top = 0, bottom = 0;
    for (int tries = 0; tries < kAsideTries; ++tries) {
      // Centres the trial plot as FixedSize will, so that the legend is tested at the place it
      // will really have.
      x0_ = cx - std::trunc(k * W / 2), y1_ = cy - std::trunc(k * H / 2);
      x1_ = x0_ + k * W, y0_ = y1_ + k * H;
      if (d.ScaleType == kTriangleScale) Equilateral();
      Store();
      PlaceLegend();
      const RECT &b = drawing_.legend.Box;
      // How far the legend reaches past the margins. With the plot's left edge at 200, a margin of
      // 60 and a box starting at 110, left is 30.
      left = std::max(0.0, (x0_ - m_.left) - b.left), right = std::max(0.0, b.right - (x1_ + m_.right));
      top = std::max(0.0, (y1_ - m_.top) - b.top), bottom = std::max(0.0, b.bottom - (y0_ + m_.bottom));
      const bool inside = std::min<double>(x0_ - m_.left, b.left) >= out_.left &&
                          std::max<double>(x1_ + m_.right, b.right) <= out_.right &&
                          std::min<double>(y1_ - m_.top, b.top) >= out_.top &&
                          std::max<double>(y0_ + m_.bottom, b.bottom) <= out_.bottom;
      // Valid for the first trial alone. Later trials use a reduced plot, and fitting then means
      // that the legend's room still has to be set aside.
      if (inside && tries == 0) {  // the output holds the figure as it stands
        x0_ = room[0], y0_ = room[1], x1_ = room[2], y1_ = room[3];
        Store();
        return;
      }
      // The factor that makes the trial plot fit beside its margins and legend: an output 1000
      // wide less 100 for margins and 100 for the legend leaves 800, so a trial 1000 wide gives
      // 0.8.
      const double fit = std::min((out_.right - out_.left - m_.left - m_.right - left - right) / (x1_ - x0_),
                                  (out_.bottom - out_.top - m_.top - m_.bottom - top - bottom) / (y0_ - y1_));
      // Stops when less than half a percent remains to be taken off, or when margins and legend
      // leave no room at all.
      if (!(fit > 0 && fit < 0.995)) break;
      // Factors build up over the trials: 0.8 and then 0.95 make 0.76 of the wanted size.
      k *= fit;
    }
    x0_ = room[0], y0_ = room[1], x1_ = room[2], y1_ = room[3];
    // Room passes from the plot to the margins, rounded up there so that 12.3 counts as 13.
    // FixedSize then sizes fonts and plot with the legend included.
    if (left > 0) x0_ += left, m_.left += static_cast<int>(std::ceil(left));
    if (right > 0) x1_ -= right, m_.right += static_cast<int>(std::ceil(right));
    if (top > 0) y1_ += top, m_.top += static_cast<int>(std::ceil(top));
    if (bottom > 0) y0_ -= bottom, m_.bottom += static_cast<int>(std::ceil(bottom));
    Store();
  }

  // The plot and its legend moved together as little as brings the figure (the plot, its margins and the legend)
  // inside the output where the output holds it.
  void KeepFigureInside() {
    if (doc_.Drawn.NumLegendEntries <= 0) return;
    const RECT &b = drawing_.legend.Box;
    const double left = std::min<double>(x0_ - m_.left, b.left), right = std::max<double>(x1_ + m_.right, b.right);
    const double top = std::min<double>(y1_ - m_.top, b.top), bottom = std::max<double>(y0_ + m_.bottom, b.bottom);
    // Moves by whole pixels, rounded so that the side that stuck out ends inside: a low of -3.4
    // against 0 gives 4, a high of 1003.4 against 1000 gives -4. A figure larger than the output
    // is not moved.
    const auto shift = [](double low, double high, LONG from, LONG to) {
      if (high - low > to - from) return 0.0;
      return low < from ? std::ceil(from - low) : high > to ? std::floor(to - high) : 0.0;
    };
    const double dx = shift(left, right, out_.left, out_.right), dy = shift(top, bottom, out_.top, out_.bottom);
    if (dx == 0 && dy == 0) return;
    // Plot and legend box take the same step, so their distance is kept without a new legend
    // layout.
    x0_ += dx, x1_ += dx, y0_ += dy, y1_ += dy;
    RECT &box = drawing_.legend.Box;
    box.left += static_cast<LONG>(dx), box.right += static_cast<LONG>(dx);
    box.top += static_cast<LONG>(dy), box.bottom += static_cast<LONG>(dy);
    Store();
  }

  // A plot w by h at the map's equal scale: its longer side shortened to the shape of the mapped extents. A side the
  // equal scale would make too short for two labels keeps that room: two lines of numbers, or twice the wider end X
  // label and a gap of two characters; the map's curve then shows too.
  std::pair<double, double> MapShape(double w, double h) const {
    const PlotDocument &d = doc_;
    // Mercator heights grow without bound toward the poles, so the latitudes are held within 85
    // degrees.
    const double low = std::max(d.Settled.ExtentYLow[1], -85.0), high = std::min(d.Settled.ExtentYHigh[1], 85.0);
    const double mx = std::fabs(d.Settled.ExtentXHigh - d.Settled.ExtentXLow);
    // Converts radians to degrees, the unit of the X extent, so that both ratios below can be
    // compared.
    const double my = std::fabs((kv_MercatorY(high) - kv_MercatorY(low)) * 57.29577951);
    if (mx <= 0 || my <= 0 || w <= 0 || h <= 0) return {w, h};
    // Degrees per pixel in each direction. Extents of 360 by 180 in a room of 600 by 600 give 0.6
    // and 0.3, so the width stays and the height becomes 300.
    const double rx = mx / w, ry = my / h;
    const LayoutMargins &M = drawing_.margins;
    const double leastHeight = 2.0 * Lh(kFontNumbers), leastWidth = 4.0 * std::max(M.leftOverhang, M.rightOverhang) +
                                                                    2.0 * d.Drawn.FontCharWidth[kFontNumbers];
    if (rx > ry) return {w, std::min(h, std::max(my * w / mx, leastHeight))};
    if (rx < ry) return {std::min(w, std::max(h * mx / my, leastWidth)), h};
    return {w, h};
  }

  void Mercator() {
    const PlotDocument &d = doc_;
    // The limited latitudes go into the record too, so that the extents agree with the shape
    // worked out by MapShape.
    result_.Settled.ExtentYLow[1] = std::max(d.Settled.ExtentYLow[1], -85.0);
    result_.Settled.ExtentYHigh[1] = std::min(d.Settled.ExtentYHigh[1], 85.0);
    const double w = std::fabs(x1_ - x0_), h = std::fabs(y0_ - y1_);
    const auto [width, height] = MapShape(w, h);
    // A shortened side shrinks about its middle, which keeps the map centred in its room.
    if (height != h) {
      const double c = (y0_ + y1_) / 2;
      y1_ = c - height / 2, y0_ = c + height / 2;
    }
    if (width != w) {
      const double c = (x0_ + x1_) / 2;
      x0_ = c - width / 2, x1_ = c + width / 2;
    }
  }

  void HitRects() {
    const LayoutMargins &M = drawing_.margins;
    const int h = Lh(kFontNumbers) / 2, a = doc_.Drawn.FontCharWidth[kFontNumbers];
    const LONG x0 = static_cast<LONG>(x0_), y0 = static_cast<LONG>(y0_), x1 = static_cast<LONG>(x1_),
               y1 = static_cast<LONG>(y1_);
    // Strips below, left, above and right of the plot, set off by half a number line or one
    // character. The right one stays a character wide even when its margin is 0.
    result_.Drawn.AxisHitRects[0] = {x0, y0 + h, x1, y0 + h + M.bottom};
    result_.Drawn.AxisHitRects[1] = {x0 - a - M.left, y1, x0 - a, y0};
    result_.Drawn.AxisHitRects[2] = {x0, y1 - h - M.top, x1, y1 - h};
    result_.Drawn.AxisHitRects[3] = {x1 + a, y1, x1 + 2 * a + std::max(M.right, 0), y0};
  }

  void Equilateral() {
    constexpr double kSine60 = 0.8660253882;
    // Tries the full width first: 800 wide needs a height of about 693. If the room is only 600
    // high, the height rules and the width becomes about 693. Either way the triangle stays
    // centred.
    double w = x1_ - x0_, h = kSine60 * w;
    if (y0_ - h >= y1_) {
      const double c = (y0_ + y1_) / 2;
      y1_ = c - h / 2, y0_ = c + h / 2;
    } else {
      h = y0_ - y1_;
      w = h / kSine60;
      const double c = (x0_ + x1_) / 2;
      x0_ = c - w / 2, x1_ = c + w / 2;
    }
  }

  void SquareDecades() {
    const PlotDocument &d = doc_;
    // The extents must be above 0 for the logarithms; kv_LayOutXYPlot gives up before the layout
    // when kv_FixXYExtents finds otherwise.
    const double dx = std::fabs(std::log10(d.Settled.ExtentXHigh) - std::log10(d.Settled.ExtentXLow));
    const double dy = std::fabs(std::log10(d.Settled.ExtentYHigh[1]) - std::log10(d.Settled.ExtentYLow[1]));
    if (!(dx > 0) || !(y0_ - y1_ > 0)) return;
    // Compares pixels per decade. Three decades across and two up in a room of 900 by 900 give r =
    // 2/3, so the height drops to 600 and each decade takes 300 both ways.
    const double r = (dy / dx) * (x1_ - x0_) / (y0_ - y1_);
    if (r <= 1) {
      const double h = r * (y0_ - y1_), c = (y0_ + y1_) / 2;
      y1_ = c - h / 2, y0_ = c + h / 2;
    } else {
      const double w = (x1_ - x0_) / r, c = (x0_ + x1_) / 2;
      x0_ = c - w / 2, x1_ = c + w / 2;
    }
  }

  XYDrawing &drawing_;
  DrawContext &context_;
  const DrawTexts &texts_;
  HDC target_, reference_;
  const PlotDocument &doc_;
  DrawResult &result_;
  const RECT out_;
  const DrawLayout &sizes_;
  const double ppiX_, ppiY_;
  // Current until the next Load; the record lags behind them until Store.
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  OuterMargins m_{};
  // Must match the current s before the legend is laid out, since the samples are part of its
  // width.
  int sample_ = 0;
};

// Tells whether a second layout round is worth running, by the same test of hidden curves and
// empty labels that kv_MeasureCurveLabels applies.
bool HasCurveLabels(const PlotDocument &doc) {
  const ShownCurves shown = kv_ShownCurves(doc);
  for (int c = shown.first; c <= shown.last; ++c)
    if (doc.CurveHidden[c] == 0 && kv_TextLength(doc.CurveLabel[c]) > 0) return true;
  return false;
}

}  // namespace

void kv_MeasureXYMargins(XYDrawing &drawing) {
  const PlotDocument &doc = drawing.doc;
  const XYTicks &t = drawing.ticks;
  LayoutMargins &margins = drawing.margins;
  SetTickLengths(drawing);
  // Cleared first, because later steps only widen margins and would otherwise keep the room of an
  // earlier pass.
  margins = {};
  if (doc.ScaleType == kTriangleScale) {
    const int aw = doc.Drawn.FontCharWidth[kFontNumbers];
    margins.left = margins.right = 4 * aw;
    // With a character width of 7 and a tick of 10 this is 28.19, cut to 28.
    margins.bottom = static_cast<int>(2.598 * aw + drawing.axes.majorTickLength);
  } else {
    // Element 0 is the first Y axis and element 1 the second. Both are measured with the tick
    // count of the first.
    const double yFirst[2] = {t.yRun.from, t.y2Run.from}, yLast[2] = {t.yMax, t.y2Max}, yStep[2] = {t.yStep, t.y2Step};
    kv_MeasureLayoutTexts(drawing.context, drawing.axes, yFirst, yLast, t.yRun.count, yStep, t.xRun.from, t.xRun.count,
                          t.xStep, margins);
  }
  // Custom axis labels stand where the tick labels do: the axis titles go beyond the wider of the two.
  LabelSides room{0, 0, 0, 0};
  kv_XYLabelRoom(drawing.context, room);
  margins.left = std::max(margins.left, room[0]);
  margins.top = std::max(margins.top, room[1]);
  margins.right = std::max(margins.right, room[2]);
  margins.bottom = std::max(margins.bottom, room[3]);
}

void kv_MeasureCurveLabels(XYDrawing &drawing, bool bothSides, const std::function<void()> &afterCurve) {
  const PlotDocument &d = drawing.doc;
  DrawContext &context = drawing.context;
  LayoutMargins &M = drawing.margins;
  const double *r = d.Drawn.PlotRect;
  const int rx0 = kv_ClampedPlotCoordinate(r[kX0]), rx1 = kv_ClampedPlotCoordinate(r[kX1]);
  const ShownCurves shown = kv_ShownCurves(d);
  for (int c = shown.first; c <= shown.last; ++c) {
    if (d.CurveHidden[c] != 0) continue;
    if (kv_TextLength(d.CurveLabel[c]) > 0) {
      SIZE size{0, 0};
      kv_DrawFormattedText(context, context.target, context.reference, d.CurveLabel[c], sizeof d.CurveLabel[c],
                           kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontLegend]),
                           static_cast<COLORREF>(d.FontColor[kFontLegend]), 0, 0, kAlignStart, kAlignTop, size, 0, 0);
      const int w = size.cx, h = size.cy;
      // The low 16 bits give the axis, held to 1 to kMaxYAxes so that a stray value still names an
      // existing axis.
      const int axis = std::clamp(d.AxisNum[c] & 0xFFFF, 1, kMaxYAxes);
      bool entered = false, left = false;
      // Curves count from 1 and take CurvePoints places each, so with 100 points curve 3 starts at
      // 200. The product is formed in size_t to keep large tables from overflowing an int.
      const size_t column = static_cast<size_t>(c - 1) * static_cast<size_t>(d.CurvePoints);
      for (int i = 0; i < d.NumPoints[c] && !left && d.XData != nullptr; ++i) {
        int32_t px, py;
        kv_DataToPlotPoint(d, axis, d.XData[column + i], d.YData[column + i], px, py);
        const bool inside = px >= r[kX0] && px <= r[kX1] && py >= r[kY1] && py <= r[kY0];
        if (inside) {
          entered = true;
          continue;
        }
        // Points before the curve first enters the plot do not count as leaving it.
        if (!entered) continue;
        left = true;
        if (px < r[kX0]) {
          M.left = std::max(M.left, w);
        } else if (px > r[kX1]) {
          M.right = std::max(M.right, w);
        } else {
          // The label is centred on the point where the curve leaves: 20 pixels right of the left
          // edge, a label 60 wide needs 10 on the left.
          int32_t &across = py > r[kY0] ? M.bottom : M.top;
          across = std::max(across, h);
          M.left = std::max(M.left, rx0 - (px - w / 2));
          M.right = std::max(M.right, (px + w / 2) - rx1);
        }
      }
      // Covers curves that stay inside as well as those that never enter.
      if (!left && d.NumPoints[c] > 0 && d.XData != nullptr) {
        const int end = kv_DataToPlotX(d, d.XData[column + d.NumPoints[c] - 1]);
        if (bothSides) {
          M.left = std::max(M.left, rx0 - (end - w));
          M.right = std::max(M.right, end + w - rx1);
        } else {
          // Capped at the right edge, so a last point far beyond it asks for no more than the
          // label's width.
          const int e = std::min(end, rx1);
          if ((d.InvertAxis & 1) != 0) {
            if (e - w < rx0) M.left = std::max(M.left, rx0 - (e - w));
          } else if (e + w > rx1) {
            M.right = std::max(M.right, e + w - rx1);
          }
        }
      }
    }
    afterCurve();
  }
}

OuterMargins kv_LayoutPlotRect(XYDrawing &drawing) {
  DrawContext &context = drawing.context;
  const PlotDocument &doc = drawing.doc;
  Layout layout(drawing);
  double s = 1.0;
  // Labels are judged against the stored rectangle, which in the first round comes from before
  // this layout. The second round judges them against the rectangle just found.
  for (int outer = 0; outer < 2; ++outer) {
    s = 1.0;
    // The first round may have left reduced fonts, and the second has to start from full size like
    // the first.
    if (outer == 1 && context.layout.scale != 1.0) kv_CreateFontSlots(context, context.target, context.reference, 1.0);
    context.layout.scale = 1.0;
    for (int shrinks = 0;;) {
      layout.Edges(s);
      if (!layout.FixedSize(s, shrinks)) break;
    }
    if (!HasCurveLabels(doc)) break;
  }
  layout.Finish(s, context.pass != 0 ? context.overlayBase : nullptr);
  return layout.margins();
}

}  // namespace kv_xyplot
