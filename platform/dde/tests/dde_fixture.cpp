/*
 * Gives DDE tests instances whose callbacks are recorded and answered under the test's control.
 * recordingCallback turns each callback into a Call, appends it to recorded() and then asks the
 * function held in answer(). Both are process-wide and are reset in SetUp, so they are shared by
 * all instances of a test. A separate naming instance turns string handles into text, and must
 * exist while callbacks can still arrive.
 */
#include "dde_fixture.h"

#include <dirent.h>
#include <unistd.h>

namespace ddetest {
namespace {

// A null handle or a failed query gives the empty string, because buf starts empty. Names longer
// than 255 characters are cut.
std::string textOf(DWORD inst, HSZ h) {
  char buf[256] = "";
  if (h) DdeQueryStringA(inst, h, buf, sizeof buf, CP_WINANSI);
  return buf;
}

// Reads the names callbacks receive; it lives for the whole test, whatever the test does to its own instances.
DWORD g_namingInstance = 0;

HDDEDATA CALLBACK recordingCallback(UINT type, UINT fmt, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR data1,
                                    ULONG_PTR data2) {
  Call c{type,  fmt,  conv, textOf(g_namingInstance, hsz1), textOf(g_namingInstance, hsz2), "", data != nullptr,
         data1, data2};
  if (data) {
    DWORD size = 0;
    const BYTE *bytes = DdeAccessData(data, &size);
    c.data.assign(reinterpret_cast<const char *>(bytes), size);
    DdeUnaccessData(data);
  }
  // Recorded before the answer runs, so an answer that looks at recorded() finds the current call
  // as its last entry.
  recorded().push_back(c);
  return answer() ? answer()(c, hsz1, hsz2, data) : nullptr;
}

}  // namespace

HDDEDATA CALLBACK silentCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

Answer &answer() {
  static Answer a;
  return a;
}

std::vector<Call> &recorded() {
  static std::vector<Call> list;
  return list;
}

HDDEDATA flag(UINT word) { return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(word)); }

// The size includes the terminating null, so "abc" makes a block of four bytes.
HDDEDATA textData(DWORD inst, const std::string &text, HSZ item, UINT fmt) {
  return DdeCreateDataHandle(inst, reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())),
                             static_cast<DWORD>(text.size() + 1), 0, item, fmt, 0);
}

void DdeTest::SetUp() {
  UserTest::SetUp();
  answer() = nullptr;
  recorded().clear();
  // With the silent callback, this instance adds nothing to recorded().
  ASSERT_EQ(DdeInitializeA(&g_namingInstance, silentCallback, APPCMD_CLIENTONLY, 0), 0u);
}

void DdeTest::TearDown() {
  if (helper_.hProcess) {
    TerminateProcess(helper_.hProcess, 1);
    CloseHandle(helper_.hProcess);
    CloseHandle(helper_.hThread);
  }
  // The naming instance goes last, so callbacks that arrive while these instances close can still
  // have their names read.
  for (DWORD inst : instances_) DdeUninitialize(inst);
  DdeUninitialize(g_namingInstance);
  g_namingInstance = 0;
  answer() = nullptr;
  UserTest::TearDown();
}

DWORD DdeTest::makeInstance(DWORD flags) {
  DWORD inst = 0;
  EXPECT_EQ(DdeInitializeA(&inst, recordingCallback, flags, 0), static_cast<UINT>(DMLERR_NO_ERROR));
  instances_.push_back(inst);
  return inst;
}

HSZ DdeTest::hsz(DWORD inst, const char *text) { return DdeCreateStringHandleA(inst, text, CP_WINANSI); }

void DdeTest::startHelper(const std::string &args) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // CreateProcessA may write to its command line, so it gets a modifiable string.
  std::string line = "winport_dde_helper " + args;
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &helper_));
  ASSERT_EQ(WaitForInputIdle(helper_.hProcess, 10000), 0u);
}

DWORD DdeTest::startLocalServer() {
  const DWORD inst = makeInstance();
  EXPECT_NE(DdeNameService(inst, hsz(inst, "Local"), nullptr, DNS_REGISTER), nullptr);
  return inst;
}

// Process 42 with instance 3 gives a name ending in "42-3.sock".
std::string DdeTest::socketPath(DWORD server) const {
  return folder_ + "/run/winport/dde/" + std::to_string(getpid()) + "-" + std::to_string(server) + ".sock";
}

HCONV DdeTest::connect(DWORD inst, const char *service, const char *topic) {
  return DdeConnect(inst, service ? hsz(inst, service) : nullptr, topic ? hsz(inst, topic) : nullptr, nullptr);
}

HDDEDATA DdeTest::transact(DWORD inst, HCONV conv, UINT type, const std::string &bytes, const char *item, UINT fmt,
                           UINT &error, DWORD timeout, DWORD *result) {
  // Only pokes and executes pass bytes; for other types the `bytes` argument is ignored and a null
  // pointer with length 0 goes out.
  const bool sends = type == XTYP_POKE || type == XTYP_EXECUTE;
  std::string copy = bytes;
  HDDEDATA r = DdeClientTransaction(sends ? reinterpret_cast<LPBYTE>(copy.data()) : nullptr,
                                    sends ? static_cast<DWORD>(copy.size()) : 0, conv, item ? hsz(inst, item) : nullptr,
                                    fmt, type, timeout, result);
  // Read straight after the transaction, before another call on the instance can change the error.
  error = DdeGetLastError(inst);
  return r;
}

std::string DdeTest::take(HDDEDATA h) {
  // The first call, without a buffer, returns the size; the second copies. The handle is then
  // freed, so callers must not use it again.
  std::string out(DdeGetData(h, nullptr, 0, 0), '\0');
  DdeGetData(h, reinterpret_cast<LPBYTE>(out.data()), static_cast<DWORD>(out.size()), 0);
  DdeFreeDataHandle(h);
  return out;
}

std::vector<Call> DdeTest::calls(UINT type) const {
  std::vector<Call> out;
  for (const Call &c : recorded())
    if (c.type == type) out.push_back(c);
  return out;
}

// When a process counts itself, the descriptor opened for the listing is included. That adds the
// same one to each count, so a baseline and a later count still compare.
size_t openDescriptors(pid_t pid) {
  size_t count = 0;
  DIR *dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (dir == nullptr) return 0;
  while (dirent *e = readdir(dir))
    if (e->d_name[0] != '.') ++count;
  closedir(dir);
  return count;
}

}  // namespace ddetest
