#include "commandwords/label_words.h"

#include <cstdio>
#include <cstring>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"

inline namespace kv_commandwords {

namespace {

// The index of the text opener: the first comma directly followed by a double quote after index first; -1 none.
int32_t TextOpener(const CommandRun &run, int32_t first) {
  for (int32_t i = first; i + 1 < run.end; ++i)
    if (g_CommandText[i] == ',' && g_CommandText[i + 1] == '"') return i;
  return -1;
}

bool IsFree(const AxisTextLabel &label) { return label.Text[0] == '\0'; }

CommandOutcome TooManyLabels(const CommandRun &run, const char *caption) {
  char text[64];
  std::snprintf(text, sizeof text, "Too many X/Y labels. Max is %d", kMaxAxisTextLabels);
  kv_ReportCommandMessage(run, caption, text);
  return CommandOutcome::kFailed;
}

// Fills the chosen record and takes the text between the opener and the closing double quote and ")]": a text
// cut at 80 characters (with a NUL when shorter), or a lone NUL that frees the record.
CommandOutcome FillLabel(CommandRun &run, PlotDocument &doc, int record, double value, int32_t location, int32_t offset,
                         int32_t opener) {
  AxisTextLabel &label = doc.AxisTextLabels[record];
  if (doc.NumAxisTextLabels < record) doc.NumAxisTextLabels = record;
  label.Value = value;
  label.Axis = location;
  label.Offset = offset;
  const int32_t text = opener + 2;
  const int32_t end = kv_QuotedArgumentEnd(run, opener + 1);
  if (end < 0) return CommandOutcome::kFailed;
  const size_t length = end > text ? static_cast<size_t>(end - text) : 0;
  std::memset(label.Text, ' ', sizeof label.Text);
  const size_t n = length < sizeof label.Text ? length : sizeof label.Text;
  std::memcpy(label.Text, g_CommandText + text, n);
  if (n < sizeof label.Text) label.Text[n] = '\0';
  return kv_WordDone(run, end + 1, ListEnd::kParenBracket, true);
}

// XYLabel(value,location,offset,"text"): a label at a value along an axis; an empty text removes it.
CommandOutcome XYLabel(CommandRun &run, const CommandWord &word) {
  const int32_t first = run.position + static_cast<int32_t>(word.prefix_length);
  const int32_t opener = TextOpener(run, first);
  PlotDocument *doc = kv_CommandDocument(run);
  if (opener < 0 || doc == nullptr) return CommandOutcome::kFailed;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(opener - first));
  double value = 0;
  int32_t location = 0, offset = 0;
  if (values.Real(value) < 0 || values.Int(location) < 0 || values.Int(offset) < 0) return CommandOutcome::kFailed;
  int record = 0;
  for (int k = 1; k <= kMaxAxisTextLabels && record == 0; ++k) {
    const AxisTextLabel &l = doc->AxisTextLabels[k];
    if (l.Value == value && l.Axis == location && l.Offset == offset) record = k;
  }
  for (int k = 1; k <= kMaxAxisTextLabels && record == 0; ++k)
    if (IsFree(doc->AxisTextLabels[k])) record = k;
  if (record == 0) return TooManyLabels(run, "XYLabel");
  return FillLabel(run, *doc, record, value, location, offset, opener);
}

// XLabel(value,"text"): a label at the bottom X axis, in the first record that is free or has that value. An empty
// list fails; an empty value before a comma is 0.
CommandOutcome XLabel(CommandRun &run, const CommandWord &word) {
  const int32_t first = run.position + static_cast<int32_t>(word.prefix_length);
  const int32_t opener = TextOpener(run, first);
  PlotDocument *doc = kv_CommandDocument(run);
  double value = 0;
  if (opener <= first || doc == nullptr ||
      !kv_ReadList(g_CommandText + first, static_cast<size_t>(opener - first), {value}))
    return CommandOutcome::kFailed;
  int record = 0;
  for (int k = 1; k <= kMaxAxisTextLabels && record == 0; ++k)
    if (IsFree(doc->AxisTextLabels[k]) || doc->AxisTextLabels[k].Value == value) record = k;
  if (record == 0) return TooManyLabels(run, "XLabel");
  return FillLabel(run, *doc, record, value, 0, 0, opener);
}

}  // namespace

void kv_InstallLabelWords() {
  kv_SetCommandHandler("XYLabel", XYLabel);
  kv_SetCommandHandler("XLabel", XLabel);
}

}  // namespace kv_commandwords
