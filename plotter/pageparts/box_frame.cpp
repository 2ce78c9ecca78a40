#include "pageparts/box_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "axes/calendar_steps.h"
#include "axes/number_format.h"
#include "drawing/antialias.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/shapes.h"
#include "drawing/text_placement.h"
#include "plotaxes/tick_labels.h"
#include "pageparts/axis_titles3d.h"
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
  PlotDocument &d = page.doc;
  if (!page.context.device.Display() || d.TickLabelRectCount[slot] >= kMaxTickLabelRects) return false;
  RECT r;
  kv_AlignTextRect(anchor, size, alignment, 0, r);
  d.TickLabelRects[slot][++d.TickLabelRectCount[slot]] = r;
  if (stored != nullptr) *stored = r;
  return true;
}

// Floor pass of the X (axis 0) or Y (axis 1) axis: grid lines across the floor and a label per tick.
void FloorPass(Page3D &page, const WallFrame &f, int axis) {
  PlotDocument &d = page.doc;
  const int other = 1 - axis, slot = axis + 1;
  const double t = axis == 0 ? f.wall.tickA : f.wall.tickB;
  const int format = axis == 0 ? d.NumberFormatX : d.NumberFormatY;
  const int lh = d.FontLineHeight[kFontNumbers], cw = d.FontCharWidth[kFontNumbers];
  const int az = d.Azimuth;
  const double sign = axis == 0 ? (az < 180 ? 1 : -1) : ((az <= 90 || az >= 270) ? 1 : -1);
  int base_side = axis == 0 ? (az < 180 ? 0 : 1) : ((az <= 90 || az >= 270) ? 0 : 1);
  if ((axis == 0 ? page.fy : page.fx) < 0) base_side = 1 - base_side;
  int distance = -1;
  for (double v : kv_BoxTicks(f.lo(axis), f.hi(axis), t, format, false)) {
    const POINT p0 = f.at(axis, v, other, 0), p1 = f.at(axis, v, other, 1);
    if (page.wallGridPen != nullptr) Line(page, p0, p1, page.wallGridPen, page.gridWidth);
    const std::string label = kv_TickText3D(d, slot, v, t);
    const char *text = label.c_str();
    if (distance < 0)
      distance = cw + std::max(kv_Text3D(page, text, kFontNumbers, 0, 0, kAlignMiddle, kAlignTop, 0).cx / 2, 3 * cw);
    const POINT base = base_side == 0 ? p0 : p1;
    POINT anchor;
    if (axis == 0) {
      anchor.x = kv_TruncatedPlotCoordinate(base.x + sign * distance * g_View3D.cosA);
      anchor.y = kv_TruncatedPlotCoordinate(base.y + sign * lh * g_View3D.sinA - lh / 2);
    } else {
      anchor.x = kv_TruncatedPlotCoordinate(base.x - sign * distance * g_View3D.sinA);
      anchor.y = kv_TruncatedPlotCoordinate(base.y + sign * lh * g_View3D.cosA - lh / 2);
    }
    const SIZE size = kv_Text3D(page, text, kFontNumbers, 0, 0, kAlignMiddle, kAlignTop, 0);
    RECT r;
    if (StoreLabelRect(page, slot, anchor, size, kAlignMiddle, &r) && axis == 1 && d.TickLabelRectCount[1] > 0) {
      const RECT &first = d.TickLabelRects[1][1], &last = d.TickLabelRects[1][d.TickLabelRectCount[1]];
      if (kv_RectsOverlap(r, first) != 0 || kv_RectsOverlap(r, last) != 0) {
        --d.TickLabelRectCount[2];
        continue;
      }
    }
    kv_Text3D(page, text, kFontNumbers, anchor.x, anchor.y, kAlignMiddle, kAlignTop, 1);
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

// Z grid lines of a wall whose other axis is `axis`, with the Z labels when the wall carries them.
void ZPass(Page3D &page, const WallFrame &f, int axis, bool labelled) {
  PlotDocument &d = page.doc;
  if (d.Elevation == 90) return;
  const int az = d.Azimuth, lh = d.FontLineHeight[kFontNumbers];
  // Labelled end (0 low, 1 high) and alignment by azimuth sector.
  static const int kEnd[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  static const int kAlign[8] = {kAlignStart, kAlignEnd, kAlignStart, kAlignEnd,
                                kAlignStart, kAlignEnd, kAlignStart, kAlignEnd};
  const int sector = std::clamp(az / 45, 0, 7);
  int end = kEnd[sector];
  if ((axis == 0 ? page.fx : page.fy) < 0) end = 1 - end;
  const double t = f.wall.tickB;
  for (double z : kv_BoxZTicks(f.lo(2), f.hi(2), t)) {
    const POINT p0 = f.at(2, z, axis, 0), p1 = f.at(2, z, axis, 1);
    if (page.wallGridPen != nullptr) Line(page, p0, p1, page.wallGridPen, page.gridWidth);
    if (!labelled) continue;
    const std::string label = " " + kv_TickLabelText(d, z, t, 3, 3, kNoLetters) + " ";
    const char *text = label.c_str();
    POINT anchor = end == 0 ? p0 : p1;
    anchor.y -= lh / 2;
    kv_Text3D(page, text, kFontNumbers, anchor.x, anchor.y, kAlign[sector], kAlignTop, 1);
    StoreLabelRect(page, 3, anchor, kv_Text3D(page, text, kFontNumbers, 0, 0, kAlign[sector], kAlignTop, 0),
                   kAlign[sector]);
  }
  if (!labelled) return;
  kv_DrawZTextLabels3D(page, f, axis, end, kAlign[sector]);
  kv_DrawZTitle3D(page, f, axis, end, kAlign[sector]);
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
  PlotDocument &d = page.doc;
  const int *lh = d.FontLineHeight;
  // The stamps stand a Numbers character inside the corners; a wireframe's right at them, its caption plain. On a
  // metafile the caption stands at the corner of the drawing's bounds.
  const bool wireframe = page.style == PageStyle::kMeshWireframe;
  const int corner = page.rect.right - (wireframe ? 0 : d.FontCharWidth[kFontNumbers]);
  kv_DrawDateStamp(page.target, d, corner, page.rect.top);
  if (wireframe)
    kv_DrawPlainCaption(page.target, d, corner, page.rect.bottom);
  else
    kv_DrawCaption(page.context, page.target, page.reference, d, page.onMetafile() ? page.rect.right : corner,
                   page.rect.bottom, page.rect);
  int y = kv_TruncatedPlotCoordinate(d.PlotRect[kTop] - lh[kFontNumbers] / 2);
  for (int t = 1; t <= 4; ++t)
    y -= static_cast<int>(kv_TextLines3D(page.context.texts.Title[t]).size()) * lh[t == 1 ? kFontTitle1 : kFontTitle2];
  if (!page.waterfall && !wireframe && d.ShowLegend != 0 && page.keySide() == 2) y -= page.keyHeight;  // its rows
  y = std::max(y, static_cast<int>(page.rect.top));
  const int x = kv_TruncatedPlotCoordinate((d.PlotRect[kLeft] + d.PlotRect[kRight]) * 0.5);
  for (int t = 1; t <= 4; ++t) {
    const int slot = t == 1 ? kFontTitle1 : kFontTitle2;
    const int top = y;
    SIZE block{0, 0};  // the widest line, the lines' heights together
    for (const std::string &part : kv_TextLines3D(page.context.texts.Title[t])) {
      if (!part.empty()) {
        const SIZE size = kv_Text3D(page, part.c_str(), slot, x, y, kAlignMiddle, kAlignTop, 1);
        block.cx = std::max(block.cx, size.cx), block.cy += size.cy;
      }
      y += lh[slot];
    }
    if (y != top && page.context.device.Display())
      d.LayoutRect[t] = {x - block.cx / 2, top, x + block.cx / 2, top + block.cy};
  }
}

void kv_DrawBox3D(Page3D &page) {
  if (page.context.pass != 0) return;
  PlotDocument &d = page.doc;
  SelectObject(page.target, kv_SlotFont3D(d, kFontNumbers));
  SetTextAlign(page.target, 0);
  HBRUSH brush = d.bkPlotColor >= 0 ? CreateSolidBrush(static_cast<COLORREF>(d.bkPlotColor)) : nullptr;
  const bool z_on_back = ((d.Azimuth + 45) / 90) % 2 == 1;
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
        if (d.Elevation == 0 && (d.Azimuth == edgeOn || d.Azimuth == edgeOn + 180)) continue;
        kv_DrawFloorTitle3D(page, frame, axis);
        FloorPass(page, frame, axis);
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
  const double mx = (d.ExtentXLow + d.ExtentXHigh) * 0.5, my = (d.ExtentYLow[1] + d.ExtentYHigh[1]) * 0.5,
               mz = (d.ExtentZLow + d.ExtentZHigh) * 0.5;
  const double ends[3][3] = {{d.ExtentXHigh, my, mz}, {mx, d.ExtentYHigh[1], mz}, {mx, my, d.ExtentZHigh}};
  double o[3];
  kv_Project3D(mx * page.fx, my * page.fy, mz * page.fz, o);
  const int h = d.FontLineHeight[kFontLegend];
  const POINT k{page.rect.left + 3 * h, page.rect.bottom - 3 * h};
  SelectObject(page.target, GetStockObject(BLACK_BRUSH));
  SetTextAlign(page.target, TA_CENTER | TA_TOP);
  SelectObject(page.target, kv_SlotFont3D(d, kFontLegend));
  static const char *const kLetters[3] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    double p[3];
    kv_Project3D(ends[axis][0] * page.fx, ends[axis][1] * page.fy, ends[axis][2] * page.fz, p);
    const double a = std::atan2(p[1] - o[1], p[0] - o[0]);
    POINT arrow[2] = {{k.x + kv_Nearest(2 * h * std::cos(a)), k.y - kv_Nearest(2 * h * std::sin(a))}, k};
    kv_DrawArrowPolyline(page.context, page.target, h, 0, 2, arrow, 0, -1);
    const int label = 5 * h / 2;
    TextOutA(page.target, k.x + kv_Nearest(label * std::cos(a)), k.y - kv_Nearest(label * std::sin(a)) - h / 2,
             kLetters[axis], 1);
  }
}
