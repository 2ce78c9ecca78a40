// Child processes, WaitForInputIdle, windows of another process, and named mutexes.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "user_fixture.h"

using namespace usertest;

namespace {

// Adds nothing to UserTest. It only gives these tests their own suite name, so members such as
// folder_ come from the base.
class UserProcessTest : public UserTest {};

// Call once per started process, after the last use of its handles. CloseHandle takes the handle
// by value, so pi keeps the old numbers: the third call uses that to check that a closed handle is
// refused, and some tests pass pi.hProcess again afterwards to get ERROR_INVALID_HANDLE.
void closeBoth(PROCESS_INFORMATION &pi) {
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_FALSE(CloseHandle(pi.hThread));
}

TEST_F(UserProcessTest, AnotherProcessWindowIsFoundShownAndClosed) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper.exe window HelperClass \"Helper Title\"", pi, SW_SHOWMINNOACTIVE));
  // A return of 0 means the child has started up and is waiting for input, so its window can be
  // looked up at once, without polling.
  ASSERT_EQ(WaitForInputIdle(pi.hProcess, 10000), 0u);
  // The name is in lower case on purpose: class lookup ignores case, while GetClassNameA below
  // must return the registered spelling.
  HWND h = FindWindowA("helperclass", nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(FindWindowA(nullptr, "Helper Title"), h);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_TRUE(IsIconic(h));  // the show state given to CreateProcessA
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  EXPECT_EQ(pid, pi.dwProcessId);
  char title[64];
  // Both text calls return the length without the terminating null: 6 + 1 + 5 = 12 here, 6 + 5 =
  // 11 for the class name.
  EXPECT_EQ(GetWindowTextA(h, title, sizeof title), 12);
  EXPECT_STREQ(title, "Helper Title");
  char name[64];
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 11);
  EXPECT_STREQ(name, "HelperClass");  // as the other process registered it
  EXPECT_EQ(GetLastActivePopup(h), h);
  // Default handling would answer a WM_USER message with 0, so 503 shows that the other process's
  // window procedure ran and its result came back.
  EXPECT_EQ(SendMessageA(h, WM_USER + 5, 3, 0), 503);
  // WM_SETTEXT carries a pointer that need not outlive a post, so it may be sent but not posted.
  EXPECT_FALSE(PostMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
  // ShowWindow returns the earlier visibility, and a minimised window still counts as visible.
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(h));
  ShowWindow(h, SW_SHOWNORMAL);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_TRUE(BringWindowToTop(h));
  EXPECT_TRUE(SetForegroundWindow(h));
  EXPECT_EQ(GetForegroundWindow(), h);
  SendMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_EQ(exitCodeOf(pi.hProcess), 7u);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(FindWindowA("HelperClass", nullptr), nullptr);
  closeBoth(pi);
}

// A process that is killed leaves its window list behind, unchanged: its windows must still be gone at the next
// look, made after a look that found them.
TEST_F(UserProcessTest, WindowsOfAKilledProcessAreNotFound) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper window KilledClass Killed", pi));
  ASSERT_EQ(WaitForInputIdle(pi.hProcess, 10000), 0u);
  Sleep(30);
  const HWND h = FindWindowA("KilledClass", nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(FindWindowA("KilledClass", nullptr), h);
  // The second argument becomes the exit code, so 9 tells a killed helper from one whose window
  // was closed, which ends with 7.
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 9));
  EXPECT_EQ(exitCodeOf(pi.hProcess), 9u);
  EXPECT_EQ(FindWindowA("KilledClass", nullptr), nullptr);
  EXPECT_FALSE(IsWindow(h));
  closeBoth(pi);
}

TEST_F(UserProcessTest, PostedCloseReachesTheOtherProcess) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper window PostClass Posted", pi));
  ASSERT_EQ(WaitForInputIdle(pi.hProcess, 10000), 0u);
  HWND h = FindWindowA("PostClass", "Posted");
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(IsIconic(h));
  // PostMessageA returns without waiting for the message to be handled, so TRUE only means it was
  // queued. The exit code 7 below proves that it arrived.
  EXPECT_TRUE(PostMessageA(h, WM_CLOSE, 0, 0));
  EXPECT_EQ(exitCodeOf(pi.hProcess), 7u);
  closeBoth(pi);
}

TEST_F(UserProcessTest, WaitForInputIdleTimesOutAndTerminate) {
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper sleep", pi));
  // This helper does not reach a wait for input, so the 50 ms run out. The exit code must be read
  // before the kill, while it is still STILL_ACTIVE.
  EXPECT_EQ(WaitForInputIdle(pi.hProcess, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  DWORD code;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 9));
  EXPECT_EQ(exitCodeOf(pi.hProcess), 9u);
  EXPECT_EQ(WaitForInputIdle(pi.hProcess, 50), WAIT_FAILED);  // ended without waiting for input
  // The handle is still open here, so the refusal comes from the process having ended. After
  // closeBoth the same handle value fails as invalid instead.
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
  closeBoth(pi);
  EXPECT_EQ(WaitForInputIdle(pi.hProcess, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A program built for the system's own word size never runs emulated: this one and its children are answered FALSE.
// A handle that names no process, and a missing answer field, fail.
TEST_F(UserProcessTest, NativeProcessesAreNotEmulated) {
  static_assert(sizeof(void *) == 8, "a 64-bit build");
  // Starts as TRUE so that the FALSE below proves the call wrote its answer. It is set again
  // before the child is asked.
  BOOL emulated = TRUE;
  EXPECT_TRUE(IsWow64Process(GetCurrentProcess(), &emulated));
  EXPECT_FALSE(emulated);
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper sleep", pi));
  emulated = TRUE;
  EXPECT_TRUE(IsWow64Process(pi.hProcess, &emulated));
  EXPECT_FALSE(emulated);
  EXPECT_FALSE(IsWow64Process(pi.hProcess, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A thread handle is open and valid but of the wrong kind, and gives the same error as the
  // closed handle at the end.
  EXPECT_FALSE(IsWow64Process(pi.hThread, &emulated));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 9));
  exitCodeOf(pi.hProcess);
  closeBoth(pi);
  EXPECT_FALSE(IsWow64Process(pi.hProcess, &emulated));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(UserProcessTest, CommandLinesSplitTheWindowsWay) {
  const std::string out = folder_ + "/args.txt";
  // A backslash before a quote makes the quote literal, so a\"b gives a"b. Two backslashes before
  // a quote give one, and the quote still closes: "c\\" gives c\. Backslashes not followed by a
  // quote stay as they are, as in d\\e. Quotes may open inside a word, so x"y z"w is the single
  // argument xy zw, and an empty pair is an empty argument.
  const struct {
    std::string tail;
    std::vector<std::string> expected;
  } cases[] = {
      {"plain \"two words\"", {"plain", "two words"}},
      {"a\\\"b \"c\\\\\" d\\\\e", {"a\"b", "c\\", "d\\\\e"}},
      {"\"\" x\"y z\"w", {"", "xy zw"}},
  };
  for (const auto &c : cases) {
    PROCESS_INFORMATION pi;
    // The output path goes in unquoted, so folder_ must not contain spaces.
    ASSERT_TRUE(startProcess("winport_user_helper args " + out + " " + c.tail, pi));
    EXPECT_EQ(exitCodeOf(pi.hProcess), 0u);
    closeBoth(pi);
    std::ifstream in(out);
    std::vector<std::string> got;
    // One argument per line, so an empty argument shows up as an empty line, which getline keeps.
    for (std::string line; std::getline(in, line);) got.push_back(line);
    EXPECT_EQ(got, c.expected) << c.tail;
  }
  PROCESS_INFORMATION pi;
  EXPECT_FALSE(startProcess("no_such_program_here.exe", pi));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// What a descriptor of this process names ("" when it is not open).
std::string descriptorTarget(int fd) {
  // readlink adds no terminating null, so the string is built from the returned length. A failure
  // returns -1 and gives the empty string; targets over 511 bytes are cut.
  char target[512] = "";
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// A child holds its starter's descriptors only when it inherits handles, and a detached child's standard streams are
// the null device, never its starter's.
TEST_F(UserProcessTest, AChildHoldsOnlyTheDescriptorsItIsGiven) {
  const std::string held = folder_ + "/held";
  const int fd = open(held.c_str(), O_RDWR | O_CREAT, 0600);  // open across exec
  ASSERT_GE(fd, 0);
  const std::string list = folder_ + "/descriptors.txt";
  // The four rows cross both settings: holds follows inherit alone, and nullStreams follows
  // DETACHED_PROCESS alone.
  const struct {
    BOOL inherit;
    DWORD flags;
    bool holds;
    bool nullStreams;
  } cases[] = {{TRUE, 0, true, false},
               {FALSE, 0, false, false},
               {FALSE, DETACHED_PROCESS, false, true},
               {TRUE, DETACHED_PROCESS, true, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.inherit) + " " + std::to_string(c.flags));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    std::string line = "winport_user_helper descriptors " + list;
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, c.inherit, c.flags, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(exitCodeOf(pi.hProcess), 0u);
    closeBoth(pi);
    std::map<int, std::string> open;
    std::ifstream in(list);
    int number = 0;
    for (std::string target; in >> number >> target;) open[number] = target;
    // Unless detached, the child's streams must name what this process's own streams name. A
    // stream closed on both sides compares as empty with empty.
    for (const int stream : {0, 1, 2})
      EXPECT_EQ(open.count(stream) ? open[stream] : "", c.nullStreams ? "/dev/null" : descriptorTarget(stream))
          << stream;
    bool holds = false;
    int others = 0;
    for (const auto &[number, target] : open) {
      holds |= target == held;
      // Counts descriptors above the three streams whose target does not start with "pipe:"; rfind
      // from position 0 is a prefix test.
      others += number > 2 && target.rfind("pipe:", 0) != 0;
    }
    EXPECT_EQ(holds, c.holds);
    // An inheriting child also gets whatever else the test runner has open, so the count means
    // something only without inheritance.
    if (!c.inherit) {
      EXPECT_EQ(others, 0);  // beyond the streams, the idle report alone
    }
  }
  close(fd);
}

// Another process finds the mutex while a handle to it is open, and only then; its look leaves nothing behind.
TEST_F(UserProcessTest, OpenMutexFindsANamedMutexOnlyWhileItIsHeld) {
  // Returns the helper's exit code: 0 when it found the mutex, 2, the value of
  // ERROR_FILE_NOT_FOUND, when it did not. It uses EXPECT_TRUE because ASSERT_TRUE cannot be used
  // in a function that returns a value.
  const auto other_process_finds = [](const char *name) {
    PROCESS_INFORMATION pi;
    EXPECT_TRUE(startProcess(std::string("winport_user_helper open-mutex ") + name, pi));
    const DWORD code = exitCodeOf(pi.hProcess);
    closeBoth(pi);
    return code;
  };
  EXPECT_EQ(other_process_finds("OpenProbe"), 2u);
  EXPECT_EQ(OpenMutexA(0, FALSE, "OpenProbe"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE held = CreateMutexA(nullptr, TRUE, "OpenProbe");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(other_process_finds("OpenProbe"), 0u);
  HANDLE opened = OpenMutexA(0, FALSE, "OpenProbe");
  EXPECT_NE(opened, nullptr);
  EXPECT_TRUE(CloseHandle(opened));
  // The name lives until its last handle is closed, so both opened and held must go before the
  // next look.
  EXPECT_TRUE(CloseHandle(held));
  // Its lock file stays in the folder, but nobody holds it.
  EXPECT_EQ(other_process_finds("OpenProbe"), 2u);
  HANDLE again = CreateMutexA(nullptr, TRUE, "OpenProbe");
  // ERROR_SUCCESS means the mutex was made anew; finding an existing one would give
  // ERROR_ALREADY_EXISTS.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(CloseHandle(again));
  EXPECT_EQ(OpenMutexA(0, FALSE, nullptr), nullptr);
}

TEST_F(UserProcessTest, NamedMutexMarksASecondInstance) {
  HANDLE first = CreateMutexA(nullptr, TRUE, "KorvexOneInstance");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // The second call also returns a usable handle, so only GetLastError, read before any other
  // call, tells a second instance from the first.
  HANDLE again = CreateMutexA(nullptr, TRUE, "KorvexOneInstance");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(startProcess("winport_user_helper mutex KorvexOneInstance", pi));
  // 183 is the value of ERROR_ALREADY_EXISTS, seen this time from another process. Once both
  // handles here are closed, the same helper ends with 0.
  EXPECT_EQ(exitCodeOf(pi.hProcess), 183u);
  closeBoth(pi);
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_TRUE(CloseHandle(again));
  ASSERT_TRUE(startProcess("winport_user_helper mutex KorvexOneInstance", pi));
  EXPECT_EQ(exitCodeOf(pi.hProcess), 0u);
  closeBoth(pi);
  HANDLE unnamed = CreateMutexA(nullptr, FALSE, nullptr);
  EXPECT_NE(unnamed, nullptr);
  EXPECT_TRUE(CloseHandle(unnamed));
}

}  // namespace
