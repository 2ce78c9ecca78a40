// Starting a helper program of the desktop without a shell.
#ifndef KORVEX_UTILS_RUN_PROGRAM_H
#define KORVEX_UTILS_RUN_PROGRAM_H

#include <string>
#include <vector>

// Runs the program (looked up on PATH) with the arguments, each passed as one argument, and waits for it. Returns
// its exit status, or -1 when it could not be started or did not exit normally.
int kv_RunProgram(const std::vector<std::string> &arguments);

#endif
