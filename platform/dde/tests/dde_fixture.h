// Scaffolding of the DDE tests: a fresh home and runtime folder per test (the windowing tests' fixture), one
// recording callback for every instance the test makes, and the helper process.
#pragma once

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "user/tests/user_fixture.h"
#include "winport.h"

namespace ddetest {

// One callback the test's instances received.
struct Call {
  UINT type;
  UINT fmt;
  HCONV conv;
  std::string hsz1;
  std::string hsz2;
  std::string data;  // the data handle's bytes
  bool hasData;
  ULONG_PTR data1;
  ULONG_PTR data2;
};

using Answer = std::function<HDDEDATA(const Call &, HSZ hsz1, HSZ hsz2, HDDEDATA data)>;

class DdeTest : public usertest::UserTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new instance whose callback records every call and answers through `answer` (nullptr: 0).
  DWORD makeInstance(DWORD flags = 0);
  static HSZ hsz(DWORD inst, const char *text);
  // Starts the helper program with its arguments; waits until its loop runs.
  void startHelper(const std::string &args);
  // An instance serving "Local" whose callback is `answer`.
  DWORD startLocalServer();

  // The socket an instance of this process serves on.
  std::string socketPath(DWORD server) const;
  static HCONV connect(DWORD inst, const char *service, const char *topic);
  // DdeClientTransaction with bytes (executes and pokes) or none; `error` gets DdeGetLastError.
  static HDDEDATA transact(DWORD inst, HCONV conv, UINT type, const std::string &bytes, const char *item, UINT fmt,
                           UINT &error, DWORD timeout = 10000, DWORD *result = nullptr);
  // The bytes of a data handle, freed after reading.
  static std::string take(HDDEDATA h);

  std::vector<Call> calls(UINT type) const;

  PROCESS_INFORMATION helper_{};
  std::vector<DWORD> instances_;
};

HDDEDATA CALLBACK silentCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR);
// The test's answer to callbacks; reset for every test.
Answer &answer();
std::vector<Call> &recorded();
HDDEDATA flag(UINT word);
HDDEDATA textData(DWORD inst, const std::string &text, HSZ item, UINT fmt = CF_TEXT);
// The descriptors a process (this one by default) has open; 0 when they cannot be listed.
size_t openDescriptors(pid_t pid = getpid());

}  // namespace ddetest
