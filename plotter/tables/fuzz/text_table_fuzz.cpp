// libFuzzer target: any bytes as a text table or an HTML table, through the pattern search, into the curves of an
// XY document and into a scattered-point or data-set document, under the decimal and date symbols and the label
// and time switches chosen by the first byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <winport.h>

#include "support/regional_settings.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/command_mode.h"
#include "support/number_utils.h"
#include "tables/html_table.h"
#include "tables/text_columns.h"
#include "tables/text_table_options.h"
#include "tables/text_to_curves.h"
#include "tables/text_to_nodes.h"

namespace {

void SetUpOnce() {
  winport_set_log_fd(-1);
  g_CommandMode = 1;  // reports go to the error log, not to message boxes
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
  static PlotDocument nodes;  // the second document's record, in static storage like the first
  g_DocTable[2] = &nodes;
}

// The node document: its count never outgrows its point block.
void CheckNodes(const PlotDocument &doc, int sets) {
  if (doc.NumNodes > 0 && doc.PointData == nullptr) __builtin_trap();
  if (doc.NumCurves < 0 || doc.NumCurves > 100) __builtin_trap();
  for (int s = 1; s <= sets && s <= 100; ++s)
    if (doc.NumPoints[s] > doc.NumNodes) __builtin_trap();
}

// Reads the text twice into the node document, emptied first, so that the second read meets the first one's nodes
// or sets.
void ReadNodes(const std::string &text, int kind) {
  PlotDocument &doc = *g_DocTable[2];
  int status = 0;
  doc.NumNodes = 0;
  kv_AllocPointArray(2, 1, status);
  std::memset(&doc, 0, sizeof doc);
  const int length = static_cast<int>(text.size());
  for (int round = 0; round < 2; ++round) {
    int first = 0;
    switch (kind) {
      case 0:
        doc.NumNodes = 0;
        kv_PasteTextToXyzPoints(text.c_str(), length, 2);
        break;
      case 1:
        doc.NumNodes = 0;
        kv_PasteTextToXyzvPoints(text.c_str(), length, 2);
        break;
      case 2: kv_PasteTextToXyzSets(text.c_str(), length, 2, first); break;
      default: kv_PasteTextToXyzvSet(text.c_str(), length, 2, round); break;
    }
    CheckNodes(doc, kv_KindTraits(doc.DocumentKind).dataSets ? doc.NumCurves : 0);
  }
}

void Check(const PlotDocument &doc) {
  if (doc.NumCurves < 0 || doc.NumCurves > 100 || doc.NumCurves > doc.CurveCapacity) __builtin_trap();
  for (int k = 1; k <= doc.NumCurves; ++k)
    if (doc.NumPoints[k] < 0 || doc.NumPoints[k] > doc.CurvePoints) __builtin_trap();
  if (doc.NumPointLabels > doc.PointLabelCapacity) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const char *bytes = reinterpret_cast<const char *>(data + 1);
  --size;
  g_DecimalSymbol[0] = control & 1 ? ',' : '.';
  kv_ChangeRegional().DateSeparator[0] = control & 2 ? '.' : '/';
  kv_TextTableOptions().CsvLabels = (control >> 2) & 1;
  kv_TextTableOptions().SequentialTime = (control >> 3) & 1;
  kv_TextTableOptions().MaxHeaderLines = control & 0x40 ? 1 : 30;

  std::string text;
  if (control & 0x10) {
    if (!kv_HtmlTableText(bytes, size, text)) return 0;
  } else {
    text.assign(bytes, size);  // the readers stop at the first NUL
  }
  static TextColumnPattern columns;
  const int rows = kv_ParseTextColumns(text.c_str(), columns);
  if (rows < 0 || rows > 20 || columns.ColumnCount > kMaxTextColumns) __builtin_trap();

  PlotDocument &doc = *g_DocTable[1];
  int result = 0;
  kv_AllocateCurves(1, 4, 8, result);
  doc.NumCurves = control & 0x20 ? 2 : 0;
  for (int k = 1; k <= doc.NumCurves; ++k) doc.NumPoints[k] = 1;
  doc.NumPointLabels = 0;
  int status = 0, y_count = 0;
  kv_PasteTextToCurves(text.c_str(), 1, control & 0x80 ? 1 : doc.NumCurves + 1, status, y_count);
  Check(doc);
  ReadNodes(text, (control >> 4) & 3);
  return 0;
}
