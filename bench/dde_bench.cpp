// DDE between two processes: a 10,000,000-double poke, a burst of 1,000 executes and one of 1,000 short
// conversations (an instance, a connection, one execute, the end of both, as each client-library call runs), each
// next to a raw Unix-socket copy of the same bytes (a write of the bytes and a one-byte answer), with a server
// process forked at start-up.
// The raw copy reads into one reused buffer, or (the "Fresh" variant) into a new buffer of the message's size, as
// a DDE receiver does: on machines where first touches of memory are dear, that difference dominates.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "winport.h"

#include "raw_socket_peer.h"

namespace {

constexpr size_t kDoubles = 10000000;
constexpr int kBurst = 1000;
const char kCommand[] = "[Activate(1)][SetX(1,2,3)]";

HDDEDATA CALLBACK serverCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT: return reinterpret_cast<HDDEDATA>(uintptr_t{TRUE});
    case XTYP_POKE:
    case XTYP_EXECUTE: {
      DWORD size = 0;
      const BYTE *bytes = DdeAccessData(data, &size);
      const bool ok = bytes && size > 0;
      DdeUnaccessData(data);
      return reinterpret_cast<HDDEDATA>(uintptr_t{ok ? DDE_FACK : 0u});
    }
    default: return nullptr;
  }
}

[[noreturn]] void runDdeServer(int ready) {
  DWORD inst = 0;
  DdeInitializeA(&inst, serverCallback, 0, 0);
  DdeNameService(inst, DdeCreateStringHandleA(inst, "BENCH", CP_WINANSI), nullptr, DNS_REGISTER);
  [[maybe_unused]] ssize_t n = write(ready, "r", 1);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  _exit(0);
}

struct Peers {
  std::string folder;
  pid_t ddeServer = -1;
  RawSocketPeer raw;
  DWORD inst = 0;
  HCONV conv = nullptr;

  Peers() {
    char pattern[] = "/tmp/winport-dde-bench-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    int ready[2];
    if (pipe(ready) != 0) abort();
    if ((ddeServer = fork()) == 0) runDdeServer(ready[1]);
    char byte;
    if (read(ready[0], &byte, 1) != 1) abort();
    DdeInitializeA(&inst, serverCallback, CBF_FAIL_ALLSVRXACTIONS, 0);
    conv = DdeConnect(inst, DdeCreateStringHandleA(inst, "BENCH", CP_WINANSI),
                      DdeCreateStringHandleA(inst, "XYPlot", CP_WINANSI), nullptr);
    if (!conv) abort();
  }

  ~Peers() {
    DdeUninitialize(inst);
    kill(ddeServer, SIGTERM);
    waitpid(ddeServer, nullptr, 0);
    std::string command = "rm -rf " + folder;
    [[maybe_unused]] int r = system(command.c_str());
  }
};

Peers &peers() {
  static Peers p;
  return p;
}

const std::vector<double> &values() {
  static const std::vector<double> v = [] {
    std::vector<double> out(kDoubles);
    for (size_t i = 0; i < kDoubles; ++i) out[i] = 0.001 * static_cast<double>(i);
    return out;
  }();
  return v;
}

void keepBytes(void *, void *) {}

// A data handle of the full size given to the layer (length -1). Argument: 0 fills an empty handle in place with
// DdeAddData in pieces of 32,768 bytes, as the client library does; 1 takes over the caller's bytes where they lie
// (given back, unchanged, once sent); 2 copies them into the handle.
void BM_DdePoke10MDoubles(benchmark::State &state) {
  Peers &p = peers();
  const std::vector<double> &v = values();
  const UINT fmt = RegisterClipboardFormatA("KORVEX8");
  HSZ item = DdeCreateStringHandleA(p.inst, "Data", CP_WINANSI);
  const DWORD bytes = static_cast<DWORD>(v.size() * sizeof(double));
  auto *source = reinterpret_cast<LPBYTE>(const_cast<double *>(v.data()));
  const int64_t how = state.range(0);
  for (auto _ : state) {
    HDDEDATA h = nullptr;
    if (how == 0) {
      h = DdeCreateDataHandle(p.inst, nullptr, bytes, 0, item, fmt, 0);
      for (DWORD off = 0; h && off < bytes; off += 32768)
        DdeAddData(h, source + off, std::min<DWORD>(32768, bytes - off), off);
    } else if (how == 1) {
      h = winport_dde_adopt_data(p.inst, source, bytes, keepBytes, nullptr, fmt, 0);
    } else {
      h = DdeCreateDataHandle(p.inst, source, bytes, 0, item, fmt, 0);
    }
    if (!DdeClientTransaction(reinterpret_cast<LPBYTE>(h), 0xFFFFFFFF, p.conv, item, fmt, XTYP_POKE, 60000, nullptr))
      state.SkipWithError("poke failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
  state.SetLabel(how == 0 ? "filled in place" : how == 1 ? "taken over" : "copied");
}
BENCHMARK(BM_DdePoke10MDoubles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSocketCopy10MDoubles(benchmark::State &state) {
  Peers &p = peers();
  const std::vector<double> &v = values();
  const bool fresh = state.range(0) != 0;
  for (auto _ : state) p.raw.copy(v.data(), v.size() * sizeof(double), fresh);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.size() * sizeof(double)));
  state.SetLabel(fresh ? "fresh buffer" : "reused buffer");
}
BENCHMARK(BM_RawSocketCopy10MDoubles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DdeExecuteBurst(benchmark::State &state) {
  Peers &p = peers();
  for (auto _ : state)
    for (int i = 0; i < kBurst; ++i)
      if (!DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(kCommand)), sizeof kCommand, p.conv,
                                nullptr, CF_TEXT, XTYP_EXECUTE, 20000, nullptr))
        state.SkipWithError("execute failed");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBurst);
}
BENCHMARK(BM_DdeExecuteBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DdeConversationBurst(benchmark::State &state) {
  peers();
  for (auto _ : state)
    for (int i = 0; i < kBurst; ++i) {
      DWORD inst = 0;
      DdeInitializeA(&inst, serverCallback, CBF_FAIL_ALLSVRXACTIONS, 0);
      HSZ service = DdeCreateStringHandleA(inst, "BENCH", CP_WINANSI);
      HSZ topic = DdeCreateStringHandleA(inst, "XYPlot", CP_WINANSI);
      HCONV conv = DdeConnect(inst, service, topic, nullptr);
      if (!conv || !DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(kCommand)), sizeof kCommand, conv,
                                         nullptr, CF_TEXT, XTYP_EXECUTE, 20000, nullptr))
        state.SkipWithError("conversation failed");
      DdeDisconnect(conv);
      DdeUninitialize(inst);
    }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBurst);
}
BENCHMARK(BM_DdeConversationBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSocketBurst(benchmark::State &state) {
  Peers &p = peers();
  for (auto _ : state)
    for (int i = 0; i < kBurst; ++i) p.raw.copy(kCommand, sizeof kCommand);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBurst);
}
BENCHMARK(BM_RawSocketBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
