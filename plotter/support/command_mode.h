// Command mode: non-zero while bracketed commands drive the program; messages then become error-log lines and
// undo snapshots are not taken.
#ifndef KORVEX_SUPPORT_COMMAND_MODE_H
#define KORVEX_SUPPORT_COMMAND_MODE_H

#include "support/setting_scope.h"

inline namespace kv_support {

extern int g_CommandMode;

// The command mode of a stretch of code; the mode before comes back when it ends.
using CommandModeScope = SettingScope<g_CommandMode>;

}  // namespace kv_support

#endif
