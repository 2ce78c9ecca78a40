// A plot record of 10,000,000 doubles poked into the plotter's DDE server and turned into a document, next to a
// raw Unix-socket copy of the same bytes into a fresh buffer with a one-byte answer. Both servers are processes
// forked at start-up; the plotter's server drops its documents after each transaction so that every poke makes a
// new one.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "raw_socket_peer.h"

namespace {

constexpr int32_t kPoints = 5000000;  // X and Y: 10,000,000 doubles
constexpr uint32_t kHeader = 1620;

// Lays out the header, then all X values, then all Y values: 1620 + 2 * 8 * 5,000,000 = 80,001,620
// bytes. Header bytes not written here stay zero.
std::vector<uint8_t> Record() {
  std::vector<uint8_t> record(kHeader, 0);
  const int32_t head[6] = {2, 0, 0, 1, kPoints, 1};
  std::memcpy(record.data(), head, sizeof head);
  std::memcpy(record.data() + 36, &kPoints, 4);
  record.resize(kHeader + 2 * sizeof(double) * kPoints);
  auto *values = reinterpret_cast<double *>(record.data() + kHeader);
  for (int32_t i = 0; i < kPoints; ++i) {
    values[i] = i;
    values[kPoints + i] = 0.001 * i;
  }
  return record;
}

// Runs in the forked child and never returns. The byte written to `ready` goes out only after the
// DDE server has started, which is what the parent waits for before it connects.
[[noreturn]] void RunPlotter(int ready) {
  winport_set_log_fd(-1);
  kv_RegisterClipboardFormats();
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  if (!kv_StartDdeServer()) _exit(1);
  [[maybe_unused]] ssize_t n = write(ready, "r", 1);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
    for (int d = 1; d <= kMaxDocuments; ++d)
      if (g_DocTable[d] != nullptr && g_DocTable[d]->NumCurves > 0) kv_CloseNewActiveDocument(d);
  }
  // _exit skips the static destructors and stdio buffers that the child inherited from the parent.
  _exit(0);
}

HDDEDATA CALLBACK Client(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// Release callback for the poked data. It does nothing because the bytes belong to Peers::record,
// which every iteration pokes again.
void KeepBytes(void *, void *) {}

struct Peers {
  std::string folder;
  pid_t plotter = -1;
  RawSocketPeer raw;
  DWORD inst = 0;
  HCONV conv = nullptr;
  std::vector<uint8_t> record = Record();

  // The order matters: the environment is set before the fork so that both processes use the same
  // folder, and the DDE client is initialised after it so that the child does not inherit its
  // state. The read blocks until the server is up, so DdeConnect has something to find.
  Peers() {
    char pattern[] = "/tmp/korvex-plot-bench-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    int ready[2];
    if (pipe(ready) != 0) abort();
    if ((plotter = fork()) == 0) RunPlotter(ready[1]);
    char byte;
    if (read(ready[0], &byte, 1) != 1) abort();
    DdeInitializeA(&inst, Client, APPCMD_CLIENTONLY, 0);
    conv = DdeConnect(inst, DdeCreateStringHandleA(inst, "KORVEX", CP_WINANSI),
                      DdeCreateStringHandleA(inst, "XYPlot", CP_WINANSI), nullptr);
    if (conv == nullptr) abort();
  }
  // The child is reaped before its folder is deleted, so it can no longer write there.
  ~Peers() {
    DdeUninitialize(inst);
    kill(plotter, SIGTERM);
    waitpid(plotter, nullptr, 0);
    [[maybe_unused]] int r = system(("rm -rf " + folder).c_str());
  }
};

// Built on first use and shared by both benchmarks, so the record is filled and the servers are
// forked once, outside the timed loops.
Peers &peers() {
  static Peers p;
  return p;
}

void BM_PlotRecordPoke10MDoubles(benchmark::State &state) {
  Peers &p = peers();
  const UINT format = RegisterClipboardFormatA("KORVEX8");
  HSZ item = DdeCreateStringHandleA(p.inst, "Data", CP_WINANSI);
  const DWORD bytes = static_cast<DWORD>(p.record.size());
  for (auto _ : state) {
    HDDEDATA h = winport_dde_adopt_data(p.inst, p.record.data(), bytes, KeepBytes, nullptr, format, 0);
    DWORD result = 0;
    // A length of 0xFFFFFFFF tells DDEML that the first argument is a data handle, not a pointer
    // to bytes. The call is synchronous and waits up to 60,000 ms.
    DdeClientTransaction(reinterpret_cast<LPBYTE>(h), 0xFFFFFFFF, p.conv, item, format, XTYP_POKE, 60000, &result);
    // The low word holds the DDE status flags; 0x8000 alone is a plain acknowledgement, so a busy
    // or refused poke counts as a failure.
    if ((result & 0xFFFF) != 0x8000) state.SkipWithError("the plot was not made");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
// Wall time is needed because the server's share of the work runs in another process, which this
// process's CPU time would miss.
BENCHMARK(BM_PlotRecordPoke10MDoubles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSocketCopyOfTheRecord(benchmark::State &state) {
  Peers &p = peers();
  const uint64_t size = p.record.size();
  for (auto _ : state) p.raw.copy(p.record.data(), size, true);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_RawSocketCopyOfTheRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
