#include "pageparts/box_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "axes/calendar_steps.h"
#include "axes/number_format.h"
#include "drawing/antialias.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/shapes.h"
#include "drawing/text_placement.h"
#include "plotaxes/tick_labels.h"
#include "pageparts/axis_titles3d.h"
#include "pageparts/box_setup.h"
#include "pageparts/page_extents.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"
#include "pageparts/wall_frame.h"
#include "rendering/date_caption.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/number_utils.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "view3d/projection.h"

inline namespace kv_pageparts {

namespace {

enum { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };
constexpr size_t kMaxTicks = 100000;  // bound of a tick pass

bool DateFormat(int format) { return format == kFormatDate || format == kFormatDateTime; }

int32_t NextCalendarTick(int code, int32_t day) {
  switch (code) {
    case 15: return kv_NextHalfMonthTick(day);
    case 60: return kv_NextTwoMonthTick(day);
    case 180: return kv_NextHalfYearTick(day);
    case 365: return kv_NextYearTick(day);
    case 730: return kv_NextTwoYearTick(day);
    case 3650: return kv_NextDecadeTick(day);
    case 36500: return kv_NextCenturyTick(day);
    default: return kv_NextMonthTick(day);
  }
}

// The pen draws the core of a smoothed line wider than a pixel too.
void Line(const Page3D &page, POINT a, POINT b, HPEN pen, int width) {
  SelectObject(page.target, pen);
  if (page.context.antiAlias) {
    kv_DrawAAThickLine(page.target, a.x, a.y, b.x, b.y, static_cast<COLORREF>(page.doc.AxisColor), width);
    return;
  }
  MoveToEx(page.target, a.x, a.y, nullptr);
  LineTo(page.target, b.x, b.y);
}

// A tick label on the display is remembered for hit-testing (at most kMaxTickLabelRects per axis).
bool StoreLabelRect(Page3D &page, int slot, POINT anchor, SIZE size, int alignment, RECT *stored = nullptr) {
  DrawResult &result = page.result;
  if (!page.context.device.Display() || result.Drawn.TickLabelRectCount[slot] >= kMaxTickLabelRects) return false;
  RECT r;
  kv_AlignTextRect(anchor, size, alignment, 0, r);
  result.Drawn.TickLabelRects[slot][++result.Drawn.TickLabelRectCount[slot]] = r;
  if (stored != nullptr) *stored = r;
  return true;
}

// A tick label placed beside its axis: its text, the point it is aligned at and its box.
struct PlacedLabel {
  double value;
  std::string text;
  POINT anchor;
  int alignment;
  RECT box;
};

PlacedLabel Place(const Page3D &page, double value, std::string text, POINT anchor, int alignment) {
  PlacedLabel label{value, std::move(text), anchor, alignment, {}};
  kv_AlignTextRect(anchor, kv_Text3D(page, label.text.c_str(), kFontNumbers, 0, 0, alignment, kAlignTop, 0), alignment,
                   0, label.box);
  return label;
}

// The labels an axis shows of its ticks' labels: every one, or the first and last only.
std::vector<PlacedLabel> Shown(const Page3D &page, int axis, std::vector<PlacedLabel> labels) {
  if (page.endsOnly[axis] && labels.size() > 2) labels.erase(labels.begin() + 1, labels.end() - 1);
  return labels;
}

// The side of the floor whose edge carries the labels of the X (axis 0) or Y (axis 1) axis, and the sense in which
// they stand off it.
void FloorLabelSide(const Page3D &page, int axis, double &sign, int &base_side) {
  const int az = page.azimuth;
  sign = axis == 0 ? (az < 180 ? 1 : -1) : ((az <= 90 || az >= 270) ? 1 : -1);
  base_side = axis == 0 ? (az < 180 ? 0 : 1) : ((az <= 90 || az >= 270) ? 0 : 1);
  if ((axis == 0 ? page.fy : page.fx) < 0) base_side = 1 - base_side;
}

// The labels of the X (axis 0) or Y (axis 1) axis beside the floor, one per tick.
std::vector<PlacedLabel> FloorLabels(const Page3D &page, const WallFrame &f, int axis) {
  const PlotDocument &d = page.doc;
  const int other = 1 - axis, slot = axis + 1;
  const double t = axis == 0 ? f.wall.tickA : f.wall.tickB;
  const int format = axis == 0 ? d.NumberFormatX : d.NumberFormatY;
  const int lh = d.Drawn.FontLineHeight[kFontNumbers], cw = d.Drawn.FontCharWidth[kFontNumbers];
  double sign;
  int base_side;
  FloorLabelSide(page, axis, sign, base_side);
  int distance = -1;
  std::vector<PlacedLabel> labels;
  for (double v : kv_BoxTicks(f.lo(axis), f.hi(axis), t, format, false)) {
    std::string text = kv_TickText3D(d, slot, v, t);
    if (distance < 0)
      distance =
          cw + std::max(kv_Text3D(page, text.c_str(), kFontNumbers, 0, 0, kAlignMiddle, kAlignTop, 0).cx / 2, 3 * cw);
    const POINT base = f.at(axis, v, other, base_side);
    POINT anchor;
    if (axis == 0) {
      anchor.x = kv_TruncatedPlotCoordinate(base.x + sign * distance * page.view.cosA);
      anchor.y = kv_TruncatedPlotCoordinate(base.y + sign * lh * page.view.sinA - lh / 2);
    } else {
      anchor.x = kv_TruncatedPlotCoordinate(base.x - sign * distance * page.view.sinA);
      anchor.y = kv_TruncatedPlotCoordinate(base.y + sign * lh * page.view.cosA - lh / 2);
    }
    labels.push_back(Place(page, v, std::move(text), anchor, kAlignMiddle));
  }
  return Shown(page, axis, std::move(labels));
}

// Floor pass of the X (axis 0) or Y (axis 1) axis: grid lines across the floor at every tick, and the labels but
// those whose box meets a Z label's (the floor's corner where the Z edge starts) and overlaps it up and down by more
// than a twelfth of a line: the boxes hold the font's leading, and a metafile read at a screen's resolution rounds
// them outwards.
void FloorPass(Page3D &page, const WallFrame &f, int axis, const std::vector<RECT> &zBoxes) {
  const PlotDocument &d = page.doc;
  const int other = 1 - axis, slot = axis + 1, slack = std::max(1, d.Drawn.FontLineHeight[kFontNumbers] / 12);
  if (page.wallGridPen != nullptr)
    for (double v : kv_BoxTicks(f.lo(axis), f.hi(axis), axis == 0 ? f.wall.tickA : f.wall.tickB,
                                axis == 0 ? d.NumberFormatX : d.NumberFormatY, false))
      Line(page, f.at(axis, v, other, 0), f.at(axis, v, other, 1), page.wallGridPen, page.gridWidth);
  for (const PlacedLabel &label : FloorLabels(page, f, axis)) {
    const auto meets = [&](const RECT &z) {
      const RECT &b = label.box;
      return std::min(b.right, z.right) > std::max(b.left, z.left) &&
             std::min(b.bottom, z.bottom) - std::max(b.top, z.top) > slack;
    };
    if (std::any_of(zBoxes.begin(), zBoxes.end(), meets)) continue;
    RECT r;
    const SIZE size{label.box.right - label.box.left, label.box.bottom - label.box.top};
    if (StoreLabelRect(page, slot, label.anchor, size, kAlignMiddle, &r) && axis == 1 &&
        d.Drawn.TickLabelRectCount[1] > 0) {
      const RECT &first = d.Drawn.TickLabelRects[1][1],
                 &last = d.Drawn.TickLabelRects[1][d.Drawn.TickLabelRectCount[1]];
      if (kv_RectsOverlap(r, first) != 0 || kv_RectsOverlap(r, last) != 0) {
        --page.result.Drawn.TickLabelRectCount[2];
        continue;
      }
    }
    kv_Text3D(page, label.text.c_str(), kFontNumbers, label.anchor.x, label.anchor.y, kAlignMiddle, kAlignTop, 1);
    page.placedTexts.push_back(kv_BoxQuad(label.box));
  }
}

// Vertical grid lines of the back wall (X) or side wall (Y).
void WallVerticals(Page3D &page, const WallFrame &f, int axis, bool back_wall) {
  const PlotDocument &d = page.doc;
  const double t = f.wall.tickA;
  const int format = axis == 0 ? d.NumberFormatX : d.NumberFormatY;
  if (page.wallGridPen == nullptr) return;
  for (double v : kv_BoxTicks(f.lo(axis), f.hi(axis), t, format, back_wall))
    Line(page, f.at(axis, v, 2, 0), f.at(axis, v, 2, 1), page.wallGridPen, page.gridWidth);
}

// The end of the Z edge that carries the labels (0 low, 1 high) and their alignment, by azimuth sector, on a wall
// whose other axis is `axis`.
void ZLabelSide(const Page3D &page, int axis, int &end, int &alignment) {
  static const int kEnd[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  static const int kAlign[8] = {kAlignStart, kAlignEnd, kAlignStart, kAlignEnd,
                                kAlignStart, kAlignEnd, kAlignStart, kAlignEnd};
  const int sector = std::clamp(page.azimuth / 45, 0, 7);
  end = kEnd[sector];
  if ((axis == 0 ? page.fx : page.fy) < 0) end = 1 - end;
  alignment = kAlign[sector];
}

std::vector<PlacedLabel> ZLabels(const Page3D &page, const WallFrame &f, int axis) {
  const PlotDocument &d = page.doc;
  int end, alignment;
  ZLabelSide(page, axis, end, alignment);
  const double t = f.wall.tickB;
  std::vector<PlacedLabel> labels;
  for (double z : kv_BoxZTicks(f.lo(2), f.hi(2), t)) {
    POINT anchor = f.at(2, z, axis, end);
    anchor.y -= d.Drawn.FontLineHeight[kFontNumbers] / 2;
    labels.push_back(Place(page, z, " " + kv_TickLabelText(d, z, t, 3, 3, kNoLetters) + " ", anchor, alignment));
  }
  return Shown(page, 2, std::move(labels));
}

// Z grid lines of a wall whose other axis is `axis`, with the Z labels when the wall carries them.
void ZPass(Page3D &page, const WallFrame &f, int axis, bool labelled) {
  if (page.doc.Elevation == 90) return;
  if (page.wallGridPen != nullptr)
    for (double z : kv_BoxZTicks(f.lo(2), f.hi(2), f.wall.tickB))
      Line(page, f.at(2, z, axis, 0), f.at(2, z, axis, 1), page.wallGridPen, page.gridWidth);
  if (!labelled) return;
  int end, alignment;
  ZLabelSide(page, axis, end, alignment);
  for (const PlacedLabel &label : ZLabels(page, f, axis)) {
    kv_Text3D(page, label.text.c_str(), kFontNumbers, label.anchor.x, label.anchor.y, alignment, kAlignTop, 1);
    StoreLabelRect(page, 3, label.anchor, SIZE{label.box.right - label.box.left, label.box.bottom - label.box.top},
                   alignment);
  }
  kv_DrawZTextLabels3D(page, f, axis, end, alignment);
  kv_DrawZTitle3D(page, f, axis, end, alignment);
}

// The boxes of the Z labels on the wall that carries them; none when the page shows no Z labels.
std::vector<RECT> ZLabelBoxes(const Page3D &page, bool z_on_back) {
  const int w = z_on_back ? kBackWall : kSideWall;
  if (page.walls[w].visible == 0 || page.doc.Elevation == 90) return {};
  const WallFrame f{page, page.walls[w], {page.fx, page.fy, page.fz}};
  std::vector<RECT> boxes;
  for (const PlacedLabel &label : ZLabels(page, f, w == kBackWall ? 0 : 1)) boxes.push_back(label.box);
  return boxes;
}

// A label's box in any unit.
struct LabelBox {
  double left, top, right, bottom;
};

// Whether two neighbouring labels' boxes side by side stand less than `gap` apart, or overlap by more than `slack`
// up and down. The boxes hold the font's leading: a slack of a twelfth of a line keeps the choice of a step from
// turning on how a resolution rounds the font.
bool BoxesCrowded(const std::vector<LabelBox> &boxes, double slack, double gap) {
  for (size_t i = 1; i < boxes.size(); ++i) {
    const LabelBox &a = boxes[i - 1], &b = boxes[i];
    if (std::min(a.right, b.right) - std::max(a.left, b.left) > -gap &&
        std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > slack)
      return true;
  }
  return false;
}

// The same of labels placed in device units.
bool Crowded(const std::vector<PlacedLabel> &labels, int slack, int gap) {
  std::vector<LabelBox> boxes;
  for (const PlacedLabel &label : labels)
    boxes.push_back({static_cast<double>(label.box.left), static_cast<double>(label.box.top),
                     static_cast<double>(label.box.right), static_cast<double>(label.box.bottom)});
  return BoxesCrowded(boxes, slack, gap);
}

// Whether tick labels crowd is judged on the page's inches at kJudgedPerInch units an inch, with the numbers font made
// for that resolution from its size in points, so that a page of fixed size keeps the same labels on every output: a
// device's rounding of its font's size and of the labels' places would otherwise decide a near case one way on the
// window and the other on a finer printer. The window is the coarsest output, and a choice that stands apart there
// stands apart on the finer ones.
constexpr double kJudgedPerInch = 96;
constexpr double kPointsPerInch = 72;

// The numbers font made at kJudgedPerInch, its measures there and the device's units an inch; not valid when the
// page's font or the device's resolution cannot be read.
class JudgedNumbers {
 public:
  explicit JudgedNumbers(const Page3D &page) : page_(page) {
    const DrawDevice &device = page.context.device;
    perInch_ = device.metrics.PixelsPerInchY * device.HiDpiFactor();
    LOGFONTA lf{};
    HFONT font = kv_SlotFont3D(page.doc, kFontNumbers);
    if (!(perInch_ > 0) || font == nullptr || GetObjectA(font, sizeof lf, &lf) != sizeof lf || lf.lfHeight == 0) return;
    const double points = std::round(std::abs(lf.lfHeight) * kPointsPerInch / perInch_);
    lf.lfHeight = -std::max(1, static_cast<int>(std::lround(points * kJudgedPerInch / kPointsPerInch)));
    lf.lfEscapement = lf.lfOrientation = 0;
    font_ = CreateFontIndirectA(&lf);
    if (font_ == nullptr) return;
    HGDIOBJ old = SelectObject(page.reference, font_);
    TEXTMETRICA tm{};
    const bool measured = GetTextMetricsA(page.reference, &tm) != 0;
    SelectObject(page.reference, old);
    cell_ = tm.tmHeight, line_ = tm.tmHeight + tm.tmExternalLeading, charWidth_ = tm.tmAveCharWidth;
    valid_ = measured && cell_ > 0 && charWidth_ > 0;
  }
  ~JudgedNumbers() {
    if (font_ != nullptr) DeleteObject(font_);
  }
  JudgedNumbers(const JudgedNumbers &) = delete;
  JudgedNumbers &operator=(const JudgedNumbers &) = delete;

  bool valid() const { return valid_; }
  int cell() const { return cell_; }
  int line() const { return line_; }
  int charWidth() const { return charWidth_; }
  // A twelfth of a line: how far neighbours may overlap up and down.
  double slack() const { return std::max(1, line_ / 12); }
  // A length of the device at kJudgedPerInch.
  double judged(double device_units) const { return device_units * kJudgedPerInch / perInch_; }
  // A text's width in the judged font, measured as it is drawn.
  int width(const std::string &text) const {
    SIZE size{0, 0};
    kv_DrawFormattedText(page_.context, page_.target, page_.reference, text.c_str(), text.size() + 1, font_,
                         static_cast<COLORREF>(page_.doc.FontColor[kFontNumbers]), 0, 0, kAlignMiddle, kAlignTop, size,
                         0, 0);
    return size.cx;
  }

 private:
  const Page3D &page_;
  double perInch_ = 0;
  HFONT font_ = nullptr;
  int cell_ = 0, line_ = 0, charWidth_ = 0;
  bool valid_ = false;
};

// A projected point of the box, at kJudgedPerInch and unrounded.
void JudgedPoint(const Page3D &page, const WallFrame &f, const JudgedNumbers &judged, int a, double v, int other,
                 int side, double &x, double &y) {
  double p[3], q[3];
  f.scaledPoint(a, v, other, side, p);
  kv_Project3D(page.view, p[0], p[1], p[2], q);
  x = judged.judged(page.deviceX(q[0])), y = judged.judged(page.deviceY(q[1]));
}

// Whether two neighbouring Z labels overlap up and down by more than a twelfth of a line, at kJudgedPerInch: their
// ticks' distance unrounded, their height that of the numbers font there.
bool ZCrowded(const Page3D &page, const WallFrame &f, int axis, const JudgedNumbers &judged,
              const std::vector<PlacedLabel> &labels) {
  int end, alignment;
  ZLabelSide(page, axis, end, alignment);
  const auto judged_y = [&](double z) {
    double x, y;
    JudgedPoint(page, f, judged, 2, z, axis, end, x, y);
    return y;
  };
  for (size_t i = 1; i < labels.size(); ++i)
    if (judged.cell() - std::fabs(judged_y(labels[i].value) - judged_y(labels[i - 1].value)) > judged.slack())
      return true;
  return false;
}

// Whether two neighbouring floor labels of the X (axis 0) or Y (axis 1) axis crowd, at kJudgedPerInch: placed off
// their ticks unrounded as they are drawn, their boxes a line of the numbers font there high, with its leading.
bool FloorCrowded(const Page3D &page, const WallFrame &f, int axis, const JudgedNumbers &judged,
                  const std::vector<PlacedLabel> &labels) {
  double sign;
  int base_side;
  FloorLabelSide(page, axis, sign, base_side);
  const double cw = judged.charWidth(), lh = judged.line();
  double distance = -1;
  std::vector<LabelBox> boxes;
  for (const PlacedLabel &label : labels) {
    const double width = judged.width(label.text);
    if (distance < 0) distance = cw + std::max(width / 2, 3 * cw);
    double x, y;
    JudgedPoint(page, f, judged, axis, label.value, 1 - axis, base_side, x, y);
    if (axis == 0)
      x += sign * distance * page.view.cosA, y += sign * lh * page.view.sinA - lh / 2;
    else
      x -= sign * distance * page.view.sinA, y += sign * lh * page.view.cosA - lh / 2;
    boxes.push_back({x - width / 2, y, x + width / 2, y + lh});
  }
  return BoxesCrowded(boxes, judged.slack(), cw);
}

// The next coarser tick step: 1, 2, 5 times a power of ten, or the next calendar step of a date axis.
double CoarserStep(double t, bool calendar) {
  if (calendar) {
    static const double kDays[] = {15, 30, 60, 180, 365, 730, 3650, 36500};
    for (double days : kDays)
      if (days > t + 0.5) return days;
    return t;
  }
  const double power = std::pow(10.0, std::floor(std::log10(t))), m = t / power;
  return (m < 1.5 ? 2 : m < 4.5 ? 5 : 10) * power;
}

// Sets the tick step of axis a (0 X, 1 Y, 2 Z) on every wall that shows it.
void SetStep(Page3D &page, int a, double t) {
  BoxWall *walls = page.walls;
  if (a == 0) walls[kFloorWall].tickA = walls[kBackWall].tickA = t;
  if (a == 1) walls[kFloorWall].tickB = walls[kSideWall].tickA = t;
  if (a == 2) walls[kBackWall].tickB = walls[kSideWall].tickB = t;
  page.tickInterval[a + 1] = t;
  kv_StoreBoxTicks(page);
}

// Where the labels of an automatic step would overprint, the axis takes coarser steps until they stand apart. Where
// the next coarser step would leave fewer than two labels, the axis keeps its step and labels its first and last
// tick, if those stand apart: a reader needs two figures to read a scale.
void SpreadTickLabels(Page3D &page, bool z_on_back) {
  const PlotDocument &d = page.doc;
  if (page.tickMethod == 2) return;  // a step the user set stays
  constexpr int kMostSteps = 12;
  const int slack = std::max(1, d.Drawn.FontLineHeight[kFontNumbers] / 12), gap = d.Drawn.FontCharWidth[kFontNumbers];
  using Labels = std::vector<PlacedLabel>;
  const auto spread = [&page](int a, bool calendar, const std::function<Labels()> &labels,
                              const std::function<bool(const Labels &)> &crowded) {
    const double *step[3] = {&page.walls[kFloorWall].tickA, &page.walls[kFloorWall].tickB,
                             &page.walls[kBackWall].tickB};
    for (int n = 0; n < kMostSteps; ++n) {
      const double current = *step[a];
      if (!(current > 0) || !crowded(labels())) return;
      const double coarser = CoarserStep(current, calendar);
      if (!(coarser > current)) return;
      SetStep(page, a, coarser);
      if (labels().size() >= 2) continue;
      SetStep(page, a, current);
      page.endsOnly[a] = true;
      if (!crowded(labels())) return;
      page.endsOnly[a] = false;
      SetStep(page, a, coarser);
      return;
    }
  };
  const JudgedNumbers judged(page);
  if (!judged.valid())
    winport_log("The tick labels of a 3D page are judged in device units: the numbers font could not be measured");
  const auto crowded_by = [&](const WallFrame &f, int axis, auto judged_crowded) {
    return [&, axis, judged_crowded](const Labels &labels) {
      if (!judged.valid()) return Crowded(labels, slack, gap);
      return labels.size() >= 2 && judged_crowded(page, f, axis, judged, labels);
    };
  };
  const BoxWall &floor = page.walls[kFloorWall];
  if (floor.visible != 0) {
    const WallFrame f{page, floor, {page.fx, page.fy, page.fz}};
    for (int axis : {0, 1}) {
      const int edge_on = axis == 0 ? 0 : 90;
      if (d.Elevation == 0 && (page.azimuth == edge_on || page.azimuth == edge_on + 180)) continue;
      const int format = axis == 0 ? d.NumberFormatX : d.NumberFormatY;
      const bool calendar = DateFormat(format) && (axis == 0 ? floor.tickA : floor.tickB) >= 15;
      spread(
          axis, calendar, [&] { return FloorLabels(page, f, axis); }, crowded_by(f, axis, FloorCrowded));
    }
  }
  const int w = z_on_back ? kBackWall : kSideWall;
  if (page.walls[w].visible == 0 || d.Elevation == 90) return;
  const WallFrame f{page, page.walls[w], {page.fx, page.fy, page.fz}};
  const int axis = w == kBackWall ? 0 : 1;
  spread(
      2, false, [&] { return ZLabels(page, f, axis); }, crowded_by(f, axis, ZCrowded));
}

}  // namespace

std::vector<double> kv_BoxTicks(double start, double end, double t, int format, bool back_wall) {
  std::vector<double> ticks;
  if (!(t > 0) || !std::isfinite(start) || !std::isfinite(end)) return ticks;
  if (DateFormat(format) && t >= 15) {
    const int code = kv_Nearest(t);
    for (double v = start; v <= end && ticks.size() < kMaxTicks;) {
      ticks.push_back(v);
      if (v >= end) break;
      v = std::min(static_cast<double>(NextCalendarTick(code, kv_Nearest(v))), end);
    }
    return ticks;
  }
  double first = std::trunc(start / t) * t;
  if (start > first) first += t;
  if (back_wall && first > end) std::swap(first, end);
  for (double v = first; v <= end && ticks.size() < kMaxTicks; v += t) ticks.push_back(v);
  return ticks;
}

std::vector<double> kv_BoxZTicks(double zmin, double zmax, double t) {
  std::vector<double> ticks;
  if (!(t > 0) || !std::isfinite(zmin) || !std::isfinite(zmax)) return ticks;
  double z = std::trunc(zmin / t) * t;
  if (zmin >= z) z += t;
  for (; z <= zmax + 0.001 * t && ticks.size() < kMaxTicks; z += t) ticks.push_back(z);
  return ticks;
}

void kv_DrawPageFrame(Page3D &page) {
  kv_LayOutPage3D(page);
  kv_FitPage3D(page);
  kv_LayoutNotes3D(page);
  kv_RecordPageExtents(page);
  kv_CentreBox3D(page);
  kv_DrawTitles3D(page);
  kv_DrawBox3D(page);
}

void kv_DrawTitles3D(Page3D &page) {
  const PlotDocument &d = page.doc;
  const int *lh = d.Drawn.FontLineHeight;
  // The stamps stand a Numbers character inside the corners; a wireframe's right at them, its caption plain. On a
  // metafile the caption stands at the corner of the drawing's bounds.
  const bool wireframe = page.style == PageStyle::kMeshWireframe;
  const int corner = page.rect.right - (wireframe ? 0 : d.Drawn.FontCharWidth[kFontNumbers]);
  kv_DrawDateStamp(page.target, d, corner, page.rect.top);
  if (wireframe)
    kv_DrawPlainCaption(page.target, d, corner, page.rect.bottom);
  else
    kv_DrawCaption(page.context, page.target, page.reference, page.context.doc,
                   page.onMetafile() ? page.rect.right : corner, page.rect.bottom, page.rect);
  int y = kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kTop] - lh[kFontNumbers] / 2);
  for (int t = 1; t <= 4; ++t)
    y -= static_cast<int>(kv_TextLines3D(page.context.texts.Title[t]).size()) * lh[t == 1 ? kFontTitle1 : kFontTitle2];
  if (!page.waterfall && !wireframe && d.ShowLegend != 0 && page.keySide() == 2) y -= page.keyHeight;  // its rows
  y = std::max(y, static_cast<int>(page.rect.top));
  const int x = kv_TruncatedPlotCoordinate((d.Drawn.PlotRect[kLeft] + d.Drawn.PlotRect[kRight]) * 0.5);
  for (int t = 1; t <= 4; ++t) {
    const int slot = t == 1 ? kFontTitle1 : kFontTitle2;
    const int top = y;
    SIZE block{0, 0};  // the widest line, the lines' heights together
    for (const std::string &part : kv_TextLines3D(page.context.texts.Title[t])) {
      if (!part.empty()) {
        const SIZE size = kv_Text3D(page, part.c_str(), slot, x, y, kAlignMiddle, kAlignTop, 1);
        page.placedTexts.push_back(kv_TurnedRunQuad(POINT{x, y}, size, 0));
        block.cx = std::max(block.cx, size.cx), block.cy += size.cy;
      }
      y += lh[slot];
    }
    if (y != top && page.context.device.Display())
      page.result.Drawn.LayoutRect[t] = {x - block.cx / 2, top, x + block.cx / 2, top + block.cy};
  }
}

void kv_DrawBox3D(Page3D &page) {
  if (page.context.pass != 0) return;
  const PlotDocument &d = page.doc;
  SelectObject(page.target, kv_SlotFont3D(d, kFontNumbers));
  SetTextAlign(page.target, 0);
  HBRUSH brush = d.bkPlotColor >= 0 ? CreateSolidBrush(static_cast<COLORREF>(d.bkPlotColor)) : nullptr;
  const bool z_on_back = ((page.azimuth + 45) / 90) % 2 == 1;
  SpreadTickLabels(page, z_on_back);
  const std::vector<RECT> zBoxes = ZLabelBoxes(page, z_on_back);
  for (int w = kFloorWall; w <= kSideWall; ++w) {
    const BoxWall &wall = page.walls[w];
    if (wall.visible == 0) continue;
    POINT corners[4];
    for (int k = 0; k < 4; ++k)
      corners[k] = POINT{kv_TruncatedPlotCoordinate(page.deviceX(wall.corners[k][0])),
                         kv_TruncatedPlotCoordinate(page.deviceY(wall.corners[k][1]))};
    if (brush != nullptr) {
      SelectObject(page.target, brush);
      SelectObject(page.target, GetStockObject(NULL_PEN));
      Polygon(page.target, corners, 4);
      SelectObject(page.target, GetStockObject(NULL_BRUSH));
    }
    if (wall.visible >= 1 && (page.axisPen != nullptr || page.context.antiAlias))
      for (int k = 0; k < 4; ++k) Line(page, corners[k], corners[(k + 1) % 4], page.axisPen, page.axisWidth);
    const WallFrame frame{page, wall, {page.fx, page.fy, page.fz}};
    if (w == kFloorWall) {
      for (int axis : {0, 1}) {
        const int edgeOn =
            axis == 0 ? 0 : 90;  // the azimuths, and the opposite ones, that hide the axis at elevation 0
        if (d.Elevation == 0 && (page.azimuth == edgeOn || page.azimuth == edgeOn + 180)) continue;
        kv_DrawFloorTitle3D(page, frame, axis);
        FloorPass(page, frame, axis, zBoxes);
        kv_DrawFloorTextLabels3D(page, frame, axis);
      }
    } else if (w == kBackWall) {
      WallVerticals(page, frame, 0, true);
      ZPass(page, frame, 0, z_on_back);
    } else {
      WallVerticals(page, frame, 1, false);
      ZPass(page, frame, 1, !z_on_back);
    }
  }
  if (brush != nullptr) DeleteObject(brush);
}

void kv_DrawXYZKey(Page3D &page) {
  const PlotDocument &d = page.doc;
  const double mx = (d.Settled.ExtentXLow + d.Settled.ExtentXHigh) * 0.5,
               my = (d.Settled.ExtentYLow[1] + d.Settled.ExtentYHigh[1]) * 0.5,
               mz = (d.Settled.ExtentZLow + d.Settled.ExtentZHigh) * 0.5;
  const double ends[3][3] = {
      {d.Settled.ExtentXHigh, my, mz}, {mx, d.Settled.ExtentYHigh[1], mz}, {mx, my, d.Settled.ExtentZHigh}};
  double o[3];
  kv_Project3D(page.view, mx * page.fx, my * page.fy, mz * page.fz, o);
  const int h = d.Drawn.FontLineHeight[kFontLegend];
  const POINT k{page.rect.left + 3 * h, page.rect.bottom - 3 * h};
  SelectObject(page.target, GetStockObject(BLACK_BRUSH));
  SetTextAlign(page.target, TA_CENTER | TA_TOP);
  SelectObject(page.target, kv_SlotFont3D(d, kFontLegend));
  static const char *const kLetters[3] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    double p[3];
    kv_Project3D(page.view, ends[axis][0] * page.fx, ends[axis][1] * page.fy, ends[axis][2] * page.fz, p);
    const double a = std::atan2(p[1] - o[1], p[0] - o[0]);
    POINT arrow[2] = {{k.x + kv_Nearest(2 * h * std::cos(a)), k.y - kv_Nearest(2 * h * std::sin(a))}, k};
    kv_DrawArrowPolyline(page.context, page.target, h, 0, 2, arrow, 0, -1);
    const int label = 5 * h / 2;
    TextOutA(page.target, k.x + kv_Nearest(label * std::cos(a)), k.y - kv_Nearest(label * std::sin(a)) - h / 2,
             kLetters[axis], 1);
  }
}

}  // namespace kv_pageparts
