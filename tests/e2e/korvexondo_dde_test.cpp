// korvexondo started headless and driven over its DDE service by this process, as a client program drives it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <winport.h>

#include "plot_record_builder.h"
#include "stalled_peers.h"

namespace {

struct Advised {
  std::string topic, item;
  bool with_data;
};
std::vector<Advised> advised;  // each advise received
DWORD client_instance = 0;

HDDEDATA CALLBACK ClientCallback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  if (type != XTYP_ADVDATA) return nullptr;
  char topic_name[64] = "", item_name[64] = "";
  DdeQueryStringA(client_instance, topic, topic_name, sizeof topic_name, CP_WINANSI);
  DdeQueryStringA(client_instance, item, item_name, sizeof item_name, CP_WINANSI);
  advised.push_back(Advised{topic_name, item_name, data != nullptr});
  return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(DDE_FACK));
}

PlotRecordShape Plot(int version, double offset);

class KorvexondoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    advised.clear();
    char folder[] = "/tmp/korvexondo-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    home_ = folder;
    const std::string run = home_ + "/run";
    ASSERT_EQ(mkdir(run.c_str(), 0700), 0);
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
    unsetenv("DISPLAY");
    std::string line = std::string(KORVEXONDO) + " --headless";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &server_));
    ASSERT_EQ(DdeInitializeA(&instance_, ClientCallback, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    client_instance = instance_;
    service_ = Name("KORVEX");
    data_ = Name("Data");
    korvex8_ = RegisterClipboardFormatA("KORVEX8");
    korvex_ = RegisterClipboardFormatA("KORVEX");
  }
  void TearDown() override {
    for (HCONV c : conversations_) DdeDisconnect(c);
    for (HSZ h : names_) DdeFreeStringHandle(instance_, h);
    DdeUninitialize(instance_);
    TerminateProcess(server_.hProcess, 0);
    WaitForSingleObject(server_.hProcess, 10000);
    CloseHandle(server_.hProcess);
    CloseHandle(server_.hThread);
    std::system(("rm -rf " + home_).c_str());
  }

  HSZ Name(const char *text) {
    names_.push_back(DdeCreateStringHandleA(instance_, text, CP_WINANSI));
    return names_.back();
  }
  // A conversation on the topic, waiting up to 10 s for the program to serve; nullptr when it never does.
  HCONV Connect(const char *topic) {
    const HSZ name = Name(topic);
    const DWORD start = GetTickCount();
    for (;;) {
      HCONV c = DdeConnect(instance_, service_, name, nullptr);
      if (c != nullptr) {
        conversations_.push_back(c);
        return c;
      }
      if (GetTickCount() - start > 10000) return nullptr;
      Sleep(20);
    }
  }
  // A conversation on XYPlot that plotted a document of two curves and made `folder`, new, its folder; nullptr when a
  // step failed.
  HCONV PlotInFolder(const std::string &folder) {
    HCONV c = Connect("XYPlot");
    if (c == nullptr || Poke(c, BuildPlotRecord(Plot(4, 100)), korvex8_) != 0x8000 ||
        mkdir(folder.c_str(), 0700) != 0 || Execute(c, "[Directory(\"" + folder + "\")]") != 0x8000)
      return nullptr;
    return c;
  }
  uint16_t Poke(HCONV c, const std::vector<uint8_t> &bytes, UINT format) {
    DWORD result = 0;
    DdeClientTransaction(const_cast<LPBYTE>(bytes.data()), static_cast<DWORD>(bytes.size()), c, data_, format,
                         XTYP_POKE, 10000, &result);
    return static_cast<uint16_t>(result & 0xFFFF);
  }
  uint16_t Execute(HCONV c, const std::string &text) {
    DWORD result = 0;
    DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())),
                         static_cast<DWORD>(text.size() + 1), c, nullptr, CF_TEXT, XTYP_EXECUTE, 10000, &result);
    return static_cast<uint16_t>(result & 0xFFFF);
  }
  // The request's data, all of its bytes; nullopt for no data.
  std::optional<std::string> Request(HCONV c, const char *item, UINT format = CF_TEXT) {
    HDDEDATA data = DdeClientTransaction(nullptr, 0, c, Name(item), format, XTYP_REQUEST, 10000, nullptr);
    if (data == nullptr) return std::nullopt;
    DWORD size = 0;
    const uint8_t *bytes = DdeAccessData(data, &size);
    std::string out(reinterpret_cast<const char *>(bytes), size);
    DdeUnaccessData(data);
    DdeFreeDataHandle(data);
    return out;
  }
  // Lets the advise data that the server sent arrive, for at most the given time.
  void Pump(DWORD ms, size_t until) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms && advised.size() < until) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
  }

  std::string home_;
  PROCESS_INFORMATION server_{};
  DWORD instance_ = 0;
  HSZ service_ = nullptr, data_ = nullptr;
  UINT korvex8_ = 0, korvex_ = 0;
  std::vector<HSZ> names_;
  std::vector<HCONV> conversations_;
};

std::string Text(const std::optional<std::string> &reply) {
  if (!reply) return "<none>";
  return std::string(reply->c_str());
}

PlotRecordShape Plot(int version, double offset) {
  PlotRecordShape s;
  s.version = version;
  s.num_curves = 2;
  s.np = {2, 3};
  s.values = {1, 2, 1, 2, 3, offset + 1, offset + 2, offset + 3, offset + 4, offset + 5};
  return s;
}

TEST_F(KorvexondoTest, TheStartDocumentIsATopicByCaptionAndNumberFromTheStart) {
  for (const char *topic : {"Plot1", "Doc<1>", "doc<1>"}) {
    HCONV d = Connect(topic);
    ASSERT_NE(d, nullptr) << topic;
    EXPECT_EQ(Text(Request(d, "NumberOfCurves")), "0") << topic;
  }
  HCONV d = Connect("Doc<1>");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Execute(d, "[Title1(\"Start\")]"), 0x8000);
  HCONV system = Connect("System");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Text(Request(system, "Topics")), "XYPlot\tSystem\tPlot1\tDoc<1>");
}

TEST_F(KorvexondoTest, PlotRecordsOfEachVersionBecomeDocumentsThatRequestsRead) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  struct Case {
    int version;
    bool doubles;
    const char *caption;
  } cases[] = {{2, true, "Client data"}, {3, false, "Plot2"}, {4, true, "Plot3"}};
  int document = 0;
  for (const Case &k : cases) {
    PlotRecordShape s = Plot(k.version, 10 * k.version);
    s.doubles = k.doubles;
    s.texts = {{static_cast<uint32_t>(k.version == 2 ? 1220 : 13320), std::string("Run ") + char('0' + k.version)}};
    EXPECT_EQ(Poke(c, BuildPlotRecord(s), k.doubles ? korvex8_ : korvex_), 0x8000) << k.version;
    ++document;
    EXPECT_EQ(Text(Request(c, "DocumentNumber")), std::to_string(document));
    HCONV d = Connect(("Doc<" + std::to_string(document) + ">").c_str());
    ASSERT_NE(d, nullptr) << k.version;
    EXPECT_EQ(Text(Request(d, "NumberOfPoints")), "         2\t3");
    EXPECT_EQ(Text(Request(d, "Title1")), std::string("Run ") + char('0' + k.version));
    const std::string y = std::to_string(10 * k.version + 3);
    const auto curve = Request(d, "Curve002");
    ASSERT_TRUE(curve.has_value());
    EXPECT_EQ(curve->size(), 3u * 31 + 1);
    EXPECT_EQ(std::string(curve->c_str()).substr(0, 19), "1.000000\t" + y + ".00000\r\n") << k.version;
    HCONV by_caption = Connect(k.caption);
    EXPECT_NE(by_caption, nullptr) << k.caption;
  }
  // A refused record leaves the documents as they were.
  std::vector<uint8_t> shortened = BuildPlotRecord(Plot(4, 0));
  shortened.resize(shortened.size() - 1);
  EXPECT_EQ(Poke(c, shortened, korvex8_), 0x0007);  // refused, for want of bytes
  EXPECT_EQ(Text(Request(c, "DocumentNumber")), "3");
  HCONV system = Connect("System");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Text(Request(system, "Topics")), "XYPlot\tSystem\tClient data\tPlot2\tPlot3\tDoc<1>\tDoc<2>\tDoc<3>");
}

// Peers that stall or crowd the program's sockets hold no one up: another client is served within 2 s meanwhile,
// over DDE and on the frame window.
TEST_F(KorvexondoTest, PeersThatStallOrCrowdTheSocketsHoldNoOtherClient) {
  HCONV system = Connect("System");
  ASSERT_NE(system, nullptr);
  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  ASSERT_NE(frame, nullptr);
  StalledPeersHoldNoOtherClient(static_cast<pid_t>(server_.dwProcessId), [&] {
    DWORD start = GetTickCount();
    EXPECT_EQ(Text(Request(system, "NumUsedDocuments")), "0");
    EXPECT_LT(GetTickCount() - start, 2000u);
    start = GetTickCount();
    EXPECT_TRUE(BringWindowToTop(frame));
    EXPECT_LT(GetTickCount() - start, 2000u);
  });
}

// The resident memory of the process, in kilobytes.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The bytes of a raw client's connect frame for the service and topic, then of an execute whose header announces
// `announced` bytes of text: the frame header (kind, id, description size, flags, data size) and the description
// (type, format, item, flags), in the layout of the platform's wire.
std::string RawExecute(const std::string &topic, uint64_t announced) {
  const auto u32 = [](std::string &out, uint32_t v) { out.append(reinterpret_cast<const char *>(&v), sizeof v); };
  const auto name = [](std::string &out, const std::string &text) {
    const uint16_t n = static_cast<uint16_t>(text.size());
    out.append(reinterpret_cast<const char *>(&n), sizeof n);
    out += text;
  };
  const auto frame = [&](uint32_t kind, const std::string &meta, uint64_t data) {
    std::string out;
    u32(out, kind);
    u32(out, kind);
    u32(out, static_cast<uint32_t>(meta.size()));
    u32(out, 0);
    out.append(reinterpret_cast<const char *>(&data), sizeof data);
    return out + meta;
  };
  std::string connect, execute;
  u32(connect, 1);
  u32(connect, 1);
  name(connect, "KORVEX");
  name(connect, topic);
  u32(execute, XTYP_EXECUTE);
  u32(execute, CF_TEXT);
  name(execute, "");
  u32(execute, 1);  // data follows
  return frame(1, connect, 0) + frame(3, execute, announced);
}

// Raw clients that announce executes of 1 GB and send their first megabytes: each is refused at its header and its
// connection closed at once, the plotter's resident memory stays where it was, and it serves on.
TEST_F(KorvexondoTest, ExecutesLongerThanACommandTextAreRefusedAtTheirHeader) {
  HCONV system = Connect("System");
  ASSERT_NE(system, nullptr);
  const pid_t pid = static_cast<pid_t>(server_.dwProcessId);
  const std::string socket_path = PlotterDdeSocket(pid);
  ASSERT_FALSE(socket_path.empty());
  const long before = ResidentKb(pid);
  const std::string head = RawExecute("System", uint64_t{1} << 30), text(1 << 20, 'x');
  constexpr int kClients = 8, kMegabytes = 16;
  std::vector<int> clients;
  for (int k = 0; k < kClients; ++k) {
    const int fd = ConnectBefore(socket_path, GetTickCount() + 10000);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    clients.push_back(fd);
  }
  // Each sends what the plotter takes of its text, up to 16 MB.
  for (int fd : clients) {
    size_t sent = 0;
    const DWORD deadline = GetTickCount() + 5000;
    while (sent < kMegabytes * text.size() && static_cast<int32_t>(deadline - GetTickCount()) > 0) {
      const ssize_t n = send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN) break;
      if (n > 0) sent += static_cast<size_t>(n);
      if (n < 0) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 50);
      }
    }
  }
  // The plotter ends each connection well before its quiet limit of 10 s for a frame that does not come whole.
  for (int fd : clients) {
    EXPECT_TRUE(ClosedBefore(fd, GetTickCount() + 5000));
    close(fd);
  }
  EXPECT_LT(ResidentKb(pid) - before, 32 * 1024);
  EXPECT_EQ(Text(Request(system, "NumUsedDocuments")), "0");
}

TEST_F(KorvexondoTest, AnAdviseLoopHearsOfEachRedrawOfItsDocument) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  PlotRecordShape scattered;
  scattered.format = 4;
  scattered.max_points = 4;
  scattered.values = {0, 0, 1, 4, 0, 2, 0, 4, 3, 4, 4, 4};
  ASSERT_EQ(Poke(c, BuildPlotRecord(scattered), korvex8_), 0x8000);
  // Warm loops on the document's caption topic and on its number topic: notices come without data.
  const char *topics[] = {"Client data", "Doc<1>"};
  for (const char *topic : topics) {
    HCONV d = Connect(topic);
    ASSERT_NE(d, nullptr) << topic;
    EXPECT_NE(
        DdeClientTransaction(nullptr, 0, d, Name("Picture"), CF_BITMAP, XTYP_ADVSTART | XTYPF_NODATA, 10000, nullptr),
        nullptr)
        << topic;
    EXPECT_EQ(DdeClientTransaction(nullptr, 0, d, Name("Curve007"), CF_TEXT, XTYP_ADVSTART, 10000, nullptr), nullptr)
        << topic;
  }
  Pump(200, 1);
  EXPECT_TRUE(advised.empty());
  // A border poked on the document redraws it.
  std::vector<uint8_t> border(8 + 3 * 16);
  const int32_t head[2] = {1, 3};
  const double points[6] = {-1, -1, 9, -1, -1, 9};
  std::memcpy(border.data(), head, 8);
  std::memcpy(border.data() + 8, points, sizeof points);
  EXPECT_EQ(Poke(c, border, RegisterClipboardFormatA("KORVEXBORDERS")), 0x8000);
  // The notices name the caption topic only: the loop on the number topic hears nothing.
  Pump(5000, 1);
  Pump(200, 2);
  ASSERT_EQ(advised.size(), 1u);
  EXPECT_EQ(advised[0].topic, "Client data");
  EXPECT_EQ(advised[0].item, "Picture");
  EXPECT_FALSE(advised[0].with_data);
}

// Hot loops on the start document's two topics, then a plot poked into it: the caption topic's loop gets the new
// picture, the loop on "Doc<1>" gets nothing.
TEST_F(KorvexondoTest, APlotIntoADocumentIsNoticedOnItsCaptionTopicOnly) {
  for (const char *topic : {"Doc<1>", "Plot1"}) {
    HCONV d = Connect(topic);
    ASSERT_NE(d, nullptr) << topic;
    EXPECT_NE(DdeClientTransaction(nullptr, 0, d, Name("Picture"), CF_BITMAP, XTYP_ADVSTART, 10000, nullptr), nullptr)
        << topic;
  }
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(Poke(c, BuildPlotRecord(Plot(4, 0)), korvex8_), 0x8000);
  ASSERT_EQ(Text(Request(c, "DocumentNumber")), "1");
  Pump(5000, 1);
  Pump(200, 2);
  ASSERT_FALSE(advised.empty());
  for (const Advised &a : advised) {
    EXPECT_EQ(a.topic, "Plot1");
    EXPECT_EQ(a.item, "Picture");
    EXPECT_TRUE(a.with_data);
  }
}

// Grids, scattered points and data sets keep their values outside the curve arrays, which they give up: no room
// for curves and points is left ("MaxCurves" and "MaxPoints" answer 0), whatever the record's counts were.
TEST_F(KorvexondoTest, DocumentsOfGridsPointsAndSetsHaveNoCurveRoom) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  PlotRecordShape grid;
  grid.format = 3;
  grid.max_curves = 1;  // one interval along X and one along Y: 2 x 2 nodes
  grid.max_points = 1;
  grid.values = {0, 0, 1, 1, 1, 2, 3, 4};
  PlotRecordShape scattered;
  scattered.format = 4;
  scattered.max_points = 4;
  scattered.values = {0, 0, 1, 4, 0, 2, 0, 4, 3, 4, 4, 4};
  PlotRecordShape sets;
  sets.format = 7;
  sets.max_curves = 5;
  sets.num_curves = 2;
  sets.np = {3, 3};
  sets.values = {0, 0, 1, 4, 0, 2, 0, 4, 3, 1, 1, 1, 5, 1, 2, 1, 5, 3};
  const struct {
    const char *name;
    const PlotRecordShape &shape;
  } cases[] = {{"grid", grid}, {"scattered", scattered}, {"sets", sets}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(Poke(c, BuildPlotRecord(k.shape), korvex8_), 0x8000);
    HCONV d = Connect(("Doc<" + Text(Request(c, "DocumentNumber")) + ">").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(Request(d, "DocumentType")), std::to_string(k.shape.format));
    EXPECT_EQ(Text(Request(d, "MaxCurves")), "0");
    EXPECT_EQ(Text(Request(d, "MaxPoints")), "0");
  }
}

// A document that cannot be drawn (a scattered document whose thin triangles took its whole mesh) gets no
// picture: the request is not processed, while the XY document beside it is drawn.
TEST_F(KorvexondoTest, PictureRequestsOfADocumentThatCannotBeDrawnGiveNoPicture) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(Poke(c, BuildPlotRecord(Plot(4, 0)), korvex8_), 0x8000);
  PlotRecordShape scattered;
  scattered.format = 4;
  scattered.max_points = 4;
  scattered.values = {0, 0, 1, 4, 0, 2, 0, 4, 3, 4, 4, 4};
  ASSERT_EQ(Poke(c, BuildPlotRecord(scattered), korvex8_), 0x8000);
  HCONV xy = Connect("Doc<1>"), mesh = Connect("Doc<2>");
  ASSERT_NE(xy, nullptr);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(Execute(xy, "[SetBitmapDims(64,48)]"), 0x8000);
  EXPECT_EQ(Execute(mesh, "[ContourMethod(3)]"), 0x8000);
  EXPECT_TRUE(Request(mesh, "Bitmap", CF_BITMAP).has_value());  // the wireframe of its two triangles
  // Both triangles have an angle of 45 degrees and one of their two longer sides on the edge: at 89 degrees they go.
  EXPECT_EQ(Execute(mesh, "[DeleteThinTriangles(89)]"), 0x8000);
  const struct {
    const char *item;
    UINT format;
  } pictures[] = {{"Bitmap", CF_BITMAP}, {"Picture", CF_BITMAP}, {"Picture", CF_ENHMETAFILE}};
  for (const auto &p : pictures) {
    SCOPED_TRACE(testing::Message() << p.item << " " << p.format);
    const auto drawn = Request(xy, p.item, p.format);
    ASSERT_TRUE(drawn.has_value());
    uint32_t handle = 0;
    ASSERT_GE(drawn->size(), sizeof handle);
    std::memcpy(&handle, drawn->data(), sizeof handle);
    EXPECT_NE(handle, 0u);
    // A bitmap that cannot be made is answered with a null handle; a metafile gives no data.
    const auto failed = Request(mesh, p.item, p.format);
    if (p.format != CF_BITMAP) {
      EXPECT_FALSE(failed.has_value());
      continue;
    }
    ASSERT_TRUE(failed.has_value());
    ASSERT_GE(failed->size(), sizeof handle);
    std::memcpy(&handle, failed->data(), sizeof handle);
    EXPECT_EQ(handle, 0u);
  }
}

TEST_F(KorvexondoTest, AHundredConversationsPokeAndExecuteAtOnce) {
  std::vector<HCONV> all;
  for (int i = 0; i < 100; ++i) {
    all.push_back(Connect("XYPlot"));
    ASSERT_NE(all.back(), nullptr) << i;
  }
  EXPECT_EQ(DdeConnect(instance_, service_, Name("Nowhere"), nullptr), nullptr);
  std::vector<uint16_t> pokes;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Execute(all[i], "[aaaaa()]"), 0x8000) << i;
    pokes.push_back(Poke(all[i], BuildPlotRecord(Plot(3, 1000 * i)), korvex8_));
  }
  // 32 documents at most: the first 32 pokes make documents 1..32, the others are refused, saying why in the
  // application's byte of the answer (1: every document slot is in use).
  for (int i = 0; i < 100; ++i) {
    const int want = i < 32 ? i + 1 : 0;
    EXPECT_EQ(pokes[i], i < 32 ? 0x8000 : 0x0001) << i;
    const std::string number = Text(Request(all[i], "DocumentNumber"));
    if (i < 32) {
      EXPECT_EQ(number, std::to_string(want)) << i;
      HCONV d = Connect(("Doc<" + std::to_string(want) + ">").c_str());
      ASSERT_NE(d, nullptr) << i;
      const std::string y = std::to_string(1000 * i + 3);
      EXPECT_EQ(Text(Request(d, "Curve002")).substr(9, y.size()), y) << i;
    }
  }
}

// A DDE source of hot links in a process of its own ("SLOWSRC", topic "data"). It tells the test (a byte on
// `arrived`) that it serves, and again when its first request has come; that request is answered only once the test
// lets it (a byte on `go`), or after five seconds without word.
namespace slow_source {

DWORD instance = 0;
HSZ service = nullptr, topic = nullptr;
int arrived = -1, go = -1;
bool waited = false;

void Tell() {
  char byte = 1;
  if (write(arrived, &byte, 1) != 1) _exit(3);
}

HDDEDATA CALLBACK Serve(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT:
    case XTYP_ADVSTART: return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(TRUE));
    case XTYP_WILDCONNECT: {
      HSZPAIR pairs[2] = {{service, topic}, {nullptr, nullptr}};
      return DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(pairs), sizeof pairs, 0, nullptr, 0, 0);
    }
    case XTYP_REQUEST: {
      if (!waited) {
        waited = true;
        Tell();
        pollfd word{go, POLLIN, 0};
        poll(&word, 1, 5000);
      }
      if (format != CF_TEXT) return nullptr;
      static char table[] = "1\t2\r\n2\t4\r\n";
      return DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(table), sizeof table, 0, item, CF_TEXT, 0);
    }
    default: return nullptr;
  }
}

// The source's process: serves until the test ends it.
[[noreturn]] void Run(int arrived_end, int go_end) {
  arrived = arrived_end;
  go = go_end;
  if (DdeInitializeA(&instance, Serve, 0, 0) != DMLERR_NO_ERROR) _exit(2);
  service = DdeCreateStringHandleA(instance, "SLOWSRC", CP_WINANSI);
  topic = DdeCreateStringHandleA(instance, "data", CP_WINANSI);
  if (DdeNameService(instance, service, nullptr, DNS_REGISTER) == nullptr) _exit(2);
  Tell();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  }
}

}  // namespace slow_source

// A client in a process of its own that runs one command text on "XYPlot" once the program serves (within 10 s);
// exit code 0 when the text was carried out.
[[noreturn]] void RunExecutingClient(const std::string &text) {
  DWORD instance = 0;
  if (DdeInitializeA(&instance, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) _exit(2);
  const HSZ service = DdeCreateStringHandleA(instance, "KORVEX", CP_WINANSI);
  const HSZ topic = DdeCreateStringHandleA(instance, "XYPlot", CP_WINANSI);
  HCONV c = nullptr;
  for (const DWORD start = GetTickCount(); c == nullptr && GetTickCount() - start < 10000; Sleep(20))
    c = DdeConnect(instance, service, topic, nullptr);
  if (c == nullptr) _exit(2);
  DWORD result = 0;
  DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())), static_cast<DWORD>(text.size() + 1),
                       c, nullptr, CF_TEXT, XTYP_EXECUTE, 30000, &result);
  _exit((result & 0xFFFF) == 0x8000 ? 0 : 1);
}

// While one conversation's InsertLink waits for its source, the program serves another conversation's transactions
// in that wait: it is busy, so a poke is answered busy and a request waits, unanswered, to be served after the link.
// Once the link is made both are served again.
TEST_F(KorvexondoTest, WhileALinkWaitsForItsSourceRequestsWaitAndPokesAreBusy) {
  int arrived[2], go[2];
  ASSERT_EQ(pipe(arrived), 0);
  ASSERT_EQ(pipe(go), 0);
  // The other processes start before this one holds conversations, whose connections they would share.
  const pid_t source = fork();
  if (source == 0) slow_source::Run(arrived[1], go[0]);
  ASSERT_GT(source, 0);
  // Waits for the source's next word: it serves, then its first request has come.
  auto heard = [&arrived] {
    pollfd word{arrived[0], POLLIN, 0};
    char byte = 0;
    return poll(&word, 1, 20000) == 1 && read(arrived[0], &byte, 1) == 1;
  };
  const bool serves = heard();
  const pid_t linking = serves ? fork() : -1;
  if (linking == 0) RunExecutingClient("[InsertLink(\"SLOWSRC\",\"data\",\"r1c1:r2c2\")]");
  const bool came = linking > 0 && heard();
  HCONV system = nullptr, c = nullptr;
  HDDEDATA number = nullptr;
  UINT unanswered = 0;
  uint16_t poked = 0;
  if (came) {
    system = Connect("System");
    c = Connect("XYPlot");
    poked = Poke(c, BuildPlotRecord(Plot(4, 0)), korvex8_);
    // Held until the source answers, which it does only when told to: the request is given up on unanswered.
    number = DdeClientTransaction(nullptr, 0, system, Name("DocumentNumber"), CF_TEXT, XTYP_REQUEST, 300, nullptr);
    unanswered = DdeGetLastError(instance_);
  }
  char byte = 1;
  EXPECT_EQ(write(go[1], &byte, 1), 1);
  int status = -1;
  if (linking > 0) { EXPECT_EQ(waitpid(linking, &status, 0), linking); }
  kill(source, SIGKILL);
  waitpid(source, nullptr, 0);
  for (int fd : {arrived[0], arrived[1], go[0], go[1]}) close(fd);
  ASSERT_TRUE(serves) << "the source did not start";
  ASSERT_TRUE(came) << "the link never asked its source";
  ASSERT_NE(system, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(number, nullptr);
  EXPECT_EQ(unanswered, static_cast<UINT>(DMLERR_POKEACKTIMEOUT));  // waiting, not refused (DMLERR_NOTPROCESSED)
  EXPECT_EQ(poked, 0x4000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The link is made: the document holds its curve, and the program serves both conversations again.
  EXPECT_EQ(Text(Request(system, "DocumentNumber")), "1");
  HCONV linked = Connect("Doc<1>");
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(Text(Request(linked, "NumberOfCurves")), "1");
  EXPECT_EQ(Poke(c, BuildPlotRecord(Plot(4, 0)), korvex8_), 0x8000);
}

}  // namespace

namespace {

std::vector<uint8_t> Bytes(const std::string &text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

TEST_F(KorvexondoTest, PokedTextAndHtmlTablesBecomeCurves) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Poke(c, Bytes("Time,Volts\r\n0,1.5\r\n1,2.5\r\n2,4\r\n"), CF_TEXT), 0x8000);
  const std::string html = "<table><tr><td>X</td><td>Watts</td></tr><tr><td>1</td><td>&nbsp;7</td></tr></table>";
  EXPECT_EQ(Poke(c, Bytes(html), RegisterClipboardFormatA("HTML")), 0x8000);
  EXPECT_EQ(Poke(c, Bytes("no numbers at all"), CF_TEXT), 0);
  const std::string document = Text(Request(c, "DocumentNumber"));
  HCONV d = Connect(("Doc<" + document + ">").c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(Request(d, "NumberOfPoints")), "         3\t1");
  // The first table named the Y axis (one curve, no legend); the second, of two curves, its legend and the X axis.
  EXPECT_EQ(Text(Request(d, "YAxisLabel")), "Volts");
  EXPECT_EQ(Text(Request(d, "XAxisLabel")), "X");
  EXPECT_EQ(Text(Request(d, "Legend(2)")), "Watts");
  HCONV system = Connect("System");
  ASSERT_NE(system, nullptr);
  EXPECT_NE(Text(Request(system, "Topics")).find("PokedData"), std::string::npos);
}

}  // namespace

namespace {

// The calculator's plot records carry these commands; the texts after them are those it sends to each plot
// (layout for a 1920 x 1040 work area at 96 dots per inch).
const char kFonts[] =
    "[TextFont(1,16,100,1,0,0,0,\"Arial\")][TextFont(2,20,500,0,0,0,255,\"Arial\")]"
    "[TextFont(3,18,100,0,0,0,0,\"Arial\")][TextFont(4,20,500,0,0,0,0,\"Arial\")]"
    "[TextFont(5,20,500,0,0,0,0,\"Arial\")][TextFont(6,12,200,0,0,0,0,\"Arial\")][LineWidth(-2,35)][WindowTile(1)]";
const char kLayout[] = "[PostponeRedraw()][SetWindowPos(0,0,960,0,960,1040,0)][Size(1,10,5,1)]";

std::string Lower(std::string text) {
  for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string FileText(const std::string &path) {
  FILE *file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::string();
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

TEST_F(KorvexondoTest, ClientsActivateSaveAndCloseThroughCommandWords) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  for (int k = 1; k <= 2; ++k) {
    PlotRecordShape s = Plot(4, 100 * k);
    s.texts = {{13320, "Stage " + std::to_string(k) + ": gain"}};
    ASSERT_EQ(Poke(c, BuildPlotRecord(s), korvex8_), 0x8000) << k;
  }
  ASSERT_EQ(Text(Request(c, "DocumentNumber")), "2");
  const std::string folder = home_ + "/plots";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_EQ(Execute(c, "[Activate(1)]"), 0x8000);
  EXPECT_EQ(Execute(c, "[Directory(\"" + folder + "\")][FileSaveAs(1,\"first\")]"), 0x8000);
  // The saved document is named by its file: its caption and DDE topic.
  const HCONV saved = Connect("first.grf");
  EXPECT_NE(saved, nullptr);
  EXPECT_EQ(Execute(c, "[Activate(2)][FileSaveAs(1,\"|TITLE1|\")]"), 0x8000);
  const std::string first = FileText(folder + "/first.grf");
  const std::string second = FileText(folder + "/Stage 2_ gain.grf");
  EXPECT_EQ(first.rfind("KORVEX v", 0), 0u);
  EXPECT_EQ(second.rfind("KORVEX v", 0), 0u);
  EXPECT_NE(first.find("Stage 1: gain"), std::string::npos);
  EXPECT_NE(first.find("103"), std::string::npos);
  EXPECT_EQ(first.find("203"), std::string::npos);
  EXPECT_NE(second.find("203"), std::string::npos);
  // A failing command ends its text: the save after it does not run. It said why, so the answer says that its words
  // are the item "LastRefusal".
  EXPECT_EQ(Execute(c, "[Activate(9)][FileSaveAs(1,\"never\")]"), 0x18);
  EXPECT_FALSE(Text(Request(c, "LastRefusal")).empty());
  EXPECT_EQ(FileText(folder + "/never.grf"), "");
  // The program shuts down inside the transaction (which ends the conversation before it can be answered) and
  // exits cleanly, once no other conversation is open: the one on the saved document's topic ends first.
  DdeDisconnect(saved);
  Execute(c, "[FileExit()][NoSuchWord()]");
  EXPECT_EQ(WaitForSingleObject(server_.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeProcess(server_.hProcess, &code));
  EXPECT_EQ(code, 0u);
}

// Lines of a text file, each of which must end with CR LF; an empty vector when one does not.
std::vector<std::string> CrLfLines(const std::string &text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos || text.find('\n', at) < end + 1) return {};
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Every save format of the Save As command, chosen by its code in FileSaveAs, writes its own layout.
TEST_F(KorvexondoTest, EachSaveFormatWritesItsLayout) {
  const std::string folder = home_ + "/plots";
  HCONV c = PlotInFolder(folder);
  ASSERT_NE(c, nullptr);
  for (const char *save : {"1,\"doc\"", "15,\"doc\"", "4,\"data.csv\"", "14,\"data.txt\"", "2,\"one.txt\"",
                           "5,\"values\"", "16,\"values.bin8\""})
    EXPECT_EQ(Execute(c, std::string("[FileSaveAs(") + save + ")]"), 0x8000) << save;

  const std::vector<std::string> document = CrLfLines(FileText(folder + "/doc.grf"));
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(document.front(), "KORVEX v1.6");
  EXPECT_EQ(document.back(), "Stop");
  EXPECT_EQ(std::system(("python3 -c \"import sys, zlib; sys.exit(zlib.decompress(open(sys.argv[1], 'rb').read()) "
                         "!= open(sys.argv[2], 'rb').read())\" '" +
                         folder + "/doc.grfz' '" + folder + "/doc.grf'")
                            .c_str()),
            0);

  const struct {
    const char *file;
    char separator;
  } delimited[] = {{"data.csv", ','}, {"data.txt", '\t'}};
  for (const auto &d : delimited) {
    const std::vector<std::string> rows = CrLfLines(FileText(folder + "/" + d.file));
    ASSERT_EQ(rows.size(), 4u) << d.file;  // the headings, then one row for each X value of the two curves
    EXPECT_EQ(rows[0], std::string("\"\"") + d.separator + "\"\"" + d.separator + "\"\"") << d.file;
    for (size_t r = 1; r < rows.size(); ++r)
      EXPECT_EQ(std::count(rows[r].begin(), rows[r].end(), d.separator), 2) << d.file << " row " << r;
  }

  const std::vector<std::string> curve = CrLfLines(FileText(folder + "/one.txt"));
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_EQ(curve[0], "           2");
  EXPECT_NE(curve[1].find('\t'), std::string::npos);

  EXPECT_EQ(FileText(folder + "/values.bin").size(), 3u * 1024);  // the counts, then one record for each curve
  EXPECT_EQ(FileText(folder + "/values.bin8").size(), 3u * 1024);
}

// The files under the folder whose names are the name given, at any depth.
std::vector<std::string> FilesNamed(const std::string &folder, const std::string &name) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (entry.path().filename() == name) found.push_back(entry.path().string());
  return found;
}

// Directory, then a save of a bare name in each format, each its own execute on the conversation: every file lands
// in the conversation's folder and nowhere else.
TEST_F(KorvexondoTest, ABareNamedSaveLandsInTheConversationsFolderInEveryFormat) {
  const std::string folder = home_ + "/plots";
  HCONV c = PlotInFolder(folder);
  ASSERT_NE(c, nullptr);
  // Another client's plot is the active document meanwhile.
  HCONV other = Connect("XYPlot");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(Poke(other, BuildPlotRecord(Plot(4, 200)), korvex8_), 0x8000);
  const struct {
    const char *save, *file;
  } saves[] = {{"1,\"g1\"", "g1.grf"},        {"15,\"z1\"", "z1.grfz"},    {"2,\"c1\"", "c1.asc"},
               {"4,\"t1.csv\"", "t1.csv"},    {"14,\"t2.txt\"", "t2.txt"}, {"5,\"b1\"", "b1.bin"},
               {"16,\"b2.bin8\"", "b2.bin8"}, {"4096,\"w1\"", "w1.wmf"},   {"4097,\"e1\"", "e1.emf"}};
  for (const auto &save : saves) {
    SCOPED_TRACE(save.save);
    EXPECT_EQ(Execute(c, std::string("[FileSaveAs(") + save.save + ")]"), 0x8000);
    EXPECT_EQ(FilesNamed(home_, save.file), std::vector<std::string>{folder + "/" + save.file});
  }
}

// Every way a client names the folder before a bare-named save, on one conversation: in the save's own execute, with
// a trailing slash, relative to the folder set before (kept as the folder it named then, whatever another
// conversation makes current meanwhile), and by number. The file lands in that folder and nowhere else.
TEST_F(KorvexondoTest, ABareNamedSaveLandsInTheFolderHoweverItWasNamed) {
  const std::string base = home_ + "/shapes";
  ASSERT_EQ(mkdir(base.c_str(), 0700), 0);
  for (const char *sub : {"/one", "/slash", "/rel", "/rel/sub", "/other"})
    ASSERT_EQ(mkdir((base + sub).c_str(), 0700), 0);
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(Poke(c, BuildPlotRecord(Plot(4, 100)), korvex8_), 0x8000);
  HCONV other = Connect("XYPlot");
  ASSERT_NE(other, nullptr);
  const struct {
    std::string before, save, file;
  } shapes[] = {
      {"", "[Directory(\"" + base + "/one\")][FileSaveAs(1,\"g1\")]", base + "/one/g1.grf"},
      {"[Directory(\"" + base + "/slash/\")]", "[FileSaveAs(2,\"c1\")]", base + "/slash/c1.asc"},
      {"[Directory(\"" + base + "/rel\")][Directory(\"sub\")]", "[FileSaveAs(4096,\"w1\")]", base + "/rel/sub/w1.wmf"},
      {"[Directory(\"" + base + "/rel\")][Directory(\"./sub/\")]", "[FileSaveAs(15,\"z1\")]",
       base + "/rel/sub/z1.grfz"},
  };
  for (const auto &shape : shapes) {
    SCOPED_TRACE(shape.before + shape.save);
    if (!shape.before.empty()) { ASSERT_EQ(Execute(c, shape.before), 0x8000); }
    // Another client's folder becomes the program's current one between the two executes.
    ASSERT_EQ(Execute(other, "[Directory(\"" + base + "/other\")]"), 0x8000);
    EXPECT_EQ(Execute(c, shape.save), 0x8000);
    const std::string name = std::filesystem::path(shape.file).filename().string();
    EXPECT_EQ(FilesNamed(home_, name), std::vector<std::string>{shape.file});
  }
  EXPECT_TRUE(std::filesystem::is_empty(base + "/other"));
}

// The calculator's gain plot of a three-stage chain and its transfer curve, styled by the command texts it sends;
// the saved documents and the drawn extents show the styling.
TEST_F(KorvexondoTest, TheCalculatorsStylingCommandsChangeItsPlots) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  const std::string folder = home_ + "/plots";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  PlotRecordShape gain;
  gain.version = 4;
  gain.np = {3};
  gain.values = {0, 1, 2, 10, 22, 31};
  gain.commands = "[Caption(\"Tavrin\")][DocMaximize()]";
  ASSERT_EQ(Poke(c, BuildPlotRecord(gain), korvex8_), 0x8000);
  const std::string texts[] = {
      "[YAxisLabel(\"dB\")][Color(1,0,0,255)]",
      std::string(kFonts) + "[NumberFormat(0,12)][XAxisLabel(\"Stage\")]",
      kLayout,
      "[XYLabel(0,0,0,\"LNA\")][XYLabel(1,0,0,\"Mixer\")][XYLabel(2,0,0,\"Amp\")][NumTicks(1,2,,,,)]"
      "[ClearEditFlag()]",
  };
  for (const std::string &text : texts) EXPECT_EQ(Execute(c, text), 0x8000) << text;
  HCONV gain_topic = Connect(("Doc<" + Text(Request(c, "DocumentNumber")) + ">").c_str());
  ASSERT_NE(gain_topic, nullptr);
  EXPECT_EQ(Text(Request(gain_topic, "XAxisLabel")), "Stage");
  EXPECT_EQ(Text(Request(gain_topic, "YAxisLabel")), "dB");
  ASSERT_EQ(Execute(c, "[Directory(\"" + folder + "\")][FileSaveAs(1,\"gain\")]"), 0x8000);
  const std::string saved = Lower(FileText(folder + "/gain.grf"));
  EXPECT_NE(saved.find("colorsex\r\n00ff0000"), std::string::npos) << saved;
  EXPECT_NE(saved.find("xylabel\r\n1,0,0\r\nmixer"), std::string::npos) << saved;
  EXPECT_NE(saved.find("numberformats\r\n12,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("linewidth"), std::string::npos) << saved;

  PlotRecordShape transfer;
  transfer.version = 4;
  transfer.num_curves = 3;
  transfer.np = {3, 1, 1};
  transfer.values = {-30, -10, 10, -5, 0, -20, -10, 2, -8, 1};
  transfer.commands = "[Caption(\"Tavrin\")][LegendParams(,,,,,,1,4,)][DocMaximize()]";
  ASSERT_EQ(Poke(c, BuildPlotRecord(transfer), korvex8_), 0x8000);
  const std::string document = Text(Request(c, "DocumentNumber"));
  const std::string styling[] = {
      kFonts,
      "[ManualScale(-40,,20,,)]",
      kLayout,
      "[Color(1,0,0,255)][Color(2,255,0,0)][Color(3,155,205,50)][LineWidth(2,70)][LineWidth(3,70)][ClearEditFlag()]",
  };
  for (const std::string &text : styling) EXPECT_EQ(Execute(c, text), 0x8000) << text;
  // The manual X extents show in the metrics of the drawing that the Extents command asks for at once.
  HCONV d = Connect(("Doc<" + document + ">").c_str());
  ASSERT_NE(d, nullptr);
  std::string metrics;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(20)) {
    metrics = Text(Request(d, "PlotMetrics"));
    if (metrics.find(",-40,") != std::string::npos) break;
  }
  EXPECT_NE(metrics.find(",-40,"), std::string::npos) << metrics;
  EXPECT_NE(metrics.find(",20,"), std::string::npos) << metrics;
  // The plot started the conversation again, in the default folder.
  ASSERT_EQ(Execute(c, "[Directory(\"" + folder + "\")][FileSaveAs(1,\"transfer\")]"), 0x8000);
  const std::string transfer_file = Lower(FileText(folder + "/transfer.grf"));
  EXPECT_NE(transfer_file.find("00ff0000,000000ff,0032cd9b"), std::string::npos) << transfer_file;
  EXPECT_NE(transfer_file.find("35,70,70"), std::string::npos) << transfer_file;
  // A colour of a curve that cannot exist fails the text.
  EXPECT_EQ(Execute(c, "[ErrorMessages(0)][Color(101,0,0,0)]"), 0);
}

}  // namespace

// The plot-style words sent over the socket as a client sends them: each one's record reaches the saved document,
// a word that cannot be carried out fails its text, and the styled plot is still drawn.
TEST_F(KorvexondoTest, PlotStyleWordsReachTheSavedDocument) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  PlotRecordShape plot;
  plot.version = 4;
  plot.num_curves = 4;
  plot.np = {3, 3, 3, 3};
  plot.values = {1, 2, 3, 1, 2, 3, 0, 90, 180, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_EQ(Poke(c, BuildPlotRecord(plot), korvex8_), 0x8000);
  const std::string folder = home_ + "/plots";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  struct Case {
    std::string words;
    std::vector<std::string> saved;  // lines of the document file, lower case
  };
  const std::vector<Case> cases = {
      {"[ErrorBar(1,3,1,10,0,255,2)][ErrorBarWidth(300)][ErrorBarPenWidth(35)]",
       {"errorbar\r\n1,3,1,10,0.0,255,2", "errorbarpenwidth\r\n0035", "errorbarwidth\r\n0300"}},
      {"[FillBetween(1,2,-1,255,0,0)]", {"fillregion\r\n1,2,0,255,0"}},
      {"[Bubbles(4,5,3,50,300,255,65280,0,10,6)]", {"bubblesex\r\n4,5,3,50,300,255,65280,0,10,6"}},
      {"[VectorPlot(1,2,3,255,65280,100,400)][VectorPlotOptions(33,100,10)]",
       {"vectorplot\r\n1,2,3,255,65280,100,400", "vectorplotoptions\r\n33,100,10"}},
      {"[OHLC(1,2,3,4,17,65280,255)]", {"ohlc\r\n1,2,3,4,17,65280,255"}},
      {"[RefLine(0x88,1,0,30,2)][RefLine(1,1,255,20,0.5,\"Limit\")]",
       {"reflines\r\n2\r\n136,1,0,30,2\r\n3,1,255,20,0.5\r\nlimit"}},
  };
  for (const Case &k : cases) EXPECT_EQ(Execute(c, k.words), 0x8000) << k.words;
  ASSERT_EQ(Execute(c, "[Directory(\"" + folder + "\")][FileSaveAs(1,\"styles\")]"), 0x8000);
  const std::string saved = Lower(FileText(folder + "/styles.grf"));
  for (const Case &k : cases)
    for (const std::string &line : k.saved) EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;

  const std::string failing[] = {"[RefLine(1,1)]", "[FillStyle(0,1)]", "[Bubbles(1,5,2,big)]", "[BarWidth()]"};
  for (const std::string &words : failing) EXPECT_EQ(Execute(c, "[ErrorMessages(0)]" + words), 0) << words;

  // The styled plot draws: its picture request is answered with a bitmap.
  HCONV d = Connect(("Doc<" + Text(Request(c, "DocumentNumber")) + ">").c_str());
  ASSERT_NE(d, nullptr);
  const auto picture = Request(d, "Picture", CF_BITMAP);
  ASSERT_TRUE(picture.has_value());
  uint32_t handle = 0;
  ASSERT_GE(picture->size(), sizeof handle);
  std::memcpy(&handle, picture->data(), sizeof handle);
  EXPECT_NE(handle, 0u);
}

// Further Y axes defined over the socket reach the saved document: a computed second axis with its constants, then an
// independent one with the curves on it; a word that names no axis fails and changes nothing.
TEST_F(KorvexondoTest, MoreYAxesReachTheSavedDocument) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  PlotRecordShape plot;
  plot.version = 4;
  plot.num_curves = 3;
  plot.np = {2, 2, 2};
  plot.values = {1, 2, 1, 2, 1, 2, 3, 4, 5, 6, 70, 80};
  ASSERT_EQ(Poke(c, BuildPlotRecord(plot), korvex8_), 0x8000);
  const std::string folder = home_ + "/axes";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(Execute(c, "[Directory(\"" + folder + "\")]"), 0x8000);
  struct Case {
    std::string words;
    uint16_t result;
    std::string saved;  // the document file's axes entry, lower case
  };
  const std::vector<Case> cases = {
      {"[MoreYAxes(2,1,1,100,-1,1)]", 0x8000, "multiple axes\r\n 1\r\n100,-1\r\n"},
      {"[MoreYAxes(2,2,1,3)]", 0x8000, "multiple axes\r\n 2\r\n 1 1 2\r\n"},
      {"[ErrorMessages(0)][MoreYAxes(9,2,1,3)]", 0, "multiple axes\r\n 2\r\n 1 1 2\r\n"},
  };
  int n = 0;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.words);
    EXPECT_EQ(Execute(c, k.words), k.result);
    const std::string name = "axes" + std::to_string(++n);
    ASSERT_EQ(Execute(c, "[FileSaveAs(1,\"" + name + "\")]"), 0x8000);
    const std::string saved = Lower(FileText(folder + "/" + name + ".grf"));
    EXPECT_NE(saved.find(k.saved), std::string::npos) << saved;
  }
}

// The statistics words over the socket: groups and options of a one-dimensional document reach its saved file and
// its picture; the statistics report answers for XY documents only, with the lines its options word chose.
TEST_F(KorvexondoTest, StatisticsWordsBuildAOneDimensionalDocumentAndListPeaksAnswers) {
  HCONV c = Connect("XYPlot");
  ASSERT_NE(c, nullptr);
  struct Case {
    std::string words;
    std::vector<std::string> saved;  // lines of the document file, lower case
  };
  const std::vector<Case> cases = {
      {"[stat_AddGroup(\"Before\",5,3,1,2,9,4)][stat_AddGroup(\"After\",3,7,5,6)][stat_AddData(2,0.5,5)]", {}},
      {"[stat_PlotType(0)][stat_BWOptions(1,1,1,2,3,4,5)]", {"stat_plottype\r\n0", "stat_bwoptions\r\n1,1,1,2,3,4,5"}},
      {"[stat_Box(1,255,300,10,65280)][stat_Whiskers(1,1,20,255)]",
       {"stat_box\r\n1,255,300,10,65280", "stat_whiskers\r\n1,1,20,255"}},
      {"[stat_GrandMean(3,20,255)][stat_GroupInfo(15,3)][stat_Rotated(1)]",
       {"stat_grandmean\r\n3,20", "stat_grandmeancolor\r\n255", "stat_groupinfo\r\n15,3", "stat_rotated\r\n1"}},
      {"[stat_Scaling(1)][stat_LimitsAsCL(1)]", {"stat_logscale\r\n", "stat_limitsascl\r\n1"}},
      {"[stat_RefLine(1,4.5,1,10,255,\"Goal\")][stat_RefLine(0,1,1,10,0,\"Dropped\")]",
       {"reflines\r\n1\r\n3,1,255,10,4.5\r\ngoal"}},
  };
  for (const Case &k : cases) EXPECT_EQ(Execute(c, k.words), 0x8000) << k.words;
  const std::string failing[] = {"[stat_AddData(2,1)]", "[stat_AddGroup(\"x\",1)]", "[stat_Box(1,2)]",
                                 "[stat_Unknown(1)]"};
  for (const std::string &words : failing) EXPECT_EQ(Execute(c, "[ErrorMessages(0)]" + words), 0) << words;

  const std::string document = Text(Request(c, "DocumentNumber"));
  HCONV d = Connect(("Doc<" + document + ">").c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(Request(d, "NumberOfCurves")), "2");
  EXPECT_EQ(Text(Request(d, "Legend(2)")), "After");
  EXPECT_EQ(Text(Request(d, "ListPeaks")), "ListPeaks is only applicable to XY plots");
  const auto picture = Request(d, "Picture", CF_BITMAP);
  ASSERT_TRUE(picture.has_value());
  uint32_t handle = 0;
  ASSERT_GE(picture->size(), sizeof handle);
  std::memcpy(&handle, picture->data(), sizeof handle);
  EXPECT_NE(handle, 0u);

  const std::string folder = home_ + "/groups";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(Execute(c, "[Directory(\"" + folder + "\")][FileSaveAs(1,\"groups\")]"), 0x8000);
  const std::string saved = Lower(FileText(folder + "/groups.grf"));
  for (const Case &k : cases)
    for (const std::string &line : k.saved) EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
  EXPECT_EQ(saved.find("dropped"), std::string::npos);

  // An XY document: its report holds the lines chosen, for every document.
  PlotRecordShape plot;
  plot.version = 4;
  plot.num_curves = 1;
  plot.np = {3};
  plot.values = {1, 2, 3, 2, 4, 9};
  ASSERT_EQ(Poke(c, BuildPlotRecord(plot), korvex8_), 0x8000);
  HCONV xy = Connect(("Doc<" + Text(Request(c, "DocumentNumber")) + ">").c_str());
  ASSERT_NE(xy, nullptr);
  const struct {
    const char *words, *present, *absent;
  } reports[] = {{"[ListPeaksOptions(8)]", "Mean = ", "Minimum = "},
                 {"[ListPeaksOptions(513)]", "Minimum = ", "Mean = "}};
  for (const auto &r : reports) {
    ASSERT_EQ(Execute(c, r.words), 0x8000) << r.words;
    const std::string report = Text(Request(xy, "ListPeaks"));
    EXPECT_NE(report.find(r.present), std::string::npos) << report;
    EXPECT_EQ(report.find(r.absent), std::string::npos) << report;
  }
  EXPECT_NE(Text(Request(xy, "ListPeaks")).find("Number of points = 3"), std::string::npos);
}
