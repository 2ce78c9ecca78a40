// Start of korvexondo until its DDE service answers a connect on "System", headless, next to its reference: the
// start of a program that does nothing (the process start and exit the measurement cannot avoid). Each iteration
// uses fresh per-user folders (first start: data folder made, registry tree written) and ends the program with
// WM_CLOSE outside the timing.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "winport.h"

namespace {

HDDEDATA CALLBACK Silent(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// Fresh home, configuration and runtime folders for this process and the programs it starts.
std::string FreshHome() {
  char pattern[] = "/tmp/kvbenchXXXXXX";
  const std::string home = mkdtemp(pattern);
  mkdir((home + "/run").c_str(), 0700);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
  unsetenv("DISPLAY");
  return home;
}

bool Start(const std::string &command, PROCESS_INFORMATION &process) {
  std::string line = command;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process) != 0;
}

void End(PROCESS_INFORMATION &process) {
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

void BM_StartToDdeReady(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string home = FreshHome();
    DWORD instance = 0;
    DdeInitializeA(&instance, Silent, APPCMD_CLIENTONLY, 0);
    HSZ service = DdeCreateStringHandleA(instance, "KORVEX", CP_WINANSI);
    HSZ topic = DdeCreateStringHandleA(instance, "System", CP_WINANSI);
    PROCESS_INFORMATION process{};
    state.ResumeTiming();
    if (!Start(std::string("\"") + KORVEXONDO + "\" --headless", process)) {
      state.SkipWithError("korvexondo could not be started");
      break;
    }
    HCONV conversation = nullptr;
    const DWORD begin = GetTickCount();
    // Polled each millisecond: a busy poll would take a processor from the program it waits for.
    while ((conversation = DdeConnect(instance, service, topic, nullptr)) == nullptr && GetTickCount() - begin < 10000)
      Sleep(1);
    state.PauseTiming();
    if (conversation == nullptr) state.SkipWithError("the service never answered");
    if (conversation != nullptr) DdeDisconnect(conversation);
    HWND frame = FindWindowA("KORVEXONDO", nullptr);
    if (frame != nullptr) PostMessageA(frame, WM_CLOSE, 0, 0);
    End(process);
    DdeUninitialize(instance);
    std::filesystem::remove_all(home);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToDdeReady)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ReferenceProgramStart(benchmark::State &state) {
  for (auto _ : state) {
    PROCESS_INFORMATION process{};
    if (!Start("/bin/true", process)) {
      state.SkipWithError("/bin/true could not be started");
      break;
    }
    End(process);
  }
}
BENCHMARK(BM_ReferenceProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
