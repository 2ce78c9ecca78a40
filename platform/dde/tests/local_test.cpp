// Conversations within this process: self-conversations, callbacks inside nested loops, servers that end inside
// their own callbacks, callback filters, and peers of another user.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "dde/channel.h"
#include "dde_fixture.h"

using namespace ddetest;
using usertest::pumpUntil;

namespace {

class DdeLocalTest : public DdeTest {};

HDDEDATA acceptAll(const Call &c, HSZ, HSZ, HDDEDATA) {
  switch (c.type) {
    case XTYP_CONNECT: return flag(TRUE);
    case XTYP_EXECUTE:
    case XTYP_POKE: return flag(DDE_FACK);
    default: return nullptr;
  }
}

TEST_F(DdeLocalTest, AnInstanceTalksToItself) {
  const DWORD inst = startLocalServer();
  answer() = [inst](const Call &c, HSZ, HSZ item, HDDEDATA) -> HDDEDATA {
    if (c.type == XTYP_REQUEST) return textData(inst, "self " + c.hsz2, item);
    return acceptAll(c, nullptr, nullptr, nullptr);
  };
  HCONV conv = connect(inst, "LOCAL", "Doc<1>");
  ASSERT_NE(conv, nullptr);
  ASSERT_EQ(calls(XTYP_CONNECT).size(), 1u);
  EXPECT_EQ(calls(XTYP_CONNECT)[0].hsz1, "Doc<1>");
  EXPECT_EQ(calls(XTYP_CONNECT)[0].hsz2, "Local");
  EXPECT_EQ(calls(XTYP_CONNECT)[0].data2, static_cast<ULONG_PTR>(TRUE));  // same instance
  ASSERT_EQ(calls(XTYP_CONNECT_CONFIRM).size(), 1u);
  const HCONV serverSide = calls(XTYP_CONNECT_CONFIRM)[0].conv;
  EXPECT_NE(serverSide, conv);
  UINT error;
  HDDEDATA h = transact(inst, conv, XTYP_REQUEST, "", "Curve050", CF_TEXT, error);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(take(h), std::string("self Curve050\0", 14));
  EXPECT_NE(transact(inst, conv, XTYP_EXECUTE, std::string("[Run]\0", 6), nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(calls(XTYP_EXECUTE).at(0).conv, serverSide);
  EXPECT_TRUE(DdeDisconnect(conv));
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); }));
  EXPECT_EQ(calls(XTYP_DISCONNECT)[0].conv, serverSide);  // the partner's end, not the caller's
  EXPECT_EQ(calls(XTYP_DISCONNECT).size(), 1u);
}

TEST_F(DdeLocalTest, TheWaitOfATransactionKeepsTheLoopRunning) {
  const DWORD inst = startLocalServer();
  answer() = acceptAll;
  HCONV conv = connect(inst, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  HWND w = usertest::makeTop();
  ASSERT_TRUE(PostMessageA(w, WM_USER + 7, 0, 0));
  PostQuitMessage(5);
  UINT error;
  EXPECT_NE(transact(inst, conv, XTYP_EXECUTE, "x", nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(usertest::messagesOf(w, {WM_USER + 7}).size(), 1u);  // dispatched during the wait
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // the quit met by the wait is still there
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 5u);
}

// A poke of a handle that took over the caller's block: the bytes travel from where they lie, the server reads
// them in its own handle, and the block goes back to the caller once sent.
TEST_F(DdeLocalTest, APokedHandleSendsTheBytesItTookOver) {
  const DWORD inst = startLocalServer();
  answer() = acceptAll;
  HCONV conv = connect(inst, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  std::string block(3 << 20, '\0');  // larger than a socket takes at once
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 % 253);
  struct Release {
    int count = 0;
    static void note(void *context, void *) { ++static_cast<Release *>(context)->count; }
  } release;
  HSZ item = hsz(inst, "Data");
  HDDEDATA h = winport_dde_adopt_data(inst, reinterpret_cast<LPBYTE>(block.data()), static_cast<DWORD>(block.size()),
                                      Release::note, &release, CF_TEXT, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(
      DdeClientTransaction(reinterpret_cast<LPBYTE>(h), 0xFFFFFFFF, conv, item, CF_TEXT, XTYP_POKE, 10000, nullptr),
      nullptr);
  EXPECT_EQ(release.count, 1);
  ASSERT_EQ(calls(XTYP_POKE).size(), 1u);
  EXPECT_TRUE(calls(XTYP_POKE)[0].data == block);
  EXPECT_FALSE(DdeFreeDataHandle(h));  // the layer freed it
}

TEST_F(DdeLocalTest, SelfConnectionsCanBeRefused) {
  const DWORD inst = makeInstance(CBF_FAIL_SELFCONNECTIONS);
  ASSERT_NE(DdeNameService(inst, hsz(inst, "Local"), nullptr, DNS_REGISTER), nullptr);
  answer() = acceptAll;
  EXPECT_EQ(connect(inst, "Local", "Plot"), nullptr);
  const DWORD other = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  EXPECT_NE(connect(other, "Local", "Plot"), nullptr);
  EXPECT_EQ(calls(XTYP_CONNECT).size(), 1u);
}

// Servers are found by what the folder holds now: a server that ends and another that takes its name at once,
// and a name given up, are seen by the next connection, also after looks that found the folder unchanged.
TEST_F(DdeLocalTest, AServerThatStartsAgainIsFoundAtOnce) {
  answer() = acceptAll;
  const DWORD first = startLocalServer();
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  Sleep(50);  // the folder's time lies back far enough for a look to be kept
  for (int i = 0; i < 2; ++i) {
    HCONV conv = connect(client, "Local", "Plot");
    ASSERT_NE(conv, nullptr);
    EXPECT_TRUE(DdeDisconnect(conv));
  }
  EXPECT_TRUE(DdeUninitialize(first));
  EXPECT_EQ(connect(client, "Local", "Plot"), nullptr);
  const DWORD second = startLocalServer();
  HCONV conv = connect(client, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  EXPECT_TRUE(DdeDisconnect(conv));
  ASSERT_NE(DdeNameService(second, hsz(second, "Local"), nullptr, DNS_UNREGISTER), nullptr);
  EXPECT_EQ(connect(client, "Local", "Plot"), nullptr);
  ASSERT_NE(DdeNameService(second, hsz(second, "Other"), nullptr, DNS_REGISTER), nullptr);
  EXPECT_NE(connect(client, "OTHER", "Plot"), nullptr);
}

TEST_F(DdeLocalTest, CallbackFiltersAnswerWithoutTheCallback) {
  const DWORD inst = startLocalServer();
  answer() = acceptAll;
  ASSERT_EQ(DdeInitializeA(const_cast<DWORD *>(&inst), silentCallback,
                           CBF_FAIL_EXECUTES | CBF_FAIL_POKES | CBF_FAIL_REQUESTS | CBF_SKIP_CONNECT_CONFIRMS, 0),
            0u);  // re-initialising changes the filters only
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  HCONV conv = connect(client, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  UINT error;
  for (UINT type : {UINT{XTYP_EXECUTE}, UINT{XTYP_POKE}, UINT{XTYP_REQUEST}}) {
    EXPECT_EQ(transact(client, conv, type, "x", "Item", CF_TEXT, error), nullptr);
    EXPECT_EQ(error, static_cast<UINT>(DMLERR_NOTPROCESSED));
  }
  EXPECT_TRUE(calls(XTYP_CONNECT_CONFIRM).empty());
  EXPECT_TRUE(calls(XTYP_EXECUTE).empty());
  EXPECT_TRUE(calls(XTYP_POKE).empty());
  EXPECT_TRUE(calls(XTYP_REQUEST).empty());
}

// A server busy in a nested loop: a transaction on another conversation reaches it inside that loop and is
// answered busy by the server's own flag; the outer transaction then completes.
TEST_F(DdeLocalTest, CallbacksRunInNestedLoopsAndBusyAnswersComeBack) {
  startLocalServer();
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  static HCONV second;
  static bool busy;
  static UINT nestedError;
  static DWORD nestedStatus;
  second = nullptr;
  busy = false;
  nestedError = 0;
  nestedStatus = 0;
  answer() = [client](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    if (c.type == XTYP_CONNECT) return flag(TRUE);
    if (c.type != XTYP_EXECUTE) return nullptr;
    if (busy) return flag(DDE_FBUSY);
    busy = true;
    // A message box's loop would do the same: the nested transaction is served while this one runs.
    EXPECT_EQ(transact(client, second, XTYP_EXECUTE, "inner", nullptr, CF_TEXT, nestedError, 5000, &nestedStatus),
              nullptr);
    busy = false;
    return flag(DDE_FACK);
  };
  HCONV first = connect(client, "Local", "Plot");
  second = connect(client, "Local", "Plot");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  UINT error;
  EXPECT_NE(transact(client, first, XTYP_EXECUTE, "outer", nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(nestedError, static_cast<UINT>(DMLERR_BUSY));
  EXPECT_EQ(nestedStatus, static_cast<DWORD>(DDE_FBUSY));
  EXPECT_EQ(calls(XTYP_EXECUTE).size(), 2u);
}

// A callback that returns CBR_BLOCK leaves the transaction waiting, unanswered, until the server enables its
// callbacks again; it is then served, and its client gets that answer.
TEST_F(DdeLocalTest, ABlockedTransactionIsServedOnceCallbacksAreEnabled) {
  static DWORD server;
  static int requests;
  server = startLocalServer();
  requests = 0;
  answer() = [](const Call &c, HSZ, HSZ item, HDDEDATA) -> HDDEDATA {
    if (c.type == XTYP_CONNECT) return flag(TRUE);
    if (c.type != XTYP_REQUEST) return nullptr;
    return ++requests == 1 ? CBR_BLOCK : textData(server, "served", item);
  };
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  HCONV conv = connect(client, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  // The server enables its callbacks from a timer while the client waits.
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
    EXPECT_TRUE(DdeEnableCallback(server, nullptr, EC_ENABLEALL));
  });
  const DWORD start = GetTickCount();
  UINT error;
  HDDEDATA h = transact(client, conv, XTYP_REQUEST, "", "Item", CF_TEXT, error);
  const DWORD waited = GetTickCount() - start;
  KillTimer(nullptr, timer);
  ASSERT_NE(h, nullptr) << error;
  EXPECT_EQ(take(h), std::string("served\0", 7));
  EXPECT_GE(waited, 150u);
  EXPECT_EQ(requests, 2);
  // The one command taken is EC_ENABLEALL.
  EXPECT_FALSE(DdeEnableCallback(server, nullptr, EC_ENABLEALL + 1));
  EXPECT_EQ(DdeGetLastError(server), static_cast<UINT>(DMLERR_INVALIDPARAMETER));
}

// What a server may do to itself inside its own callback, and what its client sees.
struct InsideCallback {
  const char *what;
  void (*act)(DWORD server, HCONV serverSide);
  UINT error;  // of the execute
  bool conversationGoesOn;
  bool serviceStays;  // a new connection finds the service
};

TEST_F(DdeLocalTest, AServerActingOnItselfInsideACallbackSurvivesIt) {
  const InsideCallback cases[] = {
      {"unregisters its service",
       [](DWORD s, HCONV) { EXPECT_NE(DdeNameService(s, nullptr, nullptr, DNS_UNREGISTER), nullptr); }, DMLERR_NO_ERROR,
       true, false},
      {"ends its instance", [](DWORD s, HCONV) { EXPECT_TRUE(DdeUninitialize(s)); }, DMLERR_SERVER_DIED, false, false},
      {"disconnects the conversation (after the answer)", [](DWORD, HCONV c) { EXPECT_TRUE(DdeDisconnect(c)); },
       DMLERR_NO_ERROR, false, true},
  };
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  for (const InsideCallback &k : cases) {
    const DWORD server = startLocalServer();
    answer() = [server, &k](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
      if (c.type == XTYP_EXECUTE) k.act(server, c.conv);
      return acceptAll(c, nullptr, nullptr, nullptr);
    };
    recorded().clear();
    DdeGetLastError(client);  // clears what the case before left
    HCONV conv = connect(client, "Local", "Plot");
    ASSERT_NE(conv, nullptr) << k.what;
    UINT error;
    const bool done = transact(client, conv, XTYP_EXECUTE, "[FileExit()]", nullptr, CF_TEXT, error) != nullptr;
    EXPECT_EQ(done, k.error == DMLERR_NO_ERROR) << k.what;
    EXPECT_EQ(error, k.error) << k.what;
    if (k.conversationGoesOn) {
      EXPECT_NE(transact(client, conv, XTYP_POKE, "data", "Item", CF_TEXT, error), nullptr) << k.what;
    } else {
      EXPECT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); })) << k.what;
      EXPECT_EQ(calls(XTYP_DISCONNECT).at(0).conv, conv) << k.what;  // the client's side
    }
    HCONV again = connect(client, "Local", "Plot");
    EXPECT_EQ(again != nullptr, k.serviceStays) << k.what;
    DdeDisconnect(again);
    DdeNameService(server, nullptr, nullptr, DNS_UNREGISTER);
  }
}

TEST_F(DdeLocalTest, PeerUidCheck) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(wp::dde::peerHasUid(pair[0], getuid()));
  EXPECT_FALSE(wp::dde::peerHasUid(pair[0], getuid() + 1));
  close(pair[0]);
  close(pair[1]);
}

// A process of another user reaching the socket (through a link made for the test) is turned away before any
// callback. Needs the right to change users.
TEST_F(DdeLocalTest, APeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to run a process as another user";
  const DWORD server = startLocalServer();
  answer() = acceptAll;
  const std::string open = folder_ + "/open.sock";
  ASSERT_EQ(link(socketPath(server).c_str(), open.c_str()), 0);
  ASSERT_EQ(chmod(open.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  const pid_t child = fork();
  if (child == 0) {
    // Exit codes: 0 turned away, 1 not connected, 2 answered.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, open.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) _exit(1);
    wp::dde::MetaWriter meta;
    meta.u32(1);
    meta.u32(1);
    meta.name("Local");
    meta.name("Plot");
    const std::string frame = wp::dde::frameHead(wp::dde::FrameKind::Connect, 1, meta.take(), 0);
    if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) < 0) _exit(0);
    char byte;
    _exit(read(fd, &byte, 1) > 0 ? 2 : 0);
  }
  int status = -1;
  ASSERT_TRUE(pumpUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(calls(XTYP_CONNECT).empty());
}

}  // namespace
