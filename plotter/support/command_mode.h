// Command mode: non-zero while bracketed commands drive the program; messages then become error-log lines and
// undo snapshots are not taken.
#ifndef KORVEX_SUPPORT_COMMAND_MODE_H
#define KORVEX_SUPPORT_COMMAND_MODE_H

inline namespace kv_support {

extern int g_CommandMode;

}  // namespace kv_support

#endif
