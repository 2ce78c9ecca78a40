// The message queue: retrieval order, filters, re-entrant SendMessage, timers, WM_QUIT, nested loops and the
// wait descriptors other parts of the layer register.
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "user/registered_names.h"
#include "user/runtime_folder.h"
#include "user/descriptors.h"
#include "user/wait_descriptors.h"
#include "user_fixture.h"

using namespace usertest;

namespace {

class UserQueueTest : public UserTest {};

// Retrieves messages (without dispatching) until the queue is empty and no timer is due within the guard time.
std::vector<UINT> drain(HWND filter = nullptr, UINT min = 0, UINT max = 0) {
  std::vector<UINT> got;
  MSG msg;
  while (PeekMessageA(&msg, filter, min, max, PM_REMOVE)) {
    got.push_back(msg.message);
    if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
  }
  return got;
}

TEST_F(UserQueueTest, PostedBeforeInputBeforeQuitBeforePaintBeforeTimer) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  drain();
  SetTimer(h, 1, 10, nullptr);
  Sleep(30);  // the timer falls due
  InvalidateRect(h, nullptr, TRUE);
  PostQuitMessage(3);
  POINT inside{200, 250};
  winport_inject_mouse_move(inside.x, inside.y, 0);
  PostMessageA(h, WM_USER, 0, 0);
  PostMessageA(h, WM_USER + 1, 0, 0);
  const std::vector<UINT> order = drain(h, 0, 0);
  // WM_QUIT belongs to the thread: a window filter still returns it.
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0], static_cast<UINT>(WM_USER));
  EXPECT_EQ(order[1], static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(order[2], static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(order[3], static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(order[4], static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(order.back(), static_cast<UINT>(WM_TIMER));
  KillTimer(h, 1);
}

TEST_F(UserQueueTest, SentMessagesRunAtOnceAndReEnter) {
  HWND a = makeTop("a");
  HWND b = makeTop("b");
  static std::vector<std::string> trace;
  trace.clear();
  handlers()[a] = [b](HWND self, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    trace.push_back("a" + std::to_string(w));
    if (w == 0) return 10 + SendMessageA(b, WM_USER, 0, reinterpret_cast<LPARAM>(self));
    return 1;
  };
  handlers()[b] = [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    trace.push_back("b");
    // Re-enters a, whose first call is still running.
    return 100 + SendMessageA(reinterpret_cast<HWND>(l), WM_USER, 1, 0);
  };
  PostMessageA(a, WM_USER + 5, 0, 0);
  EXPECT_EQ(SendMessageA(a, WM_USER, 0, 0), 111);
  EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b", "a1"}));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, a, 0, 0, PM_REMOVE));  // the posted message waited in the queue
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
}

TEST_F(UserQueueTest, SendFromAnotherThreadRunsOnTheWindowsThread) {
  HWND h = makeTop();
  const DWORD ui = GetCurrentThreadId();
  static DWORD ranOn;
  handlers()[h] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    ranOn = GetCurrentThreadId();
    return 77;
  };
  LRESULT result = 0;
  bool done = false;
  std::thread sender([&] {
    result = SendMessageA(h, WM_USER, 0, 0);
    done = true;
    PostThreadMessageA(ui, WM_NULL, 0, 0);
  });
  EXPECT_TRUE(pumpUntil([&] { return done; }));
  sender.join();
  EXPECT_EQ(result, 77);
  EXPECT_EQ(ranOn, ui);
}

TEST_F(UserQueueTest, PeekFilters) {
  HWND top = makeTop();
  HWND child = makeChild(top, 1, RECT{0, 0, 10, 10});
  HWND other = makeTop("other");
  drain();
  PostMessageA(other, WM_USER, 0, 0);
  PostMessageA(child, WM_USER + 2, 0, 0);
  PostMessageA(top, WM_USER + 1, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 3, 0, 0);
  const struct {
    HWND filter;
    UINT min, max;
    std::vector<UINT> expected;
  } cases[] = {
      {top, 0, 0, {WM_USER + 2, WM_USER + 1}},            // the window and its descendants
      {reinterpret_cast<HWND>(-1), 0, 0, {WM_USER + 3}},  // messages without a window
      {nullptr, WM_USER, WM_USER, {WM_USER}},
  };
  for (const auto &c : cases) {
    MSG msg;
    std::vector<UINT> got;
    while (PeekMessageA(&msg, c.filter, c.min, c.max, PM_NOREMOVE)) {
      got.push_back(msg.message);
      PeekMessageA(&msg, c.filter, c.min, c.max, PM_REMOVE);
    }
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_TRUE(drain().empty());
  DestroyWindow(other);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, other, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetMessageA(&msg, other, 0, 0), -1);
}

TEST_F(UserQueueTest, TimersFireWhenDueAndStopWhenKilled) {
  HWND h = makeTop();
  static int fired, procFired;
  fired = procFired = 0;
  handlers()[h] = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER && w == 7) ++fired;
    return std::nullopt;
  };
  EXPECT_EQ(SetTimer(h, 7, 10, nullptr), 7u);
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, [](HWND, UINT m, UINT_PTR, DWORD) {
    if (m == WM_TIMER) ++procFired;
  });
  EXPECT_NE(threadTimer, 0u);
  EXPECT_TRUE(pumpUntil([] { return fired >= 2 && procFired >= 2; }));
  EXPECT_TRUE(KillTimer(h, 7));
  EXPECT_TRUE(KillTimer(nullptr, threadTimer));
  EXPECT_FALSE(KillTimer(h, 7));
  const int before = fired;
  pumpUntil([] { return false; }, 60);
  EXPECT_EQ(fired, before);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x12345), 1, 10, nullptr), 0u);
}

TEST_F(UserQueueTest, GetMessageEndsWithQuit) {
  PostMessageA(nullptr, WM_USER, 0, 0);
  PostQuitMessage(42);
  MSG msg;
  EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 42u);
}

TEST_F(UserQueueTest, NestedLoopsServeTimersPaintsAndDescriptors) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  pumpPending();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  static int descriptorCalls, timerCalls, paints, depthAtCallback;
  static int depth;
  descriptorCalls = timerCalls = paints = depthAtCallback = depth = 0;
  ASSERT_TRUE(wp::user::addWaitDescriptor(fds[0], POLLIN, [](int fd, short) {
    char c;
    [[maybe_unused]] ssize_t n = read(fd, &c, 1);
    ++descriptorCalls;
    depthAtCallback = depth;
  }));
  handlers()[h] = [fds](HWND self, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER && w == 3) ++timerCalls;
    if (m == WM_PAINT) ++paints;
    if (m == WM_USER) {
      // A modal loop of its own, as a dialog would run it.
      ++depth;
      SetTimer(self, 3, 10, nullptr);
      InvalidateRect(self, nullptr, FALSE);
      const char c = 'x';
      [[maybe_unused]] ssize_t n = write(fds[1], &c, 1);
      pumpUntil([] { return descriptorCalls > 0 && timerCalls > 0 && paints > 0; });
      KillTimer(self, 3);
      --depth;
      return 1;
    }
    return std::nullopt;
  };
  PostMessageA(h, WM_USER, 0, 0);
  EXPECT_TRUE(pumpUntil([] { return descriptorCalls > 0 && timerCalls > 0; }));
  EXPECT_EQ(depthAtCallback, 1);  // it ran inside the nested loop
  EXPECT_GT(paints, 0);
  EXPECT_TRUE(wp::user::removeWaitDescriptor(fds[0]));
  EXPECT_FALSE(wp::user::removeWaitDescriptor(fds[0]));
  close(fds[0]);
  close(fds[1]);
}

TEST_F(UserQueueTest, ADescriptorCallbackIsNotReEnteredByItsOwnNestedLoop) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  static int calls, maxDepth, active;
  calls = maxDepth = active = 0;
  const char two[2] = {'a', 'b'};
  ASSERT_EQ(write(fds[1], two, 2), 2);
  wp::user::addWaitDescriptor(fds[0], POLLIN, [](int fd, short) {
    char c;
    [[maybe_unused]] ssize_t n = read(fd, &c, 1);  // one byte per call: the other keeps the descriptor ready
    ++calls;
    maxDepth = std::max(maxDepth, ++active);
    pumpUntil([] { return false; }, 30);  // a nested loop with the descriptor still readable
    --active;
  });
  pumpUntil([] { return calls >= 2; }, 500);
  EXPECT_EQ(maxDepth, 1);
  wp::user::removeWaitDescriptor(fds[0]);
  close(fds[0]);
  close(fds[1]);
}

// A thread whose waits go unanswered soon stops polling before it sleeps: idle waits cost next to no processor
// time, even after an answer that came late made its polling long.
TEST_F(UserQueueTest, UnansweredWaitsSoonStopSpinning) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    [[maybe_unused]] ssize_t n = write(fds[1], "x", 1);
  });
  EXPECT_TRUE(wp::user::pollDescriptors(10000, fds[0], false));
  late.join();
  char c;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  };
  const double before = cpuMs();
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(wp::user::pollDescriptors(5, fds[0], false));
  EXPECT_LT(cpuMs() - before, 20.0);  // 200 ms of waiting: a few polls of a millisecond at most, not one a wait
  close(fds[0]);
  close(fds[1]);
}

TEST_F(UserQueueTest, RegisteredMessagesShareOneIdPerName) {
  const UINT a = RegisterWindowMessageA("commdlg_help");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("COMMDLG_HELP"), a);
  EXPECT_NE(RegisterWindowMessageA("KorvexMessage"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
  // A name registered before is found without a change to the shared folder, whose changes make the other
  // processes read their lists of windows again.
  struct stat before {
  }, after{};
  ASSERT_EQ(stat(wp::user::runtimeFolder().c_str(), &before), 0);
  EXPECT_EQ(RegisterWindowMessageA("KORVEXMESSAGE"), RegisterWindowMessageA("KorvexMessage"));
  ASSERT_EQ(stat(wp::user::runtimeFolder().c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Another process adds names to the shared list after this one has read it: they are found at their lines, by
// name and by id, beside the names this process knew.
TEST_F(UserQueueTest, NamesAnotherProcessAddedAreFoundAtTheirLines) {
  const UINT known = RegisterWindowMessageA("KorvexKnownName");
  ASSERT_GE(known, 0xC000u);
  const std::string path = wp::user::runtimeFolder() + "/atoms";
  std::string list;
  {
    std::ifstream in(path);
    list.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const UINT added = 0xC000u + static_cast<UINT>(std::count(list.begin(), list.end(), '\n'));
  {
    std::ofstream out(path + ".other");
    out << list << "KorvexOtherProcessName\n";
  }
  ASSERT_EQ(rename((path + ".other").c_str(), path.c_str()), 0);
  std::string name;
  EXPECT_TRUE(wp::user::registeredName(added, name));
  EXPECT_EQ(name, "KorvexOtherProcessName");
  EXPECT_EQ(RegisterWindowMessageA("korvexotherprocessname"), added);
  EXPECT_EQ(RegisterWindowMessageA("KorvexKnownName"), known);
  EXPECT_FALSE(wp::user::registeredName(added + 1, name));
}

}  // namespace
