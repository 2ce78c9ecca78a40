/*
 * Draws the grid, outer circle and labels of a polar plot as ellipses fitted to the plot
 * rectangle. Draw first derives the centre, ring spacing and text sizes that the other PolarGrid
 * methods read, then paints minor rings, spokes with angle labels, and major rings with radius
 * labels, so later items lie over earlier ones. Angles pass through ScreenAngle for the polar
 * options and then EllipsePoint for the position. The ellipse routines at the end choose between
 * dashed, plain and antialiased strokes and rely on the pen and line state selected beforehand.
 */
#include "plotaxes/polar_axes.h"

#include <algorithm>
#include <cmath>

#include "axes/number_format.h"
#include "axes/polar_transforms.h"
#include "axes/rounding.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/formatted_text.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/label_room.h"
#include "plotaxes/line_switches.h"
#include "plotaxes/tick_labels.h"

inline namespace kv_plotaxes {

namespace {

constexpr double kPi = 3.141592653589793;
// Bits of PolarOptions that govern the labels; bits 12 to 14 of the same word hold the ring where
// the spokes start.
constexpr int32_t kPolarVerticalLabels = 0x8;
constexpr int32_t kPolarCentredLabels = 0x10;
constexpr int32_t kPolarLabelZero = 0x20;

struct Offset {
  double x, y;
};

// Where the ray from the centre at screen angle theta meets the ellipse of width W and height H, the y axis
// pointing up.
Offset EllipsePoint(double theta, double W, double H) {
  // The level directions return an exact y of 0, which Draw compares against, and avoid a root
  // that vanishes there.
  if (std::fabs(theta) < 0.00001 || std::fabs(theta - 2 * kPi) < 0.00001) return {W / 2, 0};
  if (std::fabs(theta - kPi) < 0.00001) return {-W / 2, 0};
  double co = std::cos(theta), si = std::sin(theta);
  double root = co * co * si * si * ((H / W) * (H / W) - 1) + 1 - co * co;
  double x = root > 0 ? (H / 2) * co * si / std::sqrt(root) : (W / 2) * co;
  double rest = W > 0 ? 1 - x * x / ((W / 2) * (W / 2)) : 0;
  double y = rest > 0 ? (H / 2) * std::sqrt(rest) : 0;
  // The square roots lose the quadrant, so both signs are set again from theta, which must lie in
  // 0 to 2 pi.
  x = theta > kPi / 2 && theta < 3 * kPi / 2 ? -std::fabs(x) : std::fabs(x);
  if (theta > kPi) y = -std::fabs(y);
  return {x, y};
}

// The index counts from -3, so -2, -1 and 0 read entries 1, 2 and 3: minor grid, frame and major
// grid.
int PenWidth(const PlotDocument &doc, int index) { return doc.Drawn.LinePixelWidths[index + 3]; }

// The screen angle of data angle a (radians) by the polar options.
double ScreenAngle(const PlotDocument &doc, double a) {
  // The mirroring must come before the quarter turn. Clockwise with zero at the top, 90 degrees
  // becomes 270, then 360 taken as 0, which is the right side; the other order would put it on the
  // left.
  if ((doc.PolarOptions & kPolarClockwise) != 0) a = 2 * kPi - a;
  if ((doc.PolarOptions & kPolarZeroAtTop) != 0) a = std::fmod(a + kPi / 2, 2 * kPi);
  return a;
}

// Keeps a label's rectangle for display devices only. The count is raised before it is used as
// index, so entries start at 1 and the highest one written is kMaxTickLabelRects; further labels
// are drawn but not recorded.
void RecordLabel(DrawContext &context, int slot, const POINT &anchor, SIZE size, int flags, int mode) {
  DrawResult &result = context.result;
  if (!context.device.Display() || result.Drawn.TickLabelRectCount[slot] >= kMaxTickLabelRects) return;
  int &count = result.Drawn.TickLabelRectCount[slot];
  ++count;
  kv_AlignTextRect(anchor, size, flags, mode, result.Drawn.TickLabelRects[slot][count]);
}

class PolarGrid {
 public:
  PolarGrid(DrawContext &context, const AxisOutput &axes)
      : context_(context), axes_(axes), output_(context, axes), dc_(context.target), doc_(context.doc) {}
  void Draw(double first, double step, int divisions, int rings);

 private:
  void Spoke(double theta, int startRing);
  void Text(const char *text, int x, int y, int hAlign, int vAlign, int dir, int slot);
  // Sets the GDI pen and the context's dash, colour and width together, because the ellipse and
  // pattern line routines take their stroke from both places. A null pen leaves the previous one
  // selected.
  void Select(HPEN pen, int mask, int colour, int width) {
    if (pen != nullptr) SelectObject(dc_, pen);
    kv_SelectDashMask(context_, mask);
    context_.lines.penColour = static_cast<COLORREF>(colour);
    context_.lines.penWidth = width;
  }
  // Scale 0 is the centre and 1 the outer ring. The y offset is subtracted because EllipsePoint
  // points up while device y grows downward.
  POINT At(double theta, double scale) const {
    Offset o = EllipsePoint(theta, W_, H_);
    return POINT{cx_ + kv_NearestInt(o.x * scale), cy_ - kv_NearestInt(o.y * scale)};
  }

  DrawContext &context_;
  const AxisOutput &axes_;
  TickLabelOutput output_;
  HDC dc_;
  const PlotDocument &doc_;
  // rings_ counts the centre as ring 0, so 5 rings give 4 ellipses; rx_ and ry_ are the distances
  // between neighbouring rings.
  int W_ = 0, H_ = 0, cx_ = 0, cy_ = 0, rings_ = 2, start_ = 0, lineHeight_ = 0, hw_ = 0;
  double rx_ = 0, ry_ = 0;
};

void PolarGrid::Text(const char *text, int x, int y, int hAlign, int vAlign, int dir, int slot) {
  SIZE size{0, 0};
  kv_DrawFormattedText(context_, dc_, output_.refDc(), text, output_.Font(dir),
                       static_cast<COLORREF>(doc_.FontColor[1]), x, y, hAlign, vAlign, size, 1, 0);
  RecordLabel(context_, slot, POINT{x, y}, size, hAlign + vAlign, dir);
}

// Runs from startRing to the outer ring: with 5 rings and a start of 1 it begins a quarter of the
// way out. A start beyond the last ring draws nothing.
void PolarGrid::Spoke(double theta, int startRing) {
  if (startRing >= rings_) return;
  POINT from = At(theta, static_cast<double>(startRing) / (rings_ - 1)), to = At(theta, 1);
  kv_PatternMoveTo(context_, dc_, from.x, from.y);
  kv_PatternLineTo(context_, dc_, to.x, to.y);
}

void PolarGrid::Draw(double first, double step, int divisions, int rings) {
  const double *r = doc_.Drawn.PlotRect;
  H_ = kv_NearestInt(r[1] - r[3]);
  W_ = kv_NearestInt(r[2] - r[0]);
  cx_ = kv_NearestInt(r[0]) + W_ / 2;
  cy_ = kv_NearestInt(r[3]) + H_ / 2;
  // At least two rings keep the divisor rings_ - 1 above zero here and in Spoke.
  rings_ = std::max(rings, 2);
  rx_ = static_cast<double>(W_ / 2) / (rings_ - 1);
  ry_ = static_cast<double>(H_ / 2) / (rings_ - 1);
  divisions = std::max(divisions, 1);
  double delta = 2 * kPi / divisions;
  int minorX = doc_.MinorGridLines[1], minorY = doc_.MinorGridLines[2];
  double minorStep = minorX > 1 ? delta / minorX : delta;
  double fraction = minorY > 1 ? 1.0 / minorY : 1.0;
  lineHeight_ = doc_.Drawn.FontLineHeight[1];
  hw_ = doc_.Drawn.FontCharWidth[1] / 2;
  start_ = (doc_.PolarOptions & 0x7000) >> 12;
  SetBkMode(dc_, TRANSPARENT);
  // Without the null brush each ellipse would fill its interior and cover what was drawn before
  // it.
  HGDIOBJ brush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  // The box of the ellipse t ring spacings from the centre. GDI leaves out the right and bottom
  // edges, hence the added unit.
  auto ring = [&](double t) {
    return RECT{cx_ - kv_NearestInt(t * rx_), cy_ - kv_NearestInt(t * ry_), cx_ + kv_NearestInt(t * rx_) + 1,
                cy_ + kv_NearestInt(t * ry_) + 1};
  };
  // Minor rings.
  if (minorY > 1 && !kv_IsNullPen(axes_.minorGrid)) {
    Select(axes_.minorGrid, doc_.MinorGridLineType, doc_.MinorGridColor, PenWidth(doc_, -2));
    for (int i = 1; i < rings_; ++i)
      for (int j = 1; j < minorY; ++j) {
        // With 5 minor divisions, i = 2 and j = 3 give 1 + 3 * 0.2 = 1.6 spacings from the centre.
        RECT box = ring((i - 1) + j * fraction);
        kv_DrawEllipse(context_, dc_, box.left, box.top, box.right, box.bottom,
                       static_cast<COLORREF>(doc_.MinorGridColor), PenWidth(doc_, -2));
      }
  }
  // Spokes with their labels and minor spokes.
  bool signedAngles = (doc_.PolarOptions & kPolarSignedAngles) != 0;
  bool radians = doc_.NumberFormatX == 7 || doc_.NumberFormatX == 8;
  for (int i = 0; i < divisions; ++i) {
    double theta = ScreenAngle(doc_, i * delta);
    if (!kv_IsNullPen(axes_.grid)) {
      Select(axes_.grid, doc_.MajorGridLineType, doc_.GridColor, PenWidth(doc_, 0));
      Spoke(theta, start_);
    }
    if (i > 0 || (doc_.PolarOptions & kPolarLabelZero) != 0) {
      double value = radians ? i * delta : i * 360.0 / divisions;
      double half = radians ? kPi : 180.0;
      // 270 degrees becomes -90, while exactly 180 stays positive.
      if (signedAngles && value > half) value -= 2 * half;
      char text[33];
      int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, value, 0, doc_.NumberFormatX,
                                      doc_.ThousandsSeparators[1], doc_.decimalplaces[1]);
      // The clamp keeps the terminator inside the buffer and turns a negative length into empty
      // text.
      text[std::clamp(length, 0, 32)] = '\0';
      Offset end = EllipsePoint(theta, W_, H_);
      // Scaling both offsets by one factor keeps the label on its ray. With H_ 400 and hw_ 4 it is
      // 204 / 200 = 1.02.
      double push = H_ > 0 ? (H_ / 2.0 + hw_) / (H_ / 2.0) : 1.0;
      double ax = end.x * push, ay = end.y * push;
      // Level labels stand half a character beyond the outer ring as drawn, whose sides are whole units from the
      // centre.
      if (end.y == 0) ax = end.x >= 0 ? W_ / 2 + hw_ : -(W_ / 2 + hw_);
      // The text grows away from the circle: its left edge is anchored on the right half, its
      // right edge on the left half, its middle straight above or below. The upper half anchors
      // the bottom of the text, the lower half the top.
      int hAlign = theta < kPi / 2 || theta > 3 * kPi / 2 ? 0 : 2;
      if ((theta >= 1.5704822 && theta <= 1.5711105) || (theta >= 4.7120748 && theta <= 4.7127032)) hAlign = 6;
      int vAlign = theta < 3.1412784 ? 8 : 0;
      int x = cx_ + kv_NearestInt(ax), y = cy_ - kv_NearestInt(ay);
      bool level = std::fabs(theta) < 0.01 || std::fabs(theta - kPi) < 0.01 || std::fabs(theta - 2 * kPi) < 0.01;
      // A level label is moved half a line back toward the spoke, so that it is centred on it
      // whichever edge is anchored.
      if (level) y += vAlign == 8 ? lineHeight_ / 2 : -(lineHeight_ / 2);
      Text(text, x, y, hAlign, vAlign, 0, 1);
    }
    if (minorX > 1 && !kv_IsNullPen(axes_.grid)) {
      Select(axes_.minorGrid, doc_.MinorGridLineType, doc_.MinorGridColor, PenWidth(doc_, -2));
      for (int j = 1; j < minorX; ++j) Spoke(ScreenAngle(doc_, i * delta + j * minorStep), start_);
    }
  }
  // Rings and radius labels.
  bool top = (doc_.PolarOptions & kPolarZeroAtTop) != 0;
  bool vertical = (doc_.PolarOptions & kPolarVerticalLabels) != 0;
  bool centred = (doc_.PolarOptions & kPolarCentredLabels) != 0;
  int h = lineHeight_ / 2;
  // The radius labels follow the zero-angle spoke, so when that angle is labelled too, the
  // outermost ring gives up its own label to leave room.
  const int labelled = (doc_.PolarOptions & kPolarLabelZero) != 0 ? rings_ - 2 : rings_ - 1;
  const auto ringText = [&](int i, char(&text)[33]) {
    int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, first + i * step, step,
                                    doc_.NumberFormatY, doc_.ThousandsSeparators[2], doc_.decimalplaces[2]);
    text[std::clamp(length, 0, 32)] = '\0';
  };
  // The radius labels run along one spoke and keep a character's room between them: each takes its length along a
  // spoke it reads along, a line across one it stands on. When they would run together only every second (or
  // coarser) ring is labelled, and the last; the rings themselves stay. Decided in inches of the page, alike on every
  // output.
  const LabelInches inches(context_);
  double room = 0;
  for (int i = 1; i <= labelled; ++i) {
    char text[33];
    ringText(i, text);
    room = std::max(
        room, top == vertical ? inches.Text(text, output_.Measure(text, 0)).width : inches.LineHeight(lineHeight_));
  }
  // There is one gap fewer than there are labels, so 5 labels span 4 ring spacings.
  const double along = kv_PageInches(context_, (labelled - 1) * (top ? ry_ : rx_), top);
  const LabelThinning thin =
      kv_LabelThinningAlong(labelled, room + inches.CharWidth(doc_.Drawn.FontCharWidth[1]), along);
  for (int i = 1; i < rings_; ++i) {
    RECT box = ring(i);
    // The last ring is the plot's outline: it takes the frame pen and is drawn even when the grid
    // pen is null.
    if (i == rings_ - 1) {
      Select(axes_.frame, 1, doc_.AxisColor, PenWidth(doc_, -1));
      const ScopedClip unclipped(context_, false);
      kv_DrawEllipse(context_, dc_, box.left, box.top, box.right, box.bottom, static_cast<COLORREF>(doc_.AxisColor),
                     PenWidth(doc_, -1));
    } else if (!kv_IsNullPen(axes_.grid)) {
      Select(axes_.grid, doc_.MajorGridLineType, doc_.GridColor, PenWidth(doc_, 0));
      kv_DrawEllipse(context_, dc_, box.left, box.top, box.right, box.bottom, static_cast<COLORREF>(doc_.GridColor),
                     PenWidth(doc_, 0));
    }
    // Only the label is skipped; the ring is already drawn.
    if (i > labelled || !kv_ThinnedIn(i, thin)) continue;
    char text[33];
    ringText(i, text);
    // With W_ 400 and 5 rings, rx_ is 50, so ring 2 stands 100 units out and a level label starts
    // at cx_ + 101. Its value is first + 2 * step.
    int ringX = kv_NearestInt(i * rx_), ringY = kv_NearestInt(i * ry_);
    if (!top && !vertical) Text(text, cx_ + ringX + 1, cy_, centred ? 6 : 0, 0, 0, 2);
    if (!top && vertical) Text(text, cx_ + ringX + 1 - (centred ? h : 0), cy_, 2, 0, 2, 2);
    if (top && !vertical) Text(text, cx_, cy_ - ringY + (centred ? h : 0), 2, 8, 0, 2);
    if (top && vertical) Text(text, cx_, cy_ - ringY, centred ? 6 : 0, 8, 2, 2);
  }
  SelectObject(dc_, brush);
  // A stock pen replaces the axis pens, since GDI cannot delete a pen that is still selected.
  SelectObject(dc_, GetStockObject(BLACK_PEN));
}

}  // namespace

// first is the value at the centre and step the increase per ring. Fewer than 2 rings or 1
// division are raised to those minimums.
void kv_DrawPolarAxes(DrawContext &context, const AxisOutput &axes, double first, double step, int divisions,
                      int rings) {
  PolarGrid(context, axes).Draw(first, step, divisions, rings);
}

// Any dash mask other than all ones goes to the polygon, since Ellipse knows nothing of the
// context's pattern. Without antialiasing, or with an even width above one, the pen already
// selected in dc makes the stroke.
void kv_DrawEllipse(DrawContext &context, HDC dc, int left, int top, int right, int bottom, COLORREF colour,
                    int width) {
  if (context.lines.dash.Mask != 0xFFFFFFFFu) return kv_DrawEllipsePolygon(context, dc, left, top, right, bottom);
  if (!context.antiAlias) {
    Ellipse(dc, left, top, right, bottom);
    return;
  }
  if (width <= 1) return kv_DrawAAEllipse(dc, left, top, right, bottom, colour);
  HPEN temporary = nullptr;
  HGDIOBJ previous = nullptr;
  // An odd width is stroked one unit thinner, leaving the rest to the smooth outlines: width 5
  // uses a pen of 4 and outlines 2 units inside and outside the centre line.
  if (width % 2 != 0) {
    temporary = CreatePen(PS_SOLID, width - 1, colour);
    previous = SelectObject(dc, temporary);
  }
  Ellipse(dc, left, top, right, bottom);
  if (temporary != nullptr) {
    // The old pen must return before the temporary one can be deleted.
    SelectObject(dc, previous);
    DeleteObject(temporary);
  }
  int half = width / 2;
  kv_DrawAAEllipse(dc, left - half, top - half, right + half, bottom + half, colour);
  kv_DrawAAEllipse(dc, left + half, top + half, right - half, bottom - half, colour);
}

// Approximates the ellipse by 360 chords at one-degree rays, counterclockwise from the right. A
// single move followed by connected lines makes it one path, and the last chord returns to the
// exact starting point, so rounding leaves no opening.
void kv_DrawEllipsePolygon(DrawContext &context, HDC dc, int left, int top, int right, int bottom) {
  double W = right - left, H = bottom - top;
  int cx = (left + right) / 2, cy = (top + bottom) / 2;
  POINT first{right, cy};
  kv_PatternMoveTo(context, dc, first.x, first.y);
  for (int i = 1; i < 360; ++i) {
    Offset o = EllipsePoint(i * kPi / 180, W, H);
    kv_PatternLineTo(context, dc, cx + kv_NearestInt(o.x), cy - kv_NearestInt(o.y));
  }
  kv_PatternLineTo(context, dc, first.x, first.y);
}

}  // namespace kv_plotaxes
