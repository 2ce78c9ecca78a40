// korvexlib linked into this process drives a headless korvexondo that the library starts from the registry's
// shell-open command, as an installed plotter is started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include <korvexlib.h>

#include "program_run.h"

namespace {

// The library's messages, read back from the log it writes them to.
class MessageLog {
 public:
  MessageLog() {
    char pattern[] = "/tmp/kvlibmsgXXXXXX";
    fd_ = mkstemp(pattern);
    path_ = pattern;
    winport_set_log_fd(fd_);
  }
  ~MessageLog() {
    winport_set_log_fd(2);
    close(fd_);
    unlink(path_.c_str());
  }
  // Everything written since the last call.
  std::string Take() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(read_ + text.size()))) > 0)
      text.append(buffer, static_cast<size_t>(n));
    read_ += text.size();
    return text;
  }

 private:
  int fd_ = -1;
  std::string path_;
  size_t read_ = 0;
};

ProgramRun *run = nullptr;
MessageLog *messages = nullptr;

class KorvexlibTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new ProgramRun;
    messages = new MessageLog;
    // The installation's registry entry: the absolute path of the plotter, quoted.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string command = std::string("\"") + KORVEXONDO + "\"";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
    Korvex_SetTimeout(10000);
  }
  static void TearDownTestSuite() {
    // A stop signal closes the plotter in order.
    DWORD pid = 0;
    if (HWND frame = FindWindowA("KORVEXONDO", nullptr)) GetWindowThreadProcessId(frame, &pid);
    if (pid != 0) {
      kill(static_cast<pid_t>(pid), SIGCONT);
      kill(static_cast<pid_t>(pid), SIGTERM);
      for (int i = 0; i < 100 && kill(static_cast<pid_t>(pid), 0) == 0; ++i) Sleep(50);
      kill(static_cast<pid_t>(pid), SIGKILL);
    }
    delete messages;
    delete run;
  }
  void SetUp() override { messages->Take(); }

  static KorvexPlotHeader Header(int format, int max_curves, int max_points, int curves) {
    KorvexPlotHeader h{};
    h.Version = 4;
    h.DataFormat = format;
    h.MaxCurves = max_curves;
    h.MaxPoints = max_points;
    h.NumCurves = curves;
    h.Scale = 1;
    return h;
  }
  static std::string Request(int document, const char *item) {
    char buffer[256] = "";
    uint32_t size = sizeof buffer;
    return Korvex_Request(document, item, buffer, &size) >= 0 ? buffer : "<failed>";
  }
};

TEST_F(KorvexlibTest, StartsThePlotterFromTheRegistryAndFindsItAgain) {
  int was_running = -1;
  HWND frame = Korvex_Start(0, &was_running);
  ASSERT_NE(frame, nullptr) << messages->Take();
  if (was_running == 1) GTEST_SKIP() << "the plotter was started by an earlier test";
  EXPECT_EQ(was_running, 0);
  EXPECT_EQ(Korvex_Start(0, &was_running), frame);
  EXPECT_EQ(was_running, 1);
  char version[24] = "";
  EXPECT_EQ(Korvex_GetVersion(version), 2);
  EXPECT_STREQ(version, "2.3.5.3");
  EXPECT_EQ(Korvex_MinVersion(2, 1, 5, 0), 2);
}

TEST_F(KorvexlibTest, PlotsXYCurvesAndAnswersRequests) {
  KorvexPlotHeader h = Header(KORVEX_XY, 2, 3, 2);
  h.NP[0] = 3;
  h.NP[1] = 2;
  std::snprintf(h.Title1, sizeof h.Title1, "Library curves");
  double x[] = {0, 1, 2, 10, 20};
  double y[] = {0, 10, 20, 5, 7};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  EXPECT_EQ(h.CommandLength, 0);
  EXPECT_EQ(Request(document, "NumberOfCurves"), "2");
  EXPECT_EQ(Request(0, "NumUsedDocuments"), std::to_string(document));
  // A second plot is the next document.
  EXPECT_EQ(Korvex_Plot8(&h, x, y, nullptr), document + 1);
}

TEST_F(KorvexlibTest, ValueRequestsSendTheirCommandsWithSixDigits) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0);
  double value = -1;
  const int status = Korvex_YFromX(document, 1, 1.23456789, &value);
  const std::string log = messages->Take();
  if (status == 0) {  // the plotter refused the command: the message names it as sent
    EXPECT_NE(log.find("XTYP_EXECUTE failed for [SelectCurve(1)][SetX(1.23457)] with error code 0x00004009"),
              std::string::npos)
        << log;
  } else {
    EXPECT_EQ(status, -1);  // outside the curve's X range
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(Korvex_YFromX(0, 1, 0.5, &value), -4);
}

TEST_F(KorvexlibTest, ACurveChosenByItsLegendIsTheOneTheNextCommandSaves) {
  KorvexPlotHeader h = Header(KORVEX_XY, 3, 2, 3);
  const char *legends[] = {"Gain", "Noise figure", "Gain dB"};
  for (int k = 0; k < 3; ++k) {
    h.NP[k] = 2;
    std::snprintf(h.Legend[k], sizeof h.Legend[k], "%s", legends[k]);
  }
  double x[] = {0, 1, 0, 1, 0, 1};
  double y[] = {10, 11, 20, 21, 30, 31};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  const std::string file = run->home() + "/chosen curve.txt";
  const std::string commands =
      "[SelectCurve(LegendHas(\"Gain\",\"dB\"))][FileSaveAs(2,\"" + file + "\")]";
  ASSERT_EQ(Korvex_Command(document, commands.c_str()), 1) << messages->Take();
  // The one-curve text export: the point count, then X and Y of each point of curve 3.
  std::string text;
  for (int i = 0; i < 100 && text.empty(); ++i, Sleep(50))
    if (FILE *f = std::fopen(file.c_str(), "rb")) {
      char buffer[256];
      text.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
      std::fclose(f);
    }
  EXPECT_EQ(text, "           2\r\n0\t30\r\n1\t31\r\n");
  // A legend that no curve has leaves nothing to read where the number should stand.
  EXPECT_EQ(Korvex_Command(document, "[SelectCurve(LegendHas(\"Phase\"))]"), 0);
}

TEST_F(KorvexlibTest, PlotsEveryDataFormat) {
  struct Case {
    int format, max_curves, max_points, curves, np[2];
    std::vector<double> x, y;
  };
  const Case cases[] = {
      {KORVEX_XY_EVEN_X, 2, 3, 2, {3, 0}, {0.5, 1}, {1, 2, 3, 4, 5, 6}},
      {KORVEX_XY_SHARED_X, 2, 3, 2, {3, 0}, {1, 2, 3}, {1, 2, 3, 4, 5, 6}},
      {KORVEX_GRID, 2, 2, 1, {0, 0}, {0, 0, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {KORVEX_SCATTERED, 1, 4, 1, {0, 0}, {}, {0, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4}},
      {KORVEX_ONE_D, 2, 3, 2, {3, 2}, {}, {1, 2, 3, 4, 5}},
      {KORVEX_XYZ_SETS, 1, 2, 1, {2, 0}, {}, {0, 0, 1, 1, 1, 2}},
      {KORVEX_XYZV, 1, 4, 1, {0, 0}, {}, {0, 0, 1, 9, 1, 0, 2, 9, 0, 1, 3, 9, 1, 1, 4, 9}},
      {KORVEX_XYZV_SETS, 1, 2, 1, {2, 0}, {}, {0, 0, 1, 9, 1, 1, 2, 9}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.format);
    KorvexPlotHeader h = Header(c.format, c.max_curves, c.max_points, c.curves);
    h.NP[0] = c.np[0];
    h.NP[1] = c.np[1];
    std::vector<double> x = c.x, y = c.y;
    const int document = Korvex_Plot8(&h, x.data(), y.data(), nullptr);
    EXPECT_GT(document, 0) << messages->Take();
    EXPECT_EQ(Request(document, "DocumentType"), std::to_string(c.format < 3 ? 0 : c.format));
    EXPECT_EQ(h.CommandLength, 0);
    // The same values as floats, and as columns through pointer arrays, make documents as well.
    std::vector<float> xf(x.begin(), x.end()), yf(y.begin(), y.end());
    EXPECT_GT(Korvex_Plot(&h, xf.data(), yf.data(), ""), 0) << messages->Take();
  }
  // Scattered points given as X, Y and Z columns.
  KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, 4, 1);
  double cx[] = {0, 1, 0, 1}, cy[] = {0, 0, 1, 1}, cz[] = {1, 2, 3, 4};
  double *columns[] = {cx, cy, cz};
  EXPECT_GT(Korvex_Plot8p(&h, nullptr, columns, nullptr), 0) << messages->Take();
  EXPECT_EQ(h.NP[0], 4);
  EXPECT_EQ(Request(Korvex_Plot8p(&h, nullptr, columns, nullptr), "NumberOfPoints"), "4");
}

TEST_F(KorvexlibTest, RequestsCopyRepliesThatFitTheBuffer) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0);
  char small[2] = "";
  uint32_t size = 1;
  EXPECT_EQ(Korvex_Request(document, "NumberOfCurves", small, &size), -3);
  EXPECT_EQ(size, 2u);  // "1" and its NUL
  EXPECT_EQ(Korvex_Request(document, "NumberOfCurves", small, &size), 1);
  EXPECT_STREQ(small, "1");
  EXPECT_EQ(Korvex_Request(document, "NoSuchItem", small, &size), -4);
  EXPECT_EQ(Korvex_Request(99, "NumberOfCurves", small, &size), -2);
  EXPECT_NE(messages->Take().find("In Korvex_Request, DdeConnect failed for topic=Doc<99>,\nerror code=0x0000400a"),
            std::string::npos);
  // An unknown command word is refused, and a command for a document that does not exist is not sent.
  EXPECT_EQ(Korvex_Command(0, "[NoSuchWord()]"), 0);
  EXPECT_EQ(Korvex_Command(31, "[NoSuchWord()]"), 0);
  KORVEX_METRICS metrics{};
  metrics.Size = 40;  // no form of that size: nothing is filled
  EXPECT_EQ(Korvex_GetPlotMetrics(document, &metrics), 1);
  EXPECT_EQ(metrics.PlotX0, 0);
}

TEST_F(KorvexlibTest, RefusesBadArgumentsWithTheirMessages) {
  double x[4] = {1, 2, 1, 3}, y[9] = {};
  struct Case {
    KorvexPlotHeader header;
    int result;
    const char *message;
  };
  KorvexPlotHeader version = Header(KORVEX_XY, 1, 1, 1);
  version.Version = 5;
  KorvexPlotHeader curves = Header(KORVEX_XY_EVEN_X, 3, 1, 4);
  KorvexPlotHeader extents = Header(KORVEX_GRID, 2, 2, 1);
  KorvexPlotHeader format = Header(5, 1, 1, 1);
  KorvexPlotHeader counts = Header(KORVEX_XY, 200, 1, 101);
  const Case cases[] = {
      {version, -4, "Bad Korvex->Version (=5)\n"},
      {curves, -6, "The MaxCurves value (3) must be greater than or equal to the NumCurves value (4) for XY plots.\n"},
      {extents, -7, "Illegal extents values. Xlo=Xhi and/or Ylo=Yhi\n"},
      {format, -3, "Bad data type in Korvex structure (5)\n"},
      {counts, -3, "Bad curve or point counts in Korvex structure (101 curves)\n"},
  };
  for (const Case &c : cases) {
    KorvexPlotHeader h = c.header;
    EXPECT_EQ(Korvex_Plot8(&h, x, y, nullptr), c.result);
    EXPECT_EQ(messages->Take(), c.message);
  }
  EXPECT_EQ(Korvex_GetPlotMetrics(0, nullptr), -6);
  EXPECT_EQ(messages->Take(), "In Korvex_GetPlotMetrics, invalid document index 0\n");
  EXPECT_EQ(Korvex_GetBitmap(0, 10, 10), nullptr);
  EXPECT_EQ(messages->Take(), "In Korvex_GetBitmap, DocNum=0\n");
  float values[2] = {1, 2};
  EXPECT_EQ(Korvex_AddData(0, 0, 2, 1, nullptr, values), -4);
  EXPECT_EQ(Korvex_AddData(1, 5, 2, 1, nullptr, values), -3);
  EXPECT_EQ(messages->Take(), "Bad DataType in Korvex_AddData (5)\n");
  // Error method 0 keeps failures silent; results stay.
  Korvex_SetErrorMethod(0);
  KorvexPlotHeader h = version;
  EXPECT_EQ(Korvex_Plot8(&h, x, y, nullptr), -4);
  Korvex_SetErrorMethod(1);
  EXPECT_EQ(messages->Take(), "");
}

TEST_F(KorvexlibTest, MissingArgumentsAreRefusedBeforeAnyConnection) {
  double v[4] = {0, 1, 0, 1};
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double *no_columns[3] = {v, nullptr, v};
  KorvexPlotHeader scattered = Header(KORVEX_SCATTERED, 1, 2, 1);
  char buffer[8];
  uint32_t size = sizeof buffer;
  RECT rect{0, 0, 10, 10};
  struct Case {
    const char *call;
    int result;
    const char *message;
  };
  const Case cases[] = {
      {"Plot8 without header", Korvex_Plot8(nullptr, v, v, nullptr), "In Korvex_Plot8, the Korvex structure is NULL\n"},
      {"Plot without x", Korvex_Plot(&h, nullptr, reinterpret_cast<float *>(v), nullptr),
       "In Korvex_Plot, a data array is NULL\n"},
      {"Plot8 without y", Korvex_Plot8(&h, v, nullptr, nullptr), "In Korvex_Plot8, a data array is NULL\n"},
      {"Plot8p without a column", Korvex_Plot8p(&scattered, nullptr, no_columns, nullptr),
       "In Korvex_Plot8p, a data array is NULL\n"},
      {"PlotToRect8 without rectangle", Korvex_PlotToRect8(&h, v, v, nullptr, nullptr, nullptr),
       "In Korvex_PlotToRect8, the rectangle is NULL\n"},
      {"PlotToRect8 without values", Korvex_PlotToRect8(&h, v, nullptr, nullptr, nullptr, &rect),
       "In Korvex_PlotToRect8, a data array is NULL\n"},
      {"Command without text", Korvex_Command(1, nullptr), "In Korvex_Command, the command string is NULL\n"},
      {"Request without item", Korvex_Request(1, nullptr, buffer, &size),
       "In Korvex_Request, the item, the buffer or its size is missing\n"},
      {"Request without size", Korvex_Request(1, "NumberOfCurves", buffer, nullptr),
       "In Korvex_Request, the item, the buffer or its size is missing\n"},
      {"YFromX without output", Korvex_YFromX(1, 1, 0.5, nullptr), "In Korvex_YFromX, the value pointer is NULL\n"},
      {"ZFromXY without output", Korvex_ZFromXY(1, 0.5, 0.5, nullptr), "In Korvex_ZFromXY, the value pointer is NULL\n"},
      {"AddData8 without values", Korvex_AddData8(1, 0, 2, 1, nullptr, nullptr),
       "In Korvex_AddData8, the values are NULL\n"},
      {"AddData8 with no points", Korvex_AddData8(1, 0, 0, 1, nullptr, v), "Bad NumPoints in Korvex_AddData8 (0)\n"},
      {"3DBorder without pairs", Korvex_3DBorder(1, 3, nullptr), "In Korvex_3DBorder, bad count 3 or no pairs\n"},
  };
  // The messages come in the order of the calls.
  std::string expected;
  for (const Case &c : cases) expected += c.message;
  EXPECT_EQ(messages->Take(), expected);
  const int results[] = {-3, -3, -3, -3, -3, -3, 0, -3, -3, -3, -3, -3, -3, -3};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, results[i]) << cases[i].call;
  EXPECT_EQ(Korvex_GetVersion(nullptr), 0);
}

TEST_F(KorvexlibTest, AddedPointsReachTheDocumentOnAKeptConversation) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
  h.NP[0] = 3;
  double x[] = {0, 1, 2}, y[] = {5, 6, 7};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  float fx[] = {3, 4}, fy[] = {8, 9};
  EXPECT_EQ(Korvex_AddData(document, 0, 2, 1, fx, fy), 1) << messages->Take();
  double only_y[] = {10, 11, 12};
  EXPECT_EQ(Korvex_AddData8(document, 0, 3, 1, nullptr, only_y), 1);  // X 5, 6 and 7: their positions
  EXPECT_EQ(Korvex_AddData8(document, 0, 1, 0, nullptr, only_y), 1);  // a new curve
  EXPECT_EQ(Korvex_Disconnect(), TRUE);
  EXPECT_EQ(Korvex_Disconnect(), 0);
  EXPECT_EQ(Request(document, "NumberOfCurves"), "2");
  EXPECT_EQ(Request(document, "NumberOfPoints"), "         8\t1");
  // Curve 1 as the plotter holds it: X TAB Y a line.
  std::vector<double> values;
  const std::string curve = Request(document, "Curve001");
  for (const char *p = curve.c_str(); *p != '\0';) {
    char *end = nullptr;
    values.push_back(std::strtod(p, &end));
    if (end == p) break;
    p = end + std::strspn(end, "\t\r\n");
  }
  EXPECT_EQ(values, (std::vector<double>{0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 5, 10, 6, 11, 7, 12})) << curve;
  // A poke the plotter refuses (a curve beyond the next) comes back as the negative DDE error.
  EXPECT_EQ(Korvex_AddData8(document, 0, 1, 9, nullptr, only_y), -static_cast<int>(DMLERR_NOTPROCESSED));
  EXPECT_EQ(Korvex_AddData8(document, 6, 1, 1, nullptr, only_y), -static_cast<int>(DMLERR_NOTPROCESSED));
  Korvex_Disconnect();
  EXPECT_EQ(Request(document, "NumberOfCurves"), "2");
}

// The border entry of the document saved as border.grf in the run's home: the point count and the pairs as the
// plotter writes them; empty when it wrote none.
std::vector<std::string> SavedBorder(int document) {
  const std::string commands = "[Directory(\"" + run->home() + "\")][FileSaveAs(1,\"border\")]";
  if (Korvex_Command(document, commands.c_str()) != 1) return {"<not saved>"};
  FILE *file = std::fopen((run->home() + "/border.grf").c_str(), "rb");
  if (file == nullptr) return {"<no file>"};
  std::vector<std::string> lines;
  char line[512];
  while (std::fgets(line, sizeof line, file) != nullptr) lines.emplace_back(line, std::strcspn(line, "\r\n"));
  std::fclose(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "BorderPoints" || i + 1 >= lines.size()) continue;
    const size_t count = std::strtoul(lines[i + 1].c_str(), nullptr, 10);
    return std::vector<std::string>(lines.begin() + static_cast<long>(i) + 1,
                                    lines.begin() + static_cast<long>(std::min(lines.size(), i + 2 + count)));
  }
  return {};
}

TEST_F(KorvexlibTest, BordersReachAScatteredDocumentAndOnlyIt) {
  KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, 5, 1);
  double nodes[] = {0, 0, 1, 10, 0, 2, 10, 10, 3, 0, 10, 4, 5, 5, 5};
  const int document = Korvex_Plot8(&h, nullptr, nodes, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  double triangle[] = {0, 0, 10, 0, 10, 10};
  EXPECT_EQ(Korvex_3DBorder(document, 3, triangle), 1) << messages->Take();
  EXPECT_EQ(SavedBorder(document), (std::vector<std::string>{"3", "0,0", "10,0", "10,10"}));
  // An empty border takes the border away again.
  EXPECT_EQ(Korvex_3DBorder(document, 0, nullptr), 1) << messages->Take();
  EXPECT_EQ(SavedBorder(document), std::vector<std::string>{});
  // A document of curves has no border: the poke is refused and reported.
  KorvexPlotHeader xy = Header(KORVEX_XY, 1, 2, 1);
  xy.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  const int curves = Korvex_Plot8(&xy, x, y, nullptr);
  ASSERT_GT(curves, 0);
  messages->Take();
  EXPECT_EQ(Korvex_3DBorder(curves, 3, triangle), 0);
  EXPECT_EQ(messages->Take(), "In Korvex_3DBorder, DdeGetLastError=0x00004009\n");
}

TEST_F(KorvexlibTest, PicturesOfADocumentAndHiddenPlots) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
  h.NP[0] = 3;
  double x[] = {0, 1, 2}, y[] = {5, 6, 7};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  HBITMAP bitmap = Korvex_GetBitmap(document, 320, 200);
  ASSERT_NE(bitmap, nullptr) << messages->Take();
  BITMAP description{};
  ASSERT_NE(GetObjectA(bitmap, sizeof description, &description), 0);
  EXPECT_GT(description.bmWidth, 0);
  EXPECT_GT(description.bmHeight, 0);
  DeleteObject(bitmap);
  KORVEX_METRICS metrics{};
  metrics.Size = sizeof metrics;
  bitmap = Korvex_GetBitmapEx(document, 320, 200, &metrics);
  ASSERT_NE(bitmap, nullptr) << messages->Take();
  DeleteObject(bitmap);
  EXPECT_EQ(metrics.Size, 120);
  EXPECT_LT(metrics.PlotX0, metrics.PlotX1);
  HENHMETAFILE metafile = Korvex_GetEnhMetaFile(document, 4.5f, 3.0f);
  ASSERT_NE(metafile, nullptr) << messages->Take();
  DeleteEnhMetaFile(metafile);
  // A hidden plot without commands makes its picture; the plotter keeps the documents it had.
  const std::string used = Request(0, "NumUsedDocuments");
  bitmap = Korvex_PlotBitmap8(&h, x, y, nullptr, 160, 100);
  EXPECT_NE(bitmap, nullptr) << messages->Take();
  if (bitmap != nullptr) DeleteObject(bitmap);
  EXPECT_EQ(h.CommandLength, 17);  // "[KORVEXLIB_HIDE]" and its NUL
  EXPECT_EQ(Request(0, "NumUsedDocuments"), used);
  // A hidden plot that fails closes no document of the user's.
  EXPECT_EQ(Korvex_PlotBitmap8(&h, x, y, "[NoSuchWord()]", 160, 100), nullptr);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), used);
  EXPECT_EQ(Request(document, "NumberOfCurves"), "1");
}

// Runs last: a stopped plotter answers nothing, and a call on the kept added-data conversation returns the
// time-out error within the time-out.
TEST_F(KorvexlibTest, ZStoppedPlotterGivesTheTimeOutError) {
  ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(FindWindowA("KORVEXONDO", nullptr), &pid);
  ASSERT_NE(pid, 0u);
  double x[] = {5}, y[] = {6};
  const int answered = Korvex_AddData8(1, 0, 1, 1, x, y);  // connects and keeps the conversation
  EXPECT_TRUE(answered == 1 || answered == -static_cast<int>(DMLERR_NOTPROCESSED)) << answered;
  ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGSTOP), 0);
  Korvex_SetTimeout(300);
  const DWORD start = GetTickCount();
  const int result = Korvex_AddData8(1, 0, 1, 1, x, y);
  const DWORD elapsed = GetTickCount() - start;
  kill(static_cast<pid_t>(pid), SIGCONT);
  Korvex_SetTimeout(10000);
  EXPECT_EQ(result, -static_cast<int>(DMLERR_POKEACKTIMEOUT));
  EXPECT_LT(elapsed, 5000u);
  EXPECT_EQ(Korvex_Disconnect(), TRUE);
}

// Runs after the stopped plotter: calls that connect anew to a plotter that does not answer end within the
// time-out, and a plotter killed during a call ends it with its error.
TEST_F(KorvexlibTest, ZZStoppedOrKilledPlotterEndsTheCallWithinTheTimeOut) {
  ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(FindWindowA("KORVEXONDO", nullptr), &pid);
  ASSERT_NE(pid, 0u);
  ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGSTOP), 0);
  Korvex_SetTimeout(500);
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  struct Case {
    const char *call;
    std::function<int()> run;
    int result;
  };
  const Case cases[] = {
      {"Command", [] { return Korvex_Command(0, "[Activate(1)]"); }, -2},
      {"Plot8", [&] { return Korvex_Plot8(&h, x, y, nullptr); }, -2},
      {"Start", [] { return Korvex_Start(0, nullptr) != nullptr ? 1 : 0; }, 1},
  };
  for (const Case &c : cases) {
    const DWORD start = GetTickCount();
    EXPECT_EQ(c.run(), c.result) << c.call;
    EXPECT_LT(GetTickCount() - start, 2500u) << c.call;
  }
  // Killed while a call waits for it.
  Korvex_SetTimeout(10000);
  std::thread killer([pid] {
    Sleep(300);
    kill(static_cast<pid_t>(pid), SIGKILL);
  });
  const DWORD start = GetTickCount();
  const int result = Korvex_Command(0, "[Activate(1)]");
  const DWORD elapsed = GetTickCount() - start;
  killer.join();
  EXPECT_LT(result, 1);
  EXPECT_LT(elapsed, 5000u);
  messages->Take();
}

// Runs after the killed plotter: the kept added-data conversation of a plotter that ended is connected again to
// the one started anew, within the same call.
TEST_F(KorvexlibTest, ZZZAddedDataReachesAPlotterStartedAnew) {
  double x[] = {1}, y[] = {2};
  ASSERT_EQ(Korvex_AddData8(1, 0, 1, 0, x, y), 1) << messages->Take();
  DWORD pid = 0;
  GetWindowThreadProcessId(FindWindowA("KORVEXONDO", nullptr), &pid);
  ASSERT_NE(pid, 0u);
  ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
  for (int i = 0; i < 100 && FindWindowA("KORVEXONDO", nullptr) != nullptr; ++i) Sleep(50);
  ASSERT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
  EXPECT_EQ(Korvex_AddData8(1, 0, 1, 0, x, y), 1) << messages->Take();
  // The new plotter's document holds the one new curve: curve 3 is refused, curve 2 is the next one.
  EXPECT_EQ(Korvex_AddData8(1, 0, 1, 3, x, y), -static_cast<int>(DMLERR_NOTPROCESSED));
  EXPECT_EQ(Korvex_AddData8(1, 0, 1, 2, x, y), 1);
  Korvex_Disconnect();
  DWORD again = 0;
  GetWindowThreadProcessId(FindWindowA("KORVEXONDO", nullptr), &again);
  EXPECT_NE(again, pid);
}

}  // namespace
