/*
 * Finds where a command's arguments begin and end in g_CommandText, moves the run past the command
 * and looks up its document. A handler hands the close index it got from the argument functions to
 * kv_EndCommand; a close of -1 means that no end was found and must not be passed on.
 */
#include "commands/command_run.h"

#include <cstring>

#include "commands/command_table.h"
#include "commands/command_text.h"
#include "commands/execute_commands.h"
#include "documents/document_table.h"

inline namespace kv_commands {

namespace {

// The first index from first on (before the run's end) where the two characters stand; -1 when none.
int32_t FindPair(const CommandRun &run, int32_t first, char a, char b) {
  for (int32_t i = first; i + 1 < run.end; ++i)
    if (g_CommandText[i] == a && g_CommandText[i + 1] == b) return i;
  return -1;
}

}  // namespace

// In "[size(1,2)]" with the position at 1 and a prefix of 5 characters, first is 6, close 9 and
// length 3. Without a ")]" length is not written.
bool kv_ArgumentList(const CommandRun &run, size_t prefix_length, int32_t &first, int32_t &length, int32_t &close) {
  first = run.position + static_cast<int32_t>(prefix_length);
  close = FindPair(run, first, ')', ']');
  if (close < 0) return false;
  length = close - first;
  return length > 0;
}

bool kv_ReadArgumentList(const CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> variables,
                         int32_t &close) {
  int32_t first = 0, length = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return false;
  return kv_ReadList(g_CommandText + first, static_cast<size_t>(length), variables);
}

int32_t kv_QuotedArgumentEnd(const CommandRun &run, int32_t first) {
  for (int32_t i = first; i + 2 < run.end; ++i)
    if (g_CommandText[i] == '"' && g_CommandText[i + 1] == ')' && g_CommandText[i + 2] == ']') return i;
  return -1;
}

// In "[size(1,2)]" a close of 9 moves the position to 11; with no "]" left it becomes run.end.
void kv_EndCommand(CommandRun &run, int32_t close) {
  int32_t i = close;
  while (i < run.end && g_CommandText[i] != ']') ++i;
  run.position = i < run.end ? i + 1 : run.end;
}

PlotDocument *kv_CommandDocument(const CommandRun &run) {
  // A run inside a waiting one never touches that one's document.
  if (kv_DocumentInRun(run.slot->Document, run.slot)) return nullptr;
  return kv_Document(run.slot->Document);
}

void kv_CopyArgumentText(const char *list, size_t length, char (&work)[kArgumentWorkSize]) {
  // One place is kept for the NUL; the rest of a longer list is dropped silently.
  const size_t n = length < kArgumentWorkSize - 1 ? length : kArgumentWorkSize - 1;
  std::memcpy(work, list, n);
  work[n] = '\0';
}

}  // namespace kv_commands
