// A plotter the library started hidden on a display asks nobody and answers every client: a box it would show goes
// to the error log and its client is told why, a file saved without a folder lands in the user's documents folder,
// never in the program's, and its pictures and files hold what a shown plotter's do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <korvexlib.h>

#include "bitmap_pixels.h"
#include "message_log.h"
#include "plot_header.h"
#include "program_run.h"
#include "xvfb_server.h"

namespace {

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ErrorLog(const ProgramRun &run) { return FileText(run.home() + "/.config/Korvex/errlog.txt"); }

// A shaded 3D surface: z = sin(x) cos(y) on a 10 x 10 grid.
int PlotShadedSurface() {
  constexpr int n = 10;
  KorvexPlotHeader h = Header(KORVEX_GRID, n, n, 1);
  std::vector<double> x{0, 0, 10, 10}, z;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) z.push_back(std::sin(1.0 * i) * std::cos(1.0 * j));
  return Korvex_Plot8(&h, x.data(), z.data(), "[Contour3D(1)][ContourMethod(0)]");
}

// Another client's request, on a conversation of its own, answered within a second.
bool AnswersWithinASecond(const char *topic, const char *item) {
  DdeClient client;
  HCONV conversation = client.Connect(topic);
  if (conversation == nullptr) return false;
  HSZ name = DdeCreateStringHandleA(client.instance(), item, CP_WINANSI);
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, name, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
  DdeFreeStringHandle(client.instance(), name);
  if (data != nullptr) DdeFreeDataHandle(data);
  DdeDisconnect(conversation);
  return data != nullptr;
}

// The result word of an execute on the conversation (0 when the transaction failed).
DWORD Execute(HCONV conversation, const std::string &text) {
  DWORD result = 0;
  HDDEDATA data =
      DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())),
                           static_cast<DWORD>(text.size() + 1), conversation, nullptr, 0, XTYP_EXECUTE, 10000, &result);
  if (data == nullptr) return 0;
  return result;
}

// The windows mapped on the display from the moment the object is made: a client of its own that watches the root
// window's children.
class MapWatch {
 public:
  explicit MapWatch(const std::string &display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~MapWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  bool watching() const { return display_ != nullptr; }
  // How many windows were mapped so far: every request the server had before this one is in.
  int Mapped() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapNotify) ++mapped_;
    }
    return mapped_;
  }

 private:
  Display *display_;
  int mapped_ = 0;
};

// A plotter the library starts hidden on a display: its frame is never shown.
class HiddenPlotterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new ProgramRun;
    messages = new MessageLog;
    xvfb = new displaytest::XvfbServer;
    ASSERT_TRUE(xvfb->start());
    setenv("DISPLAY", xvfb->name().c_str(), 1);
    ASSERT_TRUE(RegisterPlotterCommand());
    Korvex_SetTimeout(10000);
  }
  static void TearDownTestSuite() {
    StopRunningPlotter();
    delete xvfb;
    delete messages;
    delete run;
  }

  static ProgramRun *run;
  static MessageLog *messages;
  static displaytest::XvfbServer *xvfb;
};
ProgramRun *HiddenPlotterTest::run = nullptr;
MessageLog *HiddenPlotterTest::messages = nullptr;
displaytest::XvfbServer *HiddenPlotterTest::xvfb = nullptr;

// A shaded surface asked for as a metafile: the box that says why goes to the error log, the saving client gets 0
// with the reason, and the plotter answers the next client at once. A box a command shows directly (the diagnostic
// word's) answers itself too. A save without a folder lands in the documents folder, not in the program's.
TEST_F(HiddenPlotterTest, ABoxNobodySeesWaitsForNobody) {
  HWND frame = Korvex_Start(1, nullptr);
  ASSERT_NE(frame, nullptr) << messages->Take();
  ASSERT_FALSE(IsWindowVisible(frame));
  const int document = PlotShadedSurface();
  ASSERT_GT(document, 0) << messages->Take();
  messages->Take();
  EXPECT_EQ(Korvex_Command(document, "[FileSaveAs(4097,\"x\")]"), 0);
  const std::string said = messages->Take();
  EXPECT_NE(said.find("3D data with shaded bands cannot be saved as a metafile."), std::string::npos) << said;
  EXPECT_NE(ErrorLog(*run).find("3D data with shaded bands cannot be saved as a metafile."), std::string::npos)
      << ErrorLog(*run);
  EXPECT_TRUE(AnswersWithinASecond("System", "NumUsedDocuments"));

  EXPECT_EQ(Korvex_Command(document, "[aaaaa()]"), 1) << messages->Take();
  EXPECT_TRUE(AnswersWithinASecond("System", "NumUsedDocuments"));

  EXPECT_EQ(Korvex_Command(document, "[ContourMethod(1)][FileSaveAs(4,\"unplaced.csv\")]"), 1) << messages->Take();
  EXPECT_TRUE(std::filesystem::exists(run->home() + "/Documents/Korvex/unplaced.csv"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(KORVEXONDO).parent_path() / "unplaced.csv"));
  EXPECT_FALSE(IsWindowVisible(frame));
}

// A library client's folder holds for the command string that names it: each bare-named save of that string lands in
// the folder, in every format. Every call is a conversation of its own, which starts at the default folder, so a
// save in a later call without a folder of its own lands in the documents folder; on one conversation held open, the
// folder that one execute names holds for the saves of the next ones.
TEST_F(HiddenPlotterTest, ABareNamedSaveLandsInTheFolderItsCommandStringNamed) {
  HWND frame = Korvex_Start(1, nullptr);
  ASSERT_NE(frame, nullptr) << messages->Take();
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 10}, y[] = {0, 10};
  const int document = Korvex_Plot8(&h, x, y, "");
  ASSERT_GT(document, 0) << messages->Take();
  const std::string folder = run->home() + "/named";
  std::filesystem::create_directory(folder);
  const std::string directory = "[Directory(\"" + folder + "\")]";
  const struct {
    const char *save, *file;
  } saves[] = {{"1,\"g1\"", "g1.grf"}, {"15,\"z1\"", "z1.grfz"},  {"2,\"c1\"", "c1.asc"},   {"4,\"t1.csv\"", "t1.csv"},
               {"5,\"b1\"", "b1.bin"}, {"4096,\"w1\"", "w1.wmf"}, {"4097,\"e1\"", "e1.emf"}};
  for (const auto &save : saves) {
    SCOPED_TRACE(save.save);
    EXPECT_EQ(Korvex_Command(document, (directory + "[FileSaveAs(" + save.save + ")]").c_str()), 1) << messages->Take();
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + save.file));
    EXPECT_FALSE(std::filesystem::exists(run->home() + "/Documents/Korvex/" + save.file));
  }
  ASSERT_EQ(Korvex_Command(document, directory.c_str()), 1) << messages->Take();
  EXPECT_EQ(Korvex_Command(document, "[FileSaveAs(1,\"later\")]"), 1) << messages->Take();
  EXPECT_TRUE(std::filesystem::exists(run->home() + "/Documents/Korvex/later.grf"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/later.grf"));
  DdeClient client;
  HCONV conversation = client.Connect(("Doc<" + std::to_string(document) + ">").c_str());
  ASSERT_NE(conversation, nullptr);
  ASSERT_EQ(Execute(conversation, directory), 0x8000u);
  for (const auto &save : {std::pair{"1,\"g2\"", "g2.grf"}, {"2,\"c2\"", "c2.asc"}, {"4096,\"w2\"", "w2.wmf"}}) {
    SCOPED_TRACE(save.first);
    EXPECT_EQ(Execute(conversation, std::string("[FileSaveAs(") + save.first + ")]"), 0x8000u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + save.second));
    EXPECT_FALSE(std::filesystem::exists(run->home() + "/Documents/Korvex/" + save.second));
  }
  DdeDisconnect(conversation);
  EXPECT_FALSE(IsWindowVisible(frame));
}

// A print shows no "Now printing" box where nobody sees the plotter: no window is mapped while it runs, and the
// file is written whole.
TEST_F(HiddenPlotterTest, APrintMapsNoWindow) {
  HWND frame = Korvex_Start(1, nullptr);
  ASSERT_NE(frame, nullptr) << messages->Take();
  const int document = PlotShadedSurface();
  ASSERT_GT(document, 0) << messages->Take();
  MapWatch maps(xvfb->name());
  ASSERT_TRUE(maps.watching());
  const std::string file = run->home() + "/unseen.pdf";
  EXPECT_EQ(Korvex_Command(document, ("[FilePrint(\"PDF\",\"" + file + "\")]").c_str()), 1) << messages->Take();
  EXPECT_EQ(FileText(file).substr(0, 5), "%PDF-");
  // Once another client is answered, the plotter has been back in its loop, where it brings the screen up to date.
  EXPECT_TRUE(AnswersWithinASecond("System", "NumUsedDocuments"));
  EXPECT_EQ(maps.Mapped(), 0);
}

// An export plug-in that is no library: the hidden plotter's start-up skips it, its reason goes to the error log, no
// box waits and no window is mapped, and the first client is served.
TEST_F(HiddenPlotterTest, ABrokenPlugInIsSkippedWithItsReasonAndNothingWaits) {
  StopRunningPlotter();
  const std::string bad = run->home() + "/bad.so";
  std::ofstream(bad) << "not a library";
  const std::string program = ProgramRun::WithExportPlugin(run->home() + "/broken", bad);
  ASSERT_FALSE(program.empty());
  ASSERT_TRUE(RegisterPlotterCommand(program));
  MapWatch maps(xvfb->name());
  ASSERT_TRUE(maps.watching());
  HWND frame = Korvex_Start(1, nullptr);
  EXPECT_NE(frame, nullptr) << messages->Take();
  EXPECT_GT(PlotShadedSurface(), 0) << messages->Take();
  EXPECT_TRUE(AnswersWithinASecond("System", "NumUsedDocuments"));
  EXPECT_EQ(maps.Mapped(), 0);
  EXPECT_NE(ErrorLog(*run).find("LoadLibrary failed on " + run->home() + "/broken/PLUGINS/fileexport/bad.so"),
            std::string::npos)
      << ErrorLog(*run);
  StopRunningPlotter();
  ASSERT_TRUE(RegisterPlotterCommand());
}

// A vector plot of three curves (positions, angles, magnitudes 1..5) in red and green bands, its key switched on while
// the vector curve is hidden: a hidden curve shows no key.
int PlotHiddenVectorCurve() {
  KorvexPlotHeader h = Header(KORVEX_XY, 3, 5, 3);
  for (int c = 0; c < 3; ++c) h.NP[c] = 5;
  double x[15] = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
  double y[15] = {1, 2, 3, 4, 5, 0, 45, 90, 135, 180, 1, 2, 3, 4, 5};
  return Korvex_Plot8(&h, x, y, "[HideCurve(1)][VectorPlot(1,2,3,255,65280)][VectorPlotOptions(32,100,10)]");
}

// The places where the picture with the key differs from the one without, and their colours with the key.
std::vector<std::pair<size_t, uint32_t>> KeyPixels(const Pixels &keyed, const Pixels &plain) {
  std::vector<std::pair<size_t, uint32_t>> key;
  if (keyed.rgb.size() != plain.rgb.size()) return key;
  for (size_t i = 0; i < keyed.rgb.size(); ++i)
    if (keyed.rgb[i] != plain.rgb[i]) key.emplace_back(i, keyed.rgb[i]);
  return key;
}

// The vector curve shown again under a postponed redraw: the key is a note of the document at once, which the note
// words move before any redraw, the saved document keeps where it was put, and the hidden plotter's bitmap shows as
// the shown plotter's does.
TEST_F(HiddenPlotterTest, AKeyShownUnderAPostponedRedrawIsInTheHiddenPlottersFileAndPicturesAsInAShownOnes) {
  std::vector<std::pair<size_t, uint32_t>> keys[2];
  for (const int hidden : {0, 1}) {
    SCOPED_TRACE(hidden != 0 ? "hidden plotter" : "shown plotter");
    StopRunningPlotter();
    HWND frame = Korvex_Start(hidden, nullptr);
    ASSERT_NE(frame, nullptr) << messages->Take();
    EXPECT_EQ(IsWindowVisible(frame) != FALSE, hidden == 0);
    const int document = PlotHiddenVectorCurve();
    ASSERT_GT(document, 0) << messages->Take();
    const std::string name = hidden != 0 ? "unseen" : "seen";
    const std::string save = "[Directory(\"" + run->home() + "\")][FileSaveAs(1,\"" + name + "\")]";
    ASSERT_EQ(Korvex_Command(document, "[PostponeRedraw()][ShowCurve(1)]"), 1) << messages->Take();
    // The note words act on the document's first note, the key.
    ASSERT_EQ(Korvex_Command(document, ("[NotePosition(0.6,0.5)]" + save).c_str()), 1) << messages->Take();
    const std::string saved = FileText(run->home() + "/" + name + ".grf");
    const size_t note = saved.find("NoteV4");
    ASSERT_NE(note, std::string::npos) << saved;
    const size_t link = saved.find(",1\r\n", note);  // linked to curve 1
    EXPECT_NE(link, std::string::npos) << saved.substr(note);
    EXPECT_LT(saved.find("0.6,0.5,", note), link) << saved.substr(note);
    const Pixels keyed = ReadBack(Korvex_GetBitmap(document, 480, 360));
    ASSERT_EQ(Korvex_Command(document, "[VectorPlotOptions(0,100,10)]"), 1) << messages->Take();
    keys[hidden] = KeyPixels(keyed, ReadBack(Korvex_GetBitmap(document, 480, 360)));
    int red = 0, green = 0;
    for (const auto &[place, colour] : keys[hidden])
      red += colour == 0xFF0000 ? 1 : 0, green += colour == 0x00FF00 ? 1 : 0;
    EXPECT_GT(red, 0);  // the key's squares in the colours of the bands
    EXPECT_GT(green, 0);
  }
  EXPECT_EQ(keys[1].size(), keys[0].size());
  EXPECT_TRUE(keys[1] == keys[0]);
  StopRunningPlotter();
}

}  // namespace
