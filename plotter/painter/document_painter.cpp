#include "painter/document_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "axes/output_switches.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "drawing/output_state.h"
#include "drawing/plot_symbols.h"
#include "painter/draw_texts.h"
#include "painter/painter_state.h"
#include "painter/plot_renderers.h"
#include "painter/xy_preparation.h"
#include "support/output_kind.h"
#include "support/status_bar.h"

namespace {

constexpr int kGetScalingFactor = 14;

// What the set-up keeps for the exit to restore.
struct Kept {
  double PatternLengthMM;
  double PlotWidth, PlotHeight;
};

bool IsScaleOf(int scale, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), scale) != list.end();
}

void SetOutputKind(HDC target) {
  g_OutputKind = GetDeviceCaps(target, TECHNOLOGY);
  g_EmfOutput = 0;
  g_ClipOn = g_DefaultClipOn;
  if (g_OutputKind == DT_RASDISPLAY && GetObjectType(target) == OBJ_ENHMETADC) {
    g_OutputKind = kOutputEnhMetafile;
    g_EmfOutput = 1;
    g_ClipOn = 1;
  }
}

void DecideAntiAlias(HDC target, const PlotDocument &doc) {
  g_AntiAlias = g_OutputKind == kOutputDisplay && GetDeviceCaps(target, BITSPIXEL) > 8 &&
                        (g_AntiAliasPreference != 0 || doc.AntiAlias != 0)
                    ? 1
                    : 0;
  if (!g_AntiAlias || g_AntiAliasMaxPoints <= 0 || doc.DocumentKind != kKindXY) return;
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k) {
    const bool role =
        doc.HoldsErrorValues[k] || doc.HoldsBubbleValues[k] || doc.HoldsVectorAngles[k] || doc.HoldsVectorMagnitudes[k];
    if (!doc.CurveHidden[k] && !role && doc.NumPoints[k] > g_AntiAliasMaxPoints) {
      g_AntiAlias = 0;
      return;
    }
  }
}

// A dashed curve wider than 20 thousandths of an inch stretches the dash pattern for this drawing.
void ScaleDashes(const PlotDocument &doc) {
  long widest = 0;
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k)
    if (doc.LineType[k] > 1) widest = std::max(widest, std::lround(doc.LineWidth[k]));
  if (widest > 20) g_PatternLengthMM *= widest / 20.0;
}

int PrinterScale(HDC target) {
  if (g_OutputKind != DT_RASPRINTER) return 1;
  POINT p{};
  if (Escape(target, kGetScalingFactor, 0, nullptr, &p) < 1 || p.x <= 0) return 1;
  return 1 << std::min<int>(p.x, 30);
}

void ClampShownCurves(PlotDocument &doc) {
  if (doc.FirstCurveShown < 1) doc.FirstCurveShown = 1;
  if (doc.LastCurveShown < 1) doc.LastCurveShown = doc.NumCurves;
  if (doc.LastCurveShown > doc.NumCurves) doc.LastCurveShown = doc.NumCurves;
}

void SetDeviceMetrics(HDC reference, const RECT &rect) {
  DeviceMetrics &m = g_DeviceMetrics;
  if (g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile) {
    m.PixelsPerInchX = m.PixelsPerInchY = 2540;
    m.WidthPixels = rect.right - rect.left + 1;
    m.WidthMM = m.WidthPixels / 100;
  } else {
    if (g_HiDpiOn && g_HiDpiResolution > 100) {
      m.PixelsPerInchX = m.PixelsPerInchY = 100;
    } else {
      m.PixelsPerInchX = GetDeviceCaps(reference, LOGPIXELSX);
      m.PixelsPerInchY = GetDeviceCaps(reference, LOGPIXELSY);
    }
    m.WidthPixels = GetDeviceCaps(reference, HORZRES);
    m.WidthMM = GetDeviceCaps(reference, HORZSIZE);
    if (g_OutputKind == kOutputDisplay && LOBYTE(LOWORD(GetVersion())) >= 6 && m.PixelsPerInchX > 0)
      m.WidthMM = static_cast<int>(m.WidthPixels * 25.4 / m.PixelsPerInchX);
  }
  // Lengths are divided by these: a sub-millimetre picture or a device without sizes keeps them finite.
  m.WidthMM = std::max(m.WidthMM, 1.0);
  m.PixelsPerInchX = std::max(m.PixelsPerInchX, 1);
  m.PixelsPerInchY = std::max(m.PixelsPerInchY, 1);
}

void ClearHitAreas(PlotDocument &doc) {
  std::memset(doc.LayoutRect, 0, sizeof doc.LayoutRect);
  for (RECT &r : doc.LegendHitRects) r = {-1, 0, 0, 0};
  doc.LegendBox = {};
  std::memset(doc.AxisHitRects, 0, sizeof doc.AxisHitRects);
  std::memset(doc.AxisLabelHitRects, 0, sizeof doc.AxisLabelHitRects);
  std::memset(doc.TickLabelRectCount, 0, sizeof doc.TickLabelRectCount);
  doc.TextRectCount = 0;
  doc.ColorKeyRect = {};
  doc.ColorKeyEntryCount = 0;
}

bool Is3D(const PlotDocument &doc) {
  const int kind = doc.DocumentKind;
  return ((kind == kKindGrid || kind == kKindScattered || kind == kKindXYZV) && doc.View3D) || kind == kKindXYZSets ||
         kind == kKindXYZVSets;
}

void FillMetrics(PlotDocument &doc) {
  KORVEX_METRICS &m = doc.Metrics;
  if (Is3D(doc)) {
    m.Azimuth = doc.Azimuth * M_PI / 180;
    m.Elevation = doc.Elevation * M_PI / 180;
    if (m.Elevation > M_PI) m.Elevation -= 2 * M_PI;
    return;
  }
  if (doc.BitmapHost) {
    doc.PlotRect[0] += doc.BitmapHostOffset[0];
    doc.PlotRect[2] += doc.BitmapHostOffset[0];
    doc.PlotRect[1] += doc.BitmapHostOffset[1];
    doc.PlotRect[3] += doc.BitmapHostOffset[1];
  }
  m.PlotX0 = static_cast<int32_t>(doc.PlotRect[0]);
  m.PlotY0 = static_cast<int32_t>(doc.PlotRect[1]);
  m.PlotX1 = static_cast<int32_t>(doc.PlotRect[2]);
  m.PlotY1 = static_cast<int32_t>(doc.PlotRect[3]);
  m.XLow = doc.ExtentXLow;
  m.XHigh = doc.ExtentXHigh;
  m.YLow = doc.ExtentYLow[1];
  m.YHigh = doc.ExtentYHigh[1];
  m.Y2Low = doc.ExtentYLow[2];
  m.Y2High = doc.ExtentYHigh[2];
}

void Exit(HDC target, HDC reference, int document, const Kept &kept) {
  PlotDocument *doc = kv_Document(document);
  if (doc != nullptr) {
    if (doc->OverlayDocument != 0) g_OverlayBase = *doc;
    if (g_OutputKind == kOutputDisplay) FillMetrics(*doc);
    if (g_OutputKind != kOutputDisplay) {
      *doc = g_SavedDocument;
    } else if (g_HiDpiOn) {
      doc->PlotWidth = kept.PlotWidth;
      doc->PlotHeight = kept.PlotHeight;
    }
  }
  kv_DeleteDocumentFonts(target, reference);
  SelectClipRgn(target, nullptr);
  kv_ShowStatusString(0);
  g_AntiAlias = 0;
  g_PenColor = 0;
  g_PenWidth = 0;
  g_SplitDateTime = 0;
  if (doc != nullptr && g_OutputKind == kOutputDisplay && !g_BitmapDrawing && doc->CropPicture && g_CropRectValid)
    doc->CropRect = {g_CropRect.left - 10, g_CropRect.top - 10, g_CropRect.right + 10, g_CropRect.bottom + 10};
  g_SymbolOpacity = 100;
  g_PatternLengthMM = kept.PatternLengthMM;
}

}  // namespace

void kv_DrawDocument(HDC &target, HDC &reference, RECT &rect, int &pass) {
  const int document = g_ActiveDocument;
  PlotDocument *bound = kv_Document(document);
  if (bound == nullptr) return;
  PlotDocument &doc = *bound;
  SetOutputKind(target);
  // Taken before anything changes the record, so a picture or a print leaves the document exactly as it was.
  if (g_OutputKind != kOutputDisplay) g_SavedDocument = doc;
  g_CropRectValid = 0;
  g_SymbolOpacity = 100;
  g_SplitDateTime = doc.SplitDateTime != 0 && std::strncmp(doc.DateFormat, "<none>", 6) != 0 ? doc.SplitDateTime : 0;
  doc.LinkCount = 0;
  std::memset(&doc.Metrics, 0, sizeof doc.Metrics);
  DecideAntiAlias(target, doc);
  Kept kept{g_PatternLengthMM, doc.PlotWidth, doc.PlotHeight};
  ScaleDashes(doc);
  if (g_HiDpiOn) {
    doc.PlotWidth *= g_HiDpiFactor;
    doc.PlotHeight *= g_HiDpiFactor;
    g_PatternLengthMM *= g_HiDpiFactor;
  }
  if (g_OutputKind == 0 || g_OutputKind == kOutputMetafile) g_ClipOn = 1;
  g_PrinterScale = PrinterScale(target);
  ClampShownCurves(doc);
  doc.AxesSwapped = doc.ScaleType == 9 && (doc.BarChartOptions & 0x1000) ? 1 : 0;
  const int kind = doc.DocumentKind;
  const bool zKind =
      kind == kKindGrid || kind == kKindScattered || kind == kKindXYZSets || kind == kKindXYZV || kind == kKindXYZVSets;
  if (zKind && g_PlotRenderers.ZStatsInExtents != nullptr) g_PlotRenderers.ZStatsInExtents();
  kv_SubstituteDrawTexts(document, doc);
  if (doc.SymbolUnits && IsScaleOf(doc.ScaleType, {2, 4, 5, 6, 10, 12, 13})) {
    std::fill(std::begin(doc.SymbolSize), std::end(doc.SymbolSize), 0.0);
    doc.SymbolUnits = 0;
  }
  if (g_OutputKind == kOutputDisplay) ClearHitAreas(doc);
  for (int k = 1; k <= std::clamp(doc.NumCurves, 0, kMaxCurves); ++k)
    if (doc.SymbolFrequency[k] < 1) doc.SymbolFrequency[k] = 1;
  SetDeviceMetrics(reference, rect);
  char status[64];
  std::snprintf(status, sizeof status, "Drawing document %d", document);
  kv_ShowStatusMessage(status);

  const RendererChoice choice = kv_ChooseRenderer(doc);
  if (choice == RendererChoice::XY)
    kv_DrawXYDocument(target, reference, rect, pass);
  else
    kv_RenderDocumentKind(choice, target, reference, rect, pass);
  Exit(target, reference, document, kept);
}
