#include "xyplot/xy_preparation.h"

#include <algorithm>
#include <cmath>

#include "axes/number_format.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "rendering/drawing_settings.h"
#include "support/output_kind.h"

RECT g_OutputRect;

namespace {

constexpr COLORREF kPaletteRelative = 0x02000000;

void SetColours(HDC target, const PlotDocument &doc) {
  g_GridDrawColor = g_OutputKind == DT_RASPRINTER && g_PrintBlackAndWhite ? 0 : doc.GridColor;
  HPALETTE palette = doc.Palette != 0 ? kv_HandleFrom<HPALETTE>(doc.Palette) : g_DefaultPalette;
  if (palette != nullptr && (g_OutputKind == kOutputDisplay || g_OutputKind == DT_RASCAMERA))
    SelectPalette(target, palette, TRUE);
  else if (palette != nullptr && g_OutputKind == DT_RASPRINTER)
    SelectPalette(target, palette, FALSE);
  if (g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile) {
    for (int k = 1; k <= kMaxCurves; ++k) g_CurveColors[k] = doc.CurveColor[k] | kPaletteRelative;
    g_GridDrawColor |= kPaletteRelative;
    return;
  }
  RealizePalette(target);
  const bool paletted = (GetDeviceCaps(target, RASTERCAPS) & RC_PALETTE) != 0;
  for (int k = 1; k <= kMaxCurves; ++k) {
    if (paletted)
      g_CurveColors[k] = PALETTEINDEX(k - 1);
    else
      g_CurveColors[k] = g_OutputKind == DT_RASPRINTER && g_PrintBlackAndWhite == 1 ? 0 : doc.CurveColor[k];
  }
}

}  // namespace

void kv_LayoutYAxes(const PlotDocument &doc, int &first, int &last) {
  const int shown = doc.LastCurveShown - doc.FirstCurveShown + 1;
  const int scale = doc.ScaleType;
  const bool multiScale = scale == 1 || scale == 2 || scale == 3 || scale == 4 || scale == 5 || scale == 11 ||
                          scale == 12 || scale == 15 || (scale == 9 && !(doc.BarChartOptions & 2));
  if (doc.YAxisType == 2 && shown > 1 && multiScale) {
    first = std::clamp(doc.AxisNum[std::clamp(doc.FirstCurveShown, 1, kMaxCurves)] & 0xFFFF, 1, kMaxYAxes);
    last = std::min(first + 1, kMaxYAxes);
  } else {
    first = 1;
    last = doc.YAxisType == 1 ? 2 : 1;
  }
}

void kv_SetXYExtents(const DrawRequest &, PlotDocument &doc) {
  int first, last;
  kv_LayoutYAxes(doc, first, last);
  if (doc.Zoomed) {
    for (int axis = first; axis <= last; ++axis)
      kv_GetAxisExtents(axis, doc.ExtentXLow, doc.ExtentXHigh, doc.ExtentYLow[axis], doc.ExtentYHigh[axis]);
    return;
  }
  const bool manual = doc.ManualScaleFlags != 0;
  double xlo = doc.DataXMin, xhi = doc.DataXMax;
  if (manual && doc.ManualXLow != doc.ManualXHigh) xlo = doc.ManualXLow, xhi = doc.ManualXHigh;
  if (doc.NumberFormatX == kFormatDate) {
    xlo = std::round(xlo);
    xhi = std::round(xhi);
    if (xlo == xhi) xhi += 1;
  }
  if (doc.ScaleType == 9 && xlo == xhi) xlo -= 0.5, xhi += 0.5;
  doc.ExtentXLow = xlo;
  doc.ExtentXHigh = xhi;
  for (int axis = first; axis <= last; ++axis) {
    double ylo = doc.YDataLow[axis], yhi = doc.YDataHigh[axis];
    if (manual && doc.ManualYLow[axis] != doc.ManualYHigh[axis])
      ylo = doc.ManualYLow[axis], yhi = doc.ManualYHigh[axis];
    doc.ExtentYLow[axis] = ylo;
    doc.ExtentYHigh[axis] = yhi;
    kv_SetAxisExtents(axis, xlo, xhi, ylo, yhi);
  }
}

void kv_PrepareXYDrawing(const DrawRequest &request, PlotDocument &doc) {
  SetBkMode(request.target, TRANSPARENT);
  kv_SetDashScale();
  kv_SelectDashMask(1);
  g_OutputRect = request.rect;
  SetColours(request.target, doc);
  kv_MakeFonts(request.target, request.reference, request.rect);
  doc.DrawScale = 1.0;
  const PlotDocument *base = request.overlayBase;
  if (base != nullptr && base->DrawScale > 0 && base->DrawScale != 1.0) {
    doc.DrawScale = base->DrawScale;
    kv_CreateFontSlots(request.target, request.reference, doc.DrawScale);
  }
}
