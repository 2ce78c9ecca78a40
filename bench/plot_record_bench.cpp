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
#include "documents/document_request.h"
#include "documents/document_table.h"

namespace {

constexpr int32_t kPoints = 5000000;  // X and Y: 10,000,000 doubles
constexpr uint32_t kHeader = 1620;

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
      if (g_DocTable[d] != nullptr && g_DocTable[d]->NumCurves > 0) kv_CloseNewDocument(d);
  }
  _exit(0);
}

[[noreturn]] void RunRaw(int fd) {
  for (;;) {
    uint64_t size = 0;
    if (recv(fd, &size, sizeof size, MSG_WAITALL) != static_cast<ssize_t>(sizeof size)) _exit(0);
    std::vector<char> buffer;
    buffer.reserve(size);
    for (uint64_t got = 0; got < size;) {
      const ssize_t n = recv(fd, buffer.data() + got, size - got, 0);
      if (n <= 0) _exit(0);
      got += static_cast<uint64_t>(n);
    }
    if (send(fd, "a", 1, MSG_NOSIGNAL) != 1) _exit(0);
  }
}

HDDEDATA CALLBACK Client(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

void KeepBytes(void *, void *) {}

struct Peers {
  std::string folder;
  pid_t plotter = -1, raw_server = -1;
  int raw = -1;
  DWORD inst = 0;
  HCONV conv = nullptr;
  std::vector<uint8_t> record = Record();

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
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) abort();
    if ((raw_server = fork()) == 0) {
      close(pair[0]);
      RunRaw(pair[1]);
    }
    close(pair[1]);
    raw = pair[0];
    DdeInitializeA(&inst, Client, APPCMD_CLIENTONLY, 0);
    conv = DdeConnect(inst, DdeCreateStringHandleA(inst, "KORVEX", CP_WINANSI),
                      DdeCreateStringHandleA(inst, "XYPlot", CP_WINANSI), nullptr);
    if (conv == nullptr) abort();
  }
  ~Peers() {
    DdeUninitialize(inst);
    close(raw);
    for (pid_t p : {plotter, raw_server}) {
      kill(p, SIGTERM);
      waitpid(p, nullptr, 0);
    }
    [[maybe_unused]] int r = system(("rm -rf " + folder).c_str());
  }
};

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
    DdeClientTransaction(reinterpret_cast<LPBYTE>(h), 0xFFFFFFFF, p.conv, item, format, XTYP_POKE, 60000, &result);
    if ((result & 0xFFFF) != 0x8000) state.SkipWithError("the plot was not made");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_PlotRecordPoke10MDoubles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSocketCopyOfTheRecord(benchmark::State &state) {
  Peers &p = peers();
  const uint64_t size = p.record.size();
  for (auto _ : state) {
    if (send(p.raw, &size, sizeof size, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof size)) abort();
    for (uint64_t done = 0; done < size;) {
      const ssize_t n = send(p.raw, p.record.data() + done, size - done, MSG_NOSIGNAL);
      if (n <= 0) abort();
      done += static_cast<uint64_t>(n);
    }
    char answer;
    if (recv(p.raw, &answer, 1, MSG_WAITALL) != 1) abort();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_RawSocketCopyOfTheRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
