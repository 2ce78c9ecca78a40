// WaitForSingleObject on process handles and mutexes; mutex ownership within and across processes.
#include <thread>

#include "user_fixture.h"

using namespace usertest;

namespace {

class UserWaitTest : public UserTest {};

TEST_F(UserWaitTest, ProcessHandleSignalsWhenTheProcessEnds) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper sleep", pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(TerminateProcess(pi.hProcess, 4));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_OBJECT_0));  // stays signalled
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 4u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  HWND window = makeTop();
  const HANDLE notWaitable[] = {pi.hProcess, nullptr, window, reinterpret_cast<HANDLE>(uintptr_t(0x7FFFFFFF))};
  for (HANDLE h : notWaitable) {
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED) << h;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << h;
  }
}

TEST_F(UserWaitTest, MutexOwnershipIsRecursiveAndPerThread) {
  const char *names[] = {nullptr, "KorvexWaitTest"};
  for (const char *name : names) {
    HANDLE m = CreateMutexA(nullptr, TRUE, name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0));  // owned twice now
    DWORD other = 0;
    std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(m));
    std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(m));
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    // A waiting thread gets it when the owner releases; the owner wait is bounded.
    ASSERT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    std::thread waiter([&] {
      other = WaitForSingleObject(m, 10000);
      if (other == WAIT_OBJECT_0) ReleaseMutex(m);
    });
    EXPECT_TRUE(ReleaseMutex(m));
    waiter.join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_OBJECT_0));
    // A second handle in the same process names the same mutex.
    HANDLE again = CreateMutexA(nullptr, TRUE, name);
    if (name) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
      EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0));
      EXPECT_TRUE(ReleaseMutex(again));  // ownership is the thread's, through either handle
      SetLastError(0);
      EXPECT_FALSE(ReleaseMutex(m));
    }
    CloseHandle(again);
    CloseHandle(m);
  }
}

// Another process waits while this one owns the mutex, then takes it and ends without releasing it.
TEST_F(UserWaitTest, NamedMutexAcrossProcessesAndAbandonment) {
  HANDLE m = CreateMutexA(nullptr, TRUE, "KorvexShared");
  ASSERT_NE(m, nullptr);
  const struct {
    const char *what;
    bool releaseFirst;
    const char *ms;
    DWORD helperExit;
    DWORD ownWait;  // this process's wait afterwards (none when 0xFFFF)
  } steps[] = {
      {"owned here", false, "50", 11, 0xFFFF},
      {"released here, ended there owning", true, "10000", 10, WAIT_ABANDONED},
      {"released again", true, "10000", 10, WAIT_ABANDONED},
  };
  for (const auto &s : steps) {
    if (s.releaseFirst) { EXPECT_TRUE(ReleaseMutex(m)) << s.what; }
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(startProcess(std::string("winport_user_helper mutex-wait KorvexShared ") + s.ms, pi));
    EXPECT_EQ(exitCodeOf(pi.hProcess), s.helperExit) << s.what;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    if (s.ownWait != 0xFFFF) { EXPECT_EQ(WaitForSingleObject(m, 10000), s.ownWait) << s.what; }
  }
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0));  // released cleanly: not abandoned
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

}  // namespace
