// The interpreter's diagnostic word "aaaaa()]".
#ifndef KORVEX_COMMANDS_DIAGNOSTIC_WORD_H
#define KORVEX_COMMANDS_DIAGNOSTIC_WORD_H

#include "commands/command_run.h"

inline namespace kv_commands {

// Shows the printer port entry "hp deskjet 5550 series" of the profile's section "printerports" in a message
// box captioned "ports" over the frame window; succeeds without marking the document.
CommandOutcome kv_DiagnosticWord(CommandRun &run, const CommandWord &word);

}  // namespace kv_commands

#endif
