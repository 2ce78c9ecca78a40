#include "commandwords/axis_words.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/command_text.h"
#include "commands/value_ranges.h"
#include "commandwords/word_arguments.h"
#include "dde/added_points.h"
#include "documents/document_table.h"
#include "documents/value_limits.h"
#include "scalechecks/plot_option_checks.h"
#include "scattered/document_mesh.h"
#include "support/command_ids.h"
#include "support/frame_link.h"
#include "documents/scale_type_names.h"

inline namespace kv_commandwords {

namespace {

constexpr int32_t kScaleTypes = 16;
constexpr int32_t kLogFlags3D = 0x700;  // 0x100 X, 0x200 Y, 0x400 Z logarithmic

// An automatically scaled document's extents and working extents become its data's.
void TakeDataExtents(PlotDocument &d) {
  d.Settled.ExtentXLow = d.WorkingXLow = d.DataXMin;
  d.Settled.ExtentXHigh = d.WorkingXHigh = d.DataXMax;
  for (int k = 1; k <= kMaxYAxes; ++k) {
    d.Settled.ExtentYLow[k] = d.WorkingYLow[k] = d.Settled.YDataLow[k];
    d.Settled.ExtentYHigh[k] = d.WorkingYHigh[k] = d.Settled.YDataHigh[k];
  }
  d.Settled.ExtentZLow = d.DataZMin;
  d.Settled.ExtentZHigh = d.DataZMax;
}

// ManualScale(xlow,ylow,xhigh,yhigh,tlow,thigh): fixed extents; the third pair is Z of 3D kinds, else Y axis 2. Empty
// values start from the data's extents when the document is scaled automatically (settled first: a plot record's
// own commands run before its first drawing), else from its extents; values that cannot be drawn are refused before
// any field is written.
CommandOutcome ManualScale(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  kv_ArgumentList(run, word.prefix_length, first, length, close);
  if (close < 0) return CommandOutcome::kFailed;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  double v[6] = {};
  bool given[6] = {};
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(length));
  bool read = true;
  for (int k = 0; k < 6 && read; ++k) {
    const int32_t status = values.Real(v[k]);
    read = status >= 0;
    given[k] = status == 1;
  }
  for (int k = 0; k < 6 && read; ++k)
    if (given[k] && !kv_WithinMagnitude(v[k], kMaxDataMagnitude))
      return kv_RefuseValue(run, "ManualScale", kv_RangeText("Extents", kMaxDataMagnitude));
  const bool automatic = doc->ManualScaleFlags == 0;
  if (automatic) doc = kv_CommandDocumentSettled(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  PlotDocument &d = *doc;
  const bool three_d = kv_HoldsZValues(d.DocumentKind);
  const double start[6] = {automatic ? d.DataXMin : d.Settled.ExtentXLow,
                           automatic ? d.Settled.YDataLow[1] : d.Settled.ExtentYLow[1],
                           automatic ? d.DataXMax : d.Settled.ExtentXHigh,
                           automatic ? d.Settled.YDataHigh[1] : d.Settled.ExtentYHigh[1],
                           three_d ? (automatic ? d.DataZMin : d.Settled.ExtentZLow)
                                   : (automatic ? d.Settled.YDataLow[2] : d.Settled.ExtentYLow[2]),
                           three_d ? (automatic ? d.DataZMax : d.Settled.ExtentZHigh)
                                   : (automatic ? d.Settled.YDataHigh[2] : d.Settled.ExtentYHigh[2])};
  for (int k = 0; k < 6; ++k)
    if (!given[k]) v[k] = start[k];
  if (automatic) TakeDataExtents(d);
  if (!read) return CommandOutcome::kFailed;
  if ((v[0] == v[2] && d.ScaleType != kPolarScale) || v[1] == v[3] || ((three_d || d.YAxisType == 2) && v[4] == v[5])) {
    kv_ReportCommandMessage(run, "ManualScale command", "Extents cannot be equal in ManualScale command.");
    return CommandOutcome::kFailed;
  }
  d.Settled.ExtentXLow = d.ManualXLow = v[0];
  d.Settled.ExtentXHigh = d.ManualXHigh = v[2];
  d.Settled.ExtentYLow[1] = d.ManualYLow[1] = v[1];
  d.Settled.ExtentYHigh[1] = d.ManualYHigh[1] = v[3];
  if (three_d) {
    d.Settled.ExtentZLow = d.ManualZLow = v[4];
    d.Settled.ExtentZHigh = d.ManualZHigh = v[5];
  } else {
    d.Settled.ExtentYLow[2] = d.ManualYLow[2] = v[4];
    d.Settled.ExtentYHigh[2] = d.ManualYHigh[2] = v[5];
  }
  d.ManualScaleFlags = 255;
  kv_SendFrameCommand(run, IDM_EXTENTS);
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// The frame's Extents command after AutoScale or AutoSize; the word takes no arguments.
CommandOutcome SendExtents(CommandRun &run, const CommandWord &word) {
  kv_SendFrameCommand(run, IDM_EXTENTS);
  return kv_EndBareWord(run, word);
}

// AutoScale()]: all extents automatic again.
CommandOutcome AutoScale(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  doc->ManualScaleFlags = 0;
  return SendExtents(run, word);
}

// AutoSize()]: the plot size no longer fixed.
CommandOutcome AutoSize(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  doc->UserSize = 0;
  return SendExtents(run, word);
}

// The words of one required integer in a list that ends at ")".
CommandOutcome AxisArrowheads(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  doc->Arrowheads = n;
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

CommandOutcome AxisType(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  doc->GridType = static_cast<int32_t>(kv_HeldToRange(word.name, 1, n));
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

CommandOutcome YAxisHorizontal(CommandRun &run, const CommandWord &word) {
  return kv_SwitchWord(run, word, &PlotDocument::HorzYAxis);
}

CommandOutcome Y2TopDown(CommandRun &run, const CommandWord &word) {
  return kv_SwitchWord(run, word, &PlotDocument::TopDownY2);
}

// A switch the frame toggles through its menu command, sent only when the value differs.
CommandOutcome ToggleSwitch(CommandRun &run, const CommandWord &word, int32_t PlotDocument::*field, WPARAM id) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  if (kv_Clamp(n, 0, 1) != doc->*field) kv_SendFrameCommand(run, id);
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

CommandOutcome AxesAtZero(CommandRun &run, const CommandWord &word) {
  return ToggleSwitch(run, word, &PlotDocument::AxesAtZero, IDM_AXESATZERO);
}

CommandOutcome SquareLogCycles(CommandRun &run, const CommandWord &word) {
  return ToggleSwitch(run, word, &PlotDocument::SquareLogs, IDM_SQUARELOGS);
}

// NSEW(n): hemisphere letters on when n is not 0 (an empty n is 0).
CommandOutcome NSEW(CommandRun &run, const CommandWord &word) {
  int32_t n = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  if (values.Int(n) < 0) return CommandOutcome::kFailed;
  doc->NSEW = n != 0 ? 1 : 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// PolarPlotStyle(n): the polar options cleared, then set to n.
CommandOutcome PolarPlotStyle(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close) || doc == nullptr) return CommandOutcome::kFailed;
  doc->PolarOptions = 0;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(length));
  if (values.Int(doc->PolarOptions) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// AxisColor(red,green,blue): channels not given are 0; a channel above 255 carries into the next.
CommandOutcome AxisColor(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t rgb[3] = {0, 0, 0};
  for (int32_t &channel : rgb)
    if (values.More() && values.Int(channel) < 0) return CommandOutcome::kFailed;
  const uint32_t blue = static_cast<uint32_t>(rgb[2]), green = static_cast<uint32_t>(rgb[1]);
  doc->AxisColor = static_cast<int32_t>((blue * 256u + green) * 256u + static_cast<uint32_t>(rgb[0]));
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// InvertAxis(n): bits 1 X, 2 Y; scales and kinds that cannot be inverted keep 0.
CommandOutcome InvertAxis(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenList(run, word, {doc->InvertAxis}, close)) return CommandOutcome::kFailed;
  const int s = doc->ScaleType, k = doc->DocumentKind;
  const bool fixed = s == kTripartiteScale || s == kGrainSizeScale || s == kPolarScale || s == kTriangleScale ||
                     k == 3 || k == 4 || k == 6 || k == 7 || k == 8 || k == 9;
  if (fixed) doc->InvertAxis = 0;
  return kv_WordDone(run, close, ListEnd::kParen, !fixed);
}

// SetPanFraction(f): the share of an axis range that one arrow key pans, held to 0..1; program-wide.
CommandOutcome SetPanFraction(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  double fraction = g_PanFraction;
  if (!kv_ReadParenList(run, word, {fraction}, close) || std::isnan(fraction)) return CommandOutcome::kFailed;
  g_PanFraction = fraction > 1 ? 1 : (fraction < 0 ? 0 : fraction);
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

// DeferMinMaxCheck(n): each switch asks for a new check of the data against the scale at the next drawing.
CommandOutcome DeferMinMaxCheck(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  const bool switches = (n != 0) != (doc->DeferMinMaxCheck != 0);
  if (switches) doc->ExtentsState = 0;
  doc->DeferMinMaxCheck = n != 0 ? 1 : 0;
  return kv_WordDone(run, close, ListEnd::kParen, switches);
}

// Scale(n): the logarithmic axes of a 3D kind (bits 1 X, 2 Y, 4 Z), or the scale type 1..16 of another document,
// which becomes the active document.
CommandOutcome Scale(CommandRun &run, const CommandWord &word) {
  int32_t n = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found() || values.Int(n) < 0) return CommandOutcome::kFailed;
  const int document = run.slot->Document;
  g_ActiveDocument = document;
  if (kv_HoldsZValues(doc->DocumentKind)) {
    const int32_t before = doc->LogFlags3D;
    doc->LogFlags3D = (before & ~kLogFlags3D) | ((n & 7) << 8);
    kv_CheckContourLogScales(kv_ActiveOwner(), document);
    if (doc->LogFlags3D != before && doc->DocumentKind != kKindGrid) {
      int result = 0;
      kv_TriangulateDocument(result, document, 1);
    }
  } else {
    if (n < 1 || n > kScaleTypes) return CommandOutcome::kFailed;
    kv_ValidateAndRedraw(document, n == doc->ScaleType ? n | doc->PolarAngleUnit << 8 : n);
  }
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

}  // namespace

void kv_InstallAxisWords() {
  kv_SetCommandHandler("Scale", Scale);
  kv_SetCommandHandler("SetPanFraction", SetPanFraction);
  kv_SetCommandHandler("ManualScale", ManualScale);
  kv_SetCommandHandler("AutoScale", AutoScale);
  kv_SetCommandHandler("AutoSize", AutoSize);
  kv_SetCommandHandler("AxisArrowheads", AxisArrowheads);
  kv_SetCommandHandler("AxisType", AxisType);
  kv_SetCommandHandler("YAxisHorizontal", YAxisHorizontal);
  kv_SetCommandHandler("Y2TopDown", Y2TopDown);
  kv_SetCommandHandler("Axes_At_Zero", AxesAtZero);
  kv_SetCommandHandler("SquareLogCycles", SquareLogCycles);
  kv_SetCommandHandler("NSEW", NSEW);
  kv_SetCommandHandler("PolarPlotStyle", PolarPlotStyle);
  kv_SetCommandHandler("AxisColor", AxisColor);
  kv_SetCommandHandler("InvertAxis", InvertAxis);
  kv_SetCommandHandler("DeferMinMaxCheck", DeferMinMaxCheck);
}

}  // namespace kv_commandwords
