/*
 * Draws three kinds of curve point by point, reading the extra values of a point from other curves
 * at the same point number. Bubbles and vectors scale such a value to a fraction of a range, turn
 * it into a size and a colour, and hold the pen and brush made for them in a Tools object. The
 * open-high-low-close chart creates its two pens and its brush up front and chooses between them
 * for each point. Symbol code, size and colour reach the symbol drawing through context.lines, so
 * they have to be set before it is called.
 */
#include "xyplot/xy_curve_styles.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "axes/point_transforms.h"
#include "documents/data_blocks.h"
#include "drawing/antialias.h"
#include "drawing/color_blend.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "documents/drawing_settings.h"
#include "plotaxes/line_switches.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "xyplot/xy_curve_symbols.h"
#include "xyplot/vector_key.h"
#include "xyplot/xy_point_map.h"

inline namespace kv_xyplot {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Device units of a length in thousandths of an inch on the drawing's device, unrounded.
double DeviceLength(DrawContext &context, double thousandths) {
  return context.device.Mils(thousandths, context.layout.scale);
}

// The bounds may come in either order, as the ends of a reversed axis do.
bool Between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

POINT Map(const PlotDocument &doc, int axis, double x, double y) {
  int32_t px = 0, py = 0;
  kv_DataToPlotPoint(doc, axis, x, y, px, py);
  return {px, py};
}

// Y of curve c at point p; false when c is no curve or ends before p.
bool ValueAt(const PlotDocument &doc, int c, int p, double &v) {
  // There is no lower check on p, so callers must keep it at 1 or above. On failure v keeps the
  // caller's value, which is how a missing angle stays 0.
  if (c < 1 || c > kMaxCurves || p > doc.NumPoints[c]) return false;
  v = kv_Y(doc, p, c);
  return true;
}

// The pen and brush made for one bubble or vector (or for all of them), released when replaced or at the end.
class Tools {
 public:
  Tools(HDC target, HDC reference) : target_(target), reference_(reference) {}
  ~Tools() {
    // GDI does not delete a pen or brush that is still selected into a DC, so stock objects take
    // their place first.
    kv_SelectBoth(target_, reference_, GetStockObject(BLACK_PEN));
    kv_SelectBoth(target_, reference_, GetStockObject(BLACK_BRUSH));
    Drop(pen_);
    Drop(brush_);
  }
  Tools(const Tools &) = delete;
  Tools &operator=(const Tools &) = delete;

  // Takes ownership of the pen. A null one, from a failed creation, is replaced by the stock black
  // pen.
  void Pen(HGDIOBJ pen) { Replace(pen_, pen != nullptr ? pen : GetStockObject(BLACK_PEN)); }
  void Brush(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    Replace(brush_, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(BLACK_BRUSH));
  }

 private:
  static void Drop(HGDIOBJ object) {
    if (object != nullptr && object != GetStockObject(BLACK_PEN) && object != GetStockObject(BLACK_BRUSH))
      DeleteObject(object);
  }
  void Replace(HGDIOBJ &slot, HGDIOBJ object) {
    // The new object goes in before the old one is dropped; in the opposite order the old one
    // would still be selected and its deletion would fail.
    kv_SelectBoth(target_, reference_, object);
    Drop(slot);
    slot = object;
  }

  HDC target_, reference_;
  HGDIOBJ pen_ = nullptr, brush_ = nullptr;
};

// The bubble size fraction of point p: false when the bubble is skipped.
bool BubbleFraction(const PlotDocument &doc, const BubbleSettings &b, int p, double &t) {
  const bool limits = (b.Flags & 2) != 0;
  const double lo = limits ? b.LimitLow : doc.CurveYMin[std::clamp(b.AmplitudeCurve, 0, kMaxCurves)];
  const double hi = limits ? b.LimitHigh : doc.CurveYMax[std::clamp(b.AmplitudeCurve, 0, kMaxCurves)];
  // A range of no width would divide by zero, so the bubble gets the middle size. The amplitude
  // curve is not read in this case, and a point beyond its end is still drawn.
  if (lo == hi) {
    t = 0.5;
  } else {
    double a = 0;
    if (!ValueAt(doc, b.AmplitudeCurve, p, a)) return false;
    t = (a - lo) / (hi - lo);
  }
  // With limits 10 and 20, an amplitude of 25 gives t = 1.5: flag 4 drops the bubble, otherwise it
  // is drawn with t = 1.
  if (limits && (t < 0 || t > 1)) {
    if ((b.Flags & 4) != 0) return false;
    t = std::clamp(t, 0.0, 1.0);
  }
  return true;
}

}  // namespace

void kv_DrawCurveBubbles(DrawContext &context, int curve, int first) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  const BubbleSettings &b = doc.Bubbles[curve];
  const COLORREF curveColour = context.CurveColour(curve);
  const auto colourOf = [&](int32_t c) { return c < 0 ? curveColour : static_cast<COLORREF>(c); };
  Tools tools(target, reference);
  // The settings are compared as stored, before a negative value is turned into the curve's
  // colour. Equal settings let the brush be made once, ahead of the loop.
  const bool oneColour = b.ColorLow == b.ColorHigh;
  if (oneColour) {
    const COLORREF c = colourOf(b.ColorLow);
    tools.Brush(c);
    SetTextColor(target, c);
    context.lines.symbolColour = c;
  }
  // An outline pen does not depend on the amplitude and is made here once. Without an outline the
  // pen takes the fill colour, here for a single colour or in the loop for a changing one.
  const bool outlined =
      b.Symbol >= kSymbolFilled && b.Symbol <= 511 && (b.Flags & 1) != 0 && context.lines.symbolOpacity == 100;
  if (outlined) {
    const int32_t outline = doc.SymbolOutlineColors[curve];
    tools.Pen(outline == 0 ? GetStockObject(BLACK_PEN) : CreatePen(PS_SOLID, 1, static_cast<COLORREF>(outline)));
  } else if (oneColour) {
    tools.Pen(CreatePen(PS_SOLID, 1, colourOf(b.ColorLow)));
  }
  context.lines.symbolCode = b.Symbol;
  const int axis = kv_CurveYAxis(doc, curve);
  const int background = doc.symbolfillbackground != 0 ? kv_FilledSymbolCode(b.Symbol) : 0;
  for (int p = first; p <= doc.NumPoints[curve]; ++p) {
    const double x = kv_X(doc, p, curve), y = kv_Y(doc, p, curve);
    // The test is on the centre: a bubble centred outside the axis extents is dropped whole, even
    // if its rim would reach into the plot.
    if (kv_OutsideYCutoff(doc, y) || !Between(y, doc.Settled.ExtentYLow[axis], doc.Settled.ExtentYHigh[axis]) ||
        !Between(x, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh))
      continue;
    double t = 0;
    if (!BubbleFraction(doc, b, p, t)) continue;
    // Sizes of 50 and 250 with t = 0.25 give 50 + 200 * 0.25 = 100 thousandths of an inch before
    // the conversion to device units.
    context.lines.symbolSize =
        kv_ClampedPlotCoordinate(DeviceLength(context, b.SizeLow + (b.SizeHigh - b.SizeLow) * t));
    const POINT point = Map(doc, axis, x, y);
    if (background != 0) kv_DrawSymbolBackgrounds(context, background, &point, 1);
    if (!oneColour) {
      const COLORREF c = static_cast<COLORREF>(kv_BlendColors(colourOf(b.ColorLow), colourOf(b.ColorHigh), t));
      tools.Brush(c);
      SetTextColor(target, c);
      context.lines.symbolColour = c;
      if (!outlined) tools.Pen(CreatePen(PS_SOLID, 1, c));
    }
    kv_DrawPlotSymbol(context, target, reference, &point, 1, 1);
  }
  SetTextColor(target, 0);
}

namespace {

// The colour band of magnitude m: the band k (1-based) and the fraction within it.
void MagnitudeBand(const VectorBands &bands, double m, int &k, double &fraction) {
  // With magnitudes 0, 10 and 30, m = 15 falls in band 2 with fraction (15 - 10) / 20 = 0.25. A
  // value on a shared border belongs to the earlier band, so m = 10 gives band 1 and fraction 1.
  for (k = 1; k < bands.count; ++k) {
    const double a = bands.magnitudes[k - 1], b = bands.magnitudes[k];
    if (a <= m && m <= b) {
      fraction = b != a ? (m - a) / (b - a) : 0;
      return;
    }
  }
  // No band holds m. The negative fraction tells the caller to use the colour at k as it is, with
  // k left where the loop stopped.
  fraction = -1;
}

}  // namespace

void kv_DrawCurveVectors(DrawContext &context, int curve, int first) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  const VectorSettings &v = doc.Vectors[curve];
  const int32_t options = doc.VectorPlotOptions;
  const COLORREF curveColour = context.CurveColour(curve);
  const auto colourOf = [&](int k) {
    const int32_t c = v.Colors[std::clamp(k, 1, 8) - 1];
    return c < 0 ? curveColour : static_cast<COLORREF>(c);
  };
  const int w = doc.VectorLineWidth < 1 ? 1 : std::max(1, static_cast<int>(DeviceLength(context, doc.VectorLineWidth)));
  // With anti-aliasing both widths are one unit less but at least 1, so w = 4 gives 3 and 3. The
  // exception is w = 2, where the pen gets 1 and the arrow polyline is passed -1.
  const int penWidth = context.antiAlias ? std::max(1, w - 1) : w;
  const int lineWidth = !context.antiAlias ? w : w == 2 ? -1 : std::max(1, w - 1);
  const int arrow = doc.VectorArrowHeight < 1 ? 0 : static_cast<int>(DeviceLength(context, doc.VectorArrowHeight));
  const bool oneColour = v.NumColors == 2 && v.Colors[0] == v.Colors[1];
  Tools tools(target, reference);
  if (oneColour) {
    tools.Pen(CreatePen(PS_SOLID, penWidth, colourOf(1)));
    tools.Brush(colourOf(1));
  }
  const double lo = doc.CurveYMin[std::clamp(v.MagnitudeCurve, 0, kMaxCurves)];
  const double hi = doc.CurveYMax[std::clamp(v.MagnitudeCurve, 0, kMaxCurves)];
  const int axis = kv_CurveYAxis(doc, curve);
  const VectorBands bands = kv_VectorBands(doc, curve);
  for (int p = first; p <= doc.NumPoints[curve]; ++p) {
    const double x = kv_X(doc, p, curve), y = kv_Y(doc, p, curve);
    if (kv_OutsideYCutoff(doc, y)) continue;
    double m = 0, f = 0, bandFraction = 0;
    int band = 1;
    // Equal extremes would divide by zero, so the middle of the length range and of the first band
    // is used. If the magnitude curve has no value at p, both fractions stay 0: the vector gets
    // LengthLow and the start of the first band.
    if (lo == hi) {
      f = bandFraction = 0.5;
    } else if (ValueAt(doc, v.MagnitudeCurve, p, m)) {
      f = (m - lo) / (hi - lo);
      MagnitudeBand(bands, m, band, bandFraction);
    }
    const double length = DeviceLength(context, v.LengthLow + (v.LengthHigh - v.LengthLow) * f);
    double angle = 0;
    ValueAt(doc, v.AngleCurve, p, angle);
    // The options apply in this order: degrees to radians, reversed sense of rotation, then a
    // quarter turn. With all three set, 0 points up and 90 points right, like a compass bearing.
    if ((options & 1) != 0) angle *= kPi / 180;
    if ((options & 2) != 0) angle = 2 * kPi - angle;
    double dx = length * std::cos(angle), dy = length * std::sin(angle);
    // make_pair copies both values before tie assigns them, so the new dy still comes from the old
    // dx.
    if ((options & 4) != 0) std::tie(dx, dy) = std::make_pair(-dy, dx);
    const POINT at = Map(doc, axis, x, y);
    const auto offset = [&](double scale) {
      return POINT{kv_ClampedPlotCoordinate(scale * dx), kv_ClampedPlotCoordinate(scale * dy)};
    };
    POINT ends[2];
    if ((options & 8) != 0) {
      // Device y grows downwards, hence the subtracted y offset for the end the vector points to,
      // ends[0]. The same converted half is used on both sides, so the data point stays exactly in
      // the middle.
      const POINT half = offset(0.5);
      ends[0] = {at.x + half.x, at.y - half.y};
      ends[1] = {at.x - half.x, at.y + half.y};
    } else {
      const POINT whole = offset(1);
      ends[0] = {at.x + whole.x, at.y - whole.y};
      ends[1] = at;
    }
    COLORREF colour = colourOf(1);
    if (!oneColour) {
      // For band 2 and fraction 0.25, option 0x10 picks colour 2 as the nearer one, while the last
      // branch blends colours 2 and 3 at 0.25.
      if (bandFraction < 0)
        colour = colourOf(band);
      else if ((options & 0x10) != 0)
        colour = colourOf(bandFraction > 0.5 ? band + 1 : band);
      else
        colour = static_cast<COLORREF>(kv_BlendColors(colourOf(band), colourOf(band + 1), bandFraction));
      tools.Pen(CreatePen(PS_SOLID, penWidth, colour));
      tools.Brush(colour);
    }
    // Both ends can fall on the same device point, as with length 0; a line would then have no
    // extent, so a single pixel marks the vector.
    if (ends[0].x == ends[1].x && ends[0].y == ends[1].y)
      SetPixel(target, ends[1].x, ends[1].y, colour);
    else
      kv_DrawArrowPolyline(context, target, arrow, 0, 2, ends, colour, lineWidth);
  }
}

namespace {

// The lines of an open-high-low-close chart, each stroked as a path of its own except on metafiles.
void OhlcLine(DrawContext &context, POINT a, POINT b) {
  HDC target = context.target;
  const bool paths = context.device.kind != kOutputMetafile;
  // StrokePath uses the pen selected at that moment, so the caller must select the right pen
  // before calling.
  if (paths) BeginPath(target);
  kv_PatternMoveTo(context, target, a.x, a.y);
  kv_PatternLineTo(context, target, b.x, b.y);
  if (paths) EndPath(target), StrokePath(target);
}

// Flat caps end a line at its end point, where round or square ones would run half the pen width
// past it.
HGDIOBJ OhlcPen(const DrawDevice &device, int width, COLORREF colour) {
  return kv_DevicePen(device, PS_SOLID | PS_ENDCAP_FLAT, width, colour);
}

}  // namespace

void kv_DrawCurveOhlc(DrawContext &context, int curve, int first) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  const OhlcSettings &s = doc.OHLCGroup[curve];
  // Mode 0 draws everything in the curve's colour, mode 2 compares each close with the previous
  // one, and the other values compare close with open.
  const int mode = s.Flags & 3;
  const COLORREF curveColour = context.CurveColour(curve);
  const COLORREF up = mode != 0 ? static_cast<COLORREF>(s.UpColor) : curveColour;
  const COLORREF down = mode != 0 ? static_cast<COLORREF>(s.DownColor) : curveColour;
  const int width = doc.Drawn.LinePixelWidths[curve + 3];
  HGDIOBJ upPen = OhlcPen(context.device, width, up), downPen = OhlcPen(context.device, width, down);
  HBRUSH downBrush = CreateSolidBrush(down);
  const bool candles = (s.Flags & 0x10) != 0;
  kv_SelectBoth(target, reference, upPen);
  kv_SelectDashMask(context, 1);
  context.lines.symbolCode = 0;
  {
    const ScopedAntiAlias plain(context, false);
    const int axis = kv_CurveYAxis(doc, curve);
    const POINT first1 = Map(doc, axis, kv_X(doc, 1, curve), kv_Y(doc, 1, curve));
    // hw is half the device distance of one x unit, measured at point 1 and used for the whole
    // curve. If a unit spans 30 device units, hw is 15 and a candle body reaches 2 * 15 / 3 = 10
    // to each side.
    const int hw = (Map(doc, axis, kv_X(doc, 1, curve) + 1, kv_Y(doc, 1, curve)).x - first1.x) / 2;
    for (int p = first; p <= doc.NumPoints[curve]; ++p) {
      double open = kv_Y(doc, p, curve), high = 0, low = 0, close = 0, previous = 0;
      // The curve itself holds the opening values; a point needs all four, so the chart ends with
      // the shortest of the curves.
      if (!ValueAt(doc, s.HighCurve, p, high) || !ValueAt(doc, s.LowCurve, p, low) ||
          !ValueAt(doc, s.CloseCurve, p, close))
        continue;
      bool rising = close >= open;
      // The test for p == 1 has to come first, because ValueAt does not reject point 0. Without a
      // previous close the point counts as rising.
      if (mode == 2) rising = p == 1 || !ValueAt(doc, s.CloseCurve, p - 1, previous) || close >= previous;
      if (mode != 0) kv_SelectBoth(target, reference, rising ? upPen : downPen);
      const double x = kv_X(doc, p, curve);
      const POINT O = Map(doc, axis, x, open), Q = Map(doc, axis, x, close), H = Map(doc, axis, x, high),
                  L = Map(doc, axis, x, low);
      if (candles) {
        // Candles select their pen again, by close against open, so the comparison of mode 2 shows
        // on bars alone. A body is left unfilled when the close is not below the open.
        const bool hollow = close >= open;
        kv_SelectBoth(target, reference, hollow ? upPen : downPen);
        kv_SelectBoth(target, reference, hollow ? GetStockObject(NULL_BRUSH) : downBrush);
        const int body = 2 * hw / 3;
        const LONG top = std::min(O.y, Q.y), bottom = std::max(O.y, Q.y);
        Rectangle(target, O.x - body, top, O.x + body, bottom);
        // The wicks start at the edges of the body, so none crosses a hollow one. Taking the
        // minimum and maximum in device y keeps this true on a reversed axis.
        OhlcLine(context, {O.x, top}, {O.x, std::min(H.y, L.y)});
        OhlcLine(context, {O.x, bottom}, {O.x, std::max(H.y, L.y)});
      } else {
        OhlcLine(context, L, {L.x, H.y});
        // Each tick starts half a pen width beyond the centre to cover the full thickness of the
        // upright: with width 4, hw 15 and x = 100, the opening tick runs from 102 left to 85.
        OhlcLine(context, {O.x + width / 2, O.y}, {O.x - hw, O.y});
        OhlcLine(context, {Q.x - width / 2, Q.y}, {Q.x + hw, Q.y});
      }
    }
  }
  // The stock objects replace the pens and brush in both DCs first, since GDI would refuse to
  // delete them while selected.
  kv_SelectBoth(target, reference, GetStockObject(BLACK_PEN));
  kv_SelectBoth(target, reference, GetStockObject(BLACK_BRUSH));
  for (HGDIOBJ object : {upPen, downPen, static_cast<HGDIOBJ>(downBrush)})
    if (object != nullptr) DeleteObject(object);
}

}  // namespace kv_xyplot
