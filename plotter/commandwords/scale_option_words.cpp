#include "commandwords/scale_option_words.h"

#include <algorithm>
#include <cstring>

#include "axes/rounding.h"
#include "commands/command_text.h"
#include "commands/list_reader.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "documents/extra_axes.h"
#include "documents/program_settings.h"

inline namespace kv_commandwords {

namespace {

constexpr int32_t kSignBit = static_cast<int32_t>(0x80000000u);

// A word of one flags value: the field cleared, then the value (an empty value leaves 0).
template <int32_t PlotDocument::*Field>
CommandOutcome FlagsWord(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  doc->*Field = 0;
  if (values.Int(doc->*Field) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// GrainSizeFlags(flags[,other]): both fields cleared first.
CommandOutcome GrainSizeFlags(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  doc->GrainSizeOpts = doc->GrainSizeOther = 0;
  if (values.Int(doc->GrainSizeOpts) < 0) return CommandOutcome::kFailed;
  if (values.More() && values.Int(doc->GrainSizeOther) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// TriangleFlags(flags): at most one special classification survives, by the precedence 1, 8, 16, 32.
CommandOutcome TriangleFlags(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t v = 0;
  if (values.Int(v) < 0) return CommandOutcome::kFailed;
  for (const int32_t classification : {1, 8, 16, 32})
    if ((v & classification) != 0) {
      v = (v & ~(1 | 8 | 16 | 32 | kSignBit)) | classification;
      break;
    }
  doc->TriangleOptions = v;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// Stores the description (cut at 16 characters; an empty one is a blank) in the entry.
void StoreDescription(char (&target)[16], const char *text, size_t length) {
  std::memset(target, 0, sizeof target);
  if (length == 0)
    target[0] = ' ';
  else
    std::memcpy(target, text, std::min(length, sizeof target));
}

// GrainSizeOther(size,"description"size,"description"...): up to four custom sieve sizes of the document and of
// the program's list.
CommandOutcome GrainSizeOther(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = 0, length = 0, close = 0;
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  const char *list = g_CommandText + first;
  int32_t at = 0;
  for (int k = 1; k <= 4 && at < length; ++k) {
    const char *comma = static_cast<const char *>(std::memchr(list + at, ',', static_cast<size_t>(length - at)));
    if (comma == nullptr || comma == list + at) break;
    const int32_t comma_at = static_cast<int32_t>(comma - list);
    double size = doc->UserGrainSizes[k].Size;
    if (!kv_ReadList(list + at, static_cast<size_t>(comma_at - at + 1), {size})) return CommandOutcome::kFailed;
    doc->UserGrainSizes[k].Size = g_UserGrainSizes[k].Size = size;
    if (size <= 0) doc->GrainSizeOptsEx &= ~((1 << (k - 1)) | kSignBit);
    const char *open = static_cast<const char *>(std::memchr(comma, '"', static_cast<size_t>(length - comma_at)));
    if (open == nullptr) break;
    const int32_t open_at = static_cast<int32_t>(open - list);
    const char *end = static_cast<const char *>(std::memchr(open + 1, '"', static_cast<size_t>(length - open_at - 1)));
    if (end == nullptr) break;
    const auto n = static_cast<size_t>(end - open - 1);
    StoreDescription(doc->UserGrainSizes[k].Description, open + 1, n);
    StoreDescription(g_UserGrainSizes[k].Description, open + 1, n);
    at = static_cast<int32_t>(end - list) + 1;
    if (at < length && list[at] == ',') ++at;  // a comma between the pairs is passed over
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// The zoomed flag and the count of stored zoom steps.
void DropZoomHistory(PlotDocument &doc) { doc.Zoomed = doc.ZoomState = 0; }

// MultipleXAxes(mode,A,B): a second X axis X2 = A + B*X1, or none.
CommandOutcome MultipleXAxes(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t mode = 0;
  double a = doc->X2Offset, b = doc->X2Factor;
  if (values.Int(mode) < 0 || values.Real(a) < 0 || values.Real(b) < 0) return CommandOutcome::kFailed;
  if (mode == 0) {
    doc->XAxisMode = 0;
  } else {
    doc->XAxisMode = 1;
    doc->X2Offset = a;
    doc->X2Factor = b;
  }
  doc->ExtentsState = 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// MultipleYAxes(mode,a,b): one Y axis, a second Y2 = a + b*Y1, or an independent second axis that takes the
// conversation's curve when a is 2.
CommandOutcome MultipleYAxes(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t mode = 0;
  double a = 0, b = 0;
  if (values.Int(mode) < 0 || values.Real(a) < 0 || values.Real(b) < 0) return CommandOutcome::kFailed;
  switch (mode) {
    case 0:
      doc->NumYAxes = 1;
      doc->YAxisType = 0;
      break;
    case 1:
      doc->NumYAxes = 2;
      doc->YAxisType = 1;
      kv_SetYAxisRecord(*doc, 2, YAxisRecord{1, 1, 1, a, b});
      break;
    case 2: {
      const int curve = run.slot->Curve;
      if (curve <= 1 || curve > kMaxCurves) return CommandOutcome::kFailed;
      if (doc->YAxisType != 2) DropZoomHistory(*doc);
      doc->NumYAxes = 2;
      doc->YAxisType = 2;
      doc->Y2RecordMode = 2;
      doc->Y2RecordFlag1 = 1;
      doc->AxisNum[curve] = kv_NearestInt(a) == 2 ? 2 : 1;
      break;
    }
    default: return CommandOutcome::kFailed;
  }
  kv_CompactExtraAxes(*doc);
  doc->ExtentsState = 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// Curve numbers up to an empty value into axis n: -1 every curve from 2 on, else one curve of 2..100. false on a
// number outside those; the curves moved before it stay moved.
bool ReadAxisCurves(ArgumentValues &values, PlotDocument &doc, int32_t n) {
  for (;;) {
    int32_t curve = 0;
    const int32_t status = values.Int(curve);
    if (status < 0) return false;
    if (status == 0) return true;
    if (curve == -1) {
      for (int c = 2; c <= kMaxCurves; ++c) doc.AxisNum[c] = n;
      return true;
    }
    if (curve < 2 || curve > kMaxCurves) return false;
    doc.AxisNum[curve] = n;
  }
}

// MoreYAxes(n,kind,option[,C,D,base | ,curve,curve...]): defines Y axis n (2..8) as free, dependent on a base axis
// or independent with the curves listed.
CommandOutcome MoreYAxes(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t n = 0;
  if (values.Int(n) < 0 || n < 2 || n > kMaxYAxes) return CommandOutcome::kFailed;
  YAxisRecord axis = kv_GetYAxisRecord(*doc, n);
  const int32_t was = axis.AxisType;
  if (values.Int(axis.AxisType) < 0 || axis.AxisType < 0 || axis.AxisType > 2 || values.Int(axis.AxisOption) < 0)
    return CommandOutcome::kFailed;
  if (axis.AxisType == 1) {
    // The record is packed: its doubles are read through aligned copies.
    double offset = axis.AxisOffset, factor = axis.AxisFactor;
    if (values.Real(offset) < 0 || values.Real(factor) < 0 || values.Int(axis.BaseAxis) < 0)
      return CommandOutcome::kFailed;
    axis.AxisOffset = offset;
    axis.AxisFactor = factor;
  }
  if (axis.AxisType == 2 && !ReadAxisCurves(values, *doc, n)) return CommandOutcome::kFailed;
  if (doc->NumYAxes < 1) doc->NumYAxes = 1;
  if (was == 0 && axis.AxisType != 0) ++doc->NumYAxes;
  kv_SetYAxisRecord(*doc, n, axis);
  if (doc->NumYAxes == 2) doc->YAxisType = axis.AxisType;
  if (axis.AxisType == 2) DropZoomHistory(*doc);
  kv_CompactExtraAxes(*doc);
  doc->ExtentsState = 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

}  // namespace

void kv_InstallScaleOptionWords() {
  kv_SetCommandHandler("GrainSizeFlags", GrainSizeFlags);
  kv_SetCommandHandler("GrainSizeFlagsEx", FlagsWord<&PlotDocument::GrainSizeOptsEx>);
  kv_SetCommandHandler("GrainSizeOther", GrainSizeOther);
  kv_SetCommandHandler("ProbabilityFlags", FlagsWord<&PlotDocument::ProbabilityFlags>);
  kv_SetCommandHandler("TriangleFlags", TriangleFlags);
  kv_SetCommandHandler("TripartiteFlags", FlagsWord<&PlotDocument::TripartiteOptions>);
  kv_SetCommandHandler("MultipleXAxes", MultipleXAxes);
  kv_SetCommandHandler("MultipleYAxes", MultipleYAxes);
  kv_SetCommandHandler("MoreYAxes", MoreYAxes);
}

}  // namespace kv_commandwords
