// libFuzzer target: command texts of any bytes through kv_ExecuteCommands with the words that change a document's
// axes, ticks, texts, fonts, labels, colours, lines and symbols installed, on an XY, a one-dimensional or a grid
// document.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <winport.h>

#include "commands/conversation_slots.h"
#include "commands/execute_commands.h"
#include "commandwords/axis_words.h"
#include "commandwords/label_words.h"
#include "commandwords/style_words.h"
#include "commandwords/tick_words.h"
#include "commandwords/title_words.h"
#include "documents/document_table.h"

namespace {

constexpr uint32_t kConversation = 0x3456;

void SetUpOnce() {
  winport_set_log_fd(-1);
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  g_ActiveDocument = 1;
  kv_InstallAxisWords();
  kv_InstallLabelWords();
  kv_InstallStyleWords();
  kv_InstallTickWords();
  kv_InstallTitleWords();
}

// A document of the kind with three curves in use and blank texts.
void ResetDocument(int32_t kind) {
  PlotDocument &doc = *g_DocTable[1];
  std::memset(&doc, 0, sizeof doc);
  doc.DocumentKind = kind;
  doc.ScaleType = 1;
  doc.CurveCapacity = 4;
  doc.NumCurves = 3;
  for (int k = 0; k <= kMaxCurves; ++k) std::memset(doc.Legend[k], ' ', sizeof doc.Legend[k]);
  std::memcpy(doc.Legend[1], "Gain", 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t control = data[0];
  ++data;
  --size;
  const int32_t kinds[] = {kKindXY, kKindOneD, kKindGrid, kKindXY};
  ResetDocument(kinds[control & 3]);
  DdeConversationSlot &slot = g_ConversationSlots[1];
  kv_StartConversationSlot(slot, kConversation, 1);
  // No reports: a headless message box takes about a second to close.
  slot.ErrorMode = 0;
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  uint16_t result = 0;
  kv_ExecuteCommands(kConversation, text.data(), static_cast<int32_t>(text.size()), result);
  if (result != 0 && result != 0x8000 && result != 0x4000) __builtin_trap();
  return 0;
}
