#include "commandwords/node_words.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <vector>

#include "commands/active_document.h"
#include "commands/command_text.h"
#include "commands/list_reader.h"
#include "commandwords/word_arguments.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/overlaying_nodes.h"
#include "documents/value_limits.h"
#include "meshedit/thin_triangles.h"
#include "scattered/document_mesh.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"

inline namespace kv_commandwords {

namespace {

// A count of nodes above the length of the longest command text cannot be given as distinct nodes by any text.
constexpr int32_t kMaxAddedNodes = kCommandTextSize;

struct NodeWord {
  const char *wrong_kind;  // captions of the reports
  const char *no_copy;
  const char *no_block;
  bool switched;  // the triangulation switch comes first
};

constexpr NodeWord kXYZ{"XYZ command", "XYZ", "XYZ command", false};
constexpr NodeWord kXYZEx{"XYZEx command", "XYZEx command", "XYZEx command", true};

// Whether the n nodes of the list are numbers within the data range, read aside first so that a refused list
// leaves the document as it was. A list that does not read passes: its failure comes when it is read in place.
bool NodesDrawable(const char *list, size_t length, bool switched, int32_t n) {
  std::vector<double> nodes(3 * static_cast<size_t>(n), 0.0);
  int32_t skipped = 0;
  std::vector<ListVariable> values;
  values.reserve(2 + nodes.size());
  if (switched) values.emplace_back(skipped);
  values.emplace_back(skipped);
  for (double &v : nodes) values.emplace_back(v);
  if (!kv_ReadListUpToFailure(list, length, values.data(), values.size())) return true;
  return std::all_of(nodes.begin(), nodes.end(), [](double v) { return kv_WithinMagnitude(v, kMaxDataMagnitude); });
}

// Appends the nodes of an XYZ or XYZEx list to the command's document and merges them; t is the switch read.
bool AppendNodes(CommandRun &run, const CommandWord &word, const NodeWord &kind, int32_t &t, int32_t &close) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = 0, length = 0;
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return false;
  const char *list = g_CommandText + first;
  std::array<int32_t, 2> head{};
  int32_t n = 0;
  if (kind.switched) {
    if (!kv_ReadRequiredIntegers(list, static_cast<size_t>(length), head)) return false;
    t = head[0];
    n = head[1];
  } else {
    std::array<int32_t, 1> count{};
    if (!kv_ReadRequiredIntegers(list, static_cast<size_t>(length), count)) return false;
    n = count[0];
  }
  if (doc->DocumentKind != kKindScattered) {
    kv_ReportCommandMessage(run, kind.wrong_kind, "Wrong data type");
    return false;
  }
  if (n < 0 || n > kMaxAddedNodes) return false;
  if (!NodesDrawable(list, static_cast<size_t>(length), kind.switched, n)) {
    kv_ReportCommandMessage(run, kind.wrong_kind, kv_RangeText("Node coordinates", kMaxDataMagnitude));
    return false;
  }
  const int document = run.slot->Document;
  switch (kv_AppendNodeRows(document, n)) {
    case kNodeRowsNoCopy: kv_ReportCommandMessage(run, kind.no_copy, "Error allocating old nodes"); return false;
    case kNodeRowsNoBlock: kv_ReportCommandMessage(run, kind.no_block, "Error allocating new nodes"); return false;
    default: break;
  }
  // The new nodes are read into their places; those a failed list does not reach stay 0, 0, 0.
  const int m = doc->NumNodes - n;
  int32_t skipped = 0;
  std::vector<ListVariable> values;
  values.reserve(2 + 3 * static_cast<size_t>(n));
  if (kind.switched) values.emplace_back(skipped);
  values.emplace_back(skipped);
  for (int j = 0; j < 3 * n; ++j) values.emplace_back(doc->PointData[3 * static_cast<size_t>(m) + j]);
  if (!kv_ReadListUpToFailure(list, static_cast<size_t>(length), values.data(), values.size())) return false;
  kv_CheckOverlayingNodes(document);
  return true;
}

CommandOutcome XYZ(CommandRun &run, const CommandWord &word) {
  int32_t t = 1, close = 0;
  if (!AppendNodes(run, word, kXYZ, t, close)) return CommandOutcome::kFailed;
  PlotDocument &doc = *kv_CommandDocument(run);
  kv_MeshScatteredNodes(run.slot->Document, doc.NumUniqueNodes >= 3);
  if (doc.DeferMinMaxCheck == 0) doc.ExtentsState = 0;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

CommandOutcome XYZEx(CommandRun &run, const CommandWord &word) {
  int32_t t = 0, close = 0;
  if (!AppendNodes(run, word, kXYZEx, t, close)) return CommandOutcome::kFailed;
  PlotDocument &doc = *kv_CommandDocument(run);
  const bool triangulates = t != 0 && doc.NumUniqueNodes >= 3;
  if (!kv_MeshScatteredNodes(run.slot->Document, triangulates) && triangulates) {
    kv_ReportCommandMessage(run, "XYZEx command", "Error triangulating");
    return CommandOutcome::kFailed;
  }
  if (doc.DeferMinMaxCheck == 0) doc.ExtentsState = 0;
  return kv_WordDone(run, close, ListEnd::kParenBracket, triangulates);
}

CommandOutcome XYZRegen(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  if (doc->DocumentKind != kKindScattered) {
    kv_ReportCommandMessage(run, "XYZRegen command", "Wrong data type");
    return CommandOutcome::kFailed;
  }
  kv_CheckOverlayingNodes(run.slot->Document);
  if (!kv_MeshScatteredNodes(run.slot->Document, true)) {
    kv_ReportCommandMessage(run, "XYZRegen command", "Error triangulating");
    return CommandOutcome::kFailed;
  }
  doc->ExtentsState = 0;
  run.changed = true;
  return kv_EndBareWord(run, word);
}

// DeleteThinTriangles(angle): the thin-triangle passes at this angle, for a scattered document with data; any
// other document is left alone and its argument not read. An empty angle keeps the standing one.
CommandOutcome DeleteThinTriangles(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = 0, length = 0, close = 0;
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  if (doc->DocumentKind != kKindScattered || doc->NumCurves < 1) return kv_WordDone(run, close, ListEnd::kParen, false);
  int32_t angle = kThinTriangleAngle;
  if (!kv_ReadList(g_CommandText + first, static_cast<size_t>(length), {angle})) return CommandOutcome::kFailed;
  const bool deleted = kv_DeleteThinTriangles(run.slot->Document, angle) != 0;
  if (deleted) {
    doc->Changed = 1;
    doc->MeshEdited = 1;
    if (g_AllowUndo != 0) kv_UpdateMenus();
    if (g_ActiveDocument >= 1) kv_RefreshDocument(g_ActiveDocument);
  }
  return kv_WordDone(run, close, ListEnd::kParen, deleted);
}

}  // namespace

void kv_InstallNodeWords() {
  kv_SetCommandHandler("DeleteThinTriangles", DeleteThinTriangles);
  kv_SetCommandHandler("XYZ", XYZ);
  kv_SetCommandHandler("XYZEx", XYZEx);
  kv_SetCommandHandler("XYZRegen", XYZRegen);
}

}  // namespace kv_commandwords
