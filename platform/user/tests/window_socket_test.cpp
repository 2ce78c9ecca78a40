// Requests written by hand on another process's window socket: a message whose parameters would be the caller's
// addresses is refused and its owner lives on, and a request that came is answered under a flood of connections.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "user/cross_process_messages.h"
#include "user_fixture.h"
#include "window_socket.h"

using namespace usertest;
using wp::user::RemoteOp;
using wp::user::WindowReply;
using wp::user::WindowRequest;

namespace {

// A window of the helper program, called through its socket.
class WindowSocketTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_TRUE(startProcess("winport_user_helper window SocketClass Socket", pi_));
    ASSERT_EQ(WaitForInputIdle(pi_.hProcess, 10000), 0u);
    window_ = FindWindowA("SocketClass", nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(findWindowSocket(static_cast<pid_t>(pi_.dwProcessId), "SocketClass", socket_));
  }
  void TearDown() override {
    if (pi_.hProcess != nullptr) {
      if (!PostMessageA(window_, WM_CLOSE, 0, 0)) TerminateProcess(pi_.hProcess, 9);
      exitCodeOf(pi_.hProcess);
      CloseHandle(pi_.hProcess);
      CloseHandle(pi_.hThread);
    }
    UserTest::TearDown();
  }

  WindowRequest Request(RemoteOp op, UINT msg, WPARAM wParam, LPARAM lParam) const {
    return WindowRequest{static_cast<uint32_t>(op), socket_.id, msg, 0, wParam, lParam};
  }
  // The reply to the request, sent on a connection of its own; false when none came.
  bool Call(const WindowRequest &request, WindowReply &reply) const {
    const int fd = connectWindowSocket(socket_.path);
    const bool answered = fd >= 0 && sendWindowRequest(fd, request) && readWindowReply(fd, reply);
    if (fd >= 0) close(fd);
    return answered;
  }
  // Whether the helper still answers a message of values through the library's own sender.
  bool OwnerAnswers() const { return SendMessageA(window_, WM_USER + 5, 3, 0) == 503; }

  // The sockets the helper holds open: its listening socket and the callers it took.
  int SocketsHeld() const {
    int sockets = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pi_.dwProcessId) + "/fd")) {
      std::error_code error;
      sockets += std::filesystem::read_symlink(entry.path(), error).string().rfind("socket:", 0) == 0;
    }
    return sockets;
  }
  // The state letter of the helper in /proc ('T' once it has stopped).
  char State() const {
    std::ifstream stat("/proc/" + std::to_string(pi_.dwProcessId) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t paren = text.rfind(')');
    return paren != std::string::npos && paren + 2 < text.size() ? text[paren + 2] : '?';
  }

  PROCESS_INFORMATION pi_{};
  HWND window_ = nullptr;
  WindowSocket socket_;
};

// A text to fill or to read, a record, a routine to call: addresses that mean nothing in the owner. Each is refused
// before the window procedure sees it, sent or posted; the window keeps its title.
TEST_F(WindowSocketTest, MessagesCarryingTheCallersAddressesAreRefused) {
  constexpr LPARAM kNoAddressHere = 0x10;
  const struct {
    RemoteOp op;
    UINT msg;
    WPARAM wParam;
  } cases[] = {
      {RemoteOp::Send, WM_GETTEXT, 64},      {RemoteOp::Post, WM_GETTEXT, 64},   {RemoteOp::Send, WM_SETTEXT, 0},
      {RemoteOp::Post, WM_SETTEXT, 0},       {RemoteOp::Post, WM_TIMER, 1},      {RemoteOp::Send, WM_WININICHANGE, 0},
      {RemoteOp::Send, WM_GETMINMAXINFO, 0}, {RemoteOp::Send, WM_NCCALCSIZE, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.op)) + " message " + std::to_string(c.msg));
    WindowReply reply{};
    ASSERT_TRUE(Call(Request(c.op, c.msg, c.wParam, kNoAddressHere), reply));
    EXPECT_EQ(reply.ok, 0u);
    EXPECT_EQ(reply.error, static_cast<uint32_t>(ERROR_MESSAGE_SYNC_ONLY));
    ASSERT_TRUE(OwnerAnswers());
  }
  char title[32] = "";
  EXPECT_EQ(GetWindowTextA(window_, title, sizeof title), 6);
  EXPECT_STREQ(title, "Socket");
}

// The owner's list of callers is full of connections that send nothing, the oldest of them a caller whose request
// then comes whole at the moment another connection arrives: that request is answered, not closed to make room.
TEST_F(WindowSocketTest, ARequestThatCameIsAnsweredBeforeIdleConnectionsAreKept) {
  constexpr int kListed = 64;  // the callers the owner keeps
  const int listening = SocketsHeld();
  std::vector<int> connections;
  for (int i = 0; i < kListed; ++i) connections.push_back(connectWindowSocket(socket_.path));
  for (int fd : connections) ASSERT_GE(fd, 0);
  ASSERT_TRUE(pumpUntil([&] { return SocketsHeld() == listening + kListed; }, 10000)) << SocketsHeld();
  const pid_t owner = static_cast<pid_t>(pi_.dwProcessId);
  ASSERT_EQ(kill(owner, SIGSTOP), 0);
  ASSERT_TRUE(pumpUntil([&] { return State() == 'T'; }, 10000));
  ASSERT_TRUE(sendWindowRequest(connections.front(), Request(RemoteOp::Send, WM_USER + 5, 3, 0)));
  connections.push_back(connectWindowSocket(socket_.path));
  ASSERT_EQ(kill(owner, SIGCONT), 0);
  WindowReply reply{};
  EXPECT_TRUE(readWindowReply(connections.front(), reply));
  EXPECT_EQ(reply.ok, 1u);
  EXPECT_EQ(reply.result, 503);
  for (int fd : connections) close(fd);
  EXPECT_TRUE(OwnerAnswers());
}

// The private messages of a dialog stay in its process (the common dialogs read addresses from some of them); a
// dialog's other messages, and every window's private and registered messages, cross as values.
TEST_F(UserTest, OnlyMessagesOfValuesCrossToAWindow) {
  registerRecorder();
  WNDCLASSA dialog_class{};
  dialog_class.lpfnWndProc = DefWindowProcA;
  dialog_class.lpszClassName = "#32770";
  ASSERT_NE(RegisterClassA(&dialog_class), 0);
  const HWND plain = makeTop("Plain"), dialog = makeTop("Dialog", WS_POPUP, RECT{0, 0, 50, 50}, "#32770");
  const struct {
    HWND window;
    UINT msg;
    bool crosses;
  } cases[] = {
      {plain, WM_CLOSE, true},      {plain, WM_COMMAND, true},      {plain, WM_NCHITTEST, true},
      {plain, WM_USER + 1, true},   {plain, 0xC001, true},          {plain, WM_GETTEXT, false},
      {plain, WM_SETTEXT, false},   {plain, WM_TIMER, false},       {plain, WM_WININICHANGE, false},
      {plain, WM_NOTIFY, false},    {plain, WM_DESTROY, false},     {plain, 0x10000, false},
      {dialog, WM_USER + 1, false}, {dialog, WM_USER + 100, false}, {dialog, WM_APP, true},
      {dialog, WM_CLOSE, true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(wp::user::messageCrossesTo(*wp::user::findWindow(c.window), c.msg), c.crosses)
        << (c.window == plain ? "plain " : "dialog ") << std::hex << c.msg;
}

}  // namespace
