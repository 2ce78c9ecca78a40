// LegendHas("text"[,"text"[,"text"]]) in a command: a curve named by words of its legend instead of its number.
#ifndef KORVEX_COMMANDS_LEGEND_HAS_H
#define KORVEX_COMMANDS_LEGEND_HAS_H

#include "commands/command_run.h"

inline namespace kv_commands {

// Replaces each LegendHas( of the command at the run's position by the number of the first curve of the command's
// document whose legend holds all of its strings (case-sensitive), moving the rest of the working copy left and
// finding the run's end again. A LegendHas that names no curve, or that has no closing double quote and ")"
// inside the command, stays as it is (reading its argument then fails).
void kv_ResolveLegendHas(CommandRun &run);

}  // namespace kv_commands

#endif
