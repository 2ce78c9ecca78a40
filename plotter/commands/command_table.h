// The command words of the language: each word's name, its matched prefix and its handler, in the fixed order in
// which they are tried.
#ifndef KORVEX_COMMANDS_COMMAND_TABLE_H
#define KORVEX_COMMANDS_COMMAND_TABLE_H

#include <cstddef>
#include <string>
#include <vector>

#include "commands/command_run.h"

inline namespace kv_commands {

struct CommandWord {
  const char *name;    // as the language writes it, e.g. "ErrorMessages"
  const char *prefix;  // the exact lower-case characters compared, e.g. "errormessages(" or "caption(\""
  size_t prefix_length;
  CommandHandler handler;
};

// The word whose matched prefix stands at index position of g_CommandText; nullptr when none does.
const CommandWord *kv_MatchCommandWord(int32_t position);

// The word of that name; nullptr when the language has none.
const CommandWord *kv_FindCommandWord(const char *name);

// Every word, in order.
const CommandWord *kv_CommandWords(size_t &count);

// Gives the word of that name its handler; false when the language has no such word, which the log then names and
// kv_UnknownHandlerNames keeps. The subsystems that carry out commands install their handlers through this at
// start-up; a word whose handler is not installed fails.
bool kv_SetCommandHandler(const char *name, CommandHandler handler);

// The names kv_SetCommandHandler was given that are not words of the language, in the order given: a misspelt name
// in an installer shows here (the tests of the installers check that none does).
const std::vector<std::string> &kv_UnknownHandlerNames();

// The handler of a word whose work is not built yet: the command fails, and the program's log says which word.
CommandOutcome kv_UnavailableCommand(CommandRun &run, const CommandWord &word);

}  // namespace kv_commands

#endif
