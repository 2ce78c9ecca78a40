// One run of a command text as its command handlers see it, and the steps every handler shares.
//
// A handler starts with run.position at the first character after the command's "[" in g_CommandText, where its
// word's matched prefix stands. It reads its arguments, binds the command's document before it touches a field,
// acts, marks the document for redraw when the picture changes, and ends with kv_EndCommand (past the "]") and
// CommandOutcome::kDone. kFailed ends the run with the standard report; kStopped ends it at once without one (for
// handlers that reported a message of their own through the trace). Handlers never redraw by themselves: the end
// of a successful run redraws the document once.
#ifndef KORVEX_COMMANDS_COMMAND_RUN_H
#define KORVEX_COMMANDS_COMMAND_RUN_H

#include <cstddef>
#include <cstdint>

#include "commands/conversation_slots.h"
#include "commands/list_reader.h"
#include "documents/plot_document.h"

inline namespace kv_commands {

enum class CommandOutcome { kDone, kFailed, kStopped };

struct CommandRun {
  DdeConversationSlot *slot;  // the conversation the text came on
  int32_t position;           // index into g_CommandText
  int32_t end;                // index of the working copy's first NUL
  bool changed;               // a command changed the picture
  uint16_t reason = 0;        // why the failing command failed, for the client (a kResult... code); 0 none told
};

struct CommandWord;
using CommandHandler = CommandOutcome (*)(CommandRun &run, const CommandWord &word);

// The argument list of a command whose matched prefix (prefix_length characters) stands at the position: the
// characters up to the first ")]". False when there is no ")]" or the list is empty. first is the list's index in
// g_CommandText; close the index of its ")".
bool kv_ArgumentList(const CommandRun &run, size_t prefix_length, int32_t &first, int32_t &length, int32_t &close);

// The argument list of the word at the position read list-directed into the variables; false when the list is
// missing or empty or does not read. close as kv_ArgumentList.
bool kv_ReadArgumentList(const CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> variables,
                         int32_t &close);

// The end of a quoted argument that starts at index first: the index of the first double quote followed by ")]";
// -1 when there is none.
int32_t kv_QuotedArgumentEnd(const CommandRun &run, int32_t first);

// Moves the position past the "]" that follows index close (the ")" of ")]", or the "]" itself).
void kv_EndCommand(CommandRun &run, int32_t close);

// The record of the command's document; nullptr when the slot has none, its document has been closed, or a run
// waiting for this one works on it.
PlotDocument *kv_CommandDocument(const CommandRun &run);

// The work text of the value-by-value readers: at most 511 characters of the list and a NUL.
constexpr size_t kArgumentWorkSize = 512;
void kv_CopyArgumentText(const char *list, size_t length, char (&work)[kArgumentWorkSize]);

}  // namespace kv_commands

#endif
