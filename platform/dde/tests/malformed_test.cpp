// Frames fed to a server by a raw socket client: each malformed one ends its conversation, never the server; those of
// a client that has left are not served.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dde/conversation.h"
#include "dde/server.h"
#include "dde/wire.h"
#include "dde_fixture.h"
#include "winport/dde_limits.h"

using namespace ddetest;
using namespace wp::dde;
using usertest::pumpUntil;

namespace {

class DdeMalformedTest : public DdeTest {
 protected:
  int rawConnect(DWORD server) {
    const std::string path = socketPath(server);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    return fd;
  }

  // Pumps the server until the raw connection is closed by it; false after five seconds.
  bool closedByServer(int fd) {
    return pumpUntil([fd] {
      char buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      return n == 0 || (n < 0 && errno != EAGAIN);
    });
  }
};

std::string header(uint32_t kind, uint32_t metaSize, uint64_t dataSize, uint32_t reserved = 0) {
  const FrameHeader h{kind, 1, metaSize, reserved, dataSize};
  return std::string(reinterpret_cast<const char *>(&h), sizeof h);
}

std::string connectFrame(const std::string &extra = "") {
  MetaWriter m;
  m.u32(1);
  m.u32(1);
  m.name("Local");
  m.name("Plot");
  return frameHead(FrameKind::Connect, 1, m.take() + extra, 0);
}

std::string transactionFrame(uint32_t type, uint32_t flags, const std::string &data) {
  MetaWriter m;
  m.u32(type);
  m.u32(CF_TEXT);
  m.name("Item");
  m.u32(flags);
  return frameHead(FrameKind::Transaction, 2, m.take(), data.size()) + data;
}

struct BadFrame {
  const char *what;
  bool connectFirst;  // sent after a proper connection, so the server sees XTYP_DISCONNECT
  std::string bytes;
};

TEST_F(DdeMalformedTest, EachBadFrameEndsItsConversationOnly) {
  const DWORD server = startLocalServer();
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    return c.type == XTYP_CONNECT ? flag(TRUE) : c.type == XTYP_EXECUTE ? flag(DDE_FACK) : nullptr;
  };
  std::string longName = std::string("\x04\0\0\0\x01\0\0\0", 8) + std::string("\x2C\x01", 2) + "abc";
  const BadFrame cases[] = {
      {"unknown kind", false, header(99, 0, 0)},
      {"reserved field set", false, header(1, 0, 0, 7)},
      {"description beyond the bound", false, header(1, 5000, 0)},
      {"data beyond the bound", false, header(3, 0, uint64_t{1} << 40)},
      {"data on a connect", false, header(1, 0, 16) + std::string(16, 'x')},
      {"a reply kind sent to a server", false, header(4, 0, 0)},
      {"a transaction before connecting", false, transactionFrame(XTYP_EXECUTE, 1, "x")},
      {"a name longer than its description", false, header(1, static_cast<uint32_t>(longName.size()), 0) + longName},
      {"bytes after the names", false, connectFrame("zz")},
      {"a second connect", true, connectFrame()},
      {"an unknown transaction type", true, transactionFrame(0x1234, 1, "x")},
      {"a poke without data", true, transactionFrame(XTYP_POKE, 0, "")},
      {"a request with the warm flag", true, transactionFrame(XTYP_REQUEST | XTYPF_NODATA, 0, "")},
  };
  size_t disconnects = 0;
  for (const BadFrame &bad : cases) {
    const int fd = rawConnect(server);
    std::string bytes = bad.bytes;
    if (bad.connectFirst) bytes = connectFrame() + bytes;
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())) << bad.what;
    EXPECT_TRUE(closedByServer(fd)) << bad.what;
    close(fd);
    if (bad.connectFirst) {
      ++disconnects;
      EXPECT_TRUE(pumpUntil([&] { return calls(XTYP_DISCONNECT).size() == disconnects; })) << bad.what;
    }
  }
  EXPECT_EQ(calls(XTYP_DISCONNECT).size(), disconnects);
  EXPECT_TRUE(calls(XTYP_EXECUTE).empty());
  // The server still serves.
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  HCONV conv = connect(client, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  UINT error;
  EXPECT_NE(transact(client, conv, XTYP_EXECUTE, "ok", nullptr, CF_TEXT, error), nullptr);
}

// A client that sends a transaction and leaves before the server reads it: nobody waits for the answer, so the
// transaction is not carried out.
TEST_F(DdeMalformedTest, ATransactionWhoseClientLeftIsNotServed) {
  const DWORD server = startLocalServer();
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    return c.type == XTYP_CONNECT ? flag(TRUE) : c.type == XTYP_EXECUTE ? flag(DDE_FACK) : nullptr;
  };
  for (const bool leaves : {false, true}) {
    recorded().clear();
    const int fd = rawConnect(server);
    const std::string bytes = connectFrame() + transactionFrame(XTYP_EXECUTE, kHasData, "[FileNew()]");
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    if (leaves) close(fd);
    EXPECT_TRUE(pumpUntil([&] { return !calls(XTYP_CONNECT_CONFIRM).empty(); })) << leaves;
    EXPECT_EQ(pumpUntil([&] { return !calls(XTYP_EXECUTE).empty(); }, 300), !leaves) << leaves;
    if (!leaves) close(fd);
    EXPECT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); })) << leaves;
  }
}

// The loop learns of a transaction's bytes, then runs another conversation's callback; meanwhile the transaction's
// client leaves. What the loop learnt is stale by then: the transaction is not served.
TEST_F(DdeMalformedTest, AClientThatLeftWhileAnotherWasServedIsNotServed) {
  const DWORD server = startLocalServer();
  const int first = rawConnect(server), second = rawConnect(server);
  static bool secondServedEarly;
  secondServedEarly = false;
  answer() = [this, second](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    if (c.type == XTYP_EXECUTE && c.data.rfind("[First()]", 0) == 0) {
      secondServedEarly = calls(XTYP_EXECUTE).size() > 1;
      close(second);
    }
    return c.type == XTYP_CONNECT ? flag(TRUE) : c.type == XTYP_EXECUTE ? flag(DDE_FACK) : nullptr;
  };
  // Connected one after the other, so the loop looks at the first before the second in one round.
  for (const int fd : {first, second}) {
    const std::string connect = connectFrame();
    ASSERT_EQ(write(fd, connect.data(), connect.size()), static_cast<ssize_t>(connect.size()));
    const size_t before = calls(XTYP_CONNECT_CONFIRM).size();
    ASSERT_TRUE(pumpUntil([&] { return calls(XTYP_CONNECT_CONFIRM).size() > before; }));
  }
  // Both transactions wait in their sockets before the loop looks again.
  for (const auto &[fd, text] : {std::pair{second, "[Second()]"}, std::pair{first, "[First()]"}}) {
    const std::string bytes = transactionFrame(XTYP_EXECUTE, kHasData, text);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  ASSERT_TRUE(pumpUntil([&] { return calls(XTYP_DISCONNECT).size() == 1; }));
  ASSERT_FALSE(secondServedEarly) << "the second transaction was served before the first: nothing was tested";
  ASSERT_EQ(calls(XTYP_EXECUTE).size(), 1u);
  EXPECT_EQ(calls(XTYP_EXECUTE)[0].data.rfind("[First()]", 0), 0u);
  close(first);
  EXPECT_TRUE(pumpUntil([&] { return calls(XTYP_DISCONNECT).size() == 2; }));
  EXPECT_EQ(calls(XTYP_EXECUTE).size(), 1u);
}

TEST_F(DdeMalformedTest, APeerThatStopsMidFrameIsDisconnected) {
  const DWORD server = startLocalServer();
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA { return flag(c.type == XTYP_CONNECT); };
  const int fd = rawConnect(server);
  // Announces half a gigabyte, sends a little and goes away.
  const std::string partial = connectFrame() + header(3, 0, uint64_t{1} << 29) + std::string(100, 'x');
  ASSERT_EQ(write(fd, partial.data(), partial.size()), static_cast<ssize_t>(partial.size()));
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_CONNECT_CONFIRM).empty(); }));
  close(fd);
  EXPECT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); }));
  EXPECT_TRUE(calls(XTYP_POKE).empty());
}

// The time-outs guard the loop against connections that never connect or never finish a frame; a conversation once
// established stays open however long it is quiet, and serves its client's next call.
TEST_F(DdeMalformedTest, AQuietConversationOutlastsEveryTimeOut) {
  struct Restore {
    QuietLimits before = setQuietLimits({50, 50});
    ~Restore() { setQuietLimits(before); }
  } shortened;
  const DWORD server = startLocalServer();
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    return c.type == XTYP_CONNECT ? flag(TRUE) : c.type == XTYP_EXECUTE ? flag(DDE_FACK) : nullptr;
  };
  const DWORD client = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  const HCONV conv = connect(client, "Local", "Plot");
  ASSERT_NE(conv, nullptr);
  UINT error = 0;
  ASSERT_NE(transact(client, conv, XTYP_EXECUTE, "[First()]", nullptr, CF_TEXT, error), nullptr) << error;
  // Made after the conversation's last call, so it has been quiet longer than either when each is closed.
  const int unconnected = rawConnect(server);
  const int midFrame = rawConnect(server);
  const std::string partial = connectFrame() + header(3, 0, 1000) + std::string(10, 'x');
  ASSERT_EQ(write(midFrame, partial.data(), partial.size()), static_cast<ssize_t>(partial.size()));
  EXPECT_TRUE(closedByServer(unconnected));
  EXPECT_TRUE(closedByServer(midFrame));
  close(unconnected);
  close(midFrame);
  EXPECT_NE(transact(client, conv, XTYP_EXECUTE, "[Again()]", nullptr, CF_TEXT, error), nullptr) << error;
  EXPECT_EQ(calls(XTYP_EXECUTE).size(), 2u);
}

// A client that floods a server busy in a callback: what waits for the callback to end stays bounded.
TEST_F(DdeMalformedTest, AFloodDuringACallbackIsHeldBackNotHoarded) {
  const DWORD server = startLocalServer();
  const int fd = rawConnect(server);
  const std::string execute = transactionFrame(XTYP_EXECUTE, kHasData, std::string(4096, 'x'));
  static size_t written, mostQueued;
  written = mostQueued = 0;
  answer() = [this, fd, &execute](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    if (c.type == XTYP_CONNECT) return flag(TRUE);
    if (c.type != XTYP_EXECUTE || calls(XTYP_EXECUTE).size() > 1) return flag(DDE_FACK);
    // The first execute: a nested loop runs while the client writes as fast as the server takes frames.
    const ConversationPtr conv = findConversation(c.conv);
    size_t offset = 0;                           // a frame cut short by a full socket is finished in a later round
    for (int round = 0; round < 600; ++round) {  // the loop reads a frame a turn
      for (;;) {
        const ssize_t n = send(fd, execute.data() + offset, execute.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) break;
        offset += static_cast<size_t>(n);
        if (offset < execute.size()) break;
        offset = 0;
        ++written;
      }
      usertest::pumpPending();
      mostQueued = std::max(mostQueued, conv->incoming.size());
    }
    return flag(DDE_FACK);
  };
  const std::string first = connectFrame() + execute;
  ASSERT_EQ(write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  ASSERT_TRUE(pumpUntil([&] { return written > 0; }));
  EXPECT_GE(mostQueued, kMaxQueuedFrames);  // the flood reached the bound
  EXPECT_LE(mostQueued, kMaxQueuedFrames + 64);
  EXPECT_LT(written, 1000u);  // and the client was held back
  close(fd);
}

// An execute announced longer than the server takes is refused as its description arrives: the conversation ends,
// nothing of its data is held and the callback never sees it; one of the longest length is served.
TEST_F(DdeMalformedTest, AnExecuteLongerThanTheServerTakesIsRefusedAtItsHeader) {
  const DWORD server = startLocalServer();
  ASSERT_TRUE(winport_dde_limit_data(server, XTYP_EXECUTE, 32768));
  EXPECT_FALSE(winport_dde_limit_data(server, XTYP_REQUEST, 1));
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    return c.type == XTYP_CONNECT ? flag(TRUE) : c.type == XTYP_EXECUTE ? flag(DDE_FACK) : nullptr;
  };
  const std::string gigabyte = transactionFrame(XTYP_EXECUTE, kHasData, "");
  std::string announced = gigabyte;  // the header of an execute of 1 GB, its data never sent
  FrameHeader head{};
  std::memcpy(&head, announced.data(), sizeof head);
  head.dataSize = uint64_t{1} << 30;
  std::memcpy(announced.data(), &head, sizeof head);
  for (const std::string &refused : {announced, transactionFrame(XTYP_EXECUTE, kHasData, std::string(32769, 'x'))}) {
    const int fd = rawConnect(server);
    const std::string bytes = connectFrame() + refused;
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_TRUE(closedByServer(fd));
    EXPECT_EQ(streamingTogether(), 0u);
    close(fd);
  }
  EXPECT_TRUE(calls(XTYP_EXECUTE).empty());
  const int fd = rawConnect(server);
  const std::string longest = connectFrame() + transactionFrame(XTYP_EXECUTE, kHasData, std::string(32768, 'x'));
  size_t sent = 0;
  ASSERT_TRUE(pumpUntil([&] {
    const ssize_t n = send(fd, longest.data() + sent, longest.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) sent += static_cast<size_t>(n);
    return calls(XTYP_EXECUTE).size() == 1;
  }));
  close(fd);
}

// Many clients announcing the largest pokes each send past the first chunk: the blocks they stream hold no more
// together than their bound; the connections past it are ended, and what they held is given back.
TEST_F(DdeMalformedTest, BlocksStreamingTogetherKeepToTheirBound) {
  const DWORD server = startLocalServer();
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    return c.type == XTYP_CONNECT ? flag(TRUE) : c.type == XTYP_POKE ? flag(DDE_FACK) : nullptr;
  };
  std::string head = transactionFrame(XTYP_POKE, kHasData, "");
  FrameHeader header{};
  std::memcpy(&header, head.data(), sizeof header);
  header.dataSize = kMaxData;
  std::memcpy(head.data(), &header, sizeof header);
  const std::string start = connectFrame() + head;
  constexpr size_t kClients = 5, kSent = (size_t{1} << 20) + 65536;  // past the first chunk of 1 MB
  struct Client {
    int fd;
    size_t sent = 0;
    bool closed = false;
  };
  std::vector<Client> clients;
  for (size_t i = 0; i < kClients; ++i) clients.push_back(Client{rawConnect(server)});
  const std::string zeros(65536, '\0');
  uint64_t most = 0;
  ASSERT_TRUE(pumpUntil(
      [&] {
        size_t done = 0;
        for (Client &c : clients) {
          if (!c.closed) {
            char buf[64];
            const ssize_t r = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
            c.closed = r == 0 || (r < 0 && errno != EAGAIN);
          }
          while (!c.closed && c.sent < start.size() + kSent) {
            const char *from = c.sent < start.size() ? start.data() + c.sent : zeros.data();
            const size_t left =
                c.sent < start.size() ? start.size() - c.sent : std::min(zeros.size(), start.size() + kSent - c.sent);
            const ssize_t n = send(c.fd, from, left, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) {
              c.closed = n < 0 && errno != EAGAIN;
              break;
            }
            c.sent += static_cast<size_t>(n);
          }
          done += c.closed || c.sent == start.size() + kSent;
        }
        most = std::max(most, streamingTogether());
        return done == kClients && streamingTogether() >= kMaxData;
      },
      20000));
  EXPECT_LE(most, kMaxStreamingTogether);
  // One block of the largest size streams; the others found no room beside it.
  EXPECT_TRUE(pumpUntil([&] {
    size_t closed = 0;
    for (Client &c : clients) {
      char buf[64];
      const ssize_t r = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
      c.closed = c.closed || r == 0 || (r < 0 && errno != EAGAIN);
      closed += c.closed;
    }
    return closed == kClients - 1;
  }));
  for (Client &c : clients) close(c.fd);
  EXPECT_TRUE(pumpUntil([] { return streamingTogether() == 0; }));
  EXPECT_TRUE(calls(XTYP_POKE).empty());
}

}  // namespace
