#include "pageparts/axis_titles3d.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/text_placement.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "pageparts/box_frame.h"
#include "pageparts/page_frame.h"
#include "pageparts/placed_texts.h"
#include "view3d/projection.h"

inline namespace kv_pageparts {

namespace {

constexpr double kDegrees = 57.29577951308232;

// Projected angle in degrees of the edge from a to b (scaled points), y up.
double EdgeAngle(const View3D &view, const double a[3], const double b[3]) {
  double pa[3], pb[3];
  kv_Project3D(view, a[0], a[1], a[2], pa);
  kv_Project3D(view, b[0], b[1], b[2], pb);
  return std::atan2(pb[1] - pa[1], pb[0] - pa[0]) * kDegrees;
}

// Draws each line of a title in its slot's font turned by `escapement`, centred on the anchor, which moves by
// step after each line. A title whose longest line is longer than `longest` device units (0: any length) is set in
// a font made smaller to that length, its lines closer by as much.
POINT DrawTurnedLines(Page3D &page, const char *title, int slot, int escapement, POINT at, double stepX, double stepY,
                      double longest = 0) {
  const PlotDocument &d = page.doc;
  LOGFONTA lf{};
  GetObjectA(kv_SlotFont3D(d, slot), sizeof lf, &lf);
  lf.lfEscapement = lf.lfOrientation = escapement;
  const std::vector<std::string> lines = kv_TextLines3D(title);
  int widest = 0;
  if (longest > 0)
    for (const std::string &line : lines)
      widest = std::max<int>(widest, kv_Text3D(page, line.c_str(), slot, 0, 0, kAlignMiddle, kAlignTop, 0).cx);
  if (widest > longest && longest > 0) {
    const double scale = longest / widest;
    lf.lfHeight = lf.lfHeight < 0 ? std::min(-1L, std::lround(lf.lfHeight * scale))
                                  : std::max(1L, std::lround(lf.lfHeight * scale));
    lf.lfWidth = std::lround(lf.lfWidth * scale);
    stepX *= scale, stepY *= scale;
  }
  HFONT turned = CreateFontIndirectA(&lf);
  const POINT first = at;
  for (const std::string &line : lines) {
    SIZE size{0, 0};
    kv_DrawFormattedText(page.context, page.target, page.reference, line.c_str(),
                         turned != nullptr ? turned : kv_SlotFont3D(d, slot), static_cast<COLORREF>(d.FontColor[slot]),
                         at.x, at.y, kAlignMiddle, kAlignTop, size, 1, 0);
    page.placedTexts.push_back(kv_TurnedRunQuad(at, size, escapement));
    at.x = kv_TruncatedPlotCoordinate(at.x + stepX), at.y = kv_TruncatedPlotCoordinate(at.y + stepY);
  }
  SelectObject(page.target, kv_SlotFont3D(d, kFontNumbers));
  if (turned != nullptr) DeleteObject(turned);
  return first;
}

bool Present(const char *text) { return !kv_TextLines3D(text).empty(); }

// Which side of the floor the X (axis 0) or Y (axis 1) tick labels stand on, and the sign of their direction.
int FloorSide(const Page3D &page, int axis) {
  const int az = page.azimuth;
  int side = axis == 0 ? (az < 180 ? 0 : 1) : ((az <= 90 || az >= 270) ? 0 : 1);
  if ((axis == 0 ? page.fy : page.fx) < 0) side = 1 - side;
  return side;
}
double FloorSign(const Page3D &page, int axis) {
  const int az = page.azimuth;
  return axis == 0 ? (az < 180 ? 1 : -1) : ((az <= 90 || az >= 270) ? 1 : -1);
}

// Device units of an offset in thousandths of an inch at the page scale.
int OffsetUnits(const Page3D &page, int offset) {
  return page.context.device.Length(offset, page.context.layout.scale);
}

// Label k's axis: 0 X, 1 Y, 2 Z, -1 none in 3D.
int LabelAxis(const AxisTextLabel &label) {
  if (label.Axis >= 0 && label.Axis < 2) return 0;
  if (label.Axis == 2 || label.Axis == 3) return 1;
  return label.Axis == 4 ? 2 : -1;
}

void DrawLabel(Page3D &page, int k, POINT anchor, int align) {
  const PlotDocument &d = page.doc;
  const AxisTextLabel &label = d.AxisTextLabels[k];
  const SIZE size = kv_Text3D(page, label.Text, kFontNumbers, anchor.x, anchor.y, align, kAlignTop, 1);
  if (page.context.device.Display())
    kv_AlignTextRect(anchor, size, align, d.LabelDir[std::min(LabelAxis(label), 2) + 1],
                     page.result.Drawn.AxisLabelHitRects[k]);
}

template <typename Visit>
void ForEachLabel(const PlotDocument &d, int axis, Visit visit) {
  const int count = std::clamp(d.NumAxisTextLabels, 0, kMaxAxisTextLabels);
  for (int k = 1; k <= count; ++k)
    if (LabelAxis(d.AxisTextLabels[k]) == axis && d.AxisTextLabels[k].Text[0] != '\0') visit(k);
}

// The runs of a title's lines (sizes along and across each) from the first line's anchor, a line `step` apart.
std::vector<TextQuad> TitleRuns(const std::vector<SIZE> &sizes, POINT at, int step, int escapement) {
  std::vector<TextQuad> runs;
  for (const SIZE &size : sizes) {
    runs.push_back(kv_TurnedRunQuad(at, size, escapement));
    at.x += step;
  }
  return runs;
}

// Whether the runs stand within the page and an eighth of a line (gap) or more from every text placed before.
bool Clear(const Page3D &page, const std::vector<TextQuad> &runs, double gap) {
  const RECT &r = page.rect;
  for (const TextQuad &run : runs) {
    for (const POINT &p : run.corner)
      if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) return false;
    for (const TextQuad &placed : page.placedTexts)
      if (kv_QuadsMeet(run, placed, gap)) return false;
  }
  return true;
}

// Where a Z title whose lines stand `step` apart, from the first line's anchor `at`, keeps clear of the texts placed
// before it and within the page: at the anchor, or moved along its edge no further than its longest line still
// reaches the anchor's height, and away from the box by up to two lines; in quarter lines, the least move first. False,
// with the anchor unchanged, when no such place is clear.
bool ClearPlace(const Page3D &page, const std::vector<SIZE> &sizes, int escapement, int step, POINT &at) {
  int longest = 0;
  for (const SIZE &size : sizes) longest = std::max<int>(longest, size.cx);
  const int quarter = std::max(1, std::abs(step) / 4), outward = step >= 0 ? 1 : -1;
  const int mostAway = 2 * std::abs(step), mostAlong = longest / 2;
  for (int move = 0; move <= mostAway + mostAlong; move += quarter)
    for (int away = 0; away <= std::min(move, mostAway); away += quarter) {
      const int along = move - away;
      if (along > mostAlong) continue;
      for (int sign : {-1, 1}) {
        const POINT place{at.x + outward * away, at.y + sign * along};
        if (Clear(page, TitleRuns(sizes, place, step, escapement), std::abs(step) / 8.0)) {
          at = place;
          return true;
        }
        if (along == 0) break;
      }
    }
  return false;
}

}  // namespace

void kv_DrawFloorTitle3D(Page3D &page, const WallFrame &floor, int axis) {
  const PlotDocument &d = page.doc;
  const char *title = axis == 0 ? page.context.texts.XAxis : page.context.texts.YAxis[1];
  if (!Present(title) || floor.wall.visible == (axis == 0 ? -2 : -1)) return;
  const int slot = axis == 0 ? kFontXAxis : kFontYAxis, other = 1 - axis;
  const int lh1 = d.Drawn.FontLineHeight[kFontNumbers], cw = d.Drawn.FontCharWidth[kFontNumbers],
            lh = d.Drawn.FontLineHeight[slot];
  const double t = axis == 0 ? floor.wall.tickA : floor.wall.tickB;
  int half = 0, widest = 0, height = 0;
  for (double v :
       kv_BoxTicks(floor.lo(axis), floor.hi(axis), t, axis == 0 ? d.NumberFormatX : d.NumberFormatY, false)) {
    const SIZE s =
        kv_Text3D(page, kv_TickText3D(d, axis + 1, v, t).c_str(), kFontNumbers, 0, 0, kAlignMiddle, kAlignTop, 0);
    half = axis == 0 ? std::max<int>(half, s.cx / 2) : std::max<int>(s.cx / 2, 3 * cw);
    widest = std::max<int>(widest, s.cx), height = s.cy;
  }
  const int side = FloorSide(page, axis);
  const double sign = FloorSign(page, axis);
  double a[3], b[3];
  floor.scaledPoint(axis, floor.lo(axis), other, side, a);
  floor.scaledPoint(axis, floor.hi(axis), other, side, b);
  double theta = EdgeAngle(page.view, a, b);
  const int az = page.azimuth;
  if (axis == 0 ? az >= 180 : !(az > 90 && az < 270)) theta += 180;
  const double scaleSign = (axis == 0 ? page.fx : page.fy) >= 0 ? 1 : -1;
  const int escapement = kv_Nearest((1 - scaleSign) * 900 + 10 * theta);
  const POINT mid = floor.at(axis, (floor.lo(axis) + floor.hi(axis)) * 0.5, other, side);
  const double dist = half + widest / 2 + lh1, across = lh1 + height;
  const double cosA = page.view.cosA, sinA = page.view.sinA;
  POINT at;
  if (axis == 0)
    at = {kv_TruncatedPlotCoordinate(mid.x + sign * dist * cosA),
          kv_TruncatedPlotCoordinate(mid.y + sign * across * sinA)};
  else
    at = {kv_TruncatedPlotCoordinate(mid.x - sign * dist * sinA),
          kv_TruncatedPlotCoordinate(mid.y + sign * across * cosA)};
  // A title longer than its edge is set smaller to the edge's length: on a small page it would reach past the box's
  // corner, over the other floor title, or off the page.
  const POINT from = floor.at(axis, floor.lo(axis), other, side), to = floor.at(axis, floor.hi(axis), other, side);
  const double edge = std::max(1.0, std::hypot(to.x - from.x, to.y - from.y));
  const POINT first =
      axis == 0 ? DrawTurnedLines(page, title, slot, escapement, at, sign * lh * cosA, sign * lh * sinA, edge)
                : DrawTurnedLines(page, title, slot, escapement, at, -sign * lh * sinA, sign * lh * cosA, edge);
  if (!page.context.device.Display()) return;
  if (axis == 0) {
    page.result.Drawn.LayoutRect[5] = {first.x - lh / 2, first.y, first.x + lh / 2, first.y + lh};
  } else {
    const int left = az > 90 && az <= 270 ? first.x : first.x - lh;
    page.result.Drawn.LayoutRect[6] = {left, first.y, left + lh, first.y + lh};
  }
}

void kv_DrawFloorTextLabels3D(Page3D &page, const WallFrame &floor, int axis) {
  const PlotDocument &d = page.doc;
  const int cw = d.Drawn.FontCharWidth[kFontNumbers], lh = d.Drawn.FontLineHeight[kFontNumbers];
  const int side = FloorSide(page, axis);
  const double sign = FloorSign(page, axis), cosA = page.view.cosA, sinA = page.view.sinA;
  ForEachLabel(d, axis, [&](int k) {
    const AxisTextLabel &label = d.AxisTextLabels[k];
    const POINT base = floor.at(axis, label.Value, 1 - axis, side);
    const double r = 3 * cw + OffsetUnits(page, label.Offset);
    const POINT at = axis == 0 ? POINT{kv_TruncatedPlotCoordinate(base.x + sign * r * cosA),
                                       kv_TruncatedPlotCoordinate(base.y + sign * r * sinA - lh / 2)}
                               : POINT{kv_TruncatedPlotCoordinate(base.x - sign * r * sinA),
                                       kv_TruncatedPlotCoordinate(base.y + sign * r * cosA - lh / 2)};
    DrawLabel(page, k, at, kAlignMiddle);
  });
}

void kv_DrawZTextLabels3D(Page3D &page, const WallFrame &wall, int other, int end, int align) {
  const PlotDocument &d = page.doc;
  const int lh = d.Drawn.FontLineHeight[kFontNumbers];
  ForEachLabel(d, 2, [&](int k) {
    const AxisTextLabel &label = d.AxisTextLabels[k];
    const POINT p = wall.at(2, label.Value, other, end);
    const int o = OffsetUnits(page, label.Offset);
    DrawLabel(page, k, POINT{align == kAlignStart ? p.x + o : p.x - o, p.y - lh / 2}, align);
  });
}

void kv_DrawZTitle3D(Page3D &page, const WallFrame &wall, int other, int end, int align) {
  const PlotDocument &d = page.doc;
  const char *title = page.context.texts.YAxis[2];
  if (!Present(title) || d.Elevation == 90) return;
  const bool right = align == kAlignStart;
  const int lh = d.Drawn.FontLineHeight[kFontZAxis];
  double a[3], b[3], pa[3], pb[3];
  wall.scaledPoint(2, wall.lo(2), other, end, a);
  wall.scaledPoint(2, wall.hi(2), other, end, b);
  const double theta = EdgeAngle(page.view, a, b) + (right ? 0 : 180);
  kv_Project3D(page.view, a[0], a[1], a[2], pa);
  kv_Project3D(page.view, b[0], b[1], b[2], pb);
  const double mx = kv_TruncatedPlotCoordinate(page.deviceX((pa[0] + pb[0]) * 0.5)),
               my = kv_TruncatedPlotCoordinate(page.deviceY((pa[1] + pb[1]) * 0.5));
  const int room = kv_ZLabelRoom(page);
  POINT at{kv_TruncatedPlotCoordinate(right ? mx + room + 0.5 * lh : mx - room - 0.5 * lh), static_cast<int>(my)};
  // On a small page the title may be longer than the room beside its edge: it moves to where it overprints nothing.
  const int escapement = kv_Nearest(10 * theta), step = right ? lh : -lh;
  std::vector<SIZE> sizes;
  for (const std::string &line : kv_TextLines3D(title))
    sizes.push_back(kv_Text3D(page, line.c_str(), kFontZAxis, 0, 0, kAlignMiddle, kAlignTop, 0));
  if (!ClearPlace(page, sizes, escapement, step, at))
    winport_log("The Z title of a 3D page finds no place clear of the other texts and overprints them");
  const POINT first = DrawTurnedLines(page, title, kFontZAxis, escapement, at, step, 0);
  if (page.context.device.Display())
    page.result.Drawn.LayoutRect[7] = {first.x, first.y - lh / 2, first.x + lh, first.y + lh / 2};
}

}  // namespace kv_pageparts
