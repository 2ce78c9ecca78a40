// Many client programs driving one headless korvexondo at once through korvexlib, and clients of a plotter that
// stops answering. Every client is a process of its own (crowd_client); the plotter is started once for the suite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <korvexlib.h>

#include "program_run.h"
#include "stalled_peers.h"

extern char **environ;
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer runtime's count of heap blocks in use
#endif

namespace {

ProgramRun *run = nullptr;
pid_t suitePlotter = 0;  // the plotter the suite started

// What one client program printed and how it ended.
struct Outcome {
  int exit_code = -1;
  std::string output;
};

// Starts `count` client programs at once with the arguments after their index, and waits for all of them (at most
// `seconds`; one still running then is killed and counts as failed).
std::vector<Outcome> RunClients(int count, const std::vector<std::string> &arguments, int seconds) {
  std::vector<pid_t> pids(count, -1);
  std::vector<std::string> files(count);
  for (int k = 0; k < count; ++k) {
    files[k] = run->home() + "/client" + std::to_string(k + 1) + ".out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, files[k].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> words = {CROWD_CLIENT, std::to_string(k + 1)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pids[k], CROWD_CLIENT, &actions, nullptr, argv.data(), environ) != 0) pids[k] = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  std::vector<Outcome> outcomes(count);
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  for (int k = 0; k < count; ++k) {
    if (pids[k] < 0) continue;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pids[k], &status, WNOHANG)) == 0 && static_cast<int32_t>(deadline - GetTickCount()) > 0)
      Sleep(20);
    if (done != pids[k]) {
      kill(pids[k], SIGKILL);
      waitpid(pids[k], &status, 0);
      status = -1;
    }
    outcomes[k].exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(files[k]);
    std::stringstream text;
    text << in.rdbuf();
    outcomes[k].output = text.str();
  }
  return outcomes;
}

std::string Request(int document, const char *item) {
  char buffer[64] = "";
  uint32_t size = sizeof buffer;
  return Korvex_Request(document, item, buffer, &size) >= 0 ? buffer : "<failed>";
}

// The plotter's process id, from its frame window.
pid_t PlotterProcess() {
  DWORD pid = 0;
  if (HWND frame = FindWindowA("KORVEXONDO", nullptr)) GetWindowThreadProcessId(frame, &pid);
  return static_cast<pid_t>(pid);
}

KorvexPlotHeader TwoPoints() {
  KorvexPlotHeader h{};
  h.Version = 4;
  h.DataFormat = KORVEX_XY;
  h.MaxCurves = h.NumCurves = 1;
  h.MaxPoints = h.NP[0] = 2;
  return h;
}

// A plotter started once for the suite by the library, shown or hidden.
template <int kHidden>
class PlotterSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new ProgramRun;
    ASSERT_TRUE(RegisterPlotterCommand());
    Korvex_SetTimeout(10000);
    HWND frame = Korvex_Start(kHidden, nullptr);
    ASSERT_NE(frame, nullptr);
    // The suite's scenarios run against a plotter shown or hidden as asked.
    ASSERT_EQ(IsWindowVisible(frame) != FALSE, kHidden == 0);
    suitePlotter = PlotterProcess();
  }
  static void TearDownTestSuite() {
    StopRunningPlotter();
    delete run;
  }
};
using CrowdTest = PlotterSuite<0>;
// The plotter the library starts hidden, as it does for every picture call.
using HiddenCrowdTest = PlotterSuite<1>;

// Whether the plotter the suite started still runs, or how it ended (when it is this process's child).
std::string SuitePlotterState() {
  if (suitePlotter <= 0) return "the suite's plotter is not known";
  int status = 0;
  const pid_t ended = waitpid(suitePlotter, &status, WNOHANG);
  if (ended == suitePlotter && WIFSIGNALED(status))
    return "the suite's plotter was ended by signal " + std::to_string(WTERMSIG(status));
  if (ended == suitePlotter && WIFEXITED(status))
    return "the suite's plotter exited with " + std::to_string(WEXITSTATUS(status));
  return kill(suitePlotter, 0) == 0 ? "the suite's plotter runs" : "the suite's plotter is gone";
}

// Counts the clients by how they ended: "ok", "too many documents" (told so in words) or "failed" (each one a test
// failure, with what the client printed).
std::map<std::string, int> Tally(const std::vector<Outcome> &outcomes, const char *what) {
  std::map<std::string, int> counts;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const Outcome &o = outcomes[k];
    if (o.exit_code == 0) {
      ++counts["ok"];
    } else if (o.exit_code == 3 && o.output.find("Too many document windows are already open.") != std::string::npos) {
      ++counts["too many documents"];
    } else {
      ++counts["failed"];
      ADD_FAILURE() << "client " << k + 1 << " exit code " << o.exit_code << ": " << o.output << "("
                    << SuitePlotterState() << ")";
    }
  }
  std::string note;
  for (const auto &[kind, count] : counts) note += kind + " " + std::to_string(count) + "; ";
  std::printf("%s: %s\n", what, note.c_str());
  return counts;
}

// 50 clients at once, each a plot, two values read back, a title, a bitmap and a close: each gets its own document
// or is told in words that none is free, and every client closed what it made.
void FiftyClientsAtOnce() {
  const std::map<std::string, int> counts = Tally(RunClients(50, {"session"}, 240), "50 clients at once");
  EXPECT_EQ(counts.count("failed"), 0u);
  EXPECT_GT(counts.count("ok"), 0u);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
}

// 8 clients in 30 rounds each of a plot, its bitmap and its close: every close is done and no slot is left in use.
void EightClientsInThirtyCycles() {
  const std::map<std::string, int> counts = Tally(RunClients(8, {"cycle", "30"}, 240), "8 x 30 cycles");
  EXPECT_EQ(counts.count("failed"), 0u);
  EXPECT_EQ(counts.count("too many documents"), 0u);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
  EXPECT_EQ(Request(0, "NumberOfDocuments"), "1");
}

TEST_F(CrowdTest, FiftyClientsAtOnceEachGetTheirOwnDocumentOrAClearRefusal) { FiftyClientsAtOnce(); }

TEST_F(CrowdTest, EightClientsInThirtyCyclesOfPlotPictureAndCloseCloseEveryDocument) { EightClientsInThirtyCycles(); }

TEST_F(HiddenCrowdTest, FiftyClientsAtOnceEachGetTheirOwnDocumentOrAClearRefusal) { FiftyClientsAtOnce(); }

TEST_F(HiddenCrowdTest, EightClientsInThirtyCyclesOfPlotPictureAndCloseCloseEveryDocument) {
  EightClientsInThirtyCycles();
}

void EightClientsPlottingPicturesInALoop() {
  // A document of the test's own keeps the plotter in use, so the hidden plots close their documents rather than
  // end the plotter.
  KorvexPlotHeader h = TwoPoints();
  double x[] = {0, 1}, y[] = {2, 3};
  const int own = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(own, 0);
  for (const Outcome &o : RunClients(8, {"loop", "25"}, 240)) EXPECT_EQ(o.exit_code, 0) << o.output;
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "1");
  // Every document slot but the one in use can still be had.
  std::vector<int> made;
  for (int k = 0; k < 31; ++k) made.push_back(Korvex_Plot8(&h, x, y, nullptr));
  for (int document : made) EXPECT_GT(document, 0);
  EXPECT_EQ(Korvex_Plot8(&h, x, y, nullptr), KORVEX_TOO_MANY_DOCUMENTS);
  for (int document : made) EXPECT_EQ(Korvex_Command(document, "[FileClose()]"), 1);
  EXPECT_EQ(Korvex_Command(own, "[FileClose()]"), 1);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
}

TEST_F(CrowdTest, EightClientsPlottingPicturesInALoopLeakNoSlot) { EightClientsPlottingPicturesInALoop(); }

TEST_F(HiddenCrowdTest, EightClientsPlottingPicturesInALoopLeakNoSlot) { EightClientsPlottingPicturesInALoop(); }

void SixteenContourClientsAtOnce() {
  const std::map<std::string, int> counts = Tally(RunClients(16, {"contour"}, 240), "16 contour clients");
  EXPECT_EQ(counts.count("failed"), 0u);
  EXPECT_EQ(counts.count("too many documents"), 0u);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
}

TEST_F(CrowdTest, SixteenContourClientsAtOnceAllGetTheirPictures) { SixteenContourClientsAtOnce(); }

TEST_F(HiddenCrowdTest, SixteenContourClientsAtOnceAllGetTheirPictures) { SixteenContourClientsAtOnce(); }

// Three clients plotting, saving in every format and printing to PDF beside each other: no plot is refused and no
// document is left open. Four rounds each here; KORVEX_SOAK_MINUTES=10 makes it the long soak.
void ThreeClientsPlottingSavingAndPrinting() {
  const char *minutes = std::getenv("KORVEX_SOAK_MINUTES");
  const int seconds = 240 + (minutes != nullptr ? static_cast<int>(std::atof(minutes) * 60) : 0);
  const std::map<std::string, int> counts = Tally(RunClients(3, {"mixed", "4"}, seconds), "3 mixed clients");
  EXPECT_EQ(counts.count("failed"), 0u);
  EXPECT_EQ(counts.count("too many documents"), 0u);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
}

TEST_F(CrowdTest, ThreeClientsPlottingSavingAndPrintingLeaveNoDocumentOpen) { ThreeClientsPlottingSavingAndPrinting(); }

TEST_F(HiddenCrowdTest, ThreeClientsPlottingSavingAndPrintingLeaveNoDocumentOpen) {
  ThreeClientsPlottingSavingAndPrinting();
}

// 20 clients at once asking bitmaps of sizes of their own, of their documents and of hidden plots: each picture is
// the size its request asked.
void TwentyClientsOfMixedSizes() {
  // A document of the test's own keeps the plotter in use, so the hidden plots close their documents rather than
  // end the plotter.
  KorvexPlotHeader h = TwoPoints();
  double x[] = {0, 1}, y[] = {2, 3};
  const int own = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(own, 0);
  const std::map<std::string, int> counts = Tally(RunClients(20, {"sizes", "10"}, 240), "20 clients of mixed sizes");
  EXPECT_EQ(counts.count("failed"), 0u);
  EXPECT_EQ(counts.count("too many documents"), 0u);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "1");
  EXPECT_EQ(Korvex_Command(own, "[FileClose()]"), 1);
}

TEST_F(CrowdTest, TwentyClientsAskingBitmapsOfMixedSizesEachGetTheSizeTheyAsked) { TwentyClientsOfMixedSizes(); }

TEST_F(HiddenCrowdTest, TwentyClientsAskingBitmapsOfMixedSizesEachGetTheSizeTheyAsked) { TwentyClientsOfMixedSizes(); }

void ABurstOfAHundredClients() {
  const std::map<std::string, int> counts = Tally(RunClients(100, {"burst"}, 240), "burst of 100 clients");
  EXPECT_EQ(counts.count("failed"), 0u);
  EXPECT_GT(counts.count("ok"), 0u);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
}

TEST_F(CrowdTest, ABurstOfAHundredClientsAllConnect) { ABurstOfAHundredClients(); }

TEST_F(HiddenCrowdTest, ABurstOfAHundredClientsAllConnect) { ABurstOfAHundredClients(); }

void ClosingTheConversationsOwnDocument() {
  KorvexPlotHeader h = TwoPoints();
  double x[] = {0, 1}, y[] = {2, 3};
  const int kept = Korvex_Plot8(&h, x, y, nullptr);
  const int closed = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(kept, 0);
  ASSERT_GT(closed, 0);
  // The close is reported done, and the command after it runs on the document that is left.
  EXPECT_EQ(Korvex_Command(closed, "[FileClose()][Title2(\"after the close\")]"), 1);
  EXPECT_EQ(Request(closed, "Title2"), "<failed>");
  EXPECT_EQ(Request(kept, "Title2"), "after the close");
  EXPECT_EQ(Korvex_Command(kept, "[FileClose()]"), 1);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), "0");
}

TEST_F(CrowdTest, ClosingTheConversationsOwnDocumentIsDoneAndTheTextGoesOn) { ClosingTheConversationsOwnDocument(); }

TEST_F(HiddenCrowdTest, ClosingTheConversationsOwnDocumentIsDoneAndTheTextGoesOn) {
  ClosingTheConversationsOwnDocument();
}

// Resident memory of a process in kB, from /proc; -1 when it cannot be read.
long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The memory this process keeps in kB. Under AddressSanitizer freed blocks wait in its quarantine (up to 256 MB)
// and stay resident, so there it is the heap's blocks in use.
long OwnKeptKb() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return ResidentKb(getpid());
#endif
}

// Thousands of picture requests of a few sizes: once the first requests have warmed up the memory that is reused,
// neither the plotter's memory nor the client's grows.
void ThousandsOfPictureRequests() {
  const pid_t plotter = PlotterProcess();
  ASSERT_GT(plotter, 0);
  KorvexPlotHeader h = TwoPoints();
  double x[] = {0, 1}, y[] = {2, 3};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0);
  const struct { int width, height; } sizes[] = {{320, 200}, {640, 480}, {200, 320}, {1920, 1080}};
  int missing = 0;
  const auto request = [&](int count) {
    for (int k = 0; k < count; ++k) {
      const auto &size = sizes[static_cast<size_t>(k) % std::size(sizes)];
      HBITMAP picture = Korvex_GetBitmap(document, size.width, size.height);
      missing += picture == nullptr;
      DeleteObject(picture);
    }
  };
  request(200);
  const long plotter_before = ResidentKb(plotter), client_before = OwnKeptKb();
  request(2000);
  const long plotter_after = ResidentKb(plotter), client_after = OwnKeptKb();
  EXPECT_EQ(missing, 0);
  ASSERT_GT(plotter_before, 0);
  ASSERT_GT(client_before, 0);
  // One 320 x 200 picture kept per request would alone be 500 MB.
  EXPECT_LT(plotter_after - plotter_before, 16 * 1024) << plotter_before << " kB before";
  EXPECT_LT(client_after - client_before, 16 * 1024) << client_before << " kB before";
  EXPECT_EQ(Korvex_Command(document, "[FileClose()]"), 1);
}

TEST_F(CrowdTest, ThousandsOfPictureRequestsKeepMemoryFlat) { ThousandsOfPictureRequests(); }

TEST_F(HiddenCrowdTest, ThousandsOfPictureRequestsKeepMemoryFlat) { ThousandsOfPictureRequests(); }

// Pokes a plot of two points on the conversation as a plot call does, its command text given (the hide prefix of a
// hidden plot first); true when the plotter took it within the time-out.
bool PokeTwoPoints(const DdeClient &client, HCONV conversation, const std::string &commands, DWORD timeout) {
  KorvexPlotHeader h = TwoPoints();
  const double x[] = {0, 1}, y[] = {2, 3};
  h.CommandLength = commands.empty() ? 0 : static_cast<int32_t>(commands.size() + 1);
  std::vector<uint8_t> record(sizeof h + sizeof x + sizeof y + static_cast<size_t>(h.CommandLength));
  std::memcpy(record.data(), &h, sizeof h);
  std::memcpy(record.data() + sizeof h, x, sizeof x);
  std::memcpy(record.data() + sizeof h + sizeof x, y, sizeof y);
  std::memcpy(record.data() + sizeof h + sizeof x + sizeof y, commands.c_str(), static_cast<size_t>(h.CommandLength));
  HSZ item = DdeCreateStringHandleA(client.instance(), "Data", CP_WINANSI);
  DWORD result = 0;
  const bool taken = DdeClientTransaction(record.data(), static_cast<DWORD>(record.size()), conversation, item,
                                          RegisterClipboardFormatA("KORVEX8"), XTYP_POKE, timeout, &result) != nullptr;
  DdeFreeStringHandle(client.instance(), item);
  return taken;
}

// The number of the document the conversation works on, as a plot call asks it; 0 when none came.
int ConversationDocument(const DdeClient &client, HCONV conversation) {
  HSZ item = DdeCreateStringHandleA(client.instance(), "DocumentNumber", CP_WINANSI);
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
  DdeFreeStringHandle(client.instance(), item);
  char text[16] = "";
  if (data != nullptr) DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
  DdeFreeDataHandle(data);
  return std::atoi(text);
}

// Asks for the used documents until there are as many as expected (at most 20 s); the last answer.
std::string UsedDocumentsOnceThere(const std::string &expected) {
  std::string used = Request(0, "NumUsedDocuments");
  for (const DWORD deadline = GetTickCount() + 20000;
       used != expected && static_cast<int32_t>(deadline - GetTickCount()) > 0; Sleep(20))
    used = Request(0, "NumUsedDocuments");
  return used;
}

// Conversations that each plot two points, one shown and one hidden as the picture calls plot, and ask their
// document's number; each client then ends its conversation without a close that the plotter carries out: its
// "[FileClose()]" times out at a plotter that has stopped (and is dropped as late), or it ends its conversation
// without one. The hidden plot's document is closed once the plotter goes on, the shown plot's stays.
void PlotsWhoseCloseNeverComes() {
  const pid_t plotter = PlotterProcess();
  ASSERT_GT(plotter, 0);
  const std::string used = Request(0, "NumUsedDocuments");
  ASSERT_NE(used, "<failed>");
  const auto more = [&](int count) { return std::to_string(std::atoi(used.c_str()) + count); };
  for (const bool late_close : {true, false}) {
    SCOPED_TRACE(late_close ? "the close came late" : "no close came");
    DdeClient shown_client, hidden_client;
    HCONV shown = shown_client.Connect("XYPlot"), hidden = hidden_client.Connect("XYPlot");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    ASSERT_TRUE(PokeTwoPoints(shown_client, shown, "", 10000));
    ASSERT_TRUE(PokeTwoPoints(hidden_client, hidden, "[KORVEXLIB_HIDE]", 10000));
    const int shown_document = ConversationDocument(shown_client, shown);
    ASSERT_GT(shown_document, 0);
    ASSERT_GT(ConversationDocument(hidden_client, hidden), 0);
    ASSERT_EQ(Request(0, "NumUsedDocuments"), more(2));
    if (late_close) {
      ASSERT_EQ(kill(plotter, SIGSTOP), 0);
      for (const auto &[client, conversation] : {std::pair{&shown_client, shown}, std::pair{&hidden_client, hidden}}) {
        static char text[] = "[FileClose()]";
        EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(text), sizeof text, conversation, nullptr, CF_TEXT,
                                       XTYP_EXECUTE, 300, nullptr),
                  nullptr);
        DdeDisconnect(conversation);
      }
      ASSERT_EQ(kill(plotter, SIGCONT), 0);
    } else {
      DdeDisconnect(shown);
      DdeDisconnect(hidden);
    }
    EXPECT_EQ(UsedDocumentsOnceThere(more(1)), more(1));
    // The shown plot's document is there to close.
    EXPECT_EQ(Korvex_Command(shown_document, "[FileClose()]"), 1);
    EXPECT_EQ(Request(0, "NumUsedDocuments"), used);
  }
}

TEST_F(CrowdTest, AHiddenPlotWhoseCloseNeverComesLeavesNoDocumentAndAShownPlotStays) { PlotsWhoseCloseNeverComes(); }

TEST_F(HiddenCrowdTest, AHiddenPlotWhoseCloseNeverComesLeavesNoDocumentAndAShownPlotStays) {
  PlotsWhoseCloseNeverComes();
}

// A plotter that stops answering (SIGSTOP): each call ends within its time-out, and nothing it sent turns up as a
// document once the plotter goes on.
void CallsToAStoppedPlotter() {
  const pid_t plotter = PlotterProcess();
  ASSERT_GT(plotter, 0);
  const std::string used = Request(0, "NumUsedDocuments");
  KorvexPlotHeader h = TwoPoints();
  double x[] = {0, 1}, y[] = {2, 3};
  // A conversation made while the plotter answers, for a poke sent once it has stopped.
  DdeClient raw;
  HCONV conversation = raw.Connect("XYPlot");
  ASSERT_NE(conversation, nullptr);
  constexpr DWORD kTimeout = 1500;
  Korvex_SetTimeout(kTimeout);
  ASSERT_EQ(kill(plotter, SIGSTOP), 0);
  struct Call {
    const char *name;
    bool (*failed)(KorvexPlotHeader &h, double *x, double *y);
  };
  const Call calls[] = {
      {"plot", [](KorvexPlotHeader &h, double *x, double *y) { return Korvex_Plot8(&h, x, y, nullptr) <= 0; }},
      {"hidden plot", [](KorvexPlotHeader &h, double *x,
                         double *y) { return Korvex_PlotBitmap8(&h, x, y, nullptr, 50, 50) == nullptr; }},
      {"command", [](KorvexPlotHeader &, double *, double *) { return Korvex_Command(0, "[FileNew()]") <= 0; }},
  };
  for (const Call &call : calls) {
    const DWORD start = GetTickCount();
    EXPECT_TRUE(call.failed(h, x, y)) << call.name;
    EXPECT_LT(GetTickCount() - start, kTimeout * 3 / 2) << call.name;
  }
  // The poke goes out and is given up on.
  EXPECT_FALSE(PokeTwoPoints(raw, conversation, "", 500));
  EXPECT_EQ(DdeGetLastError(raw.instance()), static_cast<UINT>(DMLERR_POKEACKTIMEOUT));
  DdeDisconnect(conversation);
  ASSERT_EQ(kill(plotter, SIGCONT), 0);
  Korvex_SetTimeout(10000);
  // The plotter reads what waited for it; none of it makes a document.
  Sleep(500);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), used);
}

TEST_F(CrowdTest, CallsToAStoppedPlotterEndWithinTheirTimeOutAndLeaveNoDocument) { CallsToAStoppedPlotter(); }

TEST_F(HiddenCrowdTest, CallsToAStoppedPlotterEndWithinTheirTimeOutAndLeaveNoDocument) { CallsToAStoppedPlotter(); }

// Peers that stall or crowd the sockets of the plotter the library started hold no one up: a library call and the
// frame window are served within 2 s meanwhile.
TEST_F(HiddenCrowdTest, PeersThatStallOrCrowdTheSocketsHoldNoOtherClient) {
  const pid_t plotter = PlotterProcess();
  ASSERT_GT(plotter, 0);
  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  const std::string used = Request(0, "NumUsedDocuments");
  ASSERT_NE(used, "<failed>");
  StalledPeersHoldNoOtherClient(plotter, [&] {
    DWORD start = GetTickCount();
    EXPECT_EQ(Request(0, "NumUsedDocuments"), used);
    EXPECT_LT(GetTickCount() - start, 2000u);
    start = GetTickCount();
    EXPECT_TRUE(BringWindowToTop(frame));
    EXPECT_LT(GetTickCount() - start, 2000u);
  });
}

// A client whose output is read to its end, as `out=$(client)` reads it, that starts the plotter: the reading ends
// when the client does, while the plotter it started goes on.
TEST(StartedPlotterTest, TheStartersOutputEndsWithTheStarter) {
  ProgramRun own;
  ASSERT_TRUE(RegisterPlotterCommand());
  int output[2];
  ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);
  std::string words[] = {CROWD_CLIENT, "1", "burst"};
  char *argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
  pid_t client = -1;
  ASSERT_EQ(posix_spawn(&client, CROWD_CLIENT, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::string text;
  bool ended = false;
  const DWORD deadline = GetTickCount() + 60000;
  while (!ended && static_cast<int32_t>(deadline - GetTickCount()) > 0) {
    pollfd p{output[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(output[0], buffer, sizeof buffer);
    if (n > 0) text.append(buffer, static_cast<size_t>(n));
    ended = n == 0;
  }
  close(output[0]);
  int status = -1;
  if (!ended) kill(client, SIGKILL);
  waitpid(client, &status, 0);
  EXPECT_TRUE(ended) << "output still open after the client: " << text;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_NE(PlotterProcess(), 0);  // started by the client, and running still
  StopRunningPlotter();
}

// Twelve picture calls at once with no plotter running: the one that starts it ends it only once no other client is
// in a conversation with it, so every call gets its picture, and the plotter ends after the last.
TEST(StartedPlotterTest, TwelvePictureCallsAtOnceOnNoRunningPlotterAllGetTheirPictures) {
  ProgramRun own;
  run = &own;
  ASSERT_TRUE(RegisterPlotterCommand());
  ASSERT_EQ(PlotterProcess(), 0);
  const std::vector<Outcome> outcomes = RunClients(12, {"loop", "1"}, 120);
  run = nullptr;
  int succeeded = 0;
  for (const Outcome &o : outcomes) {
    succeeded += o.exit_code == 0;
    EXPECT_EQ(o.exit_code, 0) << o.output;
  }
  EXPECT_EQ(succeeded, 12);
  // Started hidden by the calls, with nothing left open, it ends.
  const DWORD deadline = GetTickCount() + 20000;
  while (PlotterProcess() != 0 && static_cast<int32_t>(deadline - GetTickCount()) > 0) Sleep(20);
  EXPECT_EQ(PlotterProcess(), 0);
  StopRunningPlotter();
}

// One plotter per user, whoever starts it: a second start while one runs ends at once, and after a plotter was
// killed, one started by hand is the one the library finds, even while it is still starting.
void ASecondStart() {
  const pid_t first = PlotterProcess();
  ASSERT_GT(first, 0);
  PROCESS_INFORMATION second{};
  ASSERT_TRUE(run->Start(second));
  EXPECT_EQ(ProgramRun::WaitExit(second, 10000), 0);
  EXPECT_EQ(PlotterProcess(), first);
  EXPECT_EQ(Request(0, "NumberOfDocuments"), "1");

  ASSERT_EQ(kill(first, SIGKILL), 0);
  ASSERT_EQ(waitpid(first, nullptr, 0), first);
  PROCESS_INFORMATION by_hand{};
  ASSERT_TRUE(run->Start(by_hand));
  const pid_t starting = static_cast<pid_t>(by_hand.dwProcessId);
  // Held still the moment it has taken its lock, it is a program that is starting; a client plots meanwhile.
  HANDLE lock = nullptr;
  for (int i = 0; i < 100000 && (lock = OpenMutexA(0, FALSE, "KorvexOneInstance")) == nullptr; ++i) {}
  ASSERT_EQ(kill(starting, SIGSTOP), 0);
  ASSERT_NE(lock, nullptr);
  CloseHandle(lock);
  std::vector<Outcome> client;
  std::thread plot([&] { client = RunClients(1, {"burst"}, 60); });
  Sleep(500);
  kill(starting, SIGCONT);
  plot.join();
  ASSERT_EQ(client.size(), 1u);
  EXPECT_EQ(client[0].exit_code, 0) << client[0].output;
  // The one started by hand is the plotter and still runs: the library started none beside it.
  EXPECT_EQ(PlotterProcess(), starting);
  EXPECT_EQ(WaitForSingleObject(by_hand.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(Request(0, "NumberOfDocuments"), "1");
}

TEST_F(CrowdTest, ASecondStartLeavesOnePlotter) { ASecondStart(); }

TEST_F(HiddenCrowdTest, ASecondStartLeavesOnePlotter) { ASecondStart(); }

}  // namespace
