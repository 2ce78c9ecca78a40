/*
 * Chooses places for the level labels and draws them. kv_SetUpContourLabels fixes the number of
 * passes and the spacing, kv_OfferContourLabel keeps up to three places per level as lines are
 * traced, and kv_DrawContourLabels uses them. With two passes the first one cuts the label boxes
 * out of the clip region and forgets the places; the lines are then traced again, offering places
 * anew, and the last pass writes the text into the gaps. The state lives in the ContourContext,
 * whose labelPass the caller advances.
 */
#include "contourplot/contour_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contourplot/contour_texts.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/text_placement.h"
#include "support/output_kind.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr double kTenthsPerRadian = static_cast<double>(572.958f);

// Stays squared to save the root, so it is compared with squared spacings. The products are 64
// bits wide because squares of large device coordinates overflow an int.
long long Distance2(const LabelSlot &a, const LabelSlot &b) {
  const long long dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

int LabelSlotOf(const ContourContext &c) { return c.mesh ? c.valuesPerNode : 3; }

// The text colour of the labels of level k.
COLORREF TextColour(const ContourContext &c, int k) {
  const PlotDocument &d = c.doc;
  // Levels beyond the number of palette colours start again at the first, so numPaletteColors must
  // not be zero.
  const int ci = (k - 1) % c.numPaletteColors;
  if (d.ContourMethod == 6) {
    if ((d.LabelLines & 16) == 0) return 0;
    const COLORREF col = c.levelColors[static_cast<size_t>(ci)];
    // The weights add up to 100, so lum runs from 0 to 25500. Pure blue gives 2805 and gets white
    // text, pure red gives 7650 and gets black.
    const int lum = 30 * GetRValue(col) + 59 * GetGValue(col) + 11 * GetBValue(col);
    return lum < 5550 ? RGB(255, 255, 255) : 0;
  }
  if ((d.LabelLines & 4) != 0) return 0;
  return c.bandColor(ci);
}

double LevelValue(const ContourContext &c, int k) {
  // Levels count from 1 here, also as the index of the user's own levels.
  if (c.doc.CustomLevels != 0) return c.doc.ContourLevelValue[k];
  const double v = c.levelLow + (k - 1) * c.contourInterval;
  // A rounding remainder near zero would otherwise be printed in place of 0.
  return std::fabs(v) < std::fabs(c.contourInterval) / 100000 ? 0 : v;
}

struct Box {
  POINT corners[4];
  POINT origin;
};

// Gives the box around a label and the point where its text starts, both turned about the place.
// hw is half the text width and W the same with margin; q and r are the offsets of the box's upper
// and lower edges, positive upward, and U is that of the text's top. Angles 0 and 900 are done in
// whole numbers, free of rounding. The corners go round the outline in order, as the polygon
// region needs.
Box LabelBox(const LabelSlot &s, int hw, int W, int q, int r, int U) {
  const int x = s.x, y = s.y;
  if (s.angle == 0) return {{{x - W, y - q}, {x - W, y - r}, {x + W, y - r}, {x + W, y - q}}, {x - hw, y - U}};
  if (s.angle == 900) return {{{x - q, y + W}, {x - r, y + W}, {x - r, y - W}, {x - q, y - W}}, {x - U, y + hw}};
  const double ca = std::cos(s.angle / kTenthsPerRadian), sa = std::sin(s.angle / kTenthsPerRadian);
  return {{{x - kv_ClampedPlotCoordinate(W * ca + q * sa), y - kv_ClampedPlotCoordinate(q * ca - W * sa)},
           {x - kv_ClampedPlotCoordinate(W * ca + r * sa), y - kv_ClampedPlotCoordinate(r * ca - W * sa)},
           {x - kv_ClampedPlotCoordinate(r * sa - W * ca), y - kv_ClampedPlotCoordinate(W * sa + r * ca)},
           {x - kv_ClampedPlotCoordinate(q * sa - W * ca), y - kv_ClampedPlotCoordinate(W * sa + q * ca)}},
          {x - kv_ClampedPlotCoordinate(U * sa + hw * ca), y - kv_ClampedPlotCoordinate(U * ca - hw * sa)}};
}

void RecordText(ContourContext &c, const LabelSlot &s, POINT o, SIZE size) {
  DrawResult &r = c.result;
  if (!c.context.device.Display() || r.Drawn.TextRectCount >= kMaxTickLabelRects) return;
  // The count is raised first, so the entries start at 1.
  RECT &rect = r.Drawn.TextRects[++r.Drawn.TextRectCount];
  if (s.angle == 0) {
    rect = {o.x, o.y, o.x + size.cx, o.y + size.cy};
  } else if (s.angle == 900) {
    // Text at 900 runs upward from its origin: its width extends toward smaller y and its height
    // toward larger x.
    rect = {o.x, o.y - size.cx, o.x + size.cy, o.y};
  } else {
    const double ca = std::cos(s.angle / kTenthsPerRadian), sa = std::sin(s.angle / kTenthsPerRadian);
    const POINT down{kv_ClampedPlotCoordinate(size.cy * sa), kv_ClampedPlotCoordinate(size.cy * ca)},
        along{kv_ClampedPlotCoordinate(size.cx * ca), -kv_ClampedPlotCoordinate(size.cx * sa)};
    const POINT points[4] = {o,
                             {o.x + down.x, o.y + down.y},
                             {o.x + down.x + along.x, o.y + down.y + along.y},
                             {o.x + along.x, o.y + along.y}};
    kv_BoundingRectOfPoints(4, points, rect);
  }
}

}  // namespace

void kv_SetUpContourLabels(ContourContext &c) {
  const PlotDocument &d = c.doc;
  c.labelPassCount = 1;
  // Two passes need a region to cut holes in. Method 6 then uses them on every output, the others
  // only off metafiles and without flag 2.
  if (c.labelsOn && c.labelHoleRegion != nullptr)
    c.labelPassCount = d.ContourMethod == 6 ? 2 : (d.LabelLines & 2) != 0 || c.metafile() ? 1 : 2;
  const double w = d.Drawn.PlotRect[kX1] - d.Drawn.PlotRect[kX0], h = d.Drawn.PlotRect[kY0] - d.Drawn.PlotRect[kY1];
  const double quarter = 0.25 * std::max(w, h);
  // On a plot of 800 by 400, labels of one level stay 200 apart, kept as 40000; those of different
  // levels stay five character widths apart.
  c.labelSpacingSame = static_cast<long long>(quarter * quarter);
  const long long cw = d.Drawn.FontCharWidth[kFontLegend];
  c.labelSpacingOther = (5 * cw) * (5 * cw);
}

void kv_OfferContourLabel(ContourContext &c, int k, int x, int y, double dx, double dy) {
  const PlotDocument &d = c.doc;
  // A piece shorter than a pixel both ways gives no usable direction.
  if (std::fabs(dx) < 1 && std::fabs(dy) < 1) return;
  int angle = 0;
  if ((d.LabelLines & 8) == 0)
    angle = dx == 0 ? 900 : dy == 0 ? 0 : -kv_ClampedPlotCoordinate(std::atan(dy / dx) * kTenthsPerRadian);
  const double left = d.Drawn.PlotRect[kX0], right = d.Drawn.PlotRect[kX1], top = d.Drawn.PlotRect[kY1],
               bottom = d.Drawn.PlotRect[kY0];
  const double m = 2.0 * d.Drawn.FontCharWidth[kFontLegend];
  if (!(left <= x && x <= right && top <= y && y <= bottom)) return;
  // Labels keep two character widths from the frame.
  if (std::fabs(x - left) < m || std::fabs(x - right) < m || std::fabs(y - top) < m || std::fabs(y - bottom) < m)
    return;
  const LabelSlot n{x, y, angle};
  for (int j = 1; j <= c.levelCount; ++j) {
    // A new place must keep its distance from the labels of every level, with the wider limit
    // within its own.
    const long long limit = j == k ? c.labelSpacingSame : c.labelSpacingOther;
    for (int s = 0; s < c.labelSlotCounts[static_cast<size_t>(j - 1)]; ++s)
      if (Distance2(c.labelSlots[static_cast<size_t>(j - 1)][static_cast<size_t>(s)], n) < limit) return;
  }
  auto &slots = c.labelSlots[static_cast<size_t>(k - 1)];
  int &count = c.labelSlotCounts[static_cast<size_t>(k - 1)];
  if (count < 3) {
    slots[static_cast<size_t>(count++)] = n;
    return;
  }
  // Three labels already: the new place replaces one when it lies farther from the other two than that one does.
  const LabelSlot &l1 = slots[0], &l2 = slots[1], &l3 = slots[2];
  // The new place has already passed the spacing test against all three, so swapping it in keeps
  // the spacing.
  if (Distance2(l1, n) > Distance2(l1, l3) && Distance2(l2, n) > Distance2(l2, l3))
    slots[2] = n;
  else if (Distance2(l1, n) > Distance2(l1, l2) && Distance2(l3, n) > Distance2(l3, l2))
    slots[1] = n;
  else if (Distance2(l2, n) > Distance2(l2, l1) && Distance2(l3, n) > Distance2(l3, l1))
    slots[0] = n;
}

void kv_DrawContourLabels(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (!c.labelsOn) return;
  HFONT legend = kv_SlotFont(d, kFontLegend);
  SelectObject(c.reference, legend);
  TEXTMETRICA tm{};
  GetTextMetricsA(c.reference, &tm);
  // With a height of 16, internal leading of 3 and descent of 3, q is 5 and r is -5, so the box
  // reaches 5 above and 5 below the line.
  const int q = tm.tmHeight / 2 - tm.tmInternalLeading, r = tm.tmDescent - tm.tmHeight / 2;
  const int margin = c.labelPassCount == 2 ? tm.tmAveCharWidth / 2 : 0;
  const int slot = LabelSlotOf(c);
  const int format = slot == 4 ? d.NumberFormatY2 : d.NumberFormatZ;
  const int hb = format == 1 || format == 11 ? tm.tmExternalLeading : tm.tmExternalLeading + tm.tmInternalLeading;
  LOGFONTA font{};
  GetObjectA(legend, sizeof font, &font);
  const bool last = c.labelPass == c.labelPassCount;
  // Opaque text blanks the line beneath it where no hole is cut; the background colour below must
  // therefore match the plot's.
  if ((d.LabelLines & 2) != 0 || d.ContourMethod == 6 || !c.metafile()) {
    SetBkMode(c.target, TRANSPARENT);
  } else {
    SetBkMode(c.target, OPAQUE);
  }
  const int back = d.bkPlotColor >= 0 ? d.bkPlotColor : d.bkColor;
  SetBkColor(c.target, back >= 0 ? static_cast<COLORREF>(back) : GetSysColor(COLOR_WINDOW));
  for (int k = 1; k <= c.levelCount; ++k) {
    const int count = c.labelSlotCounts[static_cast<size_t>(k - 1)];
    if (count == 0) continue;
    std::string text = kv_SlotNumber(d, slot, LevelValue(c, k), 0.0);
    // With no margin around the box, the padding goes into the text itself.
    if (margin == 0) text = "{\\h }" + text + "{\\h }";
    // The width is taken from an unturned font, since it is needed along the text and before the
    // box can be placed.
    font.lfEscapement = font.lfOrientation = 0;
    HFONT flat = CreateFontIndirectA(&font);
    SIZE measured{0, 0};
    kv_DrawFormattedText(c.context, c.target, c.reference, text.c_str(), flat, 0, 0, 0, kAlignStart, kAlignTop,
                         measured, 0, 0);
    // The legend font goes back into both contexts so that flat is no longer selected when it is
    // deleted.
    SelectObject(c.target, legend);
    SelectObject(c.reference, legend);
    DeleteObject(flat);
    const int hw = measured.cx / 2, U = hb + tm.tmAscent / 2 + tm.tmExternalLeading;
    const COLORREF colour = TextColour(c, k);
    for (int s = 0; s < count; ++s) {
      LabelSlot &place = c.labelSlots[static_cast<size_t>(k - 1)][static_cast<size_t>(s)];
      // Font angles are kept from 0 upward: -450 becomes 3150, the same direction.
      if (place.angle < 0) place.angle += 3600;
      const Box box = LabelBox(place, hw, hw + margin, q, r, U);
      if (!last) {
        HRGN hole = CreatePolygonRgn(box.corners, 4, WINDING);
        CombineRgn(c.labelHoleRegion, c.labelHoleRegion, hole, RGN_DIFF);
        DeleteObject(hole);
        continue;
      }
      // The text lies inside the holes, so the clip region with holes would cut it away; the plain
      // plot region replaces it.
      if (c.labelHoleRegion != nullptr) SelectClipRgn(c.target, c.plotClipRegion);
      font.lfEscapement = font.lfOrientation = place.angle;
      HFONT turned = CreateFontIndirectA(&font);
      SIZE drawn{0, 0};
      kv_DrawFormattedText(c.context, c.target, c.reference, text.c_str(), turned, colour, box.origin.x, box.origin.y,
                           kAlignStart, kAlignTop, drawn, 1, 0);
      RecordText(c, place, box.origin, drawn);
      SelectObject(c.target, legend);
      SelectObject(c.reference, legend);
      DeleteObject(turned);
    }
  }
  if (!last) {
    // The next pass offers its places afresh; leftovers would reject them as too close. The region
    // selected now keeps that pass's lines out of the label boxes.
    std::fill(c.labelSlotCounts.begin(), c.labelSlotCounts.end(), 0);
    SelectClipRgn(c.target, c.labelHoleRegion);
  }
}

}  // namespace kv_contourplot
