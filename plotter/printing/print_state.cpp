#include "printing/print_state.h"

namespace {

constinit PrintState g_PrintState{};

}  // namespace

PrintState &kv_PrintState() { return g_PrintState; }
