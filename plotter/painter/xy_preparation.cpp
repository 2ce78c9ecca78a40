/*
 * Prepares the active XY document and then calls its renderer, with the titles alone as the
 * fallback. Colours go into globals, while the extents go both into the document and to the axes,
 * so a drawing changes the record it is given. The axes prepared are those kv_LayoutYAxes picks;
 * the others keep their old extents.
 */
#include "painter/xy_preparation.h"

#include <algorithm>
#include <cmath>

#include "axes/number_format.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "painter/draw_texts.h"
#include "painter/painter_state.h"
#include "painter/plot_renderers.h"
#include "support/output_kind.h"

RECT g_OutputRect;

namespace {

// The flag PALETTERGB sets, which makes GDI match a colour to the nearest entry of the selected
// palette.
constexpr COLORREF kPaletteRelative = 0x02000000;

void SetColours(HDC target, const PlotDocument &doc) {
  g_GridDrawColor = g_OutputKind == DT_RASPRINTER && g_PrintBlackAndWhite ? 0 : doc.GridColor;
  HPALETTE palette = doc.Palette != 0 ? kv_HandleFrom<HPALETTE>(doc.Palette) : g_DefaultPalette;
  if (palette != nullptr && (g_OutputKind == kOutputDisplay || g_OutputKind == DT_RASCAMERA))
    SelectPalette(target, palette, TRUE);
  else if (palette != nullptr && g_OutputKind == DT_RASPRINTER)
    SelectPalette(target, palette, FALSE);
  // Metafiles get flagged colours and return early: no palette is selected or realized for them.
  if (g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile) {
    for (int k = 1; k <= kMaxCurves; ++k) g_CurveColors[k] = doc.CurveColor[k] | kPaletteRelative;
    g_GridDrawColor |= kPaletteRelative;
    return;
  }
  RealizePalette(target);
  const bool paletted = (GetDeviceCaps(target, RASTERCAPS) & RC_PALETTE) != 0;
  for (int k = 1; k <= kMaxCurves; ++k) {
    // Curves count from 1 and palette entries from 0, so curve 1 takes entry 0.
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
    // The axis number is the low 16 bits. With curves 3 to 5 shown and curve 3 on axis 2, the
    // result is axes 2 and 3; on the last axis, first and last are equal.
    first = std::clamp(doc.AxisNum[std::clamp(doc.FirstCurveShown, 1, kMaxCurves)] & 0xFFFF, 1, kMaxYAxes);
    last = std::min(first + 1, kMaxYAxes);
  } else {
    first = 1;
    last = doc.YAxisType == 1 ? 2 : 1;
  }
}

namespace {

void SetExtents(PlotDocument &doc) {
  int first, last;
  kv_LayoutYAxes(doc, first, last);
  // A zoomed document passes over the data and manual ranges, so redrawing keeps the zoom.
  if (doc.Zoomed) {
    for (int axis = first; axis <= last; ++axis)
      kv_GetAxisExtents(axis, doc.ExtentXLow, doc.ExtentXHigh, doc.ExtentYLow[axis], doc.ExtentYHigh[axis]);
    return;
  }
  const bool manual = doc.ManualScaleFlags != 0;
  double xlo = doc.DataXMin, xhi = doc.DataXMax;
  // Equal manual ends count as not set and leave the data range, for X here and for each Y axis
  // below.
  if (manual && doc.ManualXLow != doc.ManualXHigh) xlo = doc.ManualXLow, xhi = doc.ManualXHigh;
  // Dates run over whole numbers: 5.2 to 5.4 rounds to 5 and 5, then widens to 5 to 6.
  if (doc.NumberFormatX == kFormatDate) {
    xlo = std::round(xlo);
    xhi = std::round(xhi);
    if (xlo == xhi) xhi += 1;
  }
  // A single X value of 3 becomes 2.5 to 3.5, giving the range a width.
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

// The titles, centred one below the other at the top of the rectangle.
void DrawTitles(HDC target, HDC reference, const RECT &rect, const PlotDocument &doc) {
  int y = rect.top + doc.FontLineHeight[kFontTitle1] / 2;
  const int x = (rect.left + rect.right) / 2;
  for (int t = 1; t <= 4; ++t) {
    const int slot = t == 1 ? kFontTitle1 : kFontTitle2;
    SIZE size{0, 0};
    kv_DrawFormattedText(target, reference, g_DrawTexts.Title[t], sizeof g_DrawTexts.Title[t],
                         kv_HandleFrom<HFONT>(doc.FontHandle[slot]), static_cast<COLORREF>(doc.FontColor[slot]), x, y,
                         kAlignMiddle, kAlignTop, size, 1, 0);
    // Moves down by the height reported for this title, as size starts at zero each time.
    y += size.cy;
  }
}

}  // namespace

void kv_DrawXYDocument(HDC &target, HDC &reference, RECT &rect, int &pass) {
  PlotDocument &doc = *kv_Document(g_ActiveDocument);
  SetBkMode(target, TRANSPARENT);
  kv_SetDashScale();
  kv_SelectDashMask(1);
  g_OutputRect = rect;
  SetColours(target, doc);
  kv_MakeFonts(target, reference, rect);
  SetExtents(doc);
  doc.DrawScale = 1.0;
  // The fonts were made above, before this scale was known, so an overlay pass creates them again
  // at its base's scale.
  if (pass != 0 && g_OverlayBase.DrawScale > 0 && g_OverlayBase.DrawScale != 1.0) {
    doc.DrawScale = g_OverlayBase.DrawScale;
    kv_CreateFontSlots(target, reference, doc.DrawScale);
  }
  if (!kv_RenderDocumentKind(RendererChoice::XY, target, reference, rect, pass))
    DrawTitles(target, reference, rect, doc);
}
