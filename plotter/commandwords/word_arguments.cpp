#include "commandwords/word_arguments.h"

#include <cstring>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commands/debug_trace.h"
#include "documents/document_table.h"
#include "support/frame_state.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"

bool kv_ParenArgumentList(const CommandRun &run, const CommandWord &word, int32_t &first, int32_t &length,
                          int32_t &close) {
  first = run.position + static_cast<int32_t>(word.prefix_length);
  close = first;
  while (close < run.end && g_CommandText[close] != ')') ++close;
  length = close - first;
  return close < run.end && length > 0;
}

bool kv_ReadParenList(const CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> variables,
                      int32_t &close) {
  int32_t first = 0, length = 0;
  if (!kv_ParenArgumentList(run, word, first, length, close)) return false;
  return kv_ReadList(g_CommandText + first, static_cast<size_t>(length), variables);
}

void kv_EndAfterParen(CommandRun &run, int32_t close) { run.position = close + 2 < run.end ? close + 2 : run.end; }

CommandOutcome kv_WordDone(CommandRun &run, int32_t close, ListEnd end, bool marks) {
  if (marks) run.changed = true;
  if (end == ListEnd::kParen)
    kv_EndAfterParen(run, close);
  else
    kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

CommandOutcome kv_SwitchWord(CommandRun &run, const CommandWord &word, int32_t PlotDocument::*field) {
  int32_t n = kRequiredInt, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (!kv_ReadParenList(run, word, {n}, close) || n == kRequiredInt || doc == nullptr) return CommandOutcome::kFailed;
  n = kv_Clamp(n, 0, 1);
  const bool changed = doc->*field != n;
  doc->*field = n;
  return kv_WordDone(run, close, ListEnd::kParen, changed);
}

ArgumentValues::ArgumentValues(const char *list, size_t length) {
  kv_CopyArgumentText(list, length, work_);
  length_ = static_cast<int32_t>(std::strlen(work_));
}

int32_t ArgumentValues::Int(int32_t &value) {
  int32_t status = 0;
  kv_ReadIntArgument(work_, sizeof work_, position_, value, status);
  return status;
}

int32_t ArgumentValues::Real(double &value) {
  int32_t status = 0;
  kv_ReadRealArgument(work_, sizeof work_, position_, value, status);
  return status;
}

void kv_StoreFieldText(char *field, size_t size, const char *text, size_t length) {
  const size_t n = length < size ? length : size;
  std::memcpy(field, text, n);
  std::memset(field + n, ' ', size - n);
}

void kv_ReportCommandMessage(const CommandRun &run, const char *caption, const char *text) {
  if (run.slot->ErrorMode == 0) return;
  kv_SetTrace(caption, text);
  kv_MacroDebugTrace(run.slot->ErrorMode);
}

void kv_ActivateCommandWindow(const CommandRun &run) {
  const int n = run.slot->Document;
  if (n < 1 || n > kMaxDocuments || !kv_WindowExists(g_DocumentWindows[n])) return;
  SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[n]), 0);
}

void kv_SendFrameCommand(const CommandRun &run, WPARAM id) {
  kv_ActivateCommandWindow(run);
  if (g_FrameWindow != nullptr) SendMessageA(g_FrameWindow, WM_COMMAND, id, 0);
}
