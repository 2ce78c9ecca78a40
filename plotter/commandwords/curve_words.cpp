#include "commandwords/curve_words.h"

#include <algorithm>
#include <cmath>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/data_blocks.h"
#include "files/file_names.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "support/window_calls.h"

namespace {

// The range that YCutoff was last given; it stands in for values the command leaves out.
double s_CutoffLow = 0.0;
double s_CutoffHigh = 0.0;

int CurvesInUse(const PlotDocument &doc) { return std::clamp(doc.NumCurves, 0, kMaxCurves); }

// Makes room in document n for the curves after NumCurves up to m (m <= 100), which get no points and unknown X
// order and spacing. False when the arrays could not be enlarged; when they were lost in the attempt the program
// closes and the record must not be touched again.
bool MakeRoomForCurve(int n, PlotDocument &doc, int m) {
  if (m > doc.CurveCapacity) {
    int status = 0;
    if (doc.NumCurves > 0)
      kv_GrowDocumentArrays(n, m, doc.CurvePoints, status);
    else
      kv_AllocateCurves(n, m, doc.CurvePoints, status);
    if (status < 0) kv_CloseFrame();
    if (status <= 0) return false;
  }
  for (int k = CurvesInUse(doc) + 1; k <= m; ++k) {
    doc.NumPoints[k] = 0;
    doc.XSorted[k] = -1;
    doc.EvenXSpacing[k] = -1;
  }
  if (doc.MenuUpdatesOff != 1) kv_UpdateMenus();
  return true;
}

// SelectCurve(k1,k2,...): the conversation's curve is k1 and the picked curves are the numbers given, read up to
// the first value that is empty or no integer. A negative k1 picks every curve.
CommandOutcome SelectCurve(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t close = kv_FindCloseParen(run, first);
  if (doc == nullptr || close < 0) return CommandOutcome::kFailed;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(close - first));
  PickedCurveList &picked = doc->PickedCurves;
  picked.Count = 0;
  int32_t m = 0, k = 0;
  bool negative = false;
  while (picked.Count < kMaxCurves && values.Int(k) == 1) {
    picked.Curves[++picked.Count] = k;
    m = std::max(m, k);
    negative = negative || k < 0;
  }
  if (negative) m = std::max(m, 1);
  // The record holds at most 100 curves.
  if (m == 0 || m > kMaxCurves) return CommandOutcome::kFailed;
  if (m > doc->NumCurves && !MakeRoomForCurve(run.slot->Document, *doc, m)) return CommandOutcome::kFailed;
  run.slot->Curve = picked.Curves[1];
  if (picked.Curves[1] < 0) {
    picked.Count = CurvesInUse(*doc);
    for (int c = 1; c <= picked.Count; ++c) picked.Curves[c] = c;
    g_CommandCurve = -1;
  }
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

// HideCurve(k) and ShowCurve(k): curve k 1..100, or every curve in use for k <= 0; a larger k changes nothing.
CommandOutcome SetCurveHidden(CommandRun &run, const CommandWord &word, int32_t hidden) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t k = 0, close = 0;
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, k, close)) return CommandOutcome::kFailed;
  if (k <= 0)
    std::fill_n(doc->CurveHidden + 1, CurvesInUse(*doc), hidden);
  else if (k <= kMaxCurves)
    doc->CurveHidden[k] = hidden;
  // With RecalcExtents on, hidden curves leave the extents: they are settled again.
  if (hidden != 0 && g_RecalcExtents != 0) doc->ExtentsState = 0;
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

CommandOutcome HideCurve(CommandRun &run, const CommandWord &word) { return SetCurveHidden(run, word, 1); }

CommandOutcome ShowCurve(CommandRun &run, const CommandWord &word) { return SetCurveHidden(run, word, 0); }

// EditEraseData(k): curve k, or every curve for -1, loses its points and keeps its settings. No redraw: the data
// commands that follow draw.
CommandOutcome EditEraseData(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  int32_t k = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParenBracket, k, close)) return CommandOutcome::kFailed;
  if (k == -1)
    std::fill_n(doc->NumPoints + 1, CurvesInUse(*doc), 0);
  else if (k >= 1 && k <= kMaxCurves)
    doc->NumPoints[k] = 0;
  else
    return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// YCutoff(on,min,max): points whose Y lies outside min..max are not drawn while on is not 0. Values left out keep
// the field (on) or the range last given to the command.
CommandOutcome YCutoff(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t on = doc->YCutoff;
  double low = s_CutoffLow, high = s_CutoffHigh;
  if (values.Int(on) < 0) return CommandOutcome::kFailed;
  for (double *bound : {&low, &high})
    if (values.More() && (values.Real(*bound) < 0 || !std::isfinite(*bound))) return CommandOutcome::kFailed;
  s_CutoffLow = low;
  s_CutoffHigh = high;
  doc->YCutoff = on;
  if (on != 0) {
    if (low == high) {
      doc->YCutoff = 0;
      kv_ReportCommandMessage(run, "YCutoff command", "YCutoff: Min = Max!");
      return CommandOutcome::kFailed;
    }
    doc->YCutoff = 1;
    doc->YCutoffMin = std::min(low, high);
    doc->YCutoffMax = std::max(low, high);
  }
  doc->ExtentsState = 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

}  // namespace

void kv_InstallCurveWords() {
  kv_SetCommandHandler("SelectCurve", SelectCurve);
  kv_SetCommandHandler("HideCurve", HideCurve);
  kv_SetCommandHandler("ShowCurve", ShowCurve);
  kv_SetCommandHandler("EditEraseData", EditEraseData);
  kv_SetCommandHandler("YCutoff", YCutoff);
}
