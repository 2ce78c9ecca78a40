/*
 * Draws a document's reference lines one at a time, each followed by its label. For every line
 * that is not hidden, Place first works out the geometry in device units, or kNone when there is
 * nothing to draw; DrawLine then strokes it with a pen of its own, and DrawLabel sets the text
 * from the same geometry. The two entry points share this path and differ in the frame: without
 * one, positions come from the document's axis transforms, with one, from a linear mapping of the
 * frame's extents. Fonts, pens and brushes made on the way are taken out of the device context
 * before they are deleted.
 */
#include "xyplot/xy_reference_lines.h"

#include <algorithm>
#include <cmath>

#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "plotaxes/line_switches.h"
#include "plotaxes/polar_axes.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "xyplot/xy_curves.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

// Indices into PlotRect. Y0 is the bottom edge and Y1 the top, so in device units r[kY0] is the
// larger of the two.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// Bits of RefLineFlags. With none of the axis bits set, the value belongs to the X axis, or to the
// angle on a polar plot.
constexpr int32_t kOnY = 0x01, kOnX2 = 0x08, kOnY2 = 0x10, kFramed = 0x20, kOpaque = 0x40, kHidden = 0x80;
constexpr double kPi = 3.141592653589793;

// The escapement is in tenths of a degree, so 900 gives text reading upward. The caller owns the
// copy and must allow for null, which comes back when the font cannot be read or created.
HFONT TurnedCopy(HFONT font, int escapement) {
  LOGFONTA lf{};
  if (GetObjectA(font, sizeof lf, &lf) == 0) return nullptr;
  lf.lfEscapement = lf.lfOrientation = escapement;
  return CreateFontIndirectA(&lf);
}

// Where one reference line lies in device units.
struct LineGeometry {
  enum Kind { kNone, kCircle, kSpoke, kHorizontal, kVertical } kind = kNone;
  POINT a{}, b{};  // the ends of a straight line
  RECT box{};      // the box of a circle
  POINT centre{};
};

// Serves one drawing pass: it is built, Draw is called once, and it goes. A null frame means that
// the document's own axes place the lines.
class ReferenceLines {
 public:
  ReferenceLines(DrawContext &context, const RefLineFrame *frame)
      : context_(context),
        dc_(context.target),
        ref_(context.reference),
        doc_(context.doc),
        frame_(frame),
        polar_(frame == nullptr && context.doc.ScaleType == kPolarScale),
        legendFont_(kv_HandleFrom<HFONT>(context.doc.Drawn.FontHandle[kFontLegend])) {}

  void Draw() {
    SetTextAlign(dc_, TA_BOTTOM | TA_CENTER);
    // One turned font serves the labels of all vertical lines. Polar plots have no such lines, and
    // their spokes make a font for each angle.
    if (!polar_) turned_ = TurnedCopy(legendFont_, 900);
    const int count = std::min(doc_.NumRefLines, kMaxRefLines);
    // RefLines and the label texts are counted from 1.
    for (int k = 1; k <= count; ++k) DrawLine(k);
    // A font cannot be deleted properly while it is selected, so the legend font goes back in
    // before the turned copy is deleted.
    SelectObject(dc_, legendFont_);
    if (turned_ != nullptr) DeleteObject(turned_);
  }

 private:
  // A value mapped linearly onto the plot rectangle of a plot with its own shown extents.
  static int Linear(double value, double low, double high, double from, double to) {
    // The direction comes from the order of from and to. With extents 0 to 100 on a rectangle from
    // 400 (bottom) up to 100 (top), the value 25 gives 25 * -300 / 100 = -75, hence 325. The
    // extents must differ, since their span is the divisor.
    return kv_TruncatedPlotCoordinate(
        static_cast<double>(kv_ClampedPlotCoordinate((value - low) * (to - from) / (high - low))) + from);
  }

  LineGeometry PlaceLinear(const ReferenceLine &line) const {
    LineGeometry g;
    const double *r = doc_.Drawn.PlotRect;
    if ((line.RefLineFlags & kOnY) != 0) {
      const int y = Linear(line.RefLineValue, frame_->yMin, frame_->yMax, r[kY0], r[kY1]);
      // A line exactly on an edge of the rectangle is kept; one beyond it leaves the kind at kNone
      // and is skipped, label included.
      if (y < r[kY1] || y > r[kY0]) return g;
      g.kind = LineGeometry::kHorizontal, g.a = {kv_TruncatedPlotCoordinate(r[kX0]), y},
      g.b = {kv_TruncatedPlotCoordinate(r[kX1]), y};
    } else {
      const int x = Linear(line.RefLineValue, frame_->xMin, frame_->xMax, r[kX0], r[kX1]);
      if (x < r[kX0] || x > r[kX1]) return g;
      g.kind = LineGeometry::kVertical, g.a = {x, kv_TruncatedPlotCoordinate(r[kY0])},
      g.b = {x, kv_TruncatedPlotCoordinate(r[kY1])};
    }
    return g;
  }

  LineGeometry Place(const ReferenceLine &line) const {
    if (frame_ != nullptr) return PlaceLinear(line);
    LineGeometry g;
    const double *r = doc_.Drawn.PlotRect;
    const double value = line.RefLineValue;
    const int flags = line.RefLineFlags;
    if (polar_) {
      const int left = kv_TruncatedPlotCoordinate(r[kX0]), right = kv_TruncatedPlotCoordinate(r[kX1]),
                top = kv_TruncatedPlotCoordinate(r[kY1]), bottom = kv_TruncatedPlotCoordinate(r[kY0]);
      g.centre = {(left + right) / 2, (top + bottom) / 2};
      const double rmin = doc_.Settled.ExtentYLow[1], rmax = doc_.Settled.ExtentYHigh[1];
      if ((flags & kOnY) != 0) {
        if (rmax == rmin) return g;
        // Each direction has its own radius, so the circle becomes an ellipse when the rectangle
        // is not square. With extents 0 to 10 and a width of 400, the value 5 gives rx = 100.
        const double rx = (value - rmin) * ((right - left) * 0.5) / (rmax - rmin);
        const double ry = (value - rmin) * ((bottom - top) * 0.5) / (rmax - rmin);
        g.kind = LineGeometry::kCircle;
        g.box = {g.centre.x - kv_ClampedPlotCoordinate(rx), g.centre.y - kv_ClampedPlotCoordinate(ry),
                 g.centre.x + kv_ClampedPlotCoordinate(rx) + 1, g.centre.y + kv_ClampedPlotCoordinate(ry) + 1};
        return g;
      }
      // The line's value is in degrees whatever the plot's unit, while kv_PolarToPlot is given the
      // plot's own: on a plot in radians 90 is passed as about 1.571.
      double angle = doc_.PolarAngleUnit == 1 ? value : value * kPi / 180;
      int32_t px = 0, py = 0;
      kv_PolarToPlot(doc_, angle, rmax, px, py);
      g.kind = LineGeometry::kSpoke;
      g.a = g.centre;
      g.b = {px, py};
      return g;
    }
    if ((flags & kOnY) != 0 || (flags & kOnY2) != 0) {
      // When both Y bits are set the first axis wins. A line on the second axis needs a plot that
      // has one.
      if ((flags & kOnY) == 0 && doc_.YAxisType == 0) return g;
      const int y = kv_DataToPlotY(doc_, (flags & kOnY) != 0 ? 1 : 2, value);
      if (y < r[kY1] || y > r[kY0]) return g;
      g.kind = LineGeometry::kHorizontal;
      g.a = {kv_TruncatedPlotCoordinate(r[kX0]), y};
      g.b = {kv_TruncatedPlotCoordinate(r[kX1]), y};
      return g;
    }
    double x = value;
    if ((flags & kOnX2) != 0) {
      if (doc_.XAxisMode == 0 || doc_.X2Factor == 0) return g;
      // Inverts X2 = X * X2Factor + X2Offset, so that the X transform can place the line. With
      // factor 1.8 and offset 32, the X2 value 212 lands at X = 100.
      x = (value - doc_.X2Offset) / doc_.X2Factor;
    }
    const int px = kv_DataToPlotX(doc_, x);
    if (px < r[kX0] || px > r[kX1]) return g;
    g.kind = LineGeometry::kVertical;
    g.a = {px, kv_TruncatedPlotCoordinate(r[kY0])};
    g.b = {px, kv_TruncatedPlotCoordinate(r[kY1])};
    return g;
  }

  HPEN MakePen(const ReferenceLine &line, int w) const {
    const COLORREF colour = static_cast<COLORREF>(line.RefLineColor);
    const int style = frame_ != nullptr ? PS_SOLID : kv_CurvePenStyle(context_.device);
    // Elsewhere a geometric pen with flat caps is used, so that a wide line ends at the plot edge
    // instead of reaching past it by half its width.
    if (context_.device.kind == kOutputMetafile || polar_) return CreatePen(style, w, colour);
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return ExtCreatePen(static_cast<DWORD>(style) | PS_GEOMETRIC | PS_ENDCAP_FLAT, static_cast<DWORD>(w), &brush, 0,
                        nullptr);
  }

  void DrawLine(int k) {
    const ReferenceLine &line = doc_.RefLines[k];
    if ((line.RefLineFlags & kHidden) != 0) return;
    const LineGeometry g = Place(line);
    if (g.kind == LineGeometry::kNone) return;
    const double scale = frame_ != nullptr ? frame_->lineScale : context_.layout.scale;
    // At least one unit, so that a thin line scaled down does not reach a width of zero.
    const int w = std::max(1, context_.device.Length(line.RefLineWidth, scale));
    const COLORREF colour = static_cast<COLORREF>(line.RefLineColor);
    HPEN pen = MakePen(line, w);
    // A pen that could not be created is replaced by the stock black one, which must not be
    // deleted; hence the null test further down.
    HGDIOBJ oldPen = SelectObject(dc_, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
    context_.lines.penColour = colour;
    context_.lines.penWidth = w;
    kv_SelectDashMask(context_, line.RefLineType);
    if (g.kind == LineGeometry::kCircle) {
      HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
      kv_DrawEllipse(context_, dc_, g.box.left, g.box.top, g.box.right, g.box.bottom, colour, w);
      SelectObject(dc_, oldBrush);
    } else {
      const ScopedAntiAlias plain(context_, false);
      // The pattern calls only record the dashes in the path; StrokePath then draws them with the
      // selected pen. Metafiles and polar plots draw directly.
      const bool path = context_.device.kind != kOutputMetafile && context_.device.kind != 0 && !polar_;
      if (path) BeginPath(dc_);
      kv_PatternMoveTo(context_, dc_, g.a.x, g.a.y);
      kv_PatternLineTo(context_, dc_, g.b.x, g.b.y);
      if (path) {
        EndPath(dc_);
        StrokePath(dc_);
      }
    }
    SelectObject(dc_, oldPen);
    if (pen != nullptr) DeleteObject(pen);
    // The label comes after the line, so its box and text lie on top.
    if (Labelled(k, line)) DrawLabel(k, line, g, w);
  }

  // An XY plot labels a line by its flags; a plot with its own frame whenever the label has text.
  bool Labelled(int k, const ReferenceLine &line) const {
    // Both bits, 2 and 4, must be set; either one alone gives no label.
    if (frame_ == nullptr) return (line.RefLineFlags & 6) == 6;
    return kv_TextLength(context_.texts.RefLine[k]) > 0;
  }

  void DrawLabel(int k, const ReferenceLine &line, const LineGeometry &g, int w) {
    const char *text = context_.texts.RefLine[k];
    const size_t length = static_cast<size_t>(kv_TextLength(context_.texts.RefLine[k]));  // blank-padded, no NUL
    const COLORREF colour = static_cast<COLORREF>(doc_.FontColor[kFontLegend]);
    SIZE size{0, 0};
    if (g.kind == LineGeometry::kCircle) {
      kv_DrawFormattedText(context_, dc_, ref_, text, length, legendFont_, colour, g.centre.x, g.box.top, kAlignMiddle,
                           kAlignBottom, size, 1, 0);
      return;
    }
    if (g.kind == LineGeometry::kSpoke) {
      POINT from = g.a, to = g.b;
      // Taken from left to right, so dx is never negative and the text cannot end up upside down.
      if (to.x < from.x) std::swap(from, to);
      const int dx = to.x - from.x, dy = to.y - from.y;
      const int escapement = dy == 0   ? 0
                             : dx == 0 ? 900
                                       : kv_ClampedPlotCoordinate(std::atan2(dy, dx) * 180 / kPi) * 10;
      HFONT font = TurnedCopy(legendFont_, escapement);
      kv_DrawFormattedText(context_, dc_, ref_, text, length, font != nullptr ? font : legendFont_, colour,
                           (g.a.x + g.b.x) / 2, (g.a.y + g.b.y) / 2, kAlignMiddle, kAlignBottom, size, 1, 0);
      SelectObject(dc_, legendFont_);
      if (font != nullptr) DeleteObject(font);
      return;
    }
    const bool vertical = g.kind == LineGeometry::kVertical;
    // If the turned copy could not be made, the label is still drawn, in the upright legend font.
    HFONT font = vertical && turned_ != nullptr ? turned_ : legendFont_;
    const double *r = doc_.Drawn.PlotRect;
    const int x = vertical ? g.a.x : kv_ClampedPlotCoordinate(r[kX0] + r[kX1]) / 2;
    const int y = vertical ? kv_ClampedPlotCoordinate(r[kY0] + r[kY1]) / 2 : g.a.y;
    int m = 0;
    if ((line.RefLineFlags & (kFramed | kOpaque)) != 0) {
      // This call, with 0 where the later ones pass 1, is made for the text size the box needs.
      // Without a box, size and m stay zero and the label sits right against the line.
      kv_DrawFormattedText(context_, dc_, ref_, text, length, font, colour, x, y, kAlignMiddle, kAlignBottom, size, 0,
                           0);
      m = doc_.Drawn.FontCharWidth[kFontLegend] / 2;
    }
    const int cx = size.cx, cy = size.cy;
    // The box lies left of a vertical line and above a horizontal one, clear of half the line
    // width. Turned text swaps the roles of cx and cy. For a horizontal line at x 300, y 200 with
    // cx 80, cy 16, m 4 and w 2, the box runs from 256, 175 to 344, 199.
    const RECT box = vertical ? RECT{x - cy - 2 * m - w / 2, y - cx / 2 - m, x - w / 2, y + cx / 2 + m}
                              : RECT{x - cx / 2 - m, y - cy - 2 * m - w / 2, x + cx / 2 + m, y - w / 2};
    if ((line.RefLineFlags & kOpaque) != 0) {
      HBRUSH brush = CreateSolidBrush(frame_ != nullptr ? frame_->boxColor : context_.lines.symbolBackColour);
      HGDIOBJ oldBrush = SelectObject(dc_, brush);
      HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
      // With a null pen GDI draws the rectangle one pixel smaller each way; the added 1 makes up
      // for it.
      Rectangle(dc_, box.left, box.top, box.right + 1, box.bottom + 1);
      SelectObject(dc_, oldPen);
      SelectObject(dc_, oldBrush);
      DeleteObject(brush);
    }
    if ((line.RefLineFlags & kFramed) != 0) {
      HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(BLACK_PEN));
      HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
      kv_StrokeRectangle(context_, dc_, box.left, box.top, box.right, box.bottom);
      SelectObject(dc_, oldBrush);
      SelectObject(dc_, oldPen);
    }
    // The text goes last, over the filled box, and is moved off the line by m to keep the margin
    // inside the box.
    if (vertical)
      kv_DrawFormattedText(context_, dc_, ref_, text, length, font, colour, x - m - w / 2, y, kAlignMiddle,
                           kAlignBottom, size, 1, 0);
    else
      kv_DrawFormattedText(context_, dc_, ref_, text, length, font, colour, x, y - m - w / 2, kAlignMiddle,
                           kAlignBottom, size, 1, 0);
  }

  DrawContext &context_;
  HDC dc_, ref_;
  const PlotDocument &doc_;
  // Borrowed from the caller for the length of the pass; null for an XY plot.
  const RefLineFrame *frame_;
  bool polar_;
  // Belongs to the document and is not deleted here, unlike turned_, which Draw makes and deletes.
  HFONT legendFont_;
  HFONT turned_ = nullptr;
};

}  // namespace

void kv_DrawReferenceLines(DrawContext &context) {
  if (context.doc.NumRefLines <= 0 || context.doc.ScaleType == kTriangleScale) return;
  ReferenceLines(context, nullptr).Draw();
}

// The scale type is not consulted, as the frame's mapping is linear on both axes.
void kv_DrawFramedReferenceLines(DrawContext &context, const RefLineFrame &frame) {
  if (context.doc.NumRefLines <= 0) return;
  ReferenceLines(context, &frame).Draw();
}

}  // namespace kv_xyplot
