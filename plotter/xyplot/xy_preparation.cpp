#include "xyplot/xy_preparation.h"

#include <algorithm>
#include <cmath>

#include "axes/number_format.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "documents/drawing_settings.h"
#include "support/output_kind.h"
#include "xyplot/xy_extents.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

// The longest span whose date ticks step by times of day.
constexpr double kDaysWithTimes = 20;

// The palette of the output: the document's, else the program's; a background palette on displays and cameras, a
// foreground palette on printers, and realized except on metafiles.
void SelectOutputPalette(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  const int32_t kind = context.device.kind;
  HPALETTE palette = doc.Palette != 0 ? kv_HandleFrom<HPALETTE>(doc.Palette) : kv_DrawingSettings().DefaultPalette;
  if (palette != nullptr && (kind == kOutputDisplay || kind == DT_RASCAMERA))
    SelectPalette(context.target, palette, TRUE);
  else if (palette != nullptr && kind == DT_RASPRINTER)
    SelectPalette(context.target, palette, FALSE);
  if (!context.device.Metafile()) RealizePalette(context.target);
}

// Whether a shown curve draws an open-high-low-close chart.
bool OhlcChartShown(const PlotDocument &doc) {
  for (int c = kv_ShownCurves(doc).first; c <= kv_ShownCurves(doc).last; ++c) {
    const OhlcSettings &s = doc.OHLCGroup[c];
    if (doc.CurveHidden[c] == 0 && doc.OHLCRole[c] == 1 && s.HighCurve != 0 && s.LowCurve != 0 && s.CloseCurve != 0)
      return true;
  }
  return false;
}

}  // namespace

void kv_LayoutYAxes(const PlotDocument &doc, int &first, int &last) {
  const int shown = kv_ShownCurves(doc).Count();
  const int scale = doc.ScaleType;
  const bool multiScale = scale == kLinearScale || scale == kLinearLogScale || scale == kLogLinearScale ||
                          scale == kLogLogScale || scale == kTripartiteScale || scale == kProbabilityLinearScale ||
                          scale == kProbabilityLogScale || scale == kHydraulicScale ||
                          (scale == kBarChartScale && !(doc.BarChartOptions & 2));
  if (doc.YAxisType == 2 && shown > 1 && multiScale) {
    first = std::clamp(doc.AxisNum[kv_ShownCurves(doc).first] & 0xFFFF, 1, kMaxYAxes);
    last = std::min(first + 1, kMaxYAxes);
  } else {
    first = 1;
    last = doc.YAxisType == 1 ? 2 : 1;
  }
}

void kv_SetXYExtents(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  int first, last;
  kv_LayoutYAxes(doc, first, last);
  if (doc.Zoomed) return;  // the zoomed extents stay
  const bool manual = doc.ManualScaleFlags != 0;
  double xlo = doc.DataXMin, xhi = doc.DataXMax;
  const bool setX = manual && doc.ManualXLow != doc.ManualXHigh;
  if (setX) xlo = doc.ManualXLow, xhi = doc.ManualXHigh;
  // Data of a calendar-date axis over more than the 20 days its times of day show for take whole days, a single day
  // the day it falls on; set extents stay.
  if (doc.NumberFormatX == kFormatDate && !setX && (xlo == xhi || std::fabs(xhi - xlo) > kDaysWithTimes)) {
    xlo = std::round(xlo);
    xhi = std::round(xhi);
    if (xlo == xhi) xhi += 1;
  }
  if (doc.ScaleType == kBarChartScale && xlo == xhi) xlo -= 0.5, xhi += 0.5;
  // The bars of an open-high-low-close chart reach half an X unit either side of their X: the extents take them in.
  if (!manual && !kv_LogXScale(doc.ScaleType) && OhlcChartShown(doc)) {
    if (xlo <= xhi)
      xlo -= 0.5, xhi += 0.5;
    else
      xlo += 0.5, xhi -= 0.5;
  }
  result.Settled.ExtentXLow = xlo;
  result.Settled.ExtentXHigh = xhi;
  for (int axis = first; axis <= last; ++axis) {
    double ylo = doc.Settled.YDataLow[axis], yhi = doc.Settled.YDataHigh[axis];
    if (manual && doc.ManualYLow[axis] != doc.ManualYHigh[axis])
      ylo = doc.ManualYLow[axis], yhi = doc.ManualYHigh[axis];
    result.Settled.ExtentYLow[axis] = ylo;
    result.Settled.ExtentYHigh[axis] = yhi;
  }
}

void kv_PrepareXYDrawing(DrawContext &context) {
  SetBkMode(context.target, TRANSPARENT);
  kv_SetDashScale(context);
  kv_SelectDashMask(context, 1);
  SelectOutputPalette(context);
  kv_MakeFonts(context, context.target, context.reference, context.rect);
  context.layout.scale = 1.0;
  const PlotDocument *base = context.overlayBase;
  if (base != nullptr && base->Drawn.DrawScale > 0 && base->Drawn.DrawScale != 1.0) {
    context.layout.scale = base->Drawn.DrawScale;
    kv_CreateFontSlots(context, context.target, context.reference, context.layout.scale);
  }
}

}  // namespace kv_xyplot
