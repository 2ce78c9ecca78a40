/*
 * Carries out the commands that add labels to a document's LabelData block, size their leader
 * lines and delete labels. The two text commands find the opening quote of their text, make room
 * in the block, read the numbers before the quote and count the new label only once the text has
 * been taken. TextPointLabel builds its label in g_PointLabelDefaults, which LabelEveryPoint then
 * reuses for each point, while TextPointLabel3D fills the next free record in place. Their options
 * value is a set of bits: the lower ones choose a point or node or make the position relative, the
 * higher ones become label flags.
 */
#include "commandwords/point_label_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes/rounding.h"
#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/label_flags.h"

inline namespace kv_commandwords {

namespace {

// The label TextPointLabel makes each new label from; kept for the whole run. Aligned for its doubles, which the
// words read in place.
alignas(8) PointLabel g_PointLabelDefaults{};

// Labels of the command "label every point" allowed: the most 152-byte records below 2^31 bytes.
constexpr long long kMaxLabels = 14128181;
// Below it a grid value is missing (-1e37 in single precision).
const double kMissingZ = static_cast<double>(-1e37f);

// The opener's own comma lies outside the range, so five numbers give 4 commas, and a fifth comma
// means that options were given.
int Commas(int32_t first, int32_t end) {
  int n = 0;
  for (int32_t i = first; i < end; ++i) n += g_CommandText[i] == ',';
  return n;
}

// The label flags that the frame, opaque and options values of a command give.
int32_t LabelFlags(int32_t frame, int32_t opaque, int32_t options) {
  int32_t flags = (frame != 0 ? kLabelFramed : 0) | (opaque != 0 ? kLabelOpaqueBox : 0);
  if (options & 16) flags |= kLabelVertical;
  if (options & 32) flags |= kLabelOffset;
  if (options & 64) flags |= kLabelUnderMouse;
  // Centred goes before right-aligned, and top before bottom below. Options 656 (512 + 128 + 16)
  // give a vertical, centred, top-aligned label.
  if (options & 128)
    flags |= kLabelCentred;
  else if (options & 256)
    flags |= kLabelRightAligned;
  if (options & 512)
    flags |= kLabelTopAligned;
  else if (options & 1024)
    flags |= kLabelBottomAligned;
  return flags;
}

// The text between the opener's double quote and the closer (a double quote followed by ")]"): its first 64
// characters blank-padded, or a NUL and kLabelValueOnly when it is empty. The index of the closer's ")", or -1.
int32_t TakeText(const CommandRun &run, int32_t opener, PointLabel &label) {
  // The opener is the index of the comma, so the text starts two characters on. The empty-text
  // flag is added to label.Flags, so callers must set the flags before this call.
  const int32_t text = opener + 2, closer = kv_FindInRun(run, text, "\")]");
  if (closer < 0) return -1;
  kv_StoreFieldText(label.Template, sizeof label.Template, g_CommandText + text, static_cast<size_t>(closer - text));
  if (closer == text) {
    label.Template[0] = '\0';
    label.Flags |= kLabelValueOnly;
  }
  return closer + 1;
}

// Makes room for one more label; false when the block is full and cannot grow.
bool RoomForLabel(const CommandRun &run, PlotDocument &doc) {
  // A reference into LabelData is to be taken only after this call, since the block is looked up
  // again once it has grown.
  if (doc.LabelData == nullptr || doc.NumPointLabels >= doc.PointLabelCapacity) kv_GrowPointLabels(run.slot->Document);
  return doc.LabelData != nullptr && doc.NumPointLabels < doc.PointLabelCapacity;
}

// The point of curve k that the value and the options choose (nearest X, largest Y, smallest Y, or the value
// rounded half away from zero).
int ChoosePoint(const PlotDocument &doc, int k, double v, int32_t options) {
  const bool held = k >= 1 && k <= doc.CurveCapacity && doc.XData != nullptr;
  const int n = held ? doc.NumPoints[k] : 0;
  // The number is not held against the curve's range here; a negative one makes TextPointLabel
  // label every point.
  if ((options & 7) == 0) return kv_NearestInt(v);
  int best = 1;
  if (n < 1) return best;
  // Bit 1 goes before bit 2, and bit 4 is what remains. Comparisons are strict, so the first of
  // equals wins: for X values 1, 4, 6 and v = 5, points 2 and 3 are equally near and point 2 is
  // chosen.
  if (options & 1) {
    for (int i = 1; i <= n && std::fabs(kv_X(doc, best, k) - v) > 0; ++i)
      if (std::fabs(kv_X(doc, i, k) - v) < std::fabs(kv_X(doc, best, k) - v)) best = i;
  } else {
    const bool largest = (options & 2) != 0;
    for (int i = 2; i <= n; ++i)
      if (largest ? kv_Y(doc, i, k) > kv_Y(doc, best, k) : kv_Y(doc, i, k) < kv_Y(doc, best, k)) best = i;
  }
  return best;
}

CommandOutcome Report(const CommandRun &run, const char *caption, const std::string &text) {
  kv_ReportCommandMessage(run, caption, text);
  return CommandOutcome::kFailed;
}

// Replaces the document's labels by one label of every point of the curves, made from the defaults.
CommandOutcome LabelEveryPoint(const CommandRun &run, PlotDocument &doc, int32_t options) {
  int first = g_PointLabelDefaults.Curve, last = first;
  if (run.slot->Curve < 0) first = 1, last = doc.NumCurves;
  // Summed in 64 bits, so that the total can be held against the limit before it is narrowed to
  // int.
  long long total = 0;
  for (int k = first; k <= last; ++k)
    if (k >= 1 && k <= doc.CurveCapacity) total += doc.NumPoints[k];
  char text[200];
  if (total > kMaxLabels) {
    std::snprintf(text, sizeof text,
                  "The maximum number of labels that may be allocated is %d. The total number of points in all "
                  "curves is %lld. Cannot proceed.",
                  static_cast<int>(kMaxLabels), total);
    return Report(run, "TextPointLabel", text);
  }
  if (!kv_ReplacePointLabels(run.slot->Document, static_cast<int>(total))) {
    std::snprintf(text, sizeof text, "Error allocating %lld labels. Cannot continue.", total);
    return Report(run, "TextPointLabel", text);
  }
  const bool offsets = (options & 8) != 0 && (options & 32) == 0;
  int n = 0;
  for (int k = first; k <= last; ++k) {
    // Skips the same curves as the sum above, so that n ends at total and the writes stay within
    // the records asked for.
    if (k < 1 || k > doc.CurveCapacity) continue;
    for (int i = 1; i <= doc.NumPoints[k]; ++i) {
      PointLabel &label = doc.LabelData[n++];
      label = g_PointLabelDefaults;
      label.Curve = k, label.Point = i;
      // The defaults still hold the typed offset: with 0.5, a point at X = 3 gets its label at
      // 3.5.
      if (offsets) label.PositionX += kv_X(doc, i, k), label.PositionY += kv_Y(doc, i, k);
      label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
    }
  }
  return CommandOutcome::kDone;
}

// TextPointLabel(point,x,y,frame,opaque[,options[,background]],"text")
CommandOutcome TextPointLabel(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  if (!kv_HoldsCurves(doc->DocumentKind))
    return Report(run, "TextPointLabel",
                  "TextPointLabel is only valid for XY and 1D plots. For 3D plots use TextPointLabel3D.");
  const int32_t first = kv_AfterPrefix(run, word), opener = kv_FindInRun(run, first, ",\"");
  if (opener <= first || !RoomForLabel(run, *doc)) return CommandOutcome::kFailed;
  PointLabel &d = g_PointLabelDefaults;
  d.Curve = run.slot->Curve > 0 ? run.slot->Curve : 1;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(opener - first));
  double point = 0;
  int32_t frame = 0, opaque = 0, options = 0;
  const int commas = Commas(first, opener);
  // The record is packed: its doubles are read through aligned copies; those read before a bad value stay.
  double place[2] = {d.PositionX, d.PositionY};
  const bool read = values.Real(point) >= 0 && values.Real(place[0]) >= 0 && values.Real(place[1]) >= 0 &&
                    values.Int(frame) >= 0 && values.Int(opaque) >= 0 && (commas < 5 || values.Int(options) >= 0);
  d.PositionX = place[0], d.PositionY = place[1];
  if (!read) return CommandOutcome::kFailed;
  // Reset first, or the defaults would bring in the background of an earlier command.
  d.Background = -1;
  if (commas >= 6 && values.Int(d.Background) < 0) return CommandOutcome::kFailed;
  if (doc->DocumentKind == kKindOneD && (options & 9) != 0)
    return Report(run, "TextPointLabel", "Options 1 and 8 are not valid for 1D plots.");
  d.Point = ChoosePoint(*doc, d.Curve, point, options);
  d.Flags = LabelFlags(frame, opaque, options);
  const int32_t close = TakeText(run, opener, d);
  if (close < 0) return CommandOutcome::kFailed;
  // Only a rounded value can be negative, since the choosing options return at least 1. This
  // branch must come before the point's values are added to the defaults below, because
  // LabelEveryPoint adds each point's own values to the typed offset.
  if (d.Point < 0) {
    if (LabelEveryPoint(run, *doc, options) != CommandOutcome::kDone) return CommandOutcome::kFailed;
    return kv_WordDone(run, close, ListEnd::kParenBracket, true);
  }
  if ((options & 8) != 0 && (options & 32) == 0) {
    // The point's own values are read only when the curve holds it.
    if (d.Curve > doc->CurveCapacity || doc->XData == nullptr || d.Point < 1 || d.Point > doc->NumPoints[d.Curve])
      return CommandOutcome::kFailed;
    d.PositionX += kv_X(*doc, d.Point, d.Curve);
    d.PositionY += kv_Y(*doc, d.Point, d.Curve);
  }
  PointLabel &label = doc->LabelData[doc->NumPointLabels++];
  label = d;
  label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// The node of grid or point data with the largest (or smallest) value; the first met wins a tie.
void ChooseNode(const PlotDocument &doc, PointLabel &label, bool largest) {
  auto better = [largest](double a, double b) { return largest ? a > b : a < b; };
  if (doc.DocumentKind == kKindGrid) {
    if (doc.GridData == nullptr || doc.GridNx < 1 || doc.GridNy < 1) return;
    const long long columns = doc.GridNx + 1;
    // Nodes count from 1 and X runs fastest: with GridNx = 4 a row holds 5 values, and Z(2, 3) is
    // at index 2 * 5 + 1 = 11.
    auto Z = [&](int i, int j) { return doc.GridData[(j - 1) * columns + (i - 1)]; };
    int bi = 1, bj = 1;
    // Missing values are so low that they lose to real ones in a search for the largest, which can
    // start at node (1, 1) at once. They would win a search for the smallest, so there they are
    // skipped and the first real value starts it; if every node is missing, (1, 1) stays.
    bool started = largest;
    for (int i = 1; i <= doc.GridNx + 1; ++i)
      for (int j = 1; j <= doc.GridNy + 1; ++j) {
        if (!largest && Z(i, j) < kMissingZ) continue;
        if (!started || better(Z(i, j), Z(bi, bj))) bi = i, bj = j, started = true;
      }
    // For a grid, Curve and Point hold the node's column and row. GridNx counts intervals, so
    // column 3 of a grid from 0 to 10 with GridNx = 4 lies at 2 * 10 / 4 = 5.
    label.Curve = bi, label.Point = bj;
    label.LocationX = doc.GridXMin + (bi - 1) * (doc.GridXMax - doc.GridXMin) / doc.GridNx;
    label.LocationY = doc.GridYMin + (bj - 1) * (doc.GridYMax - doc.GridYMin) / doc.GridNy;
    return;
  }
  if (doc.PointData == nullptr || doc.NumNodes < 1) return;
  // The value compared is the last of each node's record, which starts with X and Y: with a stride
  // of 3, node 2 has its value at index 1 * 3 + 2 = 5.
  const int stride = kv_ValuesPerNode(doc.DocumentKind), value = stride - 1;
  auto V = [&](int k) { return doc.PointData[static_cast<size_t>(k - 1) * stride + value]; };
  int best = 1;
  for (int k = 2; k <= doc.NumNodes; ++k)
    if (better(V(k), V(best))) best = k;
  label.Point = best;
  label.LocationX = doc.PointData[static_cast<size_t>(best - 1) * stride];
  label.LocationY = doc.PointData[static_cast<size_t>(best - 1) * stride + 1];
}

// TextPointLabel3D(tag,x,y,locationx,locationy,frame,opaque[,options[,background]],"text")
CommandOutcome TextPointLabel3D(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  if (!kv_KindTraits(doc->DocumentKind).contourMap)
    return Report(run, "TextPointLabel3D",
                  "TextPointLabel3D is only valid for 3D/4D plots. For XY plots use TextPointLabel.");
  const int32_t first = kv_AfterPrefix(run, word), opener = kv_FindInRun(run, first, ",\"");
  if (opener <= first || !RoomForLabel(run, *doc)) return CommandOutcome::kFailed;
  // This record stays outside the count until the end, so a command that fails midway adds no
  // label even when the record is partly filled.
  PointLabel &label = doc->LabelData[doc->NumPointLabels];
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(opener - first));
  int32_t frame = 0, opaque = 0, options = 0;
  const int commas = Commas(first, opener);
  // The record is packed: its doubles are read through aligned copies.
  double place[4] = {label.LocationX, label.LocationY, label.PositionX, label.PositionY};
  const bool read = values.Int(label.CommandValue) >= 0 && values.Real(place[0]) >= 0 && values.Real(place[1]) >= 0 &&
                    values.Real(place[2]) >= 0 && values.Real(place[3]) >= 0 && values.Int(frame) >= 0 &&
                    values.Int(opaque) >= 0 && (commas < 7 || values.Int(options) >= 0);
  label.LocationX = place[0], label.LocationY = place[1], label.PositionX = place[2], label.PositionY = place[3];
  if (!read) return CommandOutcome::kFailed;
  label.Background = -1;
  if (commas >= 8 && values.Int(label.Background) < 0) return CommandOutcome::kFailed;
  // Both stay 0 when the typed location is used. ChooseNode must run after this and after the
  // location is stored, since it overwrites them; bit 2 (largest) wins over bit 4.
  label.Curve = label.Point = 0;
  if ((options & 6) != 0) ChooseNode(*doc, label, (options & 2) != 0);
  label.Flags = LabelFlags(frame, opaque, options);
  label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
  const int32_t close = TakeText(run, opener, label);
  if (close < 0) return CommandOutcome::kFailed;
  ++doc->NumPointLabels;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// TextPointLabelLeader(height,width,linewidth), thousandths of an inch.
CommandOutcome TextPointLabelLeader(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found() || values.Close() - kv_AfterPrefix(run, word) < 3)
    return CommandOutcome::kFailed;
  int32_t *leader = doc->PointLabelLeader;
  // The line width is typed last but kept first in the array. Values are stored as they are read,
  // so those before a bad one stay changed.
  for (int32_t *field : {&leader[1], &leader[2], &leader[0]})
    if (values.Int(*field) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// DeleteLabel(n): label n; every label for a negative n.
CommandOutcome DeleteLabel(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t n = 0, first = 0, length = 0, close = 0;
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close) ||
      !kv_ReadList(g_CommandText + first, static_cast<size_t>(length), {n}))
    return CommandOutcome::kFailed;
  // Held to the capacity, so that the loops below stay inside the block; without a block there are
  // no labels to delete.
  const int count = doc->LabelData != nullptr ? std::min(doc->NumPointLabels, doc->PointLabelCapacity) : 0;
  bool changed = false;
  if (n < 0 && count > 0) {
    for (int i = 0; i < count; ++i) kv_InitPointLabel(doc->LabelData[i]);
    doc->NumPointLabels = 0;
    changed = true;
  } else if (n >= 1 && n <= count) {
    // With 5 labels and n = 2, labels 3, 4 and 5 become 2, 3 and 4, and the last record, at index
    // 4, is reset.
    for (int i = n; i < count; ++i) kv_CopyPointLabel(*doc, i, i + 1);
    kv_InitPointLabel(doc->LabelData[count - 1]);
    doc->NumPointLabels = count - 1;
    changed = true;
  }
  // Zero or a number above the count deletes nothing, yet the command still succeeds, with changed
  // left false.
  return kv_WordDone(run, close, ListEnd::kParen, changed);
}

}  // namespace

// The handlers sit in an unnamed namespace, so commands reach them through the table entries made
// here.
void kv_InstallPointLabelWords() {
  kv_SetCommandHandler("TextPointLabel", TextPointLabel);
  kv_SetCommandHandler("TextPointLabel3D", TextPointLabel3D);
  kv_SetCommandHandler("TextPointLabelLeader", TextPointLabelLeader);
  kv_SetCommandHandler("DeleteLabel", DeleteLabel);
}

}  // namespace kv_commandwords
