#include "commandwords/curve_words.h"

#include <algorithm>
#include <cmath>
#include <strings.h>
#include <vector>

#include "commands/active_document.h"
#include "commands/command_text.h"
#include "commands/execute_commands.h"
#include "commandwords/word_arguments.h"
#include "curveedit/move_curves.h"
#include "curveedit/reorder_curves.h"
#include "documents/data_blocks.h"
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "files/file_names.h"
#include "support/command_ids.h"
#include "support/menu_state.h"
#include "support/frame_windows.h"
#include "support/preferences.h"
#include "support/text_utils.h"
#include "support/window_calls.h"

inline namespace kv_commandwords {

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
    kv_FileNames().CommandCurve = -1;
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

// EditErase(): the conversation's curve (within 1..NumCurves) is erased by the frame's Erase Curve command.
CommandOutcome EditErase(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  doc->PickedCurves.Count = 1;
  doc->PickedCurves.Curves[1] = std::max(std::min(doc->NumCurves, run.slot->Curve), 1);
  kv_SendFrameCommand(run, IDM_ERASECURVE);
  run.changed = true;
  return kv_EndBareWord(run, word);
}

// The open document whose caption is the name in any letter case, lowest number first; 0 when none is.
int DocumentNamed(const std::string &name) {
  for (int n = 1; n <= kMaxDocuments; ++n) {
    const PlotDocument *doc = kv_Document(n);
    if (doc != nullptr && kv_DocumentWindowOf(n) != nullptr &&
        strncasecmp(doc->FileTitle, name.c_str(), sizeof doc->FileTitle) == 0)
      return n;
  }
  return 0;
}

// A new document with a window for MoveCurves; 0 after the command's report, or when it could not be set up.
int NewDestination(CommandRun &run) {
  const int n = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  if (n == 0)
    kv_ReportCommandMessage(run, "MoveCurves command",
                            "Too many document windows are already open.  Close one or more windows and try again.");
  if (n <= 0) return 0;
  if (kv_DocumentWindowOf(n) == nullptr && g_CreateDocumentWindowRoutine != nullptr) g_CreateDocumentWindowRoutine(n);
  kv_ActivateCommandDocument(run);
  return n;
}

// MoveCurves(destination,k,op): curve k (every curve for k < 0) goes to the end of the destination, a document
// number or a quoted caption; 0, an empty name or a caption of no open document give a new document. op non-zero
// moves rather than copies; a source left without curves closes and the conversation goes on with the destination.
CommandOutcome MoveCurves(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t at = kv_AfterPrefix(run, word);
  if (doc == nullptr) return CommandOutcome::kFailed;
  int destination = 0;
  if (at < run.end && g_CommandText[at] == '"') {
    int32_t quote = at + 1;
    while (quote < run.end && g_CommandText[quote] != '"') ++quote;
    if (quote >= run.end) return CommandOutcome::kFailed;
    const std::string name = kv_CommandSpan(at + 1, quote);
    destination = name.empty() ? 0 : DocumentNamed(name);
    at = quote + 2;
  } else {
    const int32_t digits = at;
    while (at < run.end && g_CommandText[at] >= '0' && g_CommandText[at] <= '9') {
      destination = std::min(destination * 10 + (g_CommandText[at] - '0'), 1000);
      ++at;
    }
    if (at >= run.end || g_CommandText[at] != ',' || at == digits) return CommandOutcome::kFailed;
    ++at;
  }
  int32_t close = at;
  while (close + 1 < run.end && !(g_CommandText[close] == ')' && g_CommandText[close + 1] == ']')) ++close;
  std::array<int32_t, 2> values{};
  if (close + 1 >= run.end || close <= at ||
      !kv_ReadRequiredIntegers(g_CommandText + at, static_cast<size_t>(close - at), values))
    return CommandOutcome::kFailed;
  if (destination == 0 && (destination = NewDestination(run)) == 0) return CommandOutcome::kFailed;
  if (destination > kMaxDocuments || kv_DocumentInRun(destination, run.slot)) return CommandOutcome::kFailed;
  const auto [k, op] = values;
  PickedCurveList &picked = doc->PickedCurves;
  picked.Count = k < 0 ? CurvesInUse(*doc) : 1;
  for (int c = 1; c <= picked.Count; ++c) picked.Curves[c] = k < 0 ? c : k;
  const int source = run.slot->Document;
  if (kv_MoveCurves(source, destination, op) == 0) return CommandOutcome::kFailed;
  if (doc->NumCurves <= 0) {
    if (HWND window = kv_DocumentWindowOf(destination))
      SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    run.slot->Document = destination;
    doc->Changed = 0;
    if (HWND window = kv_DocumentWindowOf(source)) SendMessageA(window, WM_CLOSE, 0, 0);
    g_ActiveDocument = destination;
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// ReorderCurves(k1,k2,...): the curves given take places 1, 2, ... of the command's document.
CommandOutcome ReorderCurves(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  const int count = std::min(kv_CountCommas(values.Length(), g_CommandText + kv_AfterPrefix(run, word)) + 1, 99);
  std::vector<int> list(static_cast<size_t>(count));
  for (int &k : list) {
    int32_t value = 0;
    if (values.Int(value) != 1) return CommandOutcome::kFailed;
    k = value;
  }
  g_ActiveDocument = run.slot->Document;
  const int kept = kv_PutCurvesInOrder(g_ActiveDocument, list);
  if (kept < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, kept > 0);
}

}  // namespace

void kv_InstallCurveWords() {
  kv_SetCommandHandler("EditErase", EditErase);
  kv_SetCommandHandler("MoveCurves", MoveCurves);
  kv_SetCommandHandler("ReorderCurves", ReorderCurves);
  kv_SetCommandHandler("SelectCurve", SelectCurve);
  kv_SetCommandHandler("HideCurve", HideCurve);
  kv_SetCommandHandler("ShowCurve", ShowCurve);
  kv_SetCommandHandler("EditEraseData", EditEraseData);
  kv_SetCommandHandler("YCutoff", YCutoff);
}

}  // namespace kv_commandwords
