/*
 * Reads one profile entry into a local buffer, shows it in a box that holds the run until closed,
 * then ends the command at its matched prefix's last character.
 */
#include "commands/diagnostic_word.h"

#include <winport.h>

#include "commands/command_table.h"
#include "support/frame_link.h"

inline namespace kv_commands {

CommandOutcome kv_DiagnosticWord(CommandRun &run, const CommandWord &word) {
  char ports[4096];
  GetProfileStringA("printerports", "hp deskjet 5550 series", "", ports, sizeof ports);
  MessageBoxA(kv_ActiveOwner(), ports, "ports", MB_OK);
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) - 1);
  return CommandOutcome::kDone;
}

}  // namespace kv_commands
