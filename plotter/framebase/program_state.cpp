/*
 * Holds the single ProgramState object, initialized before any code runs.
 */
#include "framebase/program_state.h"

inline namespace kv_framebase {

namespace {

constinit ProgramState g_Program{};

}  // namespace

ProgramState &kv_Program() { return g_Program; }

}  // namespace kv_framebase
