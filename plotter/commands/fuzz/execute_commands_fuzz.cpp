// libFuzzer target: command texts of any bytes and length through kv_ExecuteCommands, and the same bytes through
// the argument readers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/argument_readers.h"
#include "commands/command_run.h"
#include "commands/execute_commands.h"
#include "commands/list_reader.h"
#include "commands/conversation_slots.h"
#include "documents/document_table.h"

namespace {

constexpr uint32_t kConversation = 0x2345;

void SetUpOnce() {
  winport_set_log_fd(-1);
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &doc = *g_DocTable[1];
  std::memset(&doc, 0, sizeof doc);
  doc.NumCurves = 3;
  const char *legends[] = {"", "Gain", "Noise figure", "Gain dB"};
  for (int k = 1; k <= 3; ++k) {
    std::memset(doc.Legend[k], ' ', sizeof doc.Legend[k]);
    std::memcpy(doc.Legend[k], legends[k], std::strlen(legends[k]));
  }
  g_ActiveDocument = 1;
}

void ReadArguments(const uint8_t *data, size_t size) {
  char field[kArgumentWorkSize];
  kv_CopyArgumentText(reinterpret_cast<const char *>(data), size, field);
  int32_t position = 1, status = 1, steps = 0;
  while (status != -1 && position <= static_cast<int32_t>(std::strlen(field)) && ++steps < 600) {
    int32_t integer = 0;
    double real = 0.0;
    const int32_t before = position;
    kv_ReadIntArgument(field, sizeof field, position, integer, status);
    if (status == -1) kv_ReadRealArgument(field, sizeof field, position, real, status);
    if (status != -1 && position <= before) __builtin_trap();  // a reader that does not move would loop
  }
  int32_t a = 1, b = 2;
  double x = 3, y = 4;
  kv_ReadList(reinterpret_cast<const char *>(data), size, {a, x, b, y});
  kv_ReadListUpToFailure(reinterpret_cast<const char *>(data), size, {a, x, b, y});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  if (size == 0) return 0;
  const uint8_t control = data[0];
  ++data;
  --size;

  DdeConversationSlot &slot = g_ConversationSlots[1];
  kv_StartConversationSlot(slot, kConversation, 1);
  // Reports go to the debugger output or nowhere: a headless message box takes about a second to close.
  slot.ErrorMode = (control & 1) * 2;
  slot.ModalCheck = (control >> 2) & 1;

  // Half the inputs end with a NUL inside the length, the others are taken exactly as they come.
  std::vector<char> text(data, data + size);
  if (control & 0x10) text.push_back('\0');
  uint16_t result = 0;
  kv_ExecuteCommands(kConversation, text.data(), static_cast<int32_t>(text.size()), result);
  if (result != 0 && result != 0x8000 && result != 0x4000) __builtin_trap();

  ReadArguments(data, size);
  return 0;
}
