/*
 * Keeps the one PrintState, constant-initialised, and hands it out by reference.
 */
#include "printing/print_state.h"

inline namespace kv_printing {

namespace {

constinit PrintState g_PrintState{};

}  // namespace

PrintState &kv_PrintState() { return g_PrintState; }

}  // namespace kv_printing
