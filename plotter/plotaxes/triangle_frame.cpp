/*
 * Draws a triangle plot's frame in layers: ticks or grid lines, then tick labels, then the
 * classification diagram, and the outline on top. A table of three sides, chosen by direction,
 * drives the work: each row says where a side starts and ends, which corner its grid lines aim at,
 * and how its labels are turned, aligned and shifted. The tick loop measures labels without
 * drawing them, so that those meeting at a corner can be moved apart first. On a display, the
 * label rectangles also go into the result. Pens and turned fonts made here are deselected before
 * they are deleted.
 */
#include "plotaxes/triangle_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "axes/number_format.h"
#include "axes/rounding.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/corner_labels.h"
#include "plotaxes/tick_labels.h"
#include "plotaxes/triangle_diagrams.h"

inline namespace kv_plotaxes {

namespace {

// Option bit that runs each side's scale the other way. Table slot 0 stays the base, 1 the right
// side and 2 the left in both directions, so number formats keep to their side.
constexpr int32_t kClockwise = 2;
constexpr int32_t kFeldspar = 32;

struct Side {
  // Values rise from `from` to `to`. `grid` is the third corner, and the grid lines run parallel
  // to the edge from `from` to `grid`.
  POINT from, to, grid;
  int font;  // 0 the Numbers font, 1 turned +60 degrees, 2 turned -60 degrees
  int hAlign, vAlign;
  // `tick` points outwards and continues the grid line beyond the side. `shift` moves the label
  // from the tick's end by half a line height across its text, which centres it on the tick.
  POINT tick, shift;
  // Correction added to the stored rectangle of a turned label; zero for the side with level text.
  POINT rectMove;
};

// The turn of each label font in tenths of a degree: the Numbers font, and its copies turned +60 and -60 degrees.
constexpr int kTurns[3] = {0, 600, -600};

// A tick label: its side, its tick, its font, its text and where it stands.
struct Label {
  int side, tick;
  HFONT font;
  char text[33];
  TurnedLabel box;
};

// At each corner one side ends and another starts: the first label of the side that starts there moves out along
// its tick until it stands clear of the last label of the side that ends there.
void SeparateCornerLabels(std::vector<Label> &labels, const Side (&sides)[3], int n, int gap, int reach) {
  for (int s = 0; s < 3; ++s) {
    // The sides form a closed loop, so if neither side 0 nor side 1 starts at this corner, side 2
    // does and needs no test.
    int next = 0;
    while (next < 2 && (sides[next].from.x != sides[s].to.x || sides[next].from.y != sides[s].to.y)) ++next;
    const auto last =
        std::find_if(labels.begin(), labels.end(), [&](const Label &l) { return l.side == s && l.tick == n; });
    const auto first =
        std::find_if(labels.begin(), labels.end(), [&](const Label &l) { return l.side == next && l.tick == 0; });
    // With the feldspar option the end labels are never made, so nothing is found and nothing
    // moves.
    if (last != labels.end() && first != labels.end())
      kv_MoveLabelClear(last->box, first->box, sides[next].tick, gap, reach);
  }
}

// The pen of anti-aliased lines: a solid pen one unit thinner, and the width handed to the thick-line primitive.
HPEN SmoothPen(LineState &lines, HDC dc, int width, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, std::max(1, width - 1), colour);
  SelectObject(dc, pen);
  // Widths 1 and 2 both give a pen of 1, and the -1 keeps them apart for the line code. Width 3
  // gives 2 for both. The caller must deselect and delete the pen.
  lines.penWidth = width == 2 ? -1 : std::max(1, width - 1);
  return pen;
}

}  // namespace

void kv_DrawTriangleFrame(DrawContext &context, const AxisOutput &axes, int &n) {
  HDC dc = context.target, refDc = context.reference;
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  const int32_t options = doc.TriangleOptions;
  // Every position and value below is divided by n, so it must be at least 1.
  if (n < 1) n = 5;
  double M = (options & kTriangleFractions) != 0 ? 1 : 100;
  const double *r = doc.Drawn.PlotRect;
  POINT A{kv_TruncInt(r[0]), kv_TruncInt(r[1])}, B{kv_TruncInt(r[2]), kv_TruncInt(r[1])};
  POINT C{(A.x + B.x) / 2, kv_TruncInt(r[3])};
  HFONT numbers = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[1]);
  LOGFONTA description{};
  GetObjectA(numbers, sizeof description, &description);
  HFONT turned[2];
  for (int k = 0; k < 2; ++k) {
    // Element 0 is turned +60 degrees and element 1 -60, so a side's font number less one is the
    // index here.
    description.lfEscapement = description.lfOrientation = k == 0 ? 600 : -600;
    turned[k] = CreateFontIndirectA(&description);
  }
  int L = axes.majorTickLength, g = doc.Drawn.FontLineHeight[1];
  // A tick of length 10 along a 60-degree edge becomes 5 across and 9 down or up.
  int cos60 = kv_NearestInt(0.5 * L), sin60 = kv_NearestInt(static_cast<double>(0.8660254f) * L);
  // The factors are half the sine and half the cosine of 60 degrees: a line height of 20 gives 9
  // and 5.
  int shiftA = kv_NearestInt(static_cast<double>(0.4330127f) * g), shiftB = kv_NearestInt(0.25 * g);
  int q = g / 4, tq = 3 * g / 4;
  Side sides[3];
  if ((options & kClockwise) == 0) {
    sides[0] = {A, B, C, 1, 2, 0, {-cos60, sin60}, {-shiftA, -shiftB}, {tq, q}};
    sides[1] = {B, C, A, 0, 0, 0, {L, 0}, {0, -(g / 2)}, {0, 0}};
    sides[2] = {C, A, B, 2, 2, 8, {-cos60, -sin60}, {-shiftA, shiftB}, {tq, 0}};
  } else {
    sides[0] = {B, A, C, 2, 0, 0, {cos60, sin60}, {shiftA, -shiftB}, {-tq, q}};
    sides[1] = {C, B, A, 1, 0, 0, {cos60, -sin60}, {-shiftA, -shiftB}, {q, -tq}};
    sides[2] = {A, C, B, 0, 2, 0, {-L, 0}, {0, -(g / 2)}, {0, 0}};
  }

  bool grid = axes.GridType(doc) == 1;
  SelectObject(dc, grid ? axes.grid : axes.tick);
  context.lines.penColour = static_cast<COLORREF>(grid ? doc.GridColor : doc.AxisColor);
  context.lines.penWidth = doc.Drawn.LinePixelWidths[3];
  kv_SelectDashMask(context, 1);
  HPEN smooth =
      context.antiAlias ? SmoothPen(context.lines, dc, context.lines.penWidth, context.lines.penColour) : nullptr;
  // The labels are measured as the ticks are drawn and drawn after all three sides, once the two labels of each
  // corner stand apart.
  std::vector<Label> labels;
  for (int s = 0; s < 3; ++s) {
    const Side &side = sides[s];
    HFONT font = side.font == 0 ? numbers : turned[side.font - 1];
    for (int i = 0; i <= n; ++i) {
      // Multiplying before dividing keeps rounding from adding up and makes i = n land exactly on
      // the corner. From 100 to 400 with n = 5, tick 2 stands at 220.
      POINT P{side.from.x + (side.to.x - side.from.x) * i / n, side.from.y + (side.to.y - side.from.y) * i / n};
      // G moves along the edge from `grid` to `to` by the same share as P along its side, which
      // keeps the line parallel. At i = n both meet in the corner and the line has no length.
      POINT G{side.grid.x + (side.to.x - side.grid.x) * i / n, side.grid.y + (side.to.y - side.grid.y) * i / n};
      POINT E{P.x + side.tick.x, P.y + side.tick.y};
      kv_PatternMoveTo(context, dc, E.x, E.y);
      if (!grid) {
        kv_PatternLineTo(context, dc, P.x, P.y);
      } else if (doc.MajorGridLineType == 1) {
        // Tick and grid line share one pattern here, so a single stroke from the tick's end does
        // for both.
        kv_PatternLineTo(context, dc, G.x, G.y);
      } else {
        // The previous pass left the grid's pattern selected, so the tick needs mask 1 again
        // before the grid line gets its own.
        kv_SelectDashMask(context, 1);
        kv_PatternLineTo(context, dc, P.x, P.y);
        kv_SelectDashMask(context, doc.MajorGridLineType);
        kv_PatternLineTo(context, dc, G.x, G.y);
      }
      // The tick is already drawn at this point; the feldspar option drops just the labels at the
      // two ends.
      if ((options & kFeldspar) != 0 && (i == 0 || i == n)) continue;
      Label label{s, i, font, {}, {}};
      const int length =
          kv_FormatNumberFor(kv_DrawnNumbers(doc), label.text, sizeof label.text - 1, i * M / n, 0,
                             kv_SlotFormat(doc, s + 1), doc.ThousandsSeparators[s + 1], doc.decimalplaces[s + 1]);
      // The clamp keeps the terminator inside the 33 characters whatever length comes back.
      label.text[std::clamp(length, 0, 32)] = '\0';
      label.box = {{E.x + side.shift.x, E.y + side.shift.y}, {0, 0}, kTurns[side.font], side.hAlign, side.vAlign};
      // Measures only, filling the box size that the corner separation needs.
      kv_DrawFormattedText(context, dc, refDc, label.text, font, 0, 0, 0, side.hAlign, side.vAlign, label.box.size, 0,
                           0);
      labels.push_back(label);
    }
  }
  // Must come before the drawing loop, which reads the anchors moved here. A line height of 20
  // gives a gap of 2 and a reach of 40.
  SeparateCornerLabels(labels, sides, n, std::max(1, g / 8), 2 * g);
  for (Label &label : labels) {
    const Side &side = sides[label.side];
    SIZE size{0, 0};
    const POINT anchor = label.box.anchor;
    kv_DrawFormattedText(context, dc, refDc, label.text, label.font, static_cast<COLORREF>(doc.FontColor[1]), anchor.x,
                         anchor.y, side.hAlign, side.vAlign, size, 1, 0);
    int &count = result.Drawn.TickLabelRectCount[label.side + 1];
    if (!context.device.Display() || count >= kMaxTickLabelRects) continue;
    // The count is raised before it is used as an index, so rectangles start at 1 and the last one
    // may stand at kMaxTickLabelRects.
    ++count;
    RECT &rect = result.Drawn.TickLabelRects[label.side + 1][count];
    kv_AlignTextRect(anchor, size, side.hAlign + side.vAlign, 0, rect);
    rect.left += side.rectMove.x, rect.right += side.rectMove.x;
    rect.top += side.rectMove.y, rect.bottom += side.rectMove.y;
  }
  // GDI does not delete a pen that is still selected, so a stock pen takes its place first.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  if (smooth != nullptr) DeleteObject(smooth);

  kv_DrawTriangleDiagram(context, options);

  // Puts the unturned font back so that neither turned font is selected when it is deleted.
  SelectObject(dc, numbers);
  for (HFONT font : turned) DeleteObject(font);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  int W = doc.Drawn.LinePixelWidths[2];
  COLORREF axis = static_cast<COLORREF>(doc.AxisColor);
  if (context.antiAlias) {
    // SmoothPen also sets the width that the three thick lines below are given.
    HPEN outline = SmoothPen(context.lines, dc, W, axis);
    kv_DrawAAThickLine(dc, A.x, A.y, B.x, B.y, axis, context.lines.penWidth);
    kv_DrawAAThickLine(dc, B.x, B.y, C.x, C.y, axis, context.lines.penWidth);
    kv_DrawAAThickLine(dc, C.x, C.y, A.x, A.y, axis, context.lines.penWidth);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(outline);
  } else {
    if (axes.frame != nullptr) SelectObject(dc, axes.frame);
    MoveToEx(dc, A.x, A.y, nullptr);
    LineTo(dc, B.x, B.y);
    LineTo(dc, C.x, C.y);
    LineTo(dc, A.x, A.y);
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }
}

}  // namespace kv_plotaxes
