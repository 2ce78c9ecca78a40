// A plotter the library started hidden on a display asks nobody and answers every client: a box it would show goes
// to the error log and its client is told why, and a file saved without a folder lands in the user's documents
// folder, never in the program's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <korvexlib.h>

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

}  // namespace
