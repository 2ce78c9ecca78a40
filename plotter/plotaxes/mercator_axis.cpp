#include "plotaxes/mercator_axis.h"

#include <algorithm>
#include <cmath>

#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "axes/tick_spacing.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/tick_labels.h"

inline namespace kv_plotaxes {

namespace {

constexpr int kSlotY = 2;
constexpr int kSlotY2 = 4;

int Trunc(double v) { return kv_TruncInt(v); }

class MercatorAxis {
 public:
  MercatorAxis(DrawContext &context, const AxisOutput &axes, LabelMeasure measure)
      : context_(context), doc_(context.doc), axes_(axes), measure_(std::move(measure)) {}
  AxisPlan Plan(const double (&yStart)[2], const double (&yStep)[2], int nY, double xStart, double xStep, int nX);

 private:
  void Line(int x0, int x1, int y, AxisPen pen, int mask, bool plain = false) {
    plan_.lines.push_back({x0, y, x1, y, pen, mask, plain});
  }
  void Format(char (&text)[33], double v, double step, int slot) const {
    int length = kv_FormatTickLabel(axes_, doc_, text, sizeof text - 1, v, step, slot, kSlotY, kLatitudeLetters);
    text[std::clamp(length, 0, 32)] = '\0';
  }
  void RightLabel(const char *text, int ly) {
    if (!(ly - g_ > loR_ && ly + g_ < hiR_)) return;
    plan_.labels.push_back(kv_MakeTickLabel(text, rx_ + dx_, ly + dyR_, 0, 0, dir_, kSlotY2, measure_(text, dir_)));
  }

  DrawContext &context_;
  const PlotDocument &doc_;
  const AxisOutput &axes_;
  LabelMeasure measure_;
  AxisPlan plan_;
  int g_ = 0, w_ = 0, dir_ = 0, dx_ = 0, dyR_ = 0, rx_ = 0;
  int loR_ = 0, hiR_ = 0;
};

AxisPlan MercatorAxis::Plan(const double (&yStart)[2], const double (&yStep)[2], int nY, double xStart, double xStep,
                            int nX) {
  const PlotDocument &d = doc_;
  int gridType = axes_.GridType(d);
  bool grid = gridType == 1 || gridType == 4;
  bool inside = kv_TicksInside(d), outside = kv_TicksOutside(d);
  double s = yStep[0], as = std::fabs(s);
  int sigma = s < 0 ? -1 : 1;
  double x0 = d.PlotRect[0], y0 = d.PlotRect[1], x1 = d.PlotRect[2], y1 = d.PlotRect[3];
  int L = axes_.majorTickLength, Lm = axes_.minorTickLength, hw = d.LinePixelWidths[2] / 2;
  g_ = d.FontLineHeight[1], w_ = d.FontCharWidth[1];
  bool xCrosses = false, yCrosses = false;
  int xz = 0;  // held in 32 bits: large outputs have plot coordinates beyond 16 bits
  if (d.AxesAtZero > 0) {
    double yEnd = yStart[0] + (nY - 1) * s, xEnd = xStart + (nX - 1) * xStep;
    xCrosses = xStart * xEnd < 0;
    yCrosses = yStart[0] * yEnd < 0;
    if (xCrosses) xz = Trunc(x0 + (x1 - x0) * (-xStart) / (xEnd - xStart));
  }
  bool zeroAxis = xCrosses;
  int A, B;
  if (gridType == 0 && zeroAxis) {
    A = xz - hw - L, B = xz + hw + L + 1;
  } else if (grid) {
    A = Trunc(x0), B = Trunc(x1 + 1);
  } else {
    A = outside ? Trunc(x0 - hw - L) : Trunc(x0);
    B = inside ? Trunc(x0 + hw + L + 1) : Trunc(x0);
  }
  int C = outside ? Trunc(x1 + hw + L) : Trunc(x1), D = inside ? Trunc(x1 - hw - L - 1) : Trunc(x1);
  int a, b;
  if (gridType == 0 && zeroAxis) {
    a = xz - hw - Lm, b = xz + hw + Lm + 1;
  } else {
    a = outside && !grid ? Trunc(x0 - hw - Lm) : Trunc(x0);
    b = inside && !grid ? Trunc(x0 + hw + Lm + 1) : Trunc(x0);
  }
  int c = outside ? Trunc(x1 + hw + Lm) : Trunc(x1), dd = inside ? Trunc(x1 - hw - Lm - 1) : Trunc(x1);

  dir_ = d.LabelDir[2] == 1 || d.LabelDir[2] == 2 ? d.LabelDir[2] : 0;
  int height = Trunc(std::fabs(y1 - y0));
  int dyL = 0, leftH = 2, leftV = 0;
  LabelThinning thin;
  if (dir_ == 1) {
    dx_ = -w_, dyR_ = g_ / 4;
    thin = kv_LabelThinning(nY, 3 * g_ / 2, height);
  } else if (dir_ == 2) {
    dyL = dyR_ = g_ / 2, leftH = 6, leftV = 8;
    int widest = 0;
    for (int i = 1; i <= nY; ++i) {
      char text[33];
      Format(text, kv_TickValue(yStart[0], i, sigma, as), as, kSlotY);
      widest = std::max<int>(widest, measure_(text, 2).cx);
    }
    thin = kv_LabelThinning(nY, widest + w_, height);
  }
  int xDir = d.LabelDir[1];
  bool x2 = d.XAxisMode == 1;
  int loL = -height, hiL = Trunc(2 * y0);
  loR_ = loL, hiR_ = hiL;
  if (dir_ == 2 && xDir == 0) {
    if (x2) loL = loR_ = Trunc(y1);
    hiL = hiR_ = Trunc(y0);
  } else if (dir_ == 2 && xDir == 1) {
    if (x2) loR_ = Trunc(y1);
    hiL = Trunc(y0);
  } else if (dir_ == 1 && xDir != 2) {
    hiL = Trunc(y0);
    if (x2) loR_ = Trunc(y1);
  }
  int G = w_ - kv_ShortTickShift(context_);
  if (gridType == 0 && zeroAxis) G += L;
  rx_ = Trunc(x1 + G) + (outside ? L : 0);
  struct Drawn {
    int anchor;
    size_t label;  // its place in the plan's labels
  };
  std::vector<Drawn> drawn;  // the left labels, from the bottom up
  int mode = d.YAxisType;
  bool rightAtTicks =
      (grid && mode == 1 && d.IndependentTicks == 0) || (mode == 2 && d.LastCurveShown > d.FirstCurveShown);
  int m = d.MinorGridLines[2];

  for (int i = 1; i <= nY; ++i) {
    bool gridPen = grid && axes_.grid != nullptr && i > 1 && i < nY;
    double v = kv_TickValue(yStart[0], i, sigma, as);
    int ty = kv_DataToPlotY(doc_, 1, v);
    bool skip = d.AxesAtZero != 0 && v == 0.0;
    if (!skip && (outside || ((i > 1 || yCrosses) && (gridType == 0 || i < nY))))
      Line(A, B, ty, gridPen ? AxisPen::kGrid : AxisPen::kTick, gridPen ? d.MajorGridLineType : 1);
    if (zeroAxis && (gridType == 2 || gridType == 3) && i > 1 && i < nY)
      Line(xz - Lm, xz + Lm + 1, ty, AxisPen::kTick, 1, true);
    char text[33];
    Format(text, v, as, kSlotY);
    int lx = gridType == 0 && zeroAxis ? xz - G : A - G;
    int ly = ty - g_ / 2;
    if (kv_IsTwoLineLabel(text)) {
      if (dir_ == 0) ly -= g_ / 2;
      if (dir_ == 2) lx -= g_;
      if (dir_ == 1) lx -= Trunc(0.71 * g_), ly -= Trunc(0.71 * g_);
    }
    bool leftAllowed = !(v == 0.0 && zeroAxis && gridType == 0) && ly - w_ > loL && ly + w_ < hiL;
    if (leftAllowed) {
      SIZE size = measure_(text, dir_);
      int extent = dir_ == 2 ? size.cx : size.cy;
      int anchor = ly + dyL;
      // A label too near the one drawn before is left out, except the last, which takes the place of those it is
      // too near after the first.
      const auto near = [&] { return !drawn.empty() && std::abs(anchor - drawn.back().anchor) <= extent; };
      if (i == nY)
        while (drawn.size() > 1 && near()) {
          plan_.labels.erase(plan_.labels.begin() + drawn.back().label);
          drawn.pop_back();
        }
      if (!near()) {
        drawn.push_back({anchor, plan_.labels.size()});
        plan_.labels.push_back(kv_MakeTickLabel(text, lx + dx_, anchor, leftH, leftV, dir_, kSlotY, size));
      }
    }
    if (rightAtTicks) {
      double value = d.YPoly1 + d.YPoly2 * v;
      if (mode != 1) {
        value = yStart[1] + (i - 1) * yStep[1];
        if (std::fabs(value) < std::fabs(yStep[1]) * 0.00001) value = 0.0;
      }
      char right[33];
      Format(right, value, std::fabs(yStep[1]), kSlotY2);
      if (kv_ThinnedIn(i, thin)) RightLabel(right, ly);
    }
    if (m > 1 && i < nY) {
      AxisPen pen = grid ? AxisPen::kMinorGrid : AxisPen::kMinorTick;
      int mask = grid ? d.MinorGridLineType : 1;
      for (int j = 1; j < m; ++j) {
        int my = kv_DataToPlotY(doc_, 1, v + j * sigma * as / m);
        if (!(y1 < my && my < y0)) continue;
        if (grid) {
          Line(A, B, my, pen, mask);
        } else {
          Line(a, b, my, pen, mask);
          if ((gridType == 2 || gridType == 3) && mode != 1) Line(c, dd, my, pen, mask);
        }
      }
    }
  }

  if (!(gridType == 2 || gridType == 3 || (grid && mode == 1 && d.IndependentTicks != 0))) {
    plan_.blackPenAtEnd = true;
    return std::move(plan_);
  }
  if (mode == 1 && d.YPoly2 != 0) {
    double C2 = d.YPoly1, D2 = d.YPoly2;
    double lo = C2 + D2 * yStart[0], hi = C2 + D2 * (yStart[0] + sigma * as * (nY - 1));
    double loCopy = lo, hiCopy = hi;
    int32_t count = nY;
    double t = kv_ChooseTickSpacing(d.TickMethod, loCopy, hiCopy, count, d.NumberFormatY2);
    OwnTicks own = kv_OwnTickRun(lo, hi, t, sigma);
    for (int j = 1; j <= own.count; ++j) {
      double u = own.first + (j - 1) * t;
      if (std::fabs(u) < std::fabs(t) * 0.00001) u = 0.0;
      int ty = kv_DataToPlotY(doc_, 1, (u - C2) / D2);
      if (y1 <= ty && ty <= y0) Line(C, D, ty, AxisPen::kTick, 1);
      char text[33];
      Format(text, u, t, kSlotY2);
      if (kv_ThinnedIn(j, LabelThinning{thin.k, 0, false})) RightLabel(text, ty - g_ / 2);  // a run of its own
      if (m > 1)
        for (int jj = 1; jj < m; ++jj) {
          int my = kv_DataToPlotY(doc_, 1, (own.first + (j - 1) * t + jj * t / m - C2) / D2);
          if (y1 < my && my < y0) Line(c, dd, my, AxisPen::kMinorTick, 1);
        }
    }
  } else if (mode != 1 && (nY > 2 || outside)) {
    for (int i = 1; i <= nY; ++i) {
      int ty = i == 1 ? Trunc(y0) : i == nY ? Trunc(y1) : kv_DataToPlotY(doc_, 1, yStart[0] + sigma * as * (i - 1));
      if (outside || (y1 < ty && ty < y0)) Line(C, D, ty, AxisPen::kTick, 1);
    }
  }
  plan_.blackPenAtEnd = true;
  return std::move(plan_);
}

}  // namespace

AxisPlan kv_PlanMercatorYAxis(DrawContext &context, const AxisOutput &axes, const double (&yStart)[2],
                              const double (&yStep)[2], int nY, double xStart, double xStep, int nX,
                              LabelMeasure measure) {
  if (nY < 1) return {};
  return MercatorAxis(context, axes, std::move(measure)).Plan(yStart, yStep, nY, xStart, xStep, nX);
}

void kv_DrawMercatorYAxis(DrawContext &context, const AxisOutput &axes, const double (&yStart)[2],
                          const double (&yStep)[2], int nY, double xStart, double xStep, int nX) {
  TickLabelOutput output(context, axes);
  kv_DrawAxisPlan(output, kv_PlanMercatorYAxis(context, axes, yStart, yStep, nY, xStart, xStep, nX, output.Measurer()));
}

}  // namespace kv_plotaxes
