/*
 * Reserves room for the custom labels beside the X and Y axes and draws them. The layout functions
 * share ForEachMeasured, which filters the labels, measures them and reports a place and a room
 * for each; they differ in whether they shrink PlotRect, collect the room or grow an extent.
 * kv_DrawXYLabels does its own pass and reads PlotRect as settled, so layout has to come first.
 * Texts are measured upright, and the effect of turning them is calculated separately.
 */
#include "xyplot/axis_text_labels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "axes/scale_transforms.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/text_placement.h"
#include "support/device_coordinates.h"

inline namespace kv_xyplot {

namespace {

// Positions in PlotRect. Device y grows downward, and y0 is the lower edge, beside which the
// labels below the plot are placed.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
enum Place { kBelow, kAbove, kLeft, kRight };

// Thousandths of an inch in output units at the document scale.
int Units(DrawContext &context, double v) { return context.device.Length(v, context.layout.scale); }

bool IsXSide(int side) { return side == 0 || side == 1; }

// Whether label k takes part: a text, a side 0..3 and a value within its axis's extents widened by slack.
bool TakesPart(const PlotDocument &doc, const AxisTextLabel &label, double slack) {
  // The side is checked here because Where uses it as an index into tables of four.
  if (label.Text[0] == '\0' || label.Axis < 0 || label.Axis > 3) return false;
  const double a = IsXSide(label.Axis) ? doc.Settled.ExtentXLow : doc.Settled.ExtentYLow[1];
  const double b = IsXSide(label.Axis) ? doc.Settled.ExtentXHigh : doc.Settled.ExtentYHigh[1];
  // The extents may run backwards, hence min and max. Slack is in data units: on an axis 0..10,
  // the value 10.5 passes with slack 1 and fails with slack 0. A value that is not a number fails
  // both comparisons.
  return label.Value >= std::min(a, b) - slack && label.Value <= std::max(a, b) + slack;
}

// Swapped axes put the X sides at the left and right and the Y sides below and above.
Place Where(const PlotDocument &doc, int side) {
  static const Place kPlain[4] = {kBelow, kAbove, kLeft, kRight};
  static const Place kSwapped[4] = {kLeft, kRight, kBelow, kAbove};
  return doc.Drawn.AxesSwapped != 0 ? kSwapped[side] : kPlain[side];
}

int Direction(const PlotDocument &doc, int side) { return IsXSide(side) ? doc.LabelDir[1] : doc.LabelDir[2]; }

SIZE Measure(DrawContext &context, const char *text) {
  const PlotDocument &doc = context.doc;
  SIZE size{0, 0};
  // The length is limited to the size of the array, so a text that fills it without a terminating
  // zero is not read past its end. The font is the upright one whatever the label direction, so
  // the caller has to exchange width and height itself.
  kv_DrawFormattedText(context, context.target, context.reference, text, strnlen(text, sizeof(AxisTextLabel::Text)),
                       kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNumbers]),
                       static_cast<COLORREF>(doc.FontColor[kFontNumbers]), 0, 0, kAlignStart, kAlignTop, size, 0, 0);
  return size;
}

// The room across the axis that the label needs.
int Room(DrawContext &context, const AxisTextLabel &label) {
  // For a text 60 wide and 12 high with a line height of 12, a label below the plot needs 12 + 12
  // = 24 upright, 60 + 12 = 72 turned by 90 degrees, and 0.7 * 84, cut to 58, at 45 degrees. At
  // the left or right the first two are exchanged.
  const PlotDocument &doc = context.doc;
  const SIZE s = Measure(context, label.Text);
  const int lh = doc.Drawn.FontLineHeight[kFontNumbers];
  const int d = Direction(doc, label.Axis);
  const Place place = Where(doc, label.Axis);
  const bool alongHorizontal = place == kBelow || place == kAbove;
  int room;
  if (d == 1)
    room = static_cast<int>(0.7f * static_cast<float>(s.cx + s.cy + lh));
  else if (alongHorizontal)
    room = (d == 2 ? s.cx : s.cy) + lh;
  else
    room = (d == 2 ? s.cy : s.cx) + lh;
  // An offset of 4000 or more in either direction, four inches, adds no room. A smaller negative
  // one reduces the room.
  if (label.Offset != 0 && std::abs(label.Offset) < 4000) room += Units(context, label.Offset);
  return room;
}

template <typename Visit>
void ForEachMeasured(DrawContext &context, Visit visit) {
  const PlotDocument &doc = context.doc;
  // Keeps a bad count from running past the table; labels are stored from index 1.
  const int count = std::clamp(doc.NumAxisTextLabels, 0, kMaxAxisTextLabels);
  for (int k = 1; k <= count; ++k) {
    const AxisTextLabel &label = doc.AxisTextLabels[k];
    // The slack of 1 also reserves room for labels just outside the extents, which
    // kv_DrawXYLabels, using slack 0, leaves out.
    if (TakesPart(doc, label, 1.0)) visit(Where(doc, label.Axis), Room(context, label));
  }
}

}  // namespace

void kv_MeasureXYLabels(DrawContext &context, const RECT &bounds, LabelSides &margins) {
  // Edges are written to the result, while the labels and fonts are read from the document.
  double *r = context.result.Drawn.PlotRect;
  ForEachMeasured(context, [&](Place place, int room) {
    switch (place) {
      case kBelow:
        // With a bottom bound of 500 and a room of 24, y0 ends at 476 or higher up. An edge that
        // already lies further in stays, so the order of the labels does not matter.
        r[kY0] = std::min<LONG>(kv_ClampedPlotCoordinate(r[kY0]), bounds.bottom - room);
        margins[3] = std::max(margins[3], room);
        break;
      case kAbove:
        r[kY1] = std::max<LONG>(kv_ClampedPlotCoordinate(r[kY1]), bounds.top + room);
        margins[1] = std::max(margins[1], room);
        break;
      case kRight:
        r[kX1] = std::min<LONG>(kv_ClampedPlotCoordinate(r[kX1]), bounds.right - room);
        margins[2] = std::max(margins[2], room);
        break;
      case kLeft:
        r[kX0] = std::max<LONG>(kv_ClampedPlotCoordinate(r[kX0]), bounds.left + room);
        margins[0] = std::max(margins[0], room);
        break;
    }
  });
}

void kv_XYLabelRoom(DrawContext &context, LabelSides &room) {
  static constexpr int kSide[4] = {3, 1, 0, 2};  // below, above, left, right into left, top, right, bottom
  // Starts from zero, whereas kv_MeasureXYLabels raises the margins it is given.
  for (int &r : room) r = 0;
  ForEachMeasured(context, [&](Place place, int need) {
    int &side = room[kSide[place]];
    side = std::max(side, need);
  });
}

void kv_PlaceXYLabels(DrawContext &context, const RECT &bounds, LabelSides &extent) {
  const double *r = context.doc.Drawn.PlotRect;
  ForEachMeasured(context, [&](Place place, int room) {
    switch (place) {
      case kBelow:
        // With y0 at 476, a room of 24 and a bound of 490, the extent reaches 490 rather than 500.
        // The outer limit also pulls back an extent that began beyond the bound.
        extent[3] = std::min<LONG>(std::max(extent[3], kv_ClampedPlotCoordinate(r[kY0]) + room), bounds.bottom);
        break;
      case kAbove:
        extent[1] = std::max<LONG>(std::min(extent[1], kv_ClampedPlotCoordinate(r[kY1]) - room), bounds.top);
        break;
      case kRight:
        extent[2] = std::min<LONG>(std::max(extent[2], kv_ClampedPlotCoordinate(r[kX1]) + room), bounds.right);
        break;
      case kLeft:
        extent[0] = std::max<LONG>(std::min(extent[0], kv_ClampedPlotCoordinate(r[kX0]) - room), bounds.left);
        break;
    }
  });
}

void kv_DrawXYLabels(DrawContext &context) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  if (doc.DocumentKind == 6) return;
  const int count = std::clamp(doc.NumAxisTextLabels, 0, kMaxAxisTextLabels);
  const double x0 = doc.Drawn.PlotRect[kX0], y0 = doc.Drawn.PlotRect[kY0], x1 = doc.Drawn.PlotRect[kX1],
               y1 = doc.Drawn.PlotRect[kY1];
  const int lh = doc.Drawn.FontLineHeight[kFontNumbers], cw = doc.Drawn.FontCharWidth[kFontNumbers];
  // About half a line height times the cosine of 45 degrees, the shift that labels at that angle
  // need in x and y.
  const int s = static_cast<int>(0.35f * static_cast<float>(lh));
  const bool xy = doc.DocumentKind == 0, swapped = doc.Drawn.AxesSwapped != 0;
  HFONT numbers = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNumbers]);
  HFONT turned[2] = {nullptr, nullptr};  // X-side and Y-side copies
  for (int k = 1; k <= count; ++k) {
    const AxisTextLabel &label = doc.AxisTextLabels[k];
    if (!TakesPart(doc, label, 0.0)) continue;
    const int side = label.Axis, d = Direction(doc, side);
    HFONT font = numbers;
    if (d == 1 || d == 2) {
      HFONT &copy = turned[IsXSide(side) ? 0 : 1];
      // A turned font is created when the first label needs it and reused after that, which works
      // because the direction is the same for both sides of an axis. Angles are in tenths of a
      // degree. If creation fails, the label is drawn with the upright font.
      if (copy == nullptr) {
        LOGFONTA lf{};
        GetObjectA(numbers, sizeof lf, &lf);
        lf.lfEscapement = lf.lfOrientation = d == 1 ? 450 : 900;
        copy = CreateFontIndirectA(&lf);
      }
      if (copy != nullptr) font = copy;
    }
    // The alignment a and the shifts dx and dy place the text relative to its anchor. Texts hang
    // from their top, so an upright label beside a vertical axis is raised by half a line, 6 for a
    // line height of 12, to centre it on its value.
    int a, dx, dy;
    if (!IsXSide(side)) {
      a = d == 1 ? 2 : d == 2 ? 6 : 2;
      dx = d == 1 ? (side == 2 ? -s : s) : d == 2 ? (side == 2 ? -lh : 0) : 0;
      dy = d == 1 ? -s : d == 2 ? 0 : -(lh / 2);
    } else if (swapped) {
      a = d == 2 ? 6 : (side == 0 ? 2 : 0);
      dx = d == 1 ? -s : d == 2 ? (side == 0 ? -lh : 0) : 0;
      dy = d == 1 ? -s : d == 2 ? 0 : -(lh / 2);
    } else {
      a = d == 0 ? 6 : 2;
      dx = d == 1 ? -s : d == 2 ? -(lh / 2) : 0;
      dy = d == 1 ? -s : 0;
    }
    // In the branches below, a positive offset moves the label left on side 2, right on side 3,
    // and away from the plot on the X sides.
    const int t = label.Offset != 0 ? Units(context, label.Offset) : 0;
    const int sgnY = std::trunc(y0 - y1) >= 0 ? 1 : -1, sgnX = std::trunc(x0 - x1) >= 0 ? 1 : -1;
    int x, y;
    if (side == 2) {
      x = kv_TruncatedPlotCoordinate(x0 - cw + dx) - t;
      y = kv_DataToPlotY(doc, 1, label.Value) + dy;
    } else if (side == 3) {
      if (d != 2) a = 0;
      x = kv_TruncatedPlotCoordinate(x1 + cw - dx) + t;
      y = kv_DataToPlotY(doc, 1, label.Value) + dy;
    } else if (swapped) {
      // With swapped axes the X conversion yields a vertical position.
      y = kv_DataToPlotX(doc, label.Value) + dy;
      if (side == 1)
        x = kv_TruncatedPlotCoordinate(x1 + lh / 2 + dx) + t;
      else
        x = kv_TruncatedPlotCoordinate(x0 - (xy ? lh / 2 : 2 * cw * sgnX) + dx) - t;
    } else if (side == 1) {
      // Above the plot the text has to end before the edge, so it is lifted by a whole line more.
      // With y1 = 100 and a line height of 12, an upright label starts at 100 - 6 - 12 = 82 and
      // ends at 94.
      if (d != 2) dy += lh;
      if (d != 0) a = 0;
      y = kv_TruncatedPlotCoordinate(y1 - sgnY * (lh / 2) - dy) - t;
      x = kv_DataToPlotX(doc, label.Value) + dx;
    } else {
      y = kv_TruncatedPlotCoordinate(y0 + (xy ? sgnY * (lh / 2) : 2 * cw * sgnY) + dy) + t;
      x = kv_DataToPlotX(doc, label.Value) + dx;
    }
    SIZE size{0, 0};
    kv_DrawFormattedText(context, target, reference, label.Text, strnlen(label.Text, sizeof label.Text), font,
                         static_cast<COLORREF>(doc.FontColor[kFontNumbers]), x, y, a, kAlignTop, size, 1, 0);
    // The rectangle goes into the label's own slot k; labels skipped above leave their slots
    // untouched.
    if (context.device.Display()) kv_AlignTextRect(POINT{x, y}, size, a, d, context.result.Drawn.AxisLabelHitRects[k]);
  }
  // GDI does not delete a font that is still selected into a device context, so the Numbers font
  // goes back into both contexts before the turned copies are deleted.
  SelectObject(target, numbers);
  SelectObject(reference, numbers);
  for (HFONT f : turned)
    if (f != nullptr) DeleteObject(f);
}

}  // namespace kv_xyplot
