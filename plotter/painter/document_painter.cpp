/*
 * Draws one document by choosing its plot kind, preparing a drawing context and handing that to
 * the kind's renderer. The set-up decides clipping, antialiasing, dash length and layout first,
 * because the renderer reads them from the context. Results collect in the working record's Drawn
 * part, from which the caller's optional copies are taken. Once the renderer has run, Exit follows
 * whether it succeeded or not, so metrics, fonts, clip region and status bar are settled before a
 * failure is reported.
 */
#include "painter/document_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "documents/document_table.h"
#include "documents/drawn_boxes.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "painter/plot_kinds.h"
#include "painter/working_record.h"
#include "rendering/device_colours.h"
#include "rendering/substitute_texts.h"
#include "documents/drawing_settings.h"
#include "support/messages.h"
#include "support/output_kind.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "text/note_chain.h"
#include "view3d/projection.h"

inline namespace kv_painter {

namespace {

// Output kinds 0 and 5 and enhanced metafiles always clip; others follow "UseKORVEXClipping".
bool DecideClip(const DrawDevice &device) {
  return kv_DrawingSettings().DefaultClipOn != 0 || device.kind == 0 || device.Metafile();
}

// Off unless the device is a display with more than 8 bits a pixel. A ShadowParams[0] other than 0
// overrides both a preference of 0 and plain edges. After that only kKindXY documents can still
// lose it, through the point limit, and a limit of 0 or less means no limit.
bool DecideAntiAlias(const DrawContext &context) {
  const PlotDocument &doc = context.doc;
  const DrawingSettings &settings = kv_DrawingSettings();
  if (!context.device.Display() || GetDeviceCaps(context.target, BITSPIXEL) <= 8 ||
      ((settings.AntiAliasPreference == 0 || context.plainEdges) && doc.ShadowParams[0] == 0))
    return false;
  if (settings.AntiAliasMaxPoints <= 0 || doc.DocumentKind != kKindXY) return true;
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k) {
    const bool role =
        doc.HoldsErrorValues[k] || doc.HoldsBubbleValues[k] || doc.HoldsVectorAngles[k] || doc.HoldsVectorMagnitudes[k];
    // The limit applies to each curve, not to their sum: at 1000, two curves of 900 points pass
    // and one of 1001 does not.
    if (!doc.CurveHidden[k] && !role && doc.NumPoints[k] > settings.AntiAliasMaxPoints) return false;
  }
  return true;
}

// The system's font smoothing, switched off for a drawing of plain edges while it lasts.
class FontSmoothingOff {
 public:
  explicit FontSmoothingOff(bool off) {
    BOOL on = FALSE;
    // True only if smoothing was on beforehand, so the destructor never switches on what the user
    // had off. The setting is system-wide, hence the restore.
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

// The preferred dash pattern length, stretched for this drawing when a dashed curve is wider than 20 thousandths of
// an inch and magnified with a high-resolution bitmap.
double PatternLength(const PlotDocument &doc, const DrawDevice &device) {
  long widest = 0;
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  for (int k = 1; k <= curves; ++k)
    if (doc.LineType[k] > 1) widest = std::max(widest, std::lround(doc.LineWidth[k]));
  double length = kv_DrawingSettings().PatternLengthMM;
  // A widest dashed curve of 30 gives 1.5 times the preferred length. Widths are rounded first, so
  // 20.4 counts as 20 and stretches nothing; hidden curves count too.
  if (widest > 20) length *= widest / 20.0;
  return length * device.HiDpiFactor();
}

void ClearHitAreas(DrawnPart &drawn) {
  std::memset(drawn.LayoutRect, 0, sizeof drawn.LayoutRect);
  for (RECT &r : drawn.LegendHitRects) r = {-1, 0, 0, 0};
  drawn.LegendBox = {};
  std::memset(drawn.AxisHitRects, 0, sizeof drawn.AxisHitRects);
  std::memset(drawn.AxisLabelHitRects, 0, sizeof drawn.AxisLabelHitRects);
  // Zeroing the counts is enough to drop the old tick label boxes; the boxes themselves stay in
  // the array.
  std::memset(drawn.TickLabelRectCount, 0, sizeof drawn.TickLabelRectCount);
  drawn.TextRectCount = 0;
  drawn.ColorKeyRect = {};
  drawn.ColorKeyEntryCount = 0;
}

void FillMetrics(const PlotDocument &doc, DrawnPart &drawn, const PlotKind &kind) {
  KORVEX_METRICS &m = drawn.Metrics;
  if (kind.view3D) {
    m.Azimuth = kv_NormalAzimuth(doc.Azimuth) * M_PI / 180;
    m.Elevation = doc.Elevation * M_PI / 180;
    // Brings an elevation above 180 degrees to its negative equal: 350 becomes -10.
    if (m.Elevation > M_PI) m.Elevation -= 2 * M_PI;
    return;
  }
  // Moves the plot rectangle by the host's offset before the metrics are read from it; 3D kinds
  // have returned by now and are not shifted.
  if (doc.BitmapHost) {
    drawn.PlotRect[0] += doc.BitmapHostOffset[0];
    drawn.PlotRect[2] += doc.BitmapHostOffset[0];
    drawn.PlotRect[1] += doc.BitmapHostOffset[1];
    drawn.PlotRect[3] += doc.BitmapHostOffset[1];
  }
  m.PlotX0 = static_cast<int32_t>(doc.Drawn.PlotRect[0]);
  m.PlotY0 = static_cast<int32_t>(doc.Drawn.PlotRect[1]);
  m.PlotX1 = static_cast<int32_t>(doc.Drawn.PlotRect[2]);
  m.PlotY1 = static_cast<int32_t>(doc.Drawn.PlotRect[3]);
  m.XLow = doc.Settled.ExtentXLow;
  m.XHigh = doc.Settled.ExtentXHigh;
  m.YLow = doc.Settled.ExtentYLow[1];
  m.YHigh = doc.Settled.ExtentYHigh[1];
  m.Y2Low = doc.Settled.ExtentYLow[2];
  m.Y2High = doc.Settled.ExtentYHigh[2];
}

void Exit(DrawContext &context, const PlotKind &kind) {
  FillMetrics(context.doc, context.result.Drawn, kind);
  kv_DeleteDocumentFonts(context, context.target, context.reference);
  SelectClipRgn(context.target, nullptr);
  kv_ShowStatusString(0);
}

// The push buttons of the notes go to the top-left corners of the boxes the window's drawing laid out.
void PlaceNoteButtons(const PlotDocument &doc) {
  const DrawnBoxes *boxes = kv_DrawnBoxes(doc);
  if (boxes == nullptr) return;
  kv_ForEachNote(doc, [boxes](const NoteRecord &note, uint32_t handle) {
    HWND button = kv_HandleFrom<HWND>(note.ButtonWindow);
    const auto laid = boxes->Notes.find(handle);
    // A note with no live button window, or with no box laid out, is passed over and its button
    // stays where it is.
    if (kv_WindowExists(button) && laid != boxes->Notes.end())
      SetWindowPos(button, nullptr, laid->second.left, laid->second.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

// false, with the reason given to the caller that asked for it, else written to the error log.
bool Failed(const std::string &reason, std::string *failure) {
  if (failure != nullptr)
    *failure = reason;
  else
    kv_LogMessage(reason.c_str());
  return false;
}

}  // namespace

bool kv_DrawDocument(const DrawRequest &request, std::unique_ptr<const PlotDocument> *finalRecord,
                     KORVEX_METRICS *metrics, std::optional<RECT> *crop, std::string *failure) {
  const PlotDocument *stored = kv_ReadDocument(request.document);
  if (stored == nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "No document %d to draw", request.document);
    return Failed(text, failure);
  }
  const PlotKind &kind = kv_ChoosePlotKind(*stored);
  if (kind.renderer == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "No renderer draws the %s of document %d", kind.name, request.document);
    return Failed(text, failure);
  }
  // Declared before the working record, so it is destroyed after it and smoothing comes back last.
  // The early returns above leave the system setting untouched.
  const FontSmoothingOff smoothing(request.plainEdges);
  WorkingRecord work(request);
  DrawContext &context = work.Context();
  const PlotDocument &doc = context.doc;
  DrawnPart &derived = context.result.Drawn;
  context.clip = DecideClip(request.device);
  derived.LinkCount = 0;
  // Starts from zero because FillMetrics sets just the two angles for a 3D kind.
  std::memset(&derived.Metrics, 0, sizeof derived.Metrics);
  context.antiAlias = DecideAntiAlias(context);
  context.lines.patternLengthMM = PatternLength(doc, request.device);
  context.layout = kv_RequestLayout(doc, request.device);
  derived.AxesSwapped = kv_HorizontalBars(doc) ? 1 : 0;
  if (kind.extents != nullptr) kind.extents(context);
  kv_SubstituteDrawTexts(doc, context.texts);
  if (request.device.Display()) ClearHitAreas(derived);
  kv_SetDeviceColours(context);
  char status[64];
  std::snprintf(status, sizeof status, "Drawing document %d", request.document);
  kv_ShowStatusMessage(status);

  const bool drawn = kind.renderer(context);
  if (drawn && request.purpose == DrawPurpose::Window && request.device.Display()) PlaceNoteButtons(doc);
  // Stored before the copy below, so finalRecord carries the scale the drawing used.
  context.result.Drawn.DrawScale = context.layout.scale;
  // Copied ahead of Exit, so the copy has neither the bitmap host's shift of PlotRect nor the
  // metrics that Exit fills in.
  if (finalRecord != nullptr) *finalRecord = work.Copy();
  Exit(context, kind);
  // Must follow Exit, which computes these values.
  if (metrics != nullptr) *metrics = derived.Metrics;
  if (crop != nullptr) *crop = context.crop;
  // With failureLogged set, the reason goes to the error log even if the caller passed a string,
  // which is then left unchanged.
  if (!drawn && context.failureLogged) return Failed(context.failure, nullptr);
  if (!drawn && !context.failure.empty()) return Failed(context.failure, failure);
  // A renderer that fails without giving a reason ends here: the caller gets false and nothing is
  // logged by this function.
  return drawn;
}

}  // namespace kv_painter
