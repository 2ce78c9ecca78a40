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
#include "painter/plot_kinds.h"
#include "painter/working_record.h"
#include "rendering/draw_texts.h"
#include "rendering/drawing_settings.h"
#include "support/messages.h"
#include "support/output_kind.h"
#include "support/status_bar.h"

namespace {

bool IsScaleOf(int scale, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), scale) != list.end();
}

// The device of the request, published for the routines below the renderers for the time of the drawing.
void PublishDevice(const DrawRequest &request) {
  const DrawDevice &device = request.device;
  g_OutputKind = device.kind;
  g_DeviceMetrics = device.metrics;
  g_HiDpiResolution = device.hiDpiResolution;
  g_HiDpiOn = device.hiDpiResolution > 100 ? 1 : 0;
  g_HiDpiFactor = g_HiDpiOn ? device.hiDpiResolution / 100.0 : 1.0;
  g_BitmapDrawing = request.purpose == DrawPurpose::Picture && device.kind == kOutputDisplay ? 1 : 0;
  g_ClipOn = g_DefaultClipOn;
  if (device.kind == 0 || device.kind == kOutputMetafile || device.kind == kOutputEnhMetafile) g_ClipOn = 1;
}

// Plain edges leave out the antialiasing the preference asks for; shadows keep theirs.
void DecideAntiAlias(const DrawRequest &request, const PlotDocument &doc) {
  const bool preferred = g_AntiAliasPreference != 0 && !request.plainEdges;
  g_AntiAlias = g_OutputKind == kOutputDisplay && GetDeviceCaps(request.target, BITSPIXEL) > 8 &&
                        (preferred || doc.ShadowParams[0] != 0)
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

// The system's font smoothing, switched off for a drawing of plain edges while it lasts.
class FontSmoothingOff {
 public:
  explicit FontSmoothingOff(bool off) {
    BOOL on = FALSE;
    restore_ = off && SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &on, 0) && on;
    if (restore_) SystemParametersInfoA(SPI_SETFONTSMOOTHING, FALSE, nullptr, 0);
  }
  ~FontSmoothingOff() {
    if (restore_) SystemParametersInfoA(SPI_SETFONTSMOOTHING, TRUE, nullptr, 0);
  }
  FontSmoothingOff(const FontSmoothingOff &) = delete;
  FontSmoothingOff &operator=(const FontSmoothingOff &) = delete;

 private:
  bool restore_ = false;
};

// A dashed curve wider than 20 thousandths of an inch stretches the dash pattern for this drawing.
void ScaleDashes(const PlotDocument &doc) {
  long widest = 0;
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k)
    if (doc.LineType[k] > 1) widest = std::max(widest, std::lround(doc.LineWidth[k]));
  if (widest > 20) g_PatternLengthMM *= widest / 20.0;
}

void ClampShownCurves(PlotDocument &doc) {
  if (doc.FirstCurveShown < 1) doc.FirstCurveShown = 1;
  if (doc.LastCurveShown < 1) doc.LastCurveShown = doc.NumCurves;
  if (doc.LastCurveShown > doc.NumCurves) doc.LastCurveShown = doc.NumCurves;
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

void FillMetrics(PlotDocument &doc, const PlotKind &kind) {
  KORVEX_METRICS &m = doc.Metrics;
  if (kind.view3D) {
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

void Exit(const DrawRequest &request, const PlotKind &kind, PlotDocument &doc, double patternLengthMM) {
  const bool window = request.purpose == DrawPurpose::Window;
  FillMetrics(doc, kind);
  kv_DeleteDocumentFonts(request.target, request.reference);
  SelectClipRgn(request.target, nullptr);
  kv_ShowStatusString(0);
  g_AntiAlias = 0;
  g_PenColor = 0;
  g_PenWidth = 0;
  g_SplitDateTime = 0;
  if (window && doc.CropPicture && g_CropRectValid)
    doc.CropRect = {g_CropRect.left - 10, g_CropRect.top - 10, g_CropRect.right + 10, g_CropRect.bottom + 10};
  g_SymbolOpacity = 100;
  g_PatternLengthMM = patternLengthMM;
  g_BitmapDrawing = 0;
  g_HiDpiOn = 0;
  g_HiDpiFactor = 1.0;
  g_HiDpiResolution = 0;
}

}  // namespace

bool kv_DrawDocument(const DrawRequest &request, PlotDocument *finalRecord, KORVEX_METRICS *metrics) {
  const PlotDocument *stored = kv_Document(request.document);
  if (stored == nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "No document %d to draw", request.document);
    kv_LogMessage(text);
    return false;
  }
  const PlotKind &kind = kv_ChoosePlotKind(*stored);
  if (kind.renderer == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "No renderer draws the %s of document %d", kind.name, request.document);
    kv_LogMessage(text);
    return false;
  }
  const FontSmoothingOff smoothing(request.plainEdges);
  const WorkingRecord working(request.document, request.purpose);
  PlotDocument &doc = *working.get();
  const int active = g_ActiveDocument;
  g_ActiveDocument = request.document;
  PublishDevice(request);
  g_CropRectValid = 0;
  g_SymbolOpacity = 100;
  g_SplitDateTime = doc.SplitDateTime != 0 && std::strncmp(doc.DateFormat, "<none>", 6) != 0 ? doc.SplitDateTime : 0;
  doc.LinkCount = 0;
  std::memset(&doc.Metrics, 0, sizeof doc.Metrics);
  DecideAntiAlias(request, doc);
  const double patternLengthMM = g_PatternLengthMM;
  ScaleDashes(doc);
  DrawLayout layout{doc.PlotWidth, doc.PlotHeight};
  if (g_HiDpiOn) {
    layout.plotWidth *= g_HiDpiFactor;
    layout.plotHeight *= g_HiDpiFactor;
    g_PatternLengthMM *= g_HiDpiFactor;
  }
  ClampShownCurves(doc);
  doc.ImageScale = 1.0;
  doc.AxesSwapped = doc.HorizontalBars = doc.ScaleType == 9 && (doc.BarChartOptions & 0x1000) ? 1 : 0;
  if (kind.extents != nullptr) kind.extents(request, doc);
  kv_SubstituteDrawTexts(request.document, doc);
  if (doc.SymbolUnits && IsScaleOf(doc.ScaleType, {2, 4, 5, 6, 10, 12, 13})) {
    std::fill(std::begin(doc.SymbolSize), std::end(doc.SymbolSize), 0.0);
    doc.SymbolUnits = 0;
  }
  if (g_OutputKind == kOutputDisplay) ClearHitAreas(doc);
  for (int k = 1; k <= std::clamp(doc.NumCurves, 0, kMaxCurves); ++k)
    if (doc.SymbolFrequency[k] < 1) doc.SymbolFrequency[k] = 1;
  char status[64];
  std::snprintf(status, sizeof status, "Drawing document %d", request.document);
  kv_ShowStatusMessage(status);

  const bool drawn = kind.renderer(request, layout, doc);
  if (finalRecord != nullptr) *finalRecord = doc;
  Exit(request, kind, doc, patternLengthMM);
  if (metrics != nullptr) *metrics = doc.Metrics;
  g_ActiveDocument = active;
  return drawn;
}
