// Input a plotter cannot take is refused with a message, and the plotter answers the next request, not held by it:
// values past what can be drawn, files that are not regular files, libraries in a folder a client chose.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <korvexlib.h>

#include "korvexlib_fixture.h"
#include "user/window_requests.h"
#include "window_socket.h"

namespace {

// The plotter's log goes to a file of the test's own: its standard error while it starts.
class KorvexlibRefusalsTest : public KorvexlibProgramTest {
 protected:
  void SetUp() override {
    log_ = run_.home() + "/plotter.log";
    setenv("KV_LOADED_MARK", (run_.home() + "/loaded").c_str(), 1);
    const int saved = dup(2), file = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    KorvexlibProgramTest::SetUp();
    dup2(saved, 2);
    close(saved);
    close(file);
  }

  static std::string FileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // What the plotter reported: its own log, then its error log.
  std::string Log() const { return FileText(log_) + FileText(run_.home() + "/.config/Korvex/errlog.txt"); }
  // Whether the plotter reports the text after the log's first `from` characters: a box a refused command opens is
  // shown once the client has its answer, so it is looked for until it comes (at most 20 s on a loaded machine).
  bool Reports(const std::string &text, size_t from) const {
    for (int look = 0; look < 1000; ++look, Sleep(20))
      if (Log().find(text, from) != std::string::npos) return true;
    return false;
  }

  // A 3 x 3 grid over 0..1 x 0..1; its document number.
  static int PlotGrid() {
    KorvexPlotHeader h = Header(KORVEX_GRID, 2, 2, 1);
    double extents[] = {0, 0, 1, 1}, z[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return Korvex_Plot8(&h, extents, z, "[ErrorMessages(2)]");
  }

  // Whether a picture of the document comes back: the plotter is not held by what it refused (a held plotter lets
  // the call run out of time and answer nothing).
  static bool StillAnswers(int document) {
    HBITMAP picture = Korvex_GetBitmap(document, 320, 240);
    if (picture != nullptr) DeleteObject(picture);
    return picture != nullptr;
  }

  std::string log_;
};

// A plot refused after it took the plotter's empty document (its commands fail) leaves that document empty: the plot
// answers 0 and no document is in use.
TEST_F(KorvexlibRefusalsTest, APlotRefusedInTheEmptyDocumentLeavesNoDocumentInUse) {
  const auto used = [] {
    char text[16] = "";
    uint32_t size = sizeof text;
    return Korvex_Request(0, "NumUsedDocuments", text, &size) > 0 ? std::string(text) : "<failed>";
  };
  ASSERT_EQ(used(), "0");
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  EXPECT_EQ(Korvex_Plot8(&h, x, y, "[ErrorMessages(2)][NoSuchWord()]"), 0);
  EXPECT_EQ(used(), "0");
}

TEST_F(KorvexlibRefusalsTest, SurfaceValuesPastTheDrawableRangeAreRefused) {
  const int document = PlotGrid();
  ASSERT_GT(document, 0);
  struct Case {
    const char *commands, *message;
  } cases[] = {
      {"[Contour3D(1)][ManualScale(-1e308,-1e308,1e308,1e308,-1e308,1e308)][Title1(\"after\")]",
       "Extents must be numbers between -1e+150 and 1e+150."},
      {"[Contour3D(1)][ContourScales(1e308,1e308,1e308)]", "Scale factors must be numbers between -1e+12 and 1e+12."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.commands);
    const size_t before = Log().size();
    EXPECT_NE(Korvex_Command(document, c.commands), 1);
    EXPECT_TRUE(Reports(c.message, before)) << Log().substr(before);
    EXPECT_TRUE(StillAnswers(document));
  }
}

// A FIFO named as a picture is refused at once, before a decoder opens it; the FIFO stays as it was.
TEST_F(KorvexlibRefusalsTest, AFifoNamedAsAPictureIsRefusedAtOnce) {
  const int document = PlotGrid();
  ASSERT_GT(document, 0);
  const std::string fifo = run_.home() + "/p.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string &words :
       {"[InsertImage(\"" + fifo + "\",11,5,5,2,1,255)]", "[SetBackgroundImage(\"" + fifo + "\",1,0)]"}) {
    SCOPED_TRACE(words);
    const size_t before = Log().size();
    EXPECT_NE(Korvex_Command(document, words.c_str()), 1);
    EXPECT_TRUE(
        Reports("The picture " + fifo + " is not a file (a folder, a pipe or a device) and was not loaded.", before))
        << Log().substr(before);
    EXPECT_TRUE(StillAnswers(document));
  }
  struct stat st {};
  EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// A help viewer in the folder a client makes current is not loaded: help comes from the program's folder alone.
TEST_F(KorvexlibRefusalsTest, HelpIsNotLoadedFromTheClientsFolder) {
  const int document = PlotGrid();
  ASSERT_GT(document, 0);
  const std::string folder = run_.home() + "/client", mark = run_.home() + "/loaded";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(HELP_VIEWER_PROBE, folder + "/hhctrl.ocx");
  ASSERT_EQ(Korvex_Command(document, ("[Directory(\"" + folder + "\")][HelpContents()]").c_str()), 1);
  EXPECT_TRUE(StillAnswers(document));  // the posted help command has been handled
  EXPECT_FALSE(std::filesystem::exists(mark));
}

// Requests on the frame's window socket that send or post a text to read or to fill with an address of the caller's
// (none the library's own sender makes) are refused; the plotter keeps its documents and its caption.
TEST_F(KorvexlibRefusalsTest, CraftedTextRequestsOnTheWindowSocketAreRefused) {
  const int document = PlotGrid();
  ASSERT_GT(document, 0);
  const HWND frame = FindWindowA("KORVEXONDO", nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(frame, &pid);
  usertest::WindowSocket socket;
  ASSERT_TRUE(usertest::findWindowSocket(static_cast<pid_t>(pid), "KORVEXONDO", socket));
  char caption[128] = "";
  ASSERT_GT(GetWindowTextA(frame, caption, sizeof caption), 0);
  using wp::user::RemoteOp;
  for (const RemoteOp op : {RemoteOp::Send, RemoteOp::Post})
    for (const UINT message : {WM_GETTEXT, WM_SETTEXT}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " " + std::to_string(message));
      const int fd = usertest::connectWindowSocket(socket.path);
      ASSERT_GE(fd, 0);
      wp::user::WindowReply reply{};
      EXPECT_TRUE(usertest::sendWindowRequest(
          fd, wp::user::WindowRequest{static_cast<uint32_t>(op), socket.id, message, 0, 64, 0x41414141}));
      EXPECT_TRUE(usertest::readWindowReply(fd, reply));
      close(fd);
      EXPECT_EQ(reply.ok, 0u);
      EXPECT_EQ(reply.error, static_cast<uint32_t>(ERROR_MESSAGE_SYNC_ONLY));
      EXPECT_TRUE(StillAnswers(document));
    }
  char after[128] = "";
  GetWindowTextA(frame, after, sizeof after);
  EXPECT_STREQ(after, caption);
  EXPECT_NE(Log().find("window directory: message 0xD from another process"), std::string::npos) << Log();
}

// A plotter started under a file-size limit: its saves past the limit fail.
class KorvexlibFileLimitTest : public KorvexlibRefusalsTest {
 protected:
  static constexpr rlim_t kLimit = 256 << 10;
  void SetUp() override {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = kLimit;
    setrlimit(RLIMIT_FSIZE, &small);
    KorvexlibRefusalsTest::SetUp();
    setrlimit(RLIMIT_FSIZE, &saved);
  }
};

// An export or a document save that the limit stops answers that it failed, with a message and the old file as it
// was; the plotter goes on serving.
TEST_F(KorvexlibFileLimitTest, AnExportPastTheLimitKeepsTheOldFileAndThePlotter) {
  constexpr int kPoints = 40000;  // some 700 KB of comma-separated text
  KorvexPlotHeader h = Header(KORVEX_XY, 1, kPoints, 1);
  h.NP[0] = kPoints;
  std::vector<double> x(kPoints), y(kPoints);
  for (int i = 0; i < kPoints; ++i) x[i] = i + 0.123456, y[i] = i * 0.987654;
  const int document = Korvex_Plot8(&h, x.data(), y.data(), "[ErrorMessages(2)]");
  ASSERT_GT(document, 0);
  for (const char *type : {"4", "1"}) {
    SCOPED_TRACE(type);
    const std::string path = run_.home() + (type[0] == '4' ? "/export.csv" : "/export.grf"), old = "x,y\r\n1,2\r\n";
    std::ofstream(path, std::ios::binary) << old;
    EXPECT_EQ(Korvex_Command(document, ("[FileSaveAs(" + std::string(type) + ",\"" + path + "\")]").c_str()), 0);
    EXPECT_TRUE(StillAnswers(document));
    EXPECT_EQ(FileText(path), old);
    EXPECT_NE(Log().find(path), std::string::npos) << Log();
  }
  EXPECT_NE(Log().find("Error writing to or opening " + run_.home() + "/export.csv"), std::string::npos) << Log();
  for (const auto &entry : std::filesystem::directory_iterator(run_.home()))
    EXPECT_NE(entry.path().filename().string().rfind("KVX", 0), 0u) << entry.path();
}

}  // namespace
