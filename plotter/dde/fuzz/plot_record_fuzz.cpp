// libFuzzer target: poked plot records of any bytes through the plot record intake, and border records through
// the border intake, as the DDE server hands them over.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/border_poke.h"
#include "dde/plot_intake.h"
#include "documents/document_table.h"

namespace {

constexpr uint32_t kConversation = 0x3456;
// X and Y arrays a record may ask for here: a client may ask for far more, but the fuzzer's memory is bounded.
constexpr int64_t kArrayValuesAllowed = 1 << 20;

// A scattered document of four points for the border records to act on.
std::vector<uint8_t> ScatteredRecord() {
  std::vector<uint8_t> record(1620, 0);
  const int32_t head[6] = {2, 0, 4, 0, 4, 1};
  std::memcpy(record.data(), head, sizeof head);
  const double points[12] = {0, 0, 1, 4, 0, 2, 0, 4, 3, 4, 4, 4};
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(points);
  record.insert(record.end(), bytes, bytes + sizeof points);
  return record;
}

void SetUpOnce() {
  winport_set_log_fd(-1);
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
  g_ActiveDocument = 1;
}

void CloseAll() {
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (g_DocTable[n] != nullptr) kv_OpenDocumentSlot(kSlotCloseAlways, n);
  g_ActiveDocument = 1;
}

int32_t Int(const uint8_t *data, size_t size, size_t at) {
  int32_t value = 0;
  if (size >= at + 4) std::memcpy(&value, data + at, 4);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t control = data[0];
  ++data;
  --size;
  if (static_cast<int64_t>(Int(data, size, 12)) * Int(data, size, 16) > kArrayValuesAllowed) return 0;

  DdeConversationSlot &slot = g_ConversationSlots[1];
  kv_StartConversationSlot(slot, kConversation, 1);
  slot.ErrorMode = 0;  // a headless message box takes a while to close
  uint16_t result = 0;
  if (control & 1) {
    static const std::vector<uint8_t> scattered = ScatteredRecord();
    if (kv_TakePlotRecord(kConversation, scattered.data(), scattered.size(), 1, 2) != 0x8000) __builtin_trap();
    result = kv_PokeBorderPoints(data, static_cast<uint32_t>(size));
  } else {
    const int32_t version = control & 2 ? Int(data, size, 0) : 2 + (control >> 2) % 3;
    result = kv_TakePlotRecord(kConversation, data, size, (control >> 4) & 1, version);
    if ((result & 0xFF00) == 0x8000 && g_DocTable[g_ActiveDocument] == nullptr) __builtin_trap();
  }
  // Refusals tell their reason in the low byte, and a plot made tells there of a scale type that gave way.
  if ((result & 0xFF00) != 0 && (result & 0xFF00) != 0x8000 && result != 0x4000) __builtin_trap();
  CloseAll();
  return 0;
}
