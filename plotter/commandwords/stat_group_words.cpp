// The words that fill one-dimensional documents: groups of values and reference lines.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/command_text.h"
#include "commands/list_reader.h"
#include "commandwords/stat_words.h"
#include "commandwords/word_arguments.h"
#include "documents/data_blocks.h"
#include "documents/group_order.h"
#include "files/line_breaks.h"
#include "support/menu_state.h"
#include "support/window_calls.h"

inline namespace kv_commandwords {

namespace {

// A document of another kind that holds curves takes no group; any other becomes one-dimensional.
bool MakeOneDimensional(PlotDocument &doc) {
  if (doc.DocumentKind != kKindOneD && doc.NumCurves > 0) return false;
  doc.DocumentKind = kKindOneD;
  return true;
}

// The count at the head of the list from first to close; false when it does not read, is negative or is more
// than the values the list gives after it (so that no count makes the arrays grow for values that are not there).
bool ReadCount(int32_t first, int32_t close, int32_t &count) {
  count = -1;
  const size_t length = static_cast<size_t>(close - first);
  return kv_ReadList(g_CommandText + first, length, {count}) && count >= 0 &&
         static_cast<uint64_t>(count) < kv_ListValueCount(g_CommandText + first, length);
}

// The count and then count values of the list from first to close; false when any is missing or bad.
bool ReadValues(int32_t first, int32_t close, int32_t count, std::vector<double> &values) {
  values.assign(static_cast<size_t>(count), 0.0);
  std::vector<ListVariable> variables;
  variables.reserve(values.size() + 1);
  int32_t again = 0;
  variables.emplace_back(again);
  for (double &v : values) variables.emplace_back(v);
  // Each value must be given: an empty one would keep the preset.
  if (!kv_ReadList(g_CommandText + first, static_cast<size_t>(close - first), variables.data(), variables.size()))
    return false;
  std::vector<double> check(values.size(), 1.0);
  variables.erase(variables.begin() + 1, variables.end());
  for (double &v : check) variables.emplace_back(v);
  kv_ReadList(g_CommandText + first, static_cast<size_t>(close - first), variables.data(), variables.size());
  return check == values;
}

// Makes document n's arrays hold the curves and points, keeping the groups; a growth that loses the arrays closes
// the program.
bool Grow(int n, int curves, int points) {
  const int status = kv_EnsureCurveBlocks(n, curves, std::max(points, 1));
  if (status < 0) kv_CloseFrame();
  return status > 0;
}

// Values from point `from` of group k on, after which the whole group is put in ascending order.
void StoreSorted(PlotDocument &doc, int k, int from, const std::vector<double> &values) {
  if (values.empty()) return;
  std::copy(values.begin(), values.end(), &kv_Y(doc, from, k));
  double *first = &kv_Y(doc, 1, k);
  kv_SortGroup(first, static_cast<size_t>(from - 1) + values.size());
}

// stat_AddGroup("name",n,v1,...,vn): a new group of n values, kept in ascending order.
CommandOutcome AddGroup(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !MakeOneDimensional(*doc)) return CommandOutcome::kFailed;
  const int32_t name = kv_AfterPrefix(run, word);
  const int32_t quote = kv_FindInRun(run, name, "\"");
  if (quote < 0) return CommandOutcome::kFailed;
  const int k = doc->NumCurves + 1;
  if (k > kMaxCurves) return CommandOutcome::kFailed;
  const std::string text = kv_CommandSpan(name, quote);
  kv_StoreFieldText(doc->Legend[k], sizeof doc->Legend[k], text.data(), text.size());
  kv_ConvertLineBreaks(doc->Legend[k], 1);
  const int32_t first = quote + 2, close = kv_FindCloseParen(run, first);
  int32_t count = 0;
  if (close < 0 || !ReadCount(first, close, count)) return CommandOutcome::kFailed;
  if ((count > doc->CurvePoints || doc->NumCurves >= doc->CurveCapacity || doc->YData == nullptr) &&
      !Grow(run.slot->Document, std::max(doc->CurveCapacity, k), std::max(doc->CurvePoints, count)))
    return CommandOutcome::kFailed;
  std::vector<double> values;
  if (!ReadValues(first, close, count, values)) return CommandOutcome::kFailed;
  StoreSorted(*doc, k, 1, values);
  doc->NumCurves = k;
  doc->NumPoints[k] = count;
  doc->ExtentsState = 0;
  if (k == 1) kv_UpdateMenus();
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// stat_AddData(n,v1,...,vn): n values more for the conversation's group.
CommandOutcome AddData(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !MakeOneDimensional(*doc)) return CommandOutcome::kFailed;
  const int32_t first = kv_AfterPrefix(run, word), close = kv_FindCloseParen(run, first);
  int32_t count = 0;
  if (close < 0 || !ReadCount(first, close, count)) return CommandOutcome::kFailed;
  const int n = run.slot->Document;
  if (doc->NumCurves <= 0) {
    // The first group of an empty document, whose arrays may not exist yet.
    if (!Grow(n, std::max(doc->CurveCapacity, 1), std::max(doc->CurvePoints, count))) return CommandOutcome::kFailed;
    doc->NumCurves = 1;
    doc->NumPoints[1] = 0;
    kv_UpdateMenus();
  }
  const int k = std::max(run.slot->Curve, 1);
  if (k > doc->NumCurves) return CommandOutcome::kFailed;
  const int total = doc->NumPoints[k] + count;
  if (total > doc->CurvePoints && !Grow(n, doc->CurveCapacity, total)) return CommandOutcome::kFailed;
  std::vector<double> values;
  if (!ReadValues(first, close, count, values)) return CommandOutcome::kFailed;
  StoreSorted(*doc, k, doc->NumPoints[k] + 1, values);
  doc->NumPoints[k] = total;
  doc->ExtentsState = 0;
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// stat_RefLine(draw,value,type,width,colour,"label"): a reference line at a value; draw 0 fills the record after
// the last one without counting it.
CommandOutcome RefLine(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  const int32_t first = kv_AfterPrefix(run, word), quote = kv_FindInRun(run, first, "\"");
  if (doc == nullptr || quote <= first) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  doc->NumRefLines = std::min(std::max(doc->NumRefLines, 0) + 1, kMaxRefLines);
  ReferenceLine &line = doc->RefLines[doc->NumRefLines];
  int32_t draw = 0;
  double value = line.RefLineValue;  // the record is packed: read through an aligned copy
  const bool read = kv_ReadListUpToFailure(g_CommandText + first, static_cast<size_t>(quote - first),
                                           {draw, value, line.RefLineType, line.RefLineWidth, line.RefLineColor});
  line.RefLineValue = value;
  if (!read) return CommandOutcome::kFailed;
  const int32_t end = kv_FindInRun(run, quote + 1, "\")]");
  if (end < 0) return CommandOutcome::kFailed;
  const std::string label = kv_CommandSpan(quote + 1, end);
  kv_StoreFieldText(line.RefLineText, sizeof line.RefLineText, label.data(), label.size());
  line.RefLineFlags = label.empty() ? 1 : 3;
  if (draw == 0) --doc->NumRefLines;
  return kv_WordDone(run, end + 1, ListEnd::kParenBracket, false);
}

}  // namespace

void kv_InstallStatGroupWords() {
  kv_SetCommandHandler("stat_AddGroup", AddGroup);
  kv_SetCommandHandler("stat_AddData", AddData);
  kv_SetCommandHandler("stat_RefLine", RefLine);
}

}  // namespace kv_commandwords
