/*
 * Holds the program's one command-mode value, zero at the start.
 */
#include "support/command_mode.h"

inline namespace kv_support {

int g_CommandMode = 0;

}  // namespace kv_support
