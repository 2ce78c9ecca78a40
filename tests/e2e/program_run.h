// A run of korvexondo for a test: its own home, configuration and runtime folders, the program started as a client
// starts it, and every wait bounded.
#ifndef KORVEX_TESTS_E2E_PROGRAM_RUN_H
#define KORVEX_TESTS_E2E_PROGRAM_RUN_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <winport.h>

class ProgramRun {
 public:
  // Makes the folders and points HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR of this process (and so of the
  // programs it starts) at them.
  ProgramRun();
  ~ProgramRun();

  // Starts korvexondo, or the program given (--headless unless shown); false when it could not be started.
  bool Start(PROCESS_INFORMATION &process, bool shown = false, const std::string &program = "") const;
  // Starts it on the display with its first window hidden, as the client library's Korvex_Start(1) does.
  bool StartHidden(PROCESS_INFORMATION &process, const std::string &program = "") const;
  // A korvexondo in the folder given whose export plug-ins are the one given: the program linked into the folder
  // (it finds its plug-ins beside its own path), everything else of its build folder linked beside it. Its path;
  // empty when it cannot be made.
  static std::string WithExportPlugin(const std::string &folder, const std::string &plugin);
  // Waits until the process's message loop first waits for input (at most the time given).
  static bool WaitReady(const PROCESS_INFORMATION &process, DWORD milliseconds);
  // The exit code once the process has ended within the time given; -1 when it still runs (it is then killed).
  static int WaitExit(const PROCESS_INFORMATION &process, DWORD milliseconds);

  const std::string &home() const { return home_; }

 private:
  std::string home_;
};

// Writes the installation's registry entry: the shell-open command naming the plotter's absolute path (korvexondo's
// or the one given), quoted.
bool RegisterPlotterCommand(const std::string &program = KORVEXONDO);
// Ends the plotter whose frame window is found, if any: a stop signal closes it in order (a stopped one is continued
// first); one still running after 5 s is killed.
void StopRunningPlotter();

// Starts a client program (its path and arguments), its standard output going to the file; its process id, -1 when it
// could not be started.
pid_t StartClient(const std::vector<std::string> &words, const std::string &output);

// A DDE client conversation with the service "KORVEX" on a topic; null when refused.
class DdeClient {
 public:
  DdeClient();
  ~DdeClient();
  HCONV Connect(const char *topic);
  DWORD instance() const { return instance_; }

 private:
  DWORD instance_ = 0;
};

#endif
