// korvexlib linked into this process drives a headless korvexondo that the library starts from the registry's
// shell-open command, as an installed plotter is started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <korvexlib.h>

#include "korvexlib_fixture.h"
#include "plot_header.h"
#include "message_log.h"
#include "program_run.h"

namespace {

ProgramRun *run = nullptr;
MessageLog *messages = nullptr;

class KorvexlibTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new ProgramRun;
    messages = new MessageLog;
    // The installation's registry entry: the absolute path of the plotter, quoted.
    ASSERT_TRUE(RegisterPlotterCommand());
    Korvex_SetTimeout(10000);
  }
  static void TearDownTestSuite() {
    // A stop signal closes the plotter in order.
    StopRunningPlotter();
    delete messages;
    delete run;
  }
  void SetUp() override { messages->Take(); }

  static std::string Request(int document, const char *item) {
    char buffer[256] = "";
    uint32_t size = sizeof buffer;
    return Korvex_Request(document, item, buffer, &size) >= 0 ? buffer : "<failed>";
  }
  // A document with one curve of three points; its number.
  static int PlotThreePoints() {
    KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
    h.NP[0] = 3;
    double x[] = {0, 1, 2}, y[] = {5, 6, 7};
    return Korvex_Plot8(&h, x, y, nullptr);
  }
  // The values of a curve as the plotter holds them: X TAB Y a line.
  static std::vector<double> CurveValues(int document, int curve) {
    char item[16];
    std::snprintf(item, sizeof item, "Curve%03d", curve);
    uint32_t size = 0;
    Korvex_Request(document, item, nullptr, &size);
    std::string text(size, '\0');
    if (size == 0 || Korvex_Request(document, item, text.data(), &size) < 0) return {};
    std::vector<double> values;
    for (const char *p = text.c_str(); *p != '\0';) {
      char *end = nullptr;
      values.push_back(std::strtod(p, &end));
      if (end == p) break;
      p = end + std::strspn(end, "\t\r\n");
    }
    return values;
  }
};

// Whether the thread of this process, once it has said which it is, comes to sleep (in a call that waits) within
// a minute.
bool ThreadSleeps(const std::atomic<pid_t> &thread) {
  for (int i = 0; i < 60000; ++i, Sleep(1)) {
    if (thread == 0) continue;
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name_end = line.rfind(')');  // the state follows the name in parentheses
    if (name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'S') return true;
  }
  return false;
}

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
  EXPECT_EQ(Korvex_YFromX(0, 1, 0.5, &value), -5);  // "Doc<0>" is no topic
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
  const std::string commands = "[SelectCurve(LegendHas(\"Gain\",\"dB\"))][FileSaveAs(2,\"" + file + "\")]";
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
    // Hidden plots give their pictures; those that these few values cannot draw give none rather than a blank one.
    // An 80 x 60 bitmap is drawn at 640 x 480 and resampled, which leaves the contour plots room enough.
    const bool drawn = c.format < 3 || c.format == KORVEX_GRID || c.format == KORVEX_SCATTERED ||
                       c.format == KORVEX_ONE_D || c.format == KORVEX_XYZ_SETS || c.format == KORVEX_XYZV_SETS;
    HBITMAP pictures[] = {Korvex_PlotBitmap8(&h, x.data(), y.data(), nullptr, 80, 60),
                          Korvex_PlotBitmap(&h, xf.data(), yf.data(), "", 80, 60)};
    for (HBITMAP picture : pictures) {
      EXPECT_EQ(picture != nullptr, drawn) << messages->Take();
      if (picture != nullptr) DeleteObject(picture);
    }
  }
  // Scattered points given as X, Y and Z columns.
  KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, 4, 1);
  double cx[] = {0, 1, 0, 1}, cy[] = {0, 0, 1, 1}, cz[] = {1, 2, 3, 4};
  double *columns[] = {cx, cy, cz};
  EXPECT_GT(Korvex_Plot8p(&h, nullptr, columns, nullptr), 0) << messages->Take();
  EXPECT_EQ(h.NP[0], 4);
  EXPECT_EQ(Request(Korvex_Plot8p(&h, nullptr, columns, nullptr), "NumberOfPoints"), "4");
}

TEST_F(KorvexlibTest, CurvesReadBackAsTheyWerePlotted) {
  // Evenly spaced X (the step, then the first X) and shared X, as floats and as doubles.
  KorvexPlotHeader even = Header(KORVEX_XY_EVEN_X, 2, 3, 2);
  even.NP[0] = 3;
  float step_first[] = {0.5f, 1}, values[] = {1, 2, 3, 4, 5, 6};
  const int even_document = Korvex_Plot(&even, step_first, values, nullptr);
  ASSERT_GT(even_document, 0) << messages->Take();
  EXPECT_EQ(CurveValues(even_document, 2), (std::vector<double>{1, 4, 1.5, 5, 2, 6}));
  KorvexPlotHeader shared = Header(KORVEX_XY_SHARED_X, 2, 3, 2);
  shared.NP[0] = 3;
  double shared_x[] = {10, 20, 30}, shared_y[] = {1, 2, 3, 4, 5, 6};
  const int shared_document = Korvex_Plot8(&shared, shared_x, shared_y, nullptr);
  EXPECT_EQ(CurveValues(shared_document, 1), (std::vector<double>{10, 1, 20, 2, 30, 3}));
  EXPECT_EQ(CurveValues(shared_document, 2), (std::vector<double>{10, 4, 20, 5, 30, 6}));
  // Curves given through pointer arrays, one array per curve.
  KorvexPlotHeader pointers = Header(KORVEX_XY, 2, 3, 2);
  pointers.NP[0] = 2;
  pointers.NP[1] = 3;
  double x1[] = {0, 1}, x2[] = {5, 6, 7}, y1[] = {8, 9}, y2[] = {-1, -2, -3};
  double *xs[] = {x1, x2}, *ys[] = {y1, y2};
  const int pointer_document = Korvex_Plot8p(&pointers, xs, ys, nullptr);
  EXPECT_EQ(CurveValues(pointer_document, 1), (std::vector<double>{0, 8, 1, 9}));
  EXPECT_EQ(CurveValues(pointer_document, 2), (std::vector<double>{5, -1, 6, -2, 7, -3}));
  // The library leaves MaxCurves of pointer arrays to the plotter.
  KorvexPlotHeader few = Header(KORVEX_XY_EVEN_X, 1, 2, 2);
  few.NP[0] = 2;
  double step_first8[] = {1, 0};
  double *steps[] = {step_first8};
  messages->Take();
  EXPECT_NE(Korvex_Plot8p(&few, steps, ys, nullptr), -6);
  EXPECT_EQ(messages->Take().find("The MaxCurves value"), std::string::npos);
  // Headers of versions 2 and 3, each with its own layout, and the commands after the values.
  KorvexPlotHeader2 two{};
  two.Version = 2;
  two.MaxCurves = two.NumCurves = 1;
  two.MaxPoints = two.NP[0] = 2;
  std::snprintf(two.Title1, sizeof two.Title1, "Version two");
  const int two_document = Korvex_Plot8(reinterpret_cast<KorvexPlotHeader *>(&two), x1, y1, "[Title2(\"two\")]");
  ASSERT_GT(two_document, 0) << messages->Take();
  EXPECT_EQ(two.CommandLength, 16);
  EXPECT_EQ(Request(two_document, "Title1"), "Version two");
  EXPECT_EQ(Request(two_document, "Title2"), "two");
  EXPECT_EQ(CurveValues(two_document, 1), (std::vector<double>{0, 8, 1, 9}));
  KorvexPlotHeader3 three{};
  three.Version = 3;
  three.MaxCurves = three.NumCurves = 1;
  three.MaxPoints = three.NP[0] = 3;
  std::snprintf(three.Title1, sizeof three.Title1, "Version three");
  std::snprintf(three.XAxisLabel, sizeof three.XAxisLabel, "Along");
  const int three_document = Korvex_Plot8(reinterpret_cast<KorvexPlotHeader *>(&three), x2, y2, nullptr);
  ASSERT_GT(three_document, 0) << messages->Take();
  EXPECT_EQ(Request(three_document, "Title1"), "Version three");
  EXPECT_EQ(Request(three_document, "XAxisLabel"), "Along");
  EXPECT_EQ(CurveValues(three_document, 1), (std::vector<double>{5, -1, 6, -2, 7, -3}));
  // Values of many times 32768 bytes arrive whole.
  constexpr int kPoints = 20000;
  KorvexPlotHeader large = Header(KORVEX_XY, 1, kPoints, 1);
  large.NP[0] = kPoints;
  std::vector<double> large_x(kPoints), large_y(kPoints);
  for (int i = 0; i < kPoints; ++i) large_x[i] = i, large_y[i] = (i * 7) % 101;
  const int large_document = Korvex_Plot8(&large, large_x.data(), large_y.data(), nullptr);
  const std::vector<double> read = CurveValues(large_document, 1);
  ASSERT_EQ(read.size(), 2u * kPoints);
  for (int i = 0; i < kPoints; i += 997) {
    EXPECT_EQ(read[2 * i], large_x[i]) << i;
    EXPECT_EQ(read[2 * i + 1], large_y[i]) << i;
  }
  EXPECT_EQ(read.back(), large_y.back());
  // The documents are closed again, leaving room for the documents of later tests in the same plotter.
  const int used = std::atoi(Request(0, "NumUsedDocuments").c_str());
  for (int document : {even_document, shared_document, pointer_document, two_document, three_document, large_document})
    Korvex_Command(document, "[FileClose()]");
  EXPECT_EQ(Request(0, "NumUsedDocuments"), std::to_string(used - 6));
}

TEST_F(KorvexlibTest, RequestsCopyRepliesThatFitTheBuffer) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0);
  // A buffer of size 0, even a null one, asks for the reply's size.
  uint32_t needed = 0;
  EXPECT_EQ(Korvex_Request(document, "NumberOfCurves", nullptr, &needed), -3);
  EXPECT_EQ(needed, 2u);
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
  // Error method 0, or any other than 1 and 2, keeps failures silent; results stay.
  KorvexPlotHeader h = version;
  for (int method : {0, 3, -1}) {
    EXPECT_EQ(Korvex_SetErrorMethod(method), method);
    EXPECT_EQ(Korvex_Plot8(&h, x, y, nullptr), -4);
  }
  EXPECT_EQ(messages->Take(), "");
  // Method 2 shows a task-modal box without an owner.
  struct Box {
    HWND owner = reinterpret_cast<HWND>(1);
    std::string text, caption;
    UINT type = 0;
  } box;
  winport_set_message_box_hook(
      [](const WINPORT_MESSAGEBOX *shown, void *context) {
        auto *seen = static_cast<Box *>(context);
        *seen = {shown->owner, shown->text, shown->caption, shown->type};
        return 0;
      },
      &box);
  Korvex_SetErrorMethod(2);
  EXPECT_EQ(Korvex_GetEnhMetaFile(-2, 1, 1), nullptr);
  Korvex_SetErrorMethod(1);
  winport_set_message_box_hook(nullptr, nullptr);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, "In Korvex_GetEnhMetaFile, DocNum=-2");
  EXPECT_EQ(box.caption, "KORVEXLIB");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));
  messages->Take();
}

// Records the plotter cannot take are refused with their reason, in the library's error and in the plotter's error
// log; so are a command for a negative document number or longer than the plotter takes, before anything is sent. A
// bitmap of a negative side keeps the size set before, and the library says why.
TEST_F(KorvexlibTest, RefusalsSayWhy) {
  double x[4] = {1, 2, 3, 4}, y[4] = {1, 2, 3, 4};
  KorvexPlotHeader no_curves = Header(KORVEX_XY, 1, 2, 0);
  KorvexPlotHeader too_many_points = Header(KORVEX_XY, 1, 2, 1);
  too_many_points.NP[0] = 3;
  const struct {
    KorvexPlotHeader header;
    const char *why;  // the library's words, then the plotter's
    const char *logged;
  } cases[] = {
      {no_curves, "NumCurves must be 1 or more and at most MaxCurves.",
       "Plot refused: NumCurves must be 1 or more and at most MaxCurves"},
      {too_many_points, "each point count NP must be 1 or more and at most MaxPoints.",
       "Plot refused: each point count NP must be 1 or more and at most MaxPoints"},
  };
  const std::string error_log = run->home() + "/.config/Korvex/errlog.txt";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    KorvexPlotHeader h = c.header;
    EXPECT_EQ(Korvex_Plot8(&h, x, y, nullptr), 0);
    EXPECT_EQ(messages->Take(), std::string("In Korvex_Plot8, the plot was refused: ") + c.why + "\n");
    std::ifstream log(error_log);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
  }
  EXPECT_EQ(Korvex_Command(-1, "[Title1(\"not for any document\")]"), 0);
  EXPECT_EQ(messages->Take(), "In Korvex_Command, invalid document index -1\n");
  const std::string megabyte(1 << 20, ' ');
  EXPECT_EQ(Korvex_Command(1, megabyte.c_str()), 0);
  EXPECT_EQ(messages->Take(),
            "In Korvex_Command, the command string of 1048577 bytes is longer than the 32768 the plotter takes\n");
  // A command the plotter does not do: the library says which, with the error and what it means.
  EXPECT_EQ(Korvex_Command(0, "[nosuchword()]"), 0);
  EXPECT_EQ(messages->Take(),
            "In Korvex_Command, XTYP_EXECUTE failed for [nosuchword()] with error code 0x00004009: the plotter "
            "refused it\n");
  const struct { int width, height; } sides[] = {{-1, -1}, {640, -480}, {-640, 0}};
  for (const auto &side : sides) {
    if (HBITMAP kept = Korvex_GetBitmap(1, side.width, side.height)) DeleteObject(kept);
    EXPECT_EQ(messages->Take().rfind("In Korvex_GetBitmap, invalid bitmap size " + std::to_string(side.width) + " x " +
                                         std::to_string(side.height) + ": the size set before is kept\n",
                                     0),
              0u);
  }
}

// Document numbers below 1 meet the steps of their call in turn: a value request starts the program and connects
// to the number's topic, which does not exist, and says so; added data starts the program and is then refused
// without a word.
TEST_F(KorvexlibTest, DocumentNumbersBelowOneAreRefusedAtTheirStep) {
  const struct {
    const char *call;
    int (*run)();
    int result;
    const char *message;  // its beginning; the DDE error code follows
  } cases[] = {
      {"YFromX",
       [] {
         double y = -99;
         return Korvex_YFromX(0, 1, 0.5, &y);
       },
       -5, "In Korvex_YFromX, DdeConnect failed for topic=Doc<0>,\nerror code=0x"},
      {"ZFromXY",
       [] {
         double z = -99;
         return Korvex_ZFromXY(-1, 0.5, 0.5, &z);
       },
       -5, "In Korvex_ZFromXY, DdeConnect failed for topic=Doc<-1>,\nerror code=0x"},
      {"AddData",
       [] {
         float v[2] = {1, 2};
         return Korvex_AddData(0, 0, 2, 1, nullptr, v);
       },
       -4, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.call);
    // Killed, the plotter writes no preferences back: the later tests find those they expect.
    DWORD pid = 0;
    if (HWND frame = FindWindowA("KORVEXONDO", nullptr)) GetWindowThreadProcessId(frame, &pid);
    if (pid != 0) kill(static_cast<pid_t>(pid), SIGKILL);
    for (int i = 0; i < 100 && FindWindowA("KORVEXONDO", nullptr) != nullptr; ++i) Sleep(50);
    ASSERT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
    EXPECT_EQ(c.run(), c.result);
    EXPECT_NE(FindWindowA("KORVEXONDO", nullptr), nullptr);  // started first
    const std::string message = messages->Take();
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    if (c.message[0] == '\0') { EXPECT_EQ(message, ""); }
  }
}

// Plots the plotter refuses for what they hold come back with the reason, in single as in double precision.
TEST_F(KorvexlibTest, PlotsThePlotterRefusesSayWhy) {
  const double inf = HUGE_VAL, nan = std::nan("");
  struct Case {
    KorvexPlotHeader header;
    std::vector<double> x, y;
    const char *reason;
  };
  KorvexPlotHeader one_node = Header(KORVEX_GRID, 0, 0, 1), one_column = Header(KORVEX_GRID, 0, 3, 1);
  KorvexPlotHeader square = Header(KORVEX_GRID, 1, 1, 1), points = Header(KORVEX_SCATTERED, 1, 3, 1);
  KorvexPlotHeader groups = Header(KORVEX_ONE_D, 2, 3, 2);
  groups.NP[0] = 3;
  const Case cases[] = {
      {one_node, {0, 0, 1, 1}, {5}, "the grid has a single node along X or Y"},
      {one_column, {0, 0, 1, 1}, {1, 2, 3, 4}, "the grid has a single node along X or Y"},
      {square, {0, 0, 1, inf}, {1, 2, 3, 4}, "the grid's extents Xlo, Ylo, Xhi, Yhi must be numbers"},
      {points, {}, {0, 0, 1, nan, 1, 2, 0, 1, 3}, "a value of the plot is NaN, infinite or outside"},
      {points, {}, {0, 0, 1, 1, 1, 2, 2, 2, 3}, "the scattered points give no triangle mesh"},
      {groups, {}, {1, 2, 3}, "a curve or group holds no values"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reason);
    KorvexPlotHeader h = c.header;
    std::vector<double> x = c.x.empty() ? std::vector<double>{0} : c.x, y = c.y;
    EXPECT_EQ(Korvex_Plot8(&h, x.data(), y.data(), nullptr), 0);
    EXPECT_EQ(messages->Take().rfind(std::string("In Korvex_Plot8, the plot was refused: ") + c.reason, 0), 0u);
  }
  KorvexPlotHeader h = groups;
  float x[1] = {0}, y[3] = {1, 2, 3};
  EXPECT_EQ(Korvex_Plot(&h, x, y, nullptr), 0);
  EXPECT_EQ(messages->Take().rfind("In Korvex_Plot, the plot was refused: a curve or group holds no values", 0), 0u);
}

// Plots refused after the record was read, for want of room or for their command text, come back with the reason
// in the library's error and in the plotter's error log too, and leave no document open.
TEST_F(KorvexlibTest, PlotsRefusedForRoomOrCommandsSayWhy) {
  std::vector<double> x(100), y(100);
  for (int i = 0; i < 100; ++i) x[i] = i, y[i] = i % 7;
  KorvexPlotHeader endless = Header(KORVEX_XY, 1, 0x7FFFFFFF, 1), curve = Header(KORVEX_XY, 1, 100, 1);
  endless.NP[0] = curve.NP[0] = 100;
  const std::string megabyte(1 << 20, ' ');
  const struct {
    const KorvexPlotHeader &header;
    std::string commands;
    const char *why;  // the library's words, then the plotter's
    const char *logged;
  } cases[] = {
      {endless, "", "the plotter has no room for MaxCurves curves of MaxPoints points.",
       "Plot refused: no room for the curves and points the record asks for"},
      {curve, "[Title1(\"one\")]" + megabyte, "the command string is longer than the 32768 bytes the plotter takes.",
       "Plot refused: its command text is longer than the 32768 bytes a command text may hold"},
      {curve, "[NoSuchWord(1)]", "a command of the command string could not be carried out.",
       "Plot refused: a command of its command text could not be carried out"},
      {curve, "[Title1(\"open\"]", "the brackets or parentheses of the command string do not match.",
       "Plot refused: the brackets or parentheses of its command text do not match"},
      {curve, "   ", "the command string holds no command.", "Plot refused: its command text holds no command"},
  };
  const std::string error_log = run->home() + "/.config/Korvex/errlog.txt";
  ASSERT_GT(PlotThreePoints(), 0);
  const std::string documents = Request(0, "NumberOfDocuments");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    KorvexPlotHeader h = c.header;
    EXPECT_EQ(Korvex_Plot8(&h, x.data(), y.data(), c.commands.c_str()), 0);
    EXPECT_EQ(messages->Take(), std::string("In Korvex_Plot8, the plot was refused: ") + c.why + "\n");
    std::ifstream log(error_log);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    EXPECT_EQ(Request(0, "NumberOfDocuments"), documents);
  }
}

// Data the record's scale type cannot show are drawn on its fall-back scale, as a change of scale type would draw
// them: the library says why in the words of the plotter, and so does the plotter's error log.
TEST_F(KorvexlibTest, DataTheScaleCannotShowSayWhyTheScaleGaveWay) {
  const struct {
    int scale;
    std::vector<double> y;  // at X 10, 20, 30
    const char *why;        // the library's words
    const char *logged;     // the plotter's
    const char *commands = nullptr;
    std::vector<double> x = {10, 20, 30};
  } cases[] = {
      {2,
       {10, -1, 100},
       "You cannot plot negative values on a log scale.",
       "You cannot plot negative values on a log scale."},
      {6, {0, 50, 100}, "Probabilities must be > 0", "Probabilities must be > 0"},
      {14,
       {10, 90, 5},
       "All X and Y values for a triangle plot must have a sum less than or equal to 100.",
       "Point 2 of curve 1 has X+Y=110. All X and Y values for a triangle plot must have a sum less than or equal to "
       "100."},
      // The record's own commands set options its data cannot meet.
      {6,
       {1, 50, 99},
       "Probabilities must be less than 1",
       "Probabilities must be less than 1",
       "[ProbabilityFlags(4)]"},
      {14,
       {15, 30, 40},
       "All X and Y values for a triangle plot must have a sum less than or equal to 1.",
       "Point 1 of curve 1 has X+Y=25. All X and Y values for a triangle plot must have a sum less than or equal to "
       "1.",
       "[TriangleFlags(4096)]"},
      {9,
       {5, 6, 7},
       "The abscissa on a bar chart must monotonically increase.",
       "The abscissa on a bar chart must monotonically increase.",
       nullptr,
       {1990, 2020, 1990}},
  };
  const std::string error_log = run->home() + "/.config/Korvex/errlog.txt";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
    h.NP[0] = 3;
    h.Scale = c.scale;
    std::vector<double> x = c.x, y = c.y;
    EXPECT_GT(Korvex_Plot8(&h, x.data(), y.data(), c.commands), 0);
    EXPECT_EQ(messages->Take(),
              std::string("In Korvex_Plot8, the scale type cannot show the data and gave way to its fall-back: ") +
                  c.why + "\n");
    std::ifstream log(error_log);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
  }
  // Data the scale shows: nothing to say.
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
  h.NP[0] = 3;
  h.Scale = 2;
  double x[] = {10, 20, 30}, y[] = {1, 10, 100};
  EXPECT_GT(Korvex_Plot8(&h, x, y, nullptr), 0);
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
      {"ZFromXY without output", Korvex_ZFromXY(1, 0.5, 0.5, nullptr),
       "In Korvex_ZFromXY, the value pointer is NULL\n"},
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

// Points added to a log plot that it cannot show make its scale type give way, as a plot of them would: the library
// says why in the plotter's words, and so does the plotter's error log; points it shows leave nothing to say.
TEST_F(KorvexlibTest, AddedPointsTheScaleCannotShowSayWhyTheScaleGaveWay) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
  h.NP[0] = 3;
  h.Scale = 2;  // log Y
  double x[] = {1, 2, 3}, y[] = {1, 10, 100};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  double shown_x[] = {4}, shown_y[] = {1000};
  EXPECT_EQ(Korvex_AddData8(document, 0, 1, 1, shown_x, shown_y), 1);
  EXPECT_EQ(messages->Take(), "");
  const std::string error_log = run->home() + "/.config/Korvex/errlog.txt";
  auto logged = [&error_log] {
    std::ifstream log(error_log);
    return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  };
  const size_t before = logged().size();
  double added_x[] = {5}, added_y[] = {-5};
  EXPECT_EQ(Korvex_AddData8(document, 0, 1, 1, added_x, added_y), 1);
  EXPECT_EQ(messages->Take(),
            "In Korvex_AddData8, the scale type cannot show the data and gave way to its fall-back: You cannot plot "
            "negative values on a log scale.\n");
  Korvex_Disconnect();
  EXPECT_NE(logged().find("You cannot plot negative values on a log scale.", before), std::string::npos) << logged();
  EXPECT_EQ(Request(document, "NumberOfPoints"), "5");
}

TEST_F(KorvexlibTest, AddedPointsReachTheDocumentOnAKeptConversation) {
  const int document = PlotThreePoints();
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
  EXPECT_EQ(CurveValues(document, 1), (std::vector<double>{0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 5, 10, 6, 11, 7, 12}));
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

// Values left out of XYXY keep what the curve's places hold: after an erase, the points erased.
TEST_F(KorvexlibTest, ValuesLeftOutOfAddedPointsKeepWhatThePlacesHold) {
  const int document = PlotThreePoints();
  ASSERT_GT(document, 0) << messages->Take();
  ASSERT_EQ(Korvex_Command(document, "[SelectCurve(1)][EditEraseData(1)][XYXY(2,9,,/)]"), 1) << messages->Take();
  EXPECT_EQ(CurveValues(document, 1), (std::vector<double>{9, 5, 1, 6}));
  ASSERT_EQ(Korvex_Command(document, "[SelectCurve(1)][EditEraseData(1)][XYXY(2,2*,5,6)]"), 1) << messages->Take();
  EXPECT_EQ(CurveValues(document, 1), (std::vector<double>{9, 5, 5, 6}));
}

// A title of one line break keeps it, a longer one has its break turned into "\\n"; the document file gets the
// escape for both, so that each title stays one line. Curves changed since the last drawing (their spacing not
// worked out yet) are saved in the form their spacing allows.
TEST_F(KorvexlibTest, TitlesKeepWhatWasSentAndASaveWorksOutTheSpacing) {
  KorvexPlotHeader h = Header(KORVEX_XY_SHARED_X, 2, 4, 2);
  h.NP[0] = h.NP[1] = 4;
  double x[] = {0, 1, 2, 3}, y[] = {5, 6, 7, 8, 1, 2, 3, 4};
  const int document = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(document, 0) << messages->Take();
  ASSERT_EQ(Korvex_Command(document, "[Title1(\"\n\")][Title2(\"a\nb\")]"), 1) << messages->Take();
  EXPECT_EQ(Request(document, "Title1"), "\n");
  EXPECT_EQ(Request(document, "Title2"), "a\\nb");
  const std::string commands = "[PostponeRedraw()][SelectCurve(1)][XYXY(0)][SelectCurve(2)][XYXY(0)][Directory(\"" +
                               run->home() + "\")][FileSaveAs(1,\"shared\")]";
  ASSERT_EQ(Korvex_Command(document, commands.c_str()), 1) << messages->Take();
  std::string text;
  if (FILE *file = std::fopen((run->home() + "/shared.grf").c_str(), "rb")) {
    char buffer[4096];
    text.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
    std::fclose(file);
  }
  // Both curves in the form of evenly spaced X, then the two titles.
  const std::string expected =
      "KORVEX v1.6\r\ndx\r\n2\r\n4\r\n5,6,7,8\r\n0,3\r\n 0    0\r\n\r\n\r\n"
      "4\r\n1,2,3,4\r\n0,3\r\n 0    0\r\n\r\n\r\n\\n\r\na\\nb\r\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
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
  for (int made : {document, curves}) Korvex_Command(made, "[FileClose()]");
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
  // An empty document has no bitmap: the reply holds a null handle.
  const int empty = Korvex_Command(0, "[FileNew()]");
  ASSERT_GT(empty, 0) << messages->Take();
  EXPECT_EQ(Korvex_GetBitmap(empty, 320, 200), nullptr);
  EXPECT_EQ(messages->Take(), "In Korvex_GetHBITMAP, hbmpTemp==NULL\n");
  EXPECT_EQ(Korvex_Command(empty, "[FileClose()]"), 1) << messages->Take();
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

TEST_F(KorvexlibTest, CommandsRunOnTheDocumentTheyName) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  const int first = Korvex_Plot8(&h, x, y, nullptr);
  const int second = Korvex_Plot8(&h, x, y, nullptr);
  ASSERT_GT(first, 0) << messages->Take();
  ASSERT_EQ(second, first + 1);
  // A document number activates that document first; the result is 1.
  EXPECT_EQ(Korvex_Command(first, "[Title1(\"First\")]"), 1) << messages->Take();
  EXPECT_EQ(Request(first, "Title1"), "First");
  EXPECT_NE(Request(second, "Title1"), "First");
  // Without one the commands run on the conversation's document, whose number is the result.
  const int active = Korvex_Command(0, "[Title2(\"Active\")]");
  ASSERT_GT(active, 0) << messages->Take();
  EXPECT_EQ(Request(active, "Title2"), "Active");
  EXPECT_GT(Korvex_AlwaysActivate(0), 0) << messages->Take();
  EXPECT_GT(Korvex_AlwaysActivate(1), 0) << messages->Take();
  EXPECT_EQ(messages->Take(), "");
  const int used = std::atoi(Request(0, "NumUsedDocuments").c_str());
  Korvex_Command(first, "[FileClose()]");
  EXPECT_EQ(Request(0, "NumUsedDocuments"), std::to_string(used - 1));
  EXPECT_EQ(Request(first, "Title1"), "<failed>");
}

TEST_F(KorvexlibTest, MetricsComeInEachFormOfTheRecord) {
  const int document = PlotThreePoints();
  ASSERT_GT(document, 0) << messages->Take();
  KORVEX_METRICS binary{};
  binary.Size = sizeof binary;
  HBITMAP bitmap = Korvex_GetBitmapEx(document, 320, 200, &binary);  // draws the document, and so its metrics
  ASSERT_NE(bitmap, nullptr) << messages->Take();
  DeleteObject(bitmap);
  ASSERT_LT(binary.PlotX0, binary.PlotX1);
  ASSERT_LT(binary.XLow, binary.XHigh);
  // The text forms carry the same values, the floats to six significant digits.
  for (int size : {36, 60, 68}) {
    SCOPED_TRACE(size);
    KORVEX_METRICS record;
    std::memset(&record, 0, sizeof record);
    record.Size = size;
    EXPECT_EQ(Korvex_GetPlotMetrics(document, &record), 1);
    KORVEX_METRICS_TEXT text;
    std::memcpy(&text, &record, sizeof text);
    EXPECT_EQ(text.PlotX0, binary.PlotX0);
    EXPECT_EQ(text.PlotY1, binary.PlotY1);
    EXPECT_NEAR(text.XLow, binary.XLow, 1e-5 * (std::abs(binary.XLow) + 1));
    EXPECT_NEAR(text.YHigh, binary.YHigh, 1e-5 * (std::abs(binary.YHigh) + 1));
    if (size >= 60) { EXPECT_NEAR(text.Elevation, binary.Elevation, 1e-5 * (std::abs(binary.Elevation) + 1)); }
    if (size == 68) { EXPECT_NEAR(text.Y2High, binary.Y2High, 1e-5 * (std::abs(binary.Y2High) + 1)); }
  }
  EXPECT_EQ(Korvex_GetPlotMetrics(document, nullptr), -7);
  EXPECT_EQ(messages->Take(), "In Korvex_GetPlotMetrics, invalid KORVEX_METRICS structure\n");
  // Pictures need a running plotter: a document it does not have fails at the connection.
  EXPECT_EQ(Korvex_GetBitmapEx(99, 10, 10, nullptr), nullptr);
  EXPECT_EQ(Korvex_GetEnhMetaFile(99, 1, 1), nullptr);
  EXPECT_EQ(messages->Take(),
            "In Korvex_GetBitmapEx, DdeConnect failed for topic=Doc<99>\nerror code=0x0000400a\n"
            "In Korvex_GetEnhMetaFile, DdeConnect failed for topic=Doc<99>\nerror code=0x0000400a\n");
}

TEST_F(KorvexlibTest, PlotToRectDrawsIntoTheWindowAndClosesItsDocument) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "KvLibTarget";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "KvLibTarget", "", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = GetDC(window);
  const COLORREF marker = RGB(1, 2, 3);
  RECT all{0, 0, 200, 150};
  HBRUSH brush = CreateSolidBrush(marker);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ASSERT_EQ(GetPixel(dc, 5, 5), marker);

  KorvexPlotHeader h = Header(KORVEX_XY, 1, 3, 1);
  h.NP[0] = 3;
  float x[] = {0, 1, 2}, y[] = {5, 6, 7};
  ASSERT_GT(Korvex_Plot(&h, x, y, nullptr), 0) << messages->Take();  // a document of the user's keeps it running
  const std::string used = Request(0, "NumUsedDocuments");
  RECT rect{20, 10, 180, 130};
  EXPECT_EQ(Korvex_PlotToRect(&h, x, y, "", window, &rect), 1) << messages->Take();
  EXPECT_EQ(h.CommandLength, 17);
  // The picture is drawn from the rectangle's corner (at its own size, as far as the plotter honours the one
  // asked); the hidden document is closed again.
  int changed = 0;
  for (int py = rect.top; py < rect.bottom; py += 4)
    for (int px = rect.left; px < rect.right; px += 4) changed += GetPixel(dc, px, py) != marker;
  EXPECT_GT(changed, (rect.right - rect.left) * (rect.bottom - rect.top) / 16 / 2);
  EXPECT_EQ(GetPixel(dc, 10, 5), marker);
  EXPECT_EQ(GetPixel(dc, 25, 5), marker);
  EXPECT_EQ(Request(0, "NumUsedDocuments"), used);
  ReleaseDC(window, dc);
  DestroyWindow(window);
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
    messages->Take();
    const DWORD start = GetTickCount();
    EXPECT_EQ(c.run(), c.result) << c.call;
    EXPECT_LT(GetTickCount() - start, 2500u) << c.call;
    // A call that could not connect says that the plotter runs but does not answer.
    if (c.result == -2) {
      EXPECT_NE(messages->Take().find("DdeConnect failed for topic=XYPlot,\nerror code=0x00004001: the plotter runs "
                                      "but does not answer"),
                std::string::npos)
          << c.call;
    }
  }
  // A call made while another waits is refused with the busy message, cut to the message buffer. The waiting call
  // has time to spare; it is waiting once its thread sleeps.
  Korvex_SetTimeout(3000);
  std::atomic<pid_t> waiter{0};
  std::thread waiting([&waiter] {
    waiter = gettid();
    Korvex_Command(0, "[Activate(1)]");
  });
  ASSERT_TRUE(ThreadSleeps(waiter)) << "the waiting call never waited";
  const std::string long_commands(2000, 'x');
  messages->Take();
  EXPECT_EQ(Korvex_Command(0, long_commands.c_str()), 0);
  const std::string busy = messages->Take();
  waiting.join();
  EXPECT_EQ(busy,
            ("In Korvex_Command, Korvex is currently busy, cannot process " + long_commands).substr(0, 1023) + "\n");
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
  // The killed plotter's window lasts until its process has ended; the next test starts a plotter anew.
  for (int i = 0; i < 100 && FindWindowA("KORVEXONDO", nullptr) != nullptr; ++i) Sleep(50);
  EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
}

// Runs after the killed plotter: the kept added-data conversation of a plotter that ended is connected again to
// the one started anew, within the same call.
TEST_F(KorvexlibTest, ZZYAddedDataReachesAPlotterStartedAnew) {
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
  // The tests after this one start without a plotter, and with the preferences it found (a plotter that closes in
  // order writes its own back).
  kill(static_cast<pid_t>(again), SIGKILL);
  for (int i = 0; i < 100 && FindWindowA("KORVEXONDO", nullptr) != nullptr; ++i) Sleep(50);
}

// With no plotter running, a hidden plot starts one hidden, keeps it from opening maximized, and ends it after the
// picture; Korvex_Stop restores the preferences value.
TEST_F(KorvexlibTest, ZZZHiddenPlotEndsThePlotterItStartedAndStopRestoresItsPreferences) {
  if (FindWindowA("KORVEXONDO", nullptr) != nullptr) GTEST_SKIP() << "a plotter was started by an earlier test";
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  double x[] = {0, 1}, y[] = {0, 1};
  HBITMAP bitmap = Korvex_PlotBitmap8(&h, x, y, nullptr, 160, 100);
  ASSERT_NE(bitmap, nullptr) << messages->Take();
  DeleteObject(bitmap);
  for (int i = 0; i < 100 && FindWindowA("KORVEXONDO", nullptr) != nullptr; ++i) Sleep(50);
  EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
  // Requests, pictures and metrics never start the plotter: they fail at the connection.
  messages->Take();
  char buffer[16];
  uint32_t size = sizeof buffer;
  EXPECT_EQ(Korvex_Request(0, "Topics", buffer, &size), -2);
  EXPECT_EQ(Korvex_GetBitmap(1, 10, 10), nullptr);
  KORVEX_METRICS metrics{};
  metrics.Size = 36;
  EXPECT_EQ(Korvex_GetPlotMetrics(1, &metrics), -2);
  EXPECT_EQ(messages->Take(),
            "In Korvex_Request, DdeConnect failed for topic=System,\nerror code=0x0000400a\n"
            "In Korvex_GetBitmap, DdeConnect failed for topic=Doc<1>\nerror code=0x0000400a\n"
            "In Korvex_GetPlotMetrics, DdeConnect failed for topic=Doc<1>,\nerror code=0x0000400a\n");
  EXPECT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
  char folder[MAX_PATH] = "";
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, FALSE));
  const std::string preferences = std::string(folder) + "/Korvex/korvexondo.ini";
  EXPECT_EQ(GetPrivateProfileIntA("Flags", "Maximized", -1, preferences.c_str()), 0);
  EXPECT_NE(Korvex_Stop(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("Flags", "Maximized", -1, preferences.c_str()), 1);
}

// Runs last, as it raises the minimum version for the rest of the process.
TEST_F(KorvexlibTest, ZZZZPlotterBelowTheMinimumVersionIsRefused) {
  EXPECT_EQ(Korvex_MinVersion(1, 0, 0, 0), 2);  // lower than the minimum: the minimum stays
  EXPECT_EQ(Korvex_MinVersion(2, 3, 5, 3), 2);  // exactly the plotter's version
  messages->Take();
  EXPECT_EQ(Korvex_MinVersion(2, 3, 5, 4), 0);
  // Korvex_Start shows the library's BADVERSION dialog, closed here with its default button, and finds nothing.
  struct Shown {
    std::string name, caption, text;
    bool whole = false;  // the text fits its control, wrapped as the control wraps it
    INT_PTR result = -1;
  } shown;
  const auto hook = [](const WINPORT_DIALOG *dialog, UINT event, void *context) -> BOOL {
    auto *seen = static_cast<Shown *>(context);
    char text[1024] = "";
    if (event == WINPORT_DIALOG_OPENED) {
      seen->name = IS_INTRESOURCE(dialog->templateName) ? "" : dialog->templateName;
      GetWindowTextA(dialog->hwnd, text, sizeof text);
      seen->caption = text;
      GetDlgItemTextA(dialog->hwnd, 1000, text, sizeof text);
      seen->text = text;
      const HWND control = GetDlgItem(dialog->hwnd, 1000);
      RECT room{}, needed{};
      GetClientRect(control, &room);
      needed = room;
      HDC dc = GetDC(control);
      const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
      DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK);
      SelectObject(dc, font);
      ReleaseDC(control, dc);
      seen->whole = needed.bottom <= room.bottom && needed.right <= room.right;
    } else if (event == WINPORT_DIALOG_CLOSED) {
      seen->result = dialog->result;
    }
    return FALSE;
  };
  winport_set_dialog_hook(hook, &shown);
  EXPECT_EQ(Korvex_Start(0, nullptr), nullptr);
  winport_set_dialog_hook(nullptr, nullptr);
  EXPECT_EQ(shown.name, "BADVERSION") << messages->Take();
  EXPECT_EQ(shown.caption, "Wrong Version");
  EXPECT_EQ(
      shown.text,
      "This program requires Korvex (or Korvex Ondo) version 2.3.5.4.\nor later. You are currently using:\n"
      "Korvex: not installed\nKorvex Ondo: 2.3.5.3\nIf using the licensed version of Korvex, please select Help>Check "
      "for Updates\nto obtain the latest version. If not using the licensed version of Korvex,\nvisit the "
      "Korvex web site to obtain an updated version.");
  EXPECT_TRUE(shown.whole) << "the text does not fit its control";
  EXPECT_EQ(shown.result, 1) << messages->Take();
  EXPECT_EQ(Korvex_Command(0, "[Title1(\"x\")]"), -1);
  messages->Take();
  // A registry entry naming a program without a version resource gives no version.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  const char shell[] = "\"/bin/sh\" -c true";
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(shell), sizeof shell);
  RegCloseKey(key);
  char version[24] = "unchanged";
  EXPECT_EQ(Korvex_GetVersion(version), 0);
  EXPECT_STREQ(version, "unchanged");
  EXPECT_EQ(messages->Take(), "");
  // The box names what it found of the free edition: that program, whose version cannot be read; with no entry in
  // this client's settings, the plotter that runs all the same.
  const auto free_edition = [&] {
    shown = Shown{};
    winport_set_dialog_hook(hook, &shown);
    EXPECT_EQ(Korvex_MinVersion(2, 3, 5, 4), 0);
    EXPECT_EQ(Korvex_Start(0, nullptr), nullptr);
    winport_set_dialog_hook(nullptr, nullptr);
    messages->Take();
    EXPECT_TRUE(shown.whole) << shown.text;
    const size_t at = shown.text.find("Korvex Ondo: ");
    return at == std::string::npos ? shown.text : shown.text.substr(at, shown.text.find('\n', at) - at);
  };
  EXPECT_EQ(free_edition(), "Korvex Ondo: /bin/sh, whose version cannot be read");
  PROCESS_INFORMATION plotter{};
  ASSERT_TRUE(run->Start(plotter));
  ASSERT_TRUE(ProgramRun::WaitReady(plotter, 20000));
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command"), ERROR_SUCCESS);
  EXPECT_EQ(free_edition(), "Korvex Ondo: one runs, but this program's settings name no installed one");
  StopRunningPlotter();
  CloseHandle(plotter.hProcess);
  CloseHandle(plotter.hThread);
}

}  // namespace
