// Conversations with a server in a second process (the helper program).
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "base/handle_table.h"

#include "dde_fixture.h"

using namespace ddetest;
using usertest::pumpUntil;

namespace {

class DdeProcessTest : public DdeTest {
 protected:
  void SetUp() override {
    DdeTest::SetUp();
    startHelper("server Remote");
    client_ = makeInstance(CBF_FAIL_ALLSVRXACTIONS);
  }

  HCONV open(const char *topic = "Plot") {
    HCONV c = connect(client_, "REMOTE", topic);
    EXPECT_NE(c, nullptr);
    return c;
  }

  std::string requestText(HCONV conv, const char *item) {
    UINT error;
    HDDEDATA h = transact(client_, conv, XTYP_REQUEST, "", item, CF_TEXT, error);
    EXPECT_NE(h, nullptr) << item << " error " << std::hex << error;
    return h ? std::string(take(h).c_str()) : "";
  }

  DWORD client_ = 0;
};

TEST_F(DdeProcessTest, ExecutePokeAndRequestRoundTrip) {
  HCONV conv = open();
  UINT error;
  DWORD result = 0;
  EXPECT_NE(
      transact(client_, conv, XTYP_EXECUTE, std::string("[DoIt()]\0", 9), nullptr, CF_TEXT, error, 10000, &result),
      nullptr);
  EXPECT_EQ(error, static_cast<UINT>(DMLERR_NO_ERROR));
  EXPECT_EQ(result, static_cast<DWORD>(DDE_FACK));
  EXPECT_EQ(requestText(conv, "LastExecute"), "[DoIt()]");

  // A poke in CF_TEXT and one in a registered format come back byte for byte, with their exact sizes.
  const std::string text("1\t2\r\n3\t4\r\n\0", 11);
  EXPECT_NE(transact(client_, conv, XTYP_POKE, text, "Table", CF_TEXT, error), nullptr);
  std::string binary(4096, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
  const UINT fmt = RegisterClipboardFormatA("KORVEX8");
  EXPECT_NE(transact(client_, conv, XTYP_POKE, binary, "Data", fmt, error), nullptr);
  HDDEDATA h = transact(client_, conv, XTYP_REQUEST, "", "TABLE", CF_TEXT, error);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(take(h), text);
  h = transact(client_, conv, XTYP_REQUEST, "", "data", fmt, error);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(take(h), binary);
  // The same item in another format was never poked.
  EXPECT_EQ(transact(client_, conv, XTYP_REQUEST, "", "Data", CF_TEXT, error), nullptr);
  EXPECT_EQ(error, static_cast<UINT>(DMLERR_NOTPROCESSED));
  EXPECT_TRUE(DdeDisconnect(conv));
  EXPECT_FALSE(DdeDisconnect(conv));
}

TEST_F(DdeProcessTest, APokeHandleGivenToTheLayerIsSentAndFreed) {
  HCONV conv = open();
  const DWORD total = 3 * 32768 + 5;
  const UINT fmt = RegisterClipboardFormatA("KORVEXADDDATA8");
  HDDEDATA h = DdeCreateDataHandle(client_, nullptr, total, 0, hsz(client_, "Data"), fmt, 0);
  std::string expected(total, '\0');
  for (DWORD i = 0; i < total; ++i) expected[i] = static_cast<char>(i % 253);
  for (DWORD off = 0; off < total; off += 32768)
    DdeAddData(h, reinterpret_cast<LPBYTE>(expected.data() + off), std::min<DWORD>(32768, total - off), off);
  EXPECT_NE(DdeClientTransaction(reinterpret_cast<LPBYTE>(h), 0xFFFFFFFF, conv, hsz(client_, "Data"), fmt, XTYP_POKE,
                                 10000, nullptr),
            nullptr);
  EXPECT_FALSE(DdeFreeDataHandle(h));  // the layer freed it
  UINT error;
  HDDEDATA back = transact(client_, conv, XTYP_REQUEST, "", "Data", fmt, error);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(take(back), expected);
}

// Blocks large enough to travel as memory files go to the other process and come back in its reply, byte for
// byte, whether they were a handle filled in place or the caller's bytes; many of them leave no descriptor open.
TEST_F(DdeProcessTest, LargeBlocksGoAndComeBackWhole) {
  HCONV conv = open();
  const UINT fmt = RegisterClipboardFormatA("KORVEX8");
  const DWORD total = 3 * 1024 * 1024 + 13;
  std::string expected(total, '\0');
  for (DWORD i = 0; i < total; ++i) expected[i] = static_cast<char>((i * 2654435761u) >> 24);
  HDDEDATA h = DdeCreateDataHandle(client_, nullptr, total, 0, hsz(client_, "Data"), fmt, 0);
  for (DWORD off = 0; off < total; off += 32768)
    DdeAddData(h, reinterpret_cast<LPBYTE>(expected.data() + off), std::min<DWORD>(32768, total - off), off);
  ASSERT_NE(DdeClientTransaction(reinterpret_cast<LPBYTE>(h), 0xFFFFFFFF, conv, hsz(client_, "Data"), fmt, XTYP_POKE,
                                 10000, nullptr),
            nullptr);
  UINT error;
  HDDEDATA back = transact(client_, conv, XTYP_REQUEST, "", "Data", fmt, error);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(take(back), expected);

  const size_t baseline = openDescriptors();
  for (int round = 0; round < 40; ++round) {
    expected[static_cast<size_t>(round) * 4099] ^= 0x5A;
    ASSERT_NE(transact(client_, conv, XTYP_POKE, expected, "Data", fmt, error), nullptr) << round;
    back = transact(client_, conv, XTYP_REQUEST, "", "Data", fmt, error);
    ASSERT_NE(back, nullptr) << round;
    ASSERT_EQ(take(back), expected) << round;
  }
  EXPECT_EQ(openDescriptors(), baseline);
}

struct Refusal {
  UINT type;
  const char *bytes;
  const char *item;
  UINT error;
  DWORD status;
};

TEST_F(DdeProcessTest, BusyAndRefusedAnswersMapToErrors) {
  HCONV conv = open();
  const Refusal cases[] = {
      {XTYP_EXECUTE, "busy", nullptr, DMLERR_BUSY, DDE_FBUSY},
      {XTYP_EXECUTE, "refuse", nullptr, DMLERR_NOTPROCESSED, 0},
      {XTYP_POKE, "x", "Busy", DMLERR_BUSY, DDE_FBUSY},
      {XTYP_REQUEST, "", "NoSuchItem", DMLERR_NOTPROCESSED, 0},
      {XTYP_ADVSTART, "", "NoLoop", DMLERR_NOTPROCESSED, 0},
      {XTYP_ADVSTOP, "", "NeverStarted", DMLERR_NOTPROCESSED, 0},
  };
  for (const Refusal &r : cases) {
    UINT error;
    DWORD status = 0xDEAD;
    EXPECT_EQ(transact(client_, conv, r.type, std::string(r.bytes) + '\0', r.item, CF_TEXT, error, 10000, &status),
              nullptr)
        << r.bytes << r.item;
    EXPECT_EQ(error, r.error) << r.bytes;
    EXPECT_EQ(status, r.status) << r.bytes;
  }
  // The conversation is still good.
  EXPECT_EQ(requestText(conv, "LastExecute"), "");
}

TEST_F(DdeProcessTest, TimeOutIsOneCodeAndTheLateReplyIsDropped) {
  HCONV conv = open();
  UINT error;
  EXPECT_EQ(transact(client_, conv, XTYP_EXECUTE, std::string("hang 1500\0", 10), nullptr, CF_TEXT, error, 100),
            nullptr);
  EXPECT_EQ(error, 0x400Bu);
  EXPECT_EQ(transact(client_, conv, XTYP_REQUEST, "", "LastExecute", CF_TEXT, error, 100), nullptr);
  EXPECT_EQ(error, 0x400Bu);  // a request waits behind the hanging execute
  // The next answer on the conversation is its own, not one of the abandoned transactions.
  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, std::string("after\0", 6), nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(requestText(conv, "LastExecute"), "after");
  EXPECT_EQ(transact(client_, conv, XTYP_EXECUTE, "x", nullptr, CF_TEXT, error, TIMEOUT_ASYNC), nullptr);
  EXPECT_EQ(error, static_cast<UINT>(DMLERR_INVALIDPARAMETER));
}

TEST_F(DdeProcessTest, ConnectsAreAcceptedRefusedAndWild) {
  UINT error;
  EXPECT_EQ(connect(client_, "Remote", "Refuse"), nullptr);
  EXPECT_EQ(DdeGetLastError(client_), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
  EXPECT_EQ(connect(client_, "Nobody", "Plot"), nullptr);
  EXPECT_EQ(DdeGetLastError(client_), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
  // Service with no topic: the server's first pair becomes the conversation.
  HCONV wild = connect(client_, "Remote", nullptr);
  ASSERT_NE(wild, nullptr);
  EXPECT_EQ(requestText(wild, "ConfirmedTopic"), "Alpha");
  HCONV named = connect(client_, "Remote", "Beta");
  EXPECT_EQ(requestText(named, "ConfirmedTopic"), "Beta");
  HCONV any = connect(client_, nullptr, nullptr);
  ASSERT_NE(any, nullptr);
  EXPECT_NE(transact(client_, any, XTYP_EXECUTE, std::string("wild\0", 5), nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(requestText(named, "LastExecute"), "wild");
}

TEST_F(DdeProcessTest, AdviseLoopsDeliverUntilStopped) {
  HCONV conv = open("Plot");
  UINT error;
  EXPECT_NE(transact(client_, conv, XTYP_ADVSTART, "", "Temp", CF_TEXT, error), nullptr);
  EXPECT_NE(transact(client_, conv, XTYP_ADVSTART | XTYPF_NODATA, "", "Warm", CF_TEXT, error), nullptr);
  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, std::string("post TEMP\0", 10), nullptr, CF_TEXT, error), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_ADVDATA).empty(); }));
  Call hot = calls(XTYP_ADVDATA)[0];
  EXPECT_EQ(hot.conv, conv);
  EXPECT_EQ(hot.hsz1, "Plot");
  EXPECT_EQ(hot.hsz2, "Temp");  // the client's own spelling of its item
  EXPECT_EQ(hot.fmt, static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(hot.data, std::string("tick 1\0", 7));
  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, std::string("post Warm\0", 10), nullptr, CF_TEXT, error), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return calls(XTYP_ADVDATA).size() == 2; }));
  EXPECT_EQ(calls(XTYP_ADVDATA)[1].hsz2, "Warm");
  EXPECT_FALSE(calls(XTYP_ADVDATA)[1].hasData);  // a warm link's notice carries no data
  EXPECT_NE(transact(client_, conv, XTYP_ADVSTOP, "", "temp", CF_TEXT, error), nullptr);
  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, std::string("post Temp\0", 10), nullptr, CF_TEXT, error), nullptr);
  // Two round trips: the server has passed the notice's round before the second answer.
  requestText(conv, "AdviseRequests");
  EXPECT_EQ(requestText(conv, "AdviseRequests"), "1");
  EXPECT_EQ(calls(XTYP_ADVDATA).size(), 2u);
}

// A small picture travels in the stream, a large one in a memory file.
TEST_F(DdeProcessTest, ABitmapReplyArrivesAsThisProcesssOwnBitmap) {
  HCONV conv = open();
  const struct {
    const char *item;
    int width, height;
  } pictures[] = {{"Picture", 3, 2}, {"LargePicture", 1000, 600}};
  for (const auto &p : pictures) {
    SCOPED_TRACE(p.item);
    UINT error;
    HDDEDATA h = transact(client_, conv, XTYP_REQUEST, "", p.item, CF_BITMAP, error);
    ASSERT_NE(h, nullptr);
    DWORD size = 0;
    uint32_t value = 0;
    std::memcpy(&value, DdeAccessData(h, &size), sizeof value);
    EXPECT_EQ(size, 4u);
    DdeFreeDataHandle(h);
    HBITMAP bm = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(value));
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bm, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, p.width);
    EXPECT_EQ(info.bmHeight, p.height);
    std::vector<uint32_t> pixels(size_t(p.width) * p.height);
    const LONG bytes = static_cast<LONG>(pixels.size() * 4);
    EXPECT_EQ(GetBitmapBits(bm, bytes, pixels.data()), bytes);
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        wrong += (pixels[size_t(y) * p.width + x] & 0xFFFFFF) != 0x010000u * (x & 0xFF) + 0x000100u * (y & 0xFF) + 0x42;
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_EQ(requestText(conv, "PictureDeleted"), "1");  // the sender's object went with the reply
  }
}

TEST_F(DdeProcessTest, MetafileRepliesArriveAsThisProcesssOwnMetafiles) {
  HCONV conv = open();
  UINT error;
  auto handleOf = [&](UINT fmt) {
    HDDEDATA h = transact(client_, conv, XTYP_REQUEST, "", "Drawing", fmt, error);
    EXPECT_NE(h, nullptr) << fmt;
    uint32_t value = 0;
    DWORD size = 0;
    if (h) std::memcpy(&value, DdeAccessData(h, &size), sizeof value);
    if (h) DdeFreeDataHandle(h);
    EXPECT_EQ(size, 4u);
    return value;
  };
  // A 60 x 40 white DIB to play the pictures on.
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 60, -40, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  void *bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bm);
  auto pixel = [&](int x, int y) { return static_cast<uint32_t *>(bits)[y * 60 + x] & 0xFFFFFF; };
  auto clear = [&] { std::memset(bits, 0xFF, 60 * 40 * 4); };

  HENHMETAFILE emf = static_cast<HENHMETAFILE>(UlongToHandle(handleOf(CF_ENHMETAFILE)));
  ENHMETAHEADER hdr{};
  ASSERT_TRUE(GetEnhMetaFileHeader(emf, sizeof hdr, &hdr));
  EXPECT_EQ(hdr.rclBounds.left, 10);
  EXPECT_EQ(hdr.rclBounds.bottom, 29);
  clear();
  const RECT at{10, 10, 40, 30};
  ASSERT_TRUE(PlayEnhMetaFile(dc, emf, &at));
  EXPECT_EQ(pixel(20, 20), 0xFF0000u);
  EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);
  EXPECT_TRUE(DeleteEnhMetaFile(emf));

  HGLOBAL block = UlongToHandle(handleOf(CF_METAFILEPICT));
  ASSERT_EQ(GlobalSize(block), sizeof(METAFILEPICT));
  const METAFILEPICT pict = *static_cast<METAFILEPICT *>(GlobalLock(block));
  GlobalUnlock(block);
  EXPECT_EQ(pict.mm, MM_ANISOTROPIC);
  EXPECT_EQ(pict.xExt, 1000);
  EXPECT_EQ(pict.yExt, 500);
  clear();
  ASSERT_TRUE(PlayMetaFile(dc, static_cast<HMETAFILE>(UlongToHandle(pict.hMF))));
  EXPECT_EQ(pixel(20, 20), 0xFF0000u);
  EXPECT_EQ(pixel(45, 20), 0xFFFFFFu);
  EXPECT_TRUE(DeleteMetaFile(static_cast<HMETAFILE>(UlongToHandle(pict.hMF))));
  GlobalFree(block);
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
  EXPECT_EQ(requestText(conv, "DrawingDeleted"), "1");  // the sender's objects went with the replies
}

TEST_F(DdeProcessTest, AServerKilledMidTransactionEndsTheConversation) {
  HCONV conv = open();
  UINT error;
  EXPECT_EQ(transact(client_, conv, XTYP_EXECUTE, std::string("die\0", 4), nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(error, static_cast<UINT>(DMLERR_SERVER_DIED));
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); }));
  EXPECT_EQ(calls(XTYP_DISCONNECT)[0].conv, conv);
  EXPECT_EQ(transact(client_, conv, XTYP_EXECUTE, "x", nullptr, CF_TEXT, error), nullptr);
  EXPECT_EQ(error, static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
  EXPECT_TRUE(DdeDisconnect(conv));
  EXPECT_EQ(connect(client_, "Remote", "Plot"), nullptr);
}

// The files of a server that was killed stay behind; a connection passes them over for the server that serves
// the name now.
TEST_F(DdeProcessTest, ADeadServersFilesArePassedOver) {
  Sleep(50);  // the folder's time lies back far enough for a look to be kept
  HCONV conv = open();
  UINT error;
  EXPECT_EQ(transact(client_, conv, XTYP_EXECUTE, std::string("die\0", 4), nullptr, CF_TEXT, error), nullptr);
  const std::string dead = folder_ + "/run/winport/dde/" + std::to_string(helper_.dwProcessId) + "-1.names";
  EXPECT_EQ(access(dead.c_str(), F_OK), 0);
  CloseHandle(helper_.hProcess);
  CloseHandle(helper_.hThread);
  helper_ = PROCESS_INFORMATION{};
  startHelper("server Remote");
  conv = open();
  EXPECT_EQ(requestText(conv, "Disconnects"), "0");  // the new server
}

// Conversations opened and closed many times, each by an instance of its own as the client library does, leave
// no descriptor, handle or conversation behind on either side beyond the one connection kept for the next.
TEST_F(DdeProcessTest, ManyShortConversationsLeaveNothingBehind) {
  HCONV probe = open();
  EXPECT_EQ(requestText(probe, "Disconnects"), "0");
  size_t serverBefore = 0, before = 0, handles = 0;
  constexpr int kCycles = 200;
  for (int i = 0; i < kCycles; ++i) {
    if (i == 1) {  // counted once the first conversation has left its connection
      serverBefore = openDescriptors(static_cast<pid_t>(helper_.dwProcessId));
      before = openDescriptors();
      handles = wp::handles::liveCount();
    }
    DWORD inst = 0;
    ASSERT_EQ(DdeInitializeA(&inst, silentCallback, CBF_FAIL_ALLSVRXACTIONS, 0), 0u);
    HCONV conv = connect(inst, "Remote", "Plot");
    ASSERT_NE(conv, nullptr);
    UINT error;
    EXPECT_NE(transact(inst, conv, XTYP_EXECUTE, "[Step()]", nullptr, CF_TEXT, error), nullptr);
    EXPECT_TRUE(DdeDisconnect(conv));
    EXPECT_TRUE(DdeUninitialize(inst));
  }
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(wp::handles::liveCount(), handles);
  // The server sees each end as its connection closes, in its own time.
  EXPECT_TRUE(pumpUntil([&] { return requestText(probe, "Disconnects") == std::to_string(kCycles); }));
  EXPECT_EQ(openDescriptors(static_cast<pid_t>(helper_.dwProcessId)), serverBefore);
}

TEST_F(DdeProcessTest, AServerThatDisconnectsIsSeenAsDisconnect) {
  HCONV conv = open();
  UINT error;
  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, std::string("Quit\0", 5), nullptr, CF_TEXT, error), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); }));
  EXPECT_EQ(calls(XTYP_DISCONNECT)[0].conv, conv);
}

// Set by a timer of the client while it waits for a transaction: whether the server's window was seen disabled.
HWND g_watched = nullptr;
bool g_seenDisabled = false;
void CALLBACK watchWindow(HWND, UINT, UINT_PTR, DWORD) {
  g_seenDisabled = g_seenDisabled || !IsWindowEnabled(g_watched);
}

// A transaction's window changes reach the server's window list once, before the reply: a window disabled and
// enabled again (a command run's lock-out) leaves the list as it is, one hidden is listed hidden when the
// transaction returns, and a nested loop of the transaction lists its disabled window while it waits.
TEST_F(DdeProcessTest, ATransactionsWindowChangesAreListedOnceBeforeTheReply) {
  HCONV conv = open();
  const HWND frame = FindWindowA("DdeHelperFrame", nullptr);
  ASSERT_NE(frame, nullptr);
  const std::string list = folder_ + "/run/winport/windows-" + std::to_string(helper_.dwProcessId);
  struct stat before {};
  ASSERT_EQ(stat(list.c_str(), &before), 0);
  UINT error;
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, "lock", nullptr, CF_TEXT, error), nullptr);
  struct stat after {};
  ASSERT_EQ(stat(list.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not written again
  EXPECT_TRUE(IsWindowEnabled(frame));

  g_watched = frame;
  g_seenDisabled = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, watchWindow);
  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, "modal 400", nullptr, CF_TEXT, error), nullptr);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_seenDisabled);
  EXPECT_TRUE(IsWindowEnabled(frame));

  EXPECT_NE(transact(client_, conv, XTYP_EXECUTE, "hide", nullptr, CF_TEXT, error), nullptr);
  EXPECT_FALSE(IsWindowVisible(frame));
}

class DdeClientProcessTest : public DdeTest {};

TEST_F(DdeClientProcessTest, AClientProcessThatDiesDisconnects) {
  startLocalServer();
  answer() = [](const Call &c, HSZ, HSZ, HDDEDATA) -> HDDEDATA {
    return c.type == XTYP_CONNECT || c.type == XTYP_EXECUTE ? flag(c.type == XTYP_CONNECT ? TRUE : DDE_FACK) : nullptr;
  };
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::string line = "winport_dde_helper client local Sheet";
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &helper_));
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_EXECUTE).empty(); }, 10000));
  const Call confirm = calls(XTYP_CONNECT_CONFIRM).at(0);
  EXPECT_EQ(confirm.hsz1, "Sheet");
  EXPECT_EQ(confirm.hsz2, "Local");  // the server's own spelling
  EXPECT_EQ(confirm.data2, 0u);      // not a self-conversation
  EXPECT_EQ(calls(XTYP_EXECUTE)[0].data, std::string("hello\0", 6));
  EXPECT_TRUE(TerminateProcess(helper_.hProcess, 1));
  ASSERT_TRUE(pumpUntil([&] { return !calls(XTYP_DISCONNECT).empty(); }));
  EXPECT_EQ(calls(XTYP_DISCONNECT)[0].conv, confirm.conv);
}

}  // namespace
