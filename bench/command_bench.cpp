// The command interpreter: many short command texts, and command texts of the longest accepted size, each next to
// the bare work of copying and scanning the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/command_run.h"
#include "commands/command_table.h"
#include "commands/command_text.h"
#include "commands/execute_commands.h"
#include "commands/list_reader.h"
#include "commands/conversation_slots.h"
#include "documents/document_table.h"

namespace {

// Times kv_ExecuteCommands on short and long texts, with plain copy-and-scan loops for comparison.
// SetUp has to run before the first Execute: it opens document 1, starts the conversation and
// registers ReadPoint and ReadCaption as the handlers of the XY and Caption commands. Each handler
// reads its arguments, adds to the shared sink and tells kv_EndCommand where its command ended.
// The reference loops need none of this set-up.
constexpr uint32_t kConversation = 0x3456;
constexpr int kShortCommands = 100000;
double sink = 0.0;

// XY(x,y) as a data command reads it: two reals, and the document marked for redraw.
CommandOutcome ReadPoint(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  double x = 0.0, y = 0.0;
  // On failure the handler returns before kv_EndCommand, with sink and run.changed untouched.
  if (!kv_ReadArgumentList(run, word, {x, y}, close)) return CommandOutcome::kFailed;
  sink += x + y;
  run.changed = true;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// Caption("text"): finds the end of its quoted argument.
CommandOutcome ReadCaption(CommandRun &run, const CommandWord &word) {
  const int32_t first = run.position + static_cast<int32_t>(word.prefix_length);
  const int32_t close = kv_QuotedArgumentEnd(run, first);
  if (close < 0) return CommandOutcome::kFailed;
  sink += close - first;
  kv_EndCommand(run, close + 1);
  return CommandOutcome::kDone;
}

// Runs its body once per process, as several benchmarks call it. The slot is opened before
// g_DocTable[1] is cleared, since the memset writes through that pointer.
void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  winport_set_log_fd(-1);
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
  g_ActiveDocument = 1;
  kv_StartConversationSlot(g_ConversationSlots[1], kConversation, 1);
  kv_SetCommandHandler("XY", ReadPoint);
  kv_SetCommandHandler("Caption", ReadCaption);
}

void Execute(const std::string &text, benchmark::State &state) {
  uint16_t result = 0;
  // The length passed counts the terminating zero: 16 for the 15 characters of [XY(1.5,-2.25)].
  kv_ExecuteCommands(kConversation, text.c_str(), static_cast<int32_t>(text.size()) + 1, result);
  // The result starts at 0, so a call that leaves it unset counts as failed too.
  if (result != 0x8000) state.SkipWithError("the command text failed");
}

void BM_ShortCommands(benchmark::State &state) {
  SetUp();
  const std::string text = "[XY(1.5,-2.25)]";
  for (auto _ : state)
    for (int i = 0; i < kShortCommands; ++i) Execute(text, state);
  state.SetItemsProcessed(state.iterations() * kShortCommands);
}
BENCHMARK(BM_ShortCommands)->Unit(benchmark::kMillisecond);

// Reference: the same texts copied and their two numbers read with sscanf.
void BM_ShortCommandsSscanfReference(benchmark::State &state) {
  const std::string text = "[XY(1.5,-2.25)]";
  char copy[64];
  for (auto _ : state)
    for (int i = 0; i < kShortCommands; ++i) {
      std::memcpy(copy, text.c_str(), text.size() + 1);
      double x = 0.0, y = 0.0;
      if (std::sscanf(copy, "[XY(%lf,%lf)]", &x, &y) == 2) sink += x + y;
    }
  state.SetItemsProcessed(state.iterations() * kShortCommands);
}
BENCHMARK(BM_ShortCommandsSscanfReference)->Unit(benchmark::kMillisecond);

// Repeats a 15-character command while it and the terminating zero still fit. With a
// kCommandTextSize of 100 the text would stop at 90 characters.
std::string ManyCommands() {
  std::string text;
  while (text.size() + 16 < static_cast<size_t>(kCommandTextSize)) text += "[XY(1.5,-2.25)]";
  return text;
}

// Fills the buffer size exactly: the text is cut to kCommandTextSize - 4, then three closing
// characters and the terminating zero follow. For a size of 100 that is 96 + 3 + 1. The brackets
// inside the quotes belong to the argument and must not end the command.
std::string OneLongQuotedText() {
  std::string text = "[Caption(\"";
  while (text.size() + 4 < static_cast<size_t>(kCommandTextSize)) text += "Ab (c)[d] ";
  text.resize(kCommandTextSize - 4);
  return text + "\")]";
}

void BM_LongText(benchmark::State &state, std::string (*make)()) {
  SetUp();
  const std::string text = make();
  for (auto _ : state) Execute(text, state);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_LongText, many_commands, ManyCommands)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LongText, one_quoted_text, OneLongQuotedText)->Unit(benchmark::kMicrosecond);

// Reference: the same 32 KB copied and scanned once for its quotes and brackets.
void BM_LongTextCopyReference(benchmark::State &state) {
  const std::string text = ManyCommands();
  static char copy[kCommandTextSize];
  for (auto _ : state) {
    std::memcpy(copy, text.c_str(), text.size() + 1);
    int brackets = 0;
    for (const char *c = copy; *c != '\0'; ++c) brackets += (*c == '[') - (*c == ']');
    // Keeps the compiler from dropping the scan, whose count is otherwise unused.
    benchmark::DoNotOptimize(brackets);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LongTextCopyReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
