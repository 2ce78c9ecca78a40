// The connection of a conversation that its client ended, kept for the client's next conversation with the same
// server.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "dde/conversation.h"
#include "dde/idle_connections.h"

#include "dde_fixture.h"

using namespace ddetest;
using usertest::pumpUntil;

namespace {

class DdeKeptConnectionTest : public DdeTest {
 protected:
  void SetUp() override {
    DdeTest::SetUp();
    startHelper("server Remote");
    probeInst_ = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
    probe_ = connect(probeInst_, "Remote", "Plot");
    ASSERT_NE(probe_, nullptr);
  }

  // A client-library call's course: an instance of its own, one conversation, `step` on it, the end of both.
  // Returns the identity of the connection that carried the conversation (0 when none was made).
  static ino_t shortConversation(const std::function<void(DWORD, HCONV)> &step, const char *topic = "Plot") {
    DWORD inst = 0;
    EXPECT_EQ(DdeInitializeA(&inst, silentCallback, CBF_FAIL_ALLSVRXACTIONS, 0), 0u);
    const HCONV conv = connect(inst, "Remote", topic);
    const ino_t connection = conv ? connectionOf(conv) : 0;
    if (conv) {
      step(inst, conv);
      EXPECT_TRUE(DdeDisconnect(conv));
    }
    EXPECT_TRUE(DdeUninitialize(inst));
    return connection;
  }

  static ino_t connectionOf(HCONV conv) {
    struct stat st {};
    const wp::dde::ConversationPtr c = wp::dde::findConversation(conv);
    return c && fstat(c->channel.fd(), &st) == 0 ? st.st_ino : 0;
  }

  std::string text(const char *item) {
    UINT error;
    HDDEDATA h = transact(probeInst_, probe_, XTYP_REQUEST, "", item, CF_TEXT, error);
    return h ? std::string(take(h).c_str()) : "";
  }

  // Waits until the server has seen `count` conversations end.
  bool disconnectsReach(int count) {
    return pumpUntil([&] { return text("Disconnects") == std::to_string(count); });
  }

  std::string helperSocket() const {
    return folder_ + "/run/winport/dde/" + std::to_string(helper_.dwProcessId) + "-1.sock";
  }

  static void execute(DWORD inst, HCONV conv, const char *command, bool answered = true, DWORD timeout = 10000) {
    UINT error;
    EXPECT_EQ(
        transact(inst, conv, XTYP_EXECUTE, std::string(command) + '\0', nullptr, CF_TEXT, error, timeout) != nullptr,
        answered)
        << command;
  }

  DWORD probeInst_ = 0;
  HCONV probe_ = nullptr;
};

TEST_F(DdeKeptConnectionTest, TheNextConversationTakesTheConnectionUnlessSomethingCanStillArrive) {
  struct Case {
    const char *what;
    std::function<void(DWORD, HCONV)> step;
    bool kept;
  };
  const Case cases[] = {
      {"an execute", [](DWORD inst, HCONV conv) { execute(inst, conv, "[Step()]"); }, true},
      {"nothing", [](DWORD, HCONV) {}, true},
      {"an advise loop",
       [](DWORD inst, HCONV conv) {
         UINT error;
         EXPECT_NE(transact(inst, conv, XTYP_ADVSTART, "", "Temp", CF_TEXT, error), nullptr);
       },
       false},
      {"an answer given up on", [](DWORD inst, HCONV conv) { execute(inst, conv, "hang 300", false, 50); }, false},
  };
  int ended = 0;
  for (const Case &c : cases) {
    const ino_t first = shortConversation(c.step);
    ASSERT_NE(first, 0u) << c.what;
    // The server sees the conversation end as it ends, not when the connection closes.
    EXPECT_TRUE(disconnectsReach(++ended)) << c.what;
    const ino_t next = shortConversation([](DWORD inst, HCONV conv) { execute(inst, conv, "[Next()]"); });
    EXPECT_EQ(next == first, c.kept) << c.what;
    EXPECT_TRUE(disconnectsReach(++ended)) << c.what;
    EXPECT_EQ(text("LastExecute"), "[Next()]") << c.what;
  }
}

TEST_F(DdeKeptConnectionTest, ARefusedConnectLeavesTheConnectionForTheNext) {
  const ino_t first = shortConversation([](DWORD, HCONV) {});
  DWORD inst = 0;
  ASSERT_EQ(DdeInitializeA(&inst, silentCallback, CBF_FAIL_ALLSVRXACTIONS, 0), 0u);
  EXPECT_EQ(connect(inst, "Remote", "Refuse"), nullptr);
  EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
  EXPECT_TRUE(DdeUninitialize(inst));
  EXPECT_EQ(shortConversation([](DWORD i, HCONV conv) { execute(i, conv, "[After()]"); }), first);
  EXPECT_EQ(text("LastExecute"), "[After()]");
  EXPECT_EQ(text("ConfirmedTopic"), "Plot");
}

// A kept connection that its server closed meanwhile is replaced by a new one, once.
TEST_F(DdeKeptConnectionTest, AClosedKeptConnectionIsReplaced) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
  close(pair[1]);
  struct stat dead {};
  ASSERT_EQ(fstat(pair[0], &dead), 0);
  wp::dde::keepIdleConnection(helperSocket(), pair[0]);
  const ino_t used = shortConversation([](DWORD inst, HCONV conv) { execute(inst, conv, "[Fresh()]"); });
  EXPECT_NE(used, 0u);
  EXPECT_NE(used, dead.st_ino);
  EXPECT_EQ(text("LastExecute"), "[Fresh()]");
}

// Every connect looks at the servers' folder itself: once it is open to others or another folder stands in its
// place, no server is found through it, though a connection to the server is kept.
TEST_F(DdeKeptConnectionTest, EveryConnectChecksTheServersFolder) {
  const std::string dde = folder_ + "/run/winport/dde", aside = dde + ".aside";
  const auto moveAside = [&] { return rename(dde.c_str(), aside.c_str()) == 0; };
  const auto moveBack = [&] { return rename(aside.c_str(), dde.c_str()) == 0; };
  struct Case {
    const char *what;
    std::function<bool()> change, undo;
  };
  const Case cases[] = {
      {"opened to others", [&] { return chmod(dde.c_str(), 0755) == 0; },
       [&] { return chmod(dde.c_str(), 0700) == 0; }},
      {"an empty folder in its place", [&] { return moveAside() && mkdir(dde.c_str(), 0700) == 0; },
       [&] { return rmdir(dde.c_str()) == 0 && moveBack(); }},
      {"a link in its place", [&] { return moveAside() && symlink(aside.c_str(), dde.c_str()) == 0; },
       [&] { return unlink(dde.c_str()) == 0 && moveBack(); }},
  };
  for (const Case &c : cases) {
    const ino_t kept = shortConversation([](DWORD, HCONV) {});
    EXPECT_NE(kept, 0u) << c.what;
    ASSERT_TRUE(c.change()) << c.what;
    EXPECT_EQ(shortConversation([](DWORD, HCONV) {}), 0u) << c.what;
    ASSERT_TRUE(c.undo()) << c.what;
    EXPECT_EQ(shortConversation([](DWORD inst, HCONV conv) { execute(inst, conv, "[Back()]"); }), kept) << c.what;
    EXPECT_EQ(text("LastExecute"), "[Back()]") << c.what;
  }
}

// A forked child never talks on its parent's kept connections; both go on talking to the server.
TEST_F(DdeKeptConnectionTest, AForkedChildMakesItsOwnConnection) {
  const ino_t parents = shortConversation([](DWORD, HCONV) {});
  const pid_t child = fork();
  if (child == 0) {
    DWORD inst = 0;
    bool ok = DdeInitializeA(&inst, silentCallback, CBF_FAIL_ALLSVRXACTIONS, 0) == 0;
    const HCONV conv = ok ? connect(inst, "Remote", "Plot") : nullptr;
    ok = conv && connectionOf(conv) != parents &&
         DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>("[Child()]")), 10, conv, nullptr, CF_TEXT,
                              XTYP_EXECUTE, 10000, nullptr) != nullptr;
    _exit(ok ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(text("LastExecute"), "[Child()]");
  EXPECT_EQ(shortConversation([](DWORD inst, HCONV conv) { execute(inst, conv, "[Parent()]"); }), parents);
  EXPECT_EQ(text("LastExecute"), "[Parent()]");
}

}  // namespace
