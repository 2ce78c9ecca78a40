#include "commandwords/stat_words.h"

#include <algorithm>
#include <string>

#include "commands/active_document.h"
#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"
#include "statistics/interpolate.h"
#include "statistics/scan_points_dialog.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

// An option word: its list, which ends at ")]", read list-directed straight into the document's fields (an empty
// value keeps a field; too few values fail). The window is activated first and the document marked for redraw.
CommandOutcome Options(CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> fields) {
  if (kv_CommandDocument(run) == nullptr) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  int32_t close = 0;
  if (!kv_ReadArgumentList(run, word, fields, close)) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// The fields of the command's document: a dummy record while there is none, so the word fails on reading.
PlotDocument &Doc(const CommandRun &run) {
  static PlotDocument none;
  PlotDocument *doc = kv_CommandDocument(run);
  return doc != nullptr ? *doc : none;
}

CommandOutcome PlotType(CommandRun &run, const CommandWord &word) {
  return Options(run, word, {Doc(run).stat_plottype});
}

CommandOutcome Box(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  return Options(run, word, {d.DrawBox, d.BoxColor, d.BoxWidth, d.BoxBorderWidth, d.BoxBorderColor});
}

CommandOutcome Whiskers(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  return Options(run, word, {d.WhiskerLimitKind, d.WhiskerStyle, d.WhiskerWidth, d.WhiskerColor});
}

CommandOutcome MeanFormat(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  return Options(run, word,
                 {d.MeanAsLine, d.MeanLineType, d.MeanLineWidth, d.MeanSymbol, d.MeanSymbolSize, d.MeanColor});
}

CommandOutcome Outliers(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  return Options(run, word, {d.OutlierFlags, d.OutlierSymbol, d.OutlierColor, d.ExtremeSymbol, d.ExtremeColor});
}

CommandOutcome DotOptions(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  return Options(run, word,
                 {d.DotGrouping, d.DotSymbol, d.DotSymbolSize, d.DotColor, d.DotVariability, d.CLLineType,
                  d.CLLineWidth, d.CLSymbol, d.CLSymbolSize, d.CLColor});
}

CommandOutcome DrawLegend(CommandRun &run, const CommandWord &word) {
  return Options(run, word, {Doc(run).stat_drawlegend});
}

CommandOutcome GroupInfo(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  return Options(run, word, {d.GroupInfo, d.GroupInfoDigits});
}

CommandOutcome LimitsAsCL(CommandRun &run, const CommandWord &word) {
  return Options(run, word, {Doc(run).stat_LimitsAsCL});
}

CommandOutcome Rotated(CommandRun &run, const CommandWord &word) { return Options(run, word, {Doc(run).stat_rotated}); }

// The box and whisker limits go to the percentages of a median-based plot or the multiples of a mean-based one,
// by the basis just read; an empty limit keeps the value of that pair.
CommandOutcome BWOptions(CommandRun &run, const CommandWord &word) {
  PlotDocument &d = Doc(run);
  const bool median = d.BoxBasis == 0;
  double box = median ? d.BoxLimitPercent : d.BoxLimitSE, whisker = median ? d.WhiskerLimitPercent : d.WhiskerLimitSD;
  const CommandOutcome outcome =
      Options(run, word, {d.BoxBasis, d.DrawWhiskers, d.LimitFunction, box, whisker, d.OutlierLimit, d.ExtremeLimit});
  if (outcome == CommandOutcome::kFailed) return outcome;
  (d.BoxBasis == 0 ? d.BoxLimitPercent : d.BoxLimitSE) = box;
  (d.BoxBasis == 0 ? d.WhiskerLimitPercent : d.WhiskerLimitSD) = whisker;
  return outcome;
}

// Two values, or three (the colour) when the list holds exactly two commas; with two the colour becomes black.
CommandOutcome GrandMean(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = 0, length = 0, close = 0;
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  const std::string list = kv_CommandSpan(first, first + length);
  if (std::count(list.begin(), list.end(), ',') == 2)
    return Options(run, word, {doc->GrandMeanFlags, doc->GrandMeanWidth, doc->stat_grandmeancolor});
  const CommandOutcome outcome = Options(run, word, {doc->GrandMeanFlags, doc->GrandMeanWidth});
  if (outcome != CommandOutcome::kFailed) doc->stat_grandmeancolor = 0;
  return outcome;
}

// A change of the logarithmic scaling makes the data extents be worked out again; the same value changes nothing.
CommandOutcome Scaling(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  int32_t value = doc->Settled.stat_logscale, close = 0;
  if (!kv_ReadArgumentList(run, word, {value}, close)) return CommandOutcome::kFailed;
  const bool changed = value != doc->Settled.stat_logscale;
  if (changed) {
    doc->Settled.stat_logscale = value;
    doc->ExtentsState = 0;
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, changed);
}

// The lines of the statistics report, for every document; no window is activated and nothing redrawn.
CommandOutcome ListPeaksOptions(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  if (!kv_ReadParenList(run, word, {g_Preferences.PeakOptions}, close)) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

// The Interpolate tool over the frame on the active document; the word succeeds whatever the user does.
CommandOutcome InfoInterpolate(CommandRun &run, const CommandWord &word) {
  kv_Interpolate(g_ActiveDocument, kv_ActiveOwner());
  return kv_EndBareWord(run, word);
}

// The Scanning Points tool over the frame on the conversation's curve (at least 1); succeeds whatever the user does.
CommandOutcome InfoScan(CommandRun &run, const CommandWord &word) {
  kv_ScanPoints(kv_ActiveOwner(), g_ActiveDocument, std::max(run.slot->Curve, 1));
  return kv_EndBareWord(run, word);
}

}  // namespace

void kv_InstallStatWords() {
  kv_InstallStatGroupWords();
  kv_SetCommandHandler("stat_Box", Box);
  kv_SetCommandHandler("stat_BWOptions", BWOptions);
  kv_SetCommandHandler("stat_DotOptions", DotOptions);
  kv_SetCommandHandler("stat_Draw_Legend", DrawLegend);
  kv_SetCommandHandler("stat_DrawLegend", DrawLegend);
  kv_SetCommandHandler("stat_GrandMean", GrandMean);
  kv_SetCommandHandler("stat_GroupInfo", GroupInfo);
  kv_SetCommandHandler("stat_LimitsAsCL", LimitsAsCL);
  kv_SetCommandHandler("stat_MeanFormat", MeanFormat);
  kv_SetCommandHandler("stat_Outliers", Outliers);
  kv_SetCommandHandler("stat_PlotType", PlotType);
  kv_SetCommandHandler("stat_Rotated", Rotated);
  kv_SetCommandHandler("stat_Scaling", Scaling);
  kv_SetCommandHandler("stat_Whiskers", Whiskers);
  kv_SetCommandHandler("ListPeaksOptions", ListPeaksOptions);
  kv_SetCommandHandler("InfoInterpolate", InfoInterpolate);
  kv_SetCommandHandler("InfoScan", InfoScan);
}

}  // namespace kv_commandwords
