/*
 * Turns each fill region into one or more polygons in device coordinates and paints them. Draw
 * takes the regions in order; DrawFill sets first_, target_ and scale_ for one region and picks
 * the method that builds its outline. The outline goes into the shared buffer points_, and its
 * point count is handed to Paint. Paint fills it at once with the selected brush or, with
 * intersections on, only narrows combined_, which Draw paints after the last region. Regions,
 * curves and data points count from 1, points_ from 0.
 */
#include "xyplot/xy_fills.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "drawing/clipping.h"
#include "support/device_coordinates.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

// Indices into Drawn.PlotRect; kY0 is the bottom edge and kY1 the top one.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// The negative values of SecondCurve. A positive value is a curve number, and 0 closes the curve
// on itself.
enum Target { kBottom = -1, kReference = -2, kTop = -3, kLeft = -4, kRight = -5, kBelowReference = -6 };

// The brush of a fill in one colour, with its pattern bitmap; the DC's text and background colours set for it.
class FillBrush {
 public:
  FillBrush(HDC dc, const FillRegion &f, COLORREF colour) : dc_(dc) {
    // A colour that is negative as a signed number means no fill. brush_ and pattern_ stay null,
    // so the destructor only puts the old brush back.
    if (static_cast<int32_t>(colour) < 0) {
      old_ = SelectObject(dc, GetStockObject(NULL_BRUSH));
      return;
    }
    LOGBRUSH lb{BS_SOLID, colour, 0};
    if (f.BrushStyle == BS_HATCHED) {
      lb = {BS_HATCHED, colour, static_cast<ULONG_PTR>(std::clamp<int>(f.HatchStyle, HS_HORIZONTAL, HS_DIAGCROSS))};
    } else if (f.BrushStyle == BS_PATTERN) {
      // One 16-bit row per pattern byte, inverted: zero bits of a monochrome pattern take the text colour, and the
      // pattern's set bits are to show the fill colour.
      WORD rows[8];
      // The inversion is done in int, so the BYTE cast drops the high bits: 0x0F becomes 0xF0. The
      // bitmap is 8 pixels wide and reads just the first byte of each WORD.
      for (int r = 0; r < 8; ++r) rows[r] = static_cast<WORD>(static_cast<BYTE>(~f.FillPattern[r]));
      pattern_ = CreateBitmap(8, 8, 1, 1, rows);
      lb = {BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern_)};
      SetTextColor(dc, colour);
      SetBkColor(dc, RGB(255, 255, 255));
    }
    brush_ = CreateBrushIndirect(&lb);
    // If the brush could not be created, the null brush is selected and the region stays
    // unpainted.
    old_ = SelectObject(dc, brush_ != nullptr ? static_cast<HGDIOBJ>(brush_) : GetStockObject(NULL_BRUSH));
  }
  // The old brush goes back first, because GDI objects must not be deleted while selected in a DC.
  ~FillBrush() {
    SelectObject(dc_, old_);
    if (brush_ != nullptr) DeleteObject(brush_);
    if (pattern_ != nullptr) DeleteObject(pattern_);
  }
  FillBrush(const FillBrush &) = delete;
  FillBrush &operator=(const FillBrush &) = delete;

 private:
  HDC dc_;
  HBRUSH brush_ = nullptr;
  HBITMAP pattern_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class FillDrawing {
 public:
  explicit FillDrawing(DrawContext &context) : context_(context), dc_(context.target), doc_(context.doc) {}

  void Draw() {
    const int count = std::min(doc_.NumFillRegions, kMaxFillRegions);
    // With a single region there is nothing to intersect, so it is painted directly.
    intersect_ = doc_.FillIntersections != 0 && count >= 2;
    HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    for (int k = 1; k <= count; ++k) DrawFill(k);
    if (combined_ != nullptr) {
      {
        // The common area takes the colour and pattern of region 1, whatever the other regions
        // hold. The inner block ends the brush's selection before the pen is restored.
        FillBrush brush(dc_, doc_.FillRegions[1], static_cast<COLORREF>(doc_.FillRegions[1].FillColor));
        SetBkMode(dc_, TRANSPARENT);
        SetROP2(dc_, R2_COPYPEN);
        PaintRgn(dc_, combined_);
      }
      DeleteObject(combined_);
    }
    SelectObject(dc_, oldPen);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
  }

 private:
  bool Shown(int curve) const { return curve >= kv_ShownCurves(doc_).first && curve <= kv_ShownCurves(doc_).last; }

  // On polar and triangle scales both values together give the position; otherwise Y goes through
  // the curve's own Y axis, so two curves on different axes are joined where they are drawn.
  POINT Map(int curve, int p) const {
    const double x = kv_X(doc_, p, curve), y = kv_Y(doc_, p, curve);
    int32_t px = 0, py = 0;
    if (scale_ == kPolarScale) {
      kv_PolarToPlot(doc_, x, y, px, py);
    } else if (scale_ == kTriangleScale) {
      kv_TriangleToPlot(doc_, x, y, px, py);
    } else {
      px = kv_DataToPlotX(doc_, x);
      py = kv_DataToPlotY(doc_, Axis(curve), y);
    }
    return {px, py};
  }

  // Only the low 16 bits hold the axis number: 0x10002 gives axis 2. A number out of range, such
  // as 0, falls back to axis 1.
  int Axis(int curve) const {
    const int axis = doc_.AxisNum[curve] & 0xFFFF;
    return axis >= 1 && axis <= kMaxYAxes ? axis : 1;
  }

  void DrawFill(int k) {
    const FillRegion &f = doc_.FillRegions[k];
    first_ = f.FirstCurve;
    target_ = f.SecondCurve;
    scale_ = doc_.ScaleType;
    if (!Shown(first_)) return;
    const bool curveTarget = target_ >= 0;
    if (target_ > 0 && !Shown(target_)) return;
    // Edges and Y reference values apply to rectangular plots only; here a region needs a second
    // curve or its own closed outline.
    if ((scale_ == kPolarScale || scale_ == kTriangleScale) && !curveTarget) return;
    const int nA = doc_.NumPoints[first_];
    if (nA < 2) return;  // a fill needs an outline; a lone point would close on points that do not exist
    const bool twoColours = target_ == kReference && f.ColorBelow != f.FillColor;
    const int nB = target_ == 0 ? 0 : target_ > 0 ? doc_.NumPoints[target_] : (twoColours ? nA : 2);
    // The builders never grow points_, so it must hold the longest outline from the start. Ten
    // points closed along an edge give nB = 2 and 30 slots, of which the outline fills 12.
    points_.assign(2 * static_cast<size_t>(nA + nB + 3), POINT{});

    COLORREF colour = static_cast<COLORREF>(f.FillColor);
    // A first point exactly on YRef counts as above, the same test that sets side in
    // FillTwoColours; the two must agree or the first piece gets the wrong colour.
    if (twoColours && kv_Y(doc_, 1, first_) < f.YRef) colour = static_cast<COLORREF>(f.ColorBelow);
    auto brush = std::make_unique<FillBrush>(dc_, f, colour);
    SetBkMode(dc_, TRANSPARENT);
    // R2_MASKPEN ANDs the fill with the pixels already there: yellow (255,255,0) over cyan
    // (0,255,255) leaves green (0,255,0).
    SetROP2(dc_, f.FillCombine == 1 ? R2_MASKPEN : R2_COPYPEN);

    if (scale_ == kPolarScale || scale_ == kTriangleScale) {
      int n = 0;
      for (int p = 1; p <= nA; ++p) points_[n++] = Map(first_, p);
      // The second curve runs backwards so that the outline goes round the area instead of
      // crossing itself.
      for (int p = nB; p >= 1; --p) points_[n++] = Map(target_, p);
      Paint(n, false);
    } else if (target_ == kBelowReference) {
      FillBelowReference(f.YRef);
    } else if (target_ == 0 && doc_.YCutoff != 0) {
      FillInsideCutoff();
    } else if (twoColours) {
      FillTwoColours(f, brush);
    } else {
      FillOutline(f, nA, nB);
    }
    SetROP2(dc_, R2_COPYPEN);
  }

  // The polygon of the first n points, clipped to the plot rectangle first when clip is set.
  void Paint(int n, bool clip) {
    if (clip) kv_ClipPolygonToPlotRect(doc_, n, points_.data());
    if (n <= 2) return;
    if (!intersect_) {
      kv_FillClippedPolygon(context_, dc_, points_.data(), n);
      return;
    }
    HRGN region = CreatePolygonRgn(points_.data(), n, WINDING);
    if (region == nullptr) return;
    // The first region becomes combined_ and is deleted by Draw; later ones are only ANDed into it
    // and deleted here.
    if (combined_ == nullptr) {
      combined_ = region;
      return;
    }
    CombineRgn(combined_, combined_, region, RGN_AND);
    DeleteObject(region);
  }

  // Runs of points at or below Yref, each down to the bottom edge.
  void FillBelowReference(double yref) {
    const int nA = doc_.NumPoints[first_], bottom = kv_TruncatedPlotCoordinate(doc_.Drawn.PlotRect[kY0]);
    int n = 0;
    // The extra pass at nA + 1 closes a run that reaches the last point. With Y values 1, 3, 1, 1
    // and yref 2, point 1 alone is dropped and points 3 and 4 are painted on pass 5.
    for (int p = 1; p <= nA + 1; ++p) {
      if (p <= nA && kv_Y(doc_, p, first_) <= yref) {
        points_[n++] = Map(first_, p);
        continue;
      }
      if (n >= 2) {
        const LONG firstX = points_[0].x, lastX = points_[n - 1].x;
        points_[n++] = {lastX, bottom};
        points_[n++] = {firstX, bottom};
        Paint(n, true);
      }
      n = 0;
    }
  }

  // The curve's own outline in runs of points inside the Y cut-off.
  void FillInsideCutoff() {
    const int nA = doc_.NumPoints[first_];
    int n = 0;
    for (int p = 1; p <= nA + 1; ++p) {
      if (p <= nA) {
        const double y = kv_Y(doc_, p, first_);
        if (y >= doc_.YCutoffMin && y <= doc_.YCutoffMax) {
          points_[n++] = Map(first_, p);
          continue;
        }
      }
      // No edge points are added here, so a run needs three points of its own to enclose an area.
      if (n > 2) Paint(n, true);
      n = 0;
    }
  }

  // Down to Yref in the colour above it and up to it in the colour below, cut where the curve crosses Yref.
  void FillTwoColours(const FillRegion &f, std::unique_ptr<FillBrush> &brush) {
    const int nA = doc_.NumPoints[first_];
    const int axis = Axis(first_);
    const LONG yref = kv_DataToPlotY(doc_, axis, f.YRef);
    int side = kv_Y(doc_, 1, first_) >= f.YRef ? 1 : -1;
    int n = 0;
    points_[n++] = Map(first_, 1);
    for (int q = 2; q <= nA; ++q) {
      const double xp = kv_X(doc_, q - 1, first_), yp = kv_Y(doc_, q - 1, first_);
      const double xq = kv_X(doc_, q, first_), yq = kv_Y(doc_, q, first_);
      // A point exactly on YRef does not change sides, so a curve that only touches the line is
      // not cut. The previous point is never beyond YRef on the other side, hence yq - yp below
      // cannot be 0.
      if ((side > 0 && yq < f.YRef) || (side < 0 && yq > f.YRef)) {
        // From (1, 4) to (3, 0) with YRef 3 the cut is at 1 + (3 - 4) * (3 - 1) / (0 - 4) = 1.5.
        const double x = xp == xq ? xp : xp + (f.YRef - yp) * (xq - xp) / (yq - yp);
        const POINT cut{kv_DataToPlotX(doc_, x), yref};
        const LONG firstX = points_[0].x;
        points_[n++] = cut;
        points_[n++] = {firstX, yref};
        Paint(n, false);
        n = 0;
        // The next piece starts at the same cut, so both colours meet on the reference line.
        points_[n++] = cut;
        side = -side;
        // The old brush must go before the new one is made. Otherwise its destructor would run
        // after the new brush was selected and put the earlier brush back in the DC.
        brush.reset();
        brush = std::make_unique<FillBrush>(dc_, f, static_cast<COLORREF>(side > 0 ? f.FillColor : f.ColorBelow));
      }
      points_[n++] = Map(first_, q);
    }
    const LONG firstX = points_[0].x, lastX = points_[n - 1].x;
    points_[n++] = {lastX, yref};
    points_[n++] = {firstX, yref};
    Paint(n, true);
  }

  // The curve closed along an edge, along Yref, back along another curve, or on itself.
  void FillOutline(const FillRegion &f, int nA, int nB) {
    int n = 0;
    for (int p = 1; p <= nA; ++p) points_[n++] = Map(first_, p);
    const POINT firstPoint = points_[0], lastPoint = points_[n - 1];
    const double *r = doc_.Drawn.PlotRect;
    switch (target_) {
      case kLeft:
      case kRight: {
        const LONG x = kv_TruncatedPlotCoordinate(target_ == kLeft ? r[kX0] : r[kX1]);
        // The last point's end is closed first, then the first point's, which keeps the outline in
        // order. A curve from (10, 20) to (50, 80) closed along a bottom at 200 gains (50, 200)
        // and (10, 200).
        points_[n++] = {x, lastPoint.y};
        points_[n++] = {x, firstPoint.y};
        break;
      }
      case kBottom:
      case kTop:
      case kReference: {
        const LONG y = target_ == kBottom ? kv_TruncatedPlotCoordinate(r[kY0])
                       : target_ == kTop  ? kv_TruncatedPlotCoordinate(r[kY1])
                                          : kv_DataToPlotY(doc_, Axis(first_), f.YRef);
        points_[n++] = {lastPoint.x, y};
        points_[n++] = {firstPoint.x, y};
        break;
      }
      default:
        // For target 0 the loop adds nothing, and the polygon closes from the last point straight
        // to the first.
        for (int p = nB; p >= 1 && target_ > 0; --p) points_[n++] = Map(target_, p);
        break;
    }
    Paint(n, true);
  }

  DrawContext &context_;
  HDC dc_;
  const PlotDocument &doc_;
  std::vector<POINT> points_;
  HRGN combined_ = nullptr;
  bool intersect_ = false;
  int first_ = 0, target_ = 0, scale_ = 1;
};

}  // namespace

void kv_DrawFillRegions(DrawContext &context) {
  // Returns before the DC is touched, so its pen stays as it was in these cases.
  if (context.doc.NumFillRegions <= 0 || context.doc.ScaleType == kBarChartScale) return;
  FillDrawing(context).Draw();
}

}  // namespace kv_xyplot
