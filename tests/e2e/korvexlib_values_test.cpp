// The value requests of korvexlib (Korvex_YFromX, Korvex_ZFromXY) against a headless korvexondo that the library
// starts from the registry: the plotter's SetX, SetXY and SelectCurve words and its YFromX and ZFromXY replies.
// The expected values are worked out by hand from the interpolation rules.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include <korvexlib.h>

#include "program_run.h"

namespace {

ProgramRun *run = nullptr;

class ValuesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new ProgramRun;
    ASSERT_TRUE(RegisterPlotterCommand());
    Korvex_SetTimeout(10000);
  }
  static void TearDownTestSuite() {
    StopRunningPlotter();
    delete run;
  }

  // Plots a document of the format from the X and Y arrays; its number.
  static int Plot(int format, int scale, int max_curves, int max_points, std::vector<int> np, std::vector<double> x,
                  std::vector<double> y) {
    KorvexPlotHeader h{};
    h.Version = 4;
    h.DataFormat = format;
    h.MaxCurves = max_curves;
    h.MaxPoints = max_points;
    h.NumCurves = format == KORVEX_XY ? static_cast<int>(np.size()) : 1;
    h.Scale = scale;
    for (size_t k = 0; k < np.size(); ++k) h.NP[k] = np[k];
    return Korvex_Plot8(&h, x.data(), y.data(), nullptr);
  }
};

struct Value {
  int curve;
  double x;
  int status;
  double y;
};

void ExpectValues(int document, const std::vector<Value> &values) {
  for (const Value &v : values) {
    SCOPED_TRACE("curve " + std::to_string(v.curve) + " at " + std::to_string(v.x));
    double y = -99;
    EXPECT_EQ(Korvex_YFromX(document, v.curve, v.x, &y), v.status);
    EXPECT_NEAR(y, v.y, 1e-9);
  }
}

// Linear X and Y: straight lines between neighbouring points, the stored value at a point, nothing outside a
// curve; the curve is the one the library selects.
TEST_F(ValuesTest, YFromXInterpolatesTheSelectedCurveBetweenItsPoints) {
  // Curve 1: (0, 0), (1, 10), (2, 20), (4, 0); curve 2: (1, 5), (3, 9).
  const int document = Plot(KORVEX_XY, 1, 2, 4, {4, 2}, {0, 1, 2, 4, 1, 3, 0, 0}, {0, 10, 20, 0, 5, 9, 0, 0});
  ASSERT_GT(document, 0);
  ExpectValues(document, {
                             {1, 0.5, 1, 5},
                             {1, 1, 1, 10},
                             {1, 3, 1, 10},
                             {1, 3.5, 1, 5},
                             {1, 4, 1, 0},
                             {1, 0, 1, 0},
                             {1, 4.5, -1, 0},
                             {1, -0.1, -1, 0},
                             {2, 2, 1, 7},
                             {2, 1.5, 1, 6},
                             {2, 0.5, -1, 0},
                             {3, 1, -1, 0},  // no such curve in the document
                         });
}

// The interpolation follows the axes: a straight line between logarithms on logarithmic axes.
TEST_F(ValuesTest, YFromXInterpolatesInTheSpaceOfTheAxes) {
  const int log_log = Plot(KORVEX_XY, 4, 1, 2, {2}, {1, 100}, {1, 100});
  ASSERT_GT(log_log, 0);
  ExpectValues(log_log, {{1, 10, 1, 10}, {1, 1000, -1, 0}});
  const int log_x = Plot(KORVEX_XY, 3, 1, 2, {2}, {1, 100}, {0, 2});
  ASSERT_GT(log_x, 0);
  ExpectValues(log_x, {{1, 10, 1, 1}});
}

// Z on a grid and on the mesh of scattered points: both hold the plane z = 1 + x + 2y, which any interpolation
// inside a cell or a triangle gives exactly.
TEST_F(ValuesTest, ZFromXYOnGridsAndScatteredPoints) {
  // A 2 x 2 grid over 0..2: z at (x_i, y_j), X outer.
  const int grid = Plot(KORVEX_GRID, 1, 2, 2, {}, {0, 0, 2, 2}, {1, 3, 5, 2, 4, 6, 3, 5, 7});
  ASSERT_GT(grid, 0);
  const int scattered = Plot(KORVEX_SCATTERED, 1, 1, 4, {}, {}, {0, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4});
  ASSERT_GT(scattered, 0);
  struct Case {
    int document;
    double x, y;
    int status;
    double z;
  } cases[] = {
      {grid, 0.5, 1.5, 1, 4.5},        {grid, 2, 2, 1, 7},      {grid, 3, 0, -1, 0},
      {scattered, 0.25, 0.5, 1, 2.25}, {scattered, 1, 1, 1, 4}, {scattered, 2, 2, -1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.document) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    double z = -99;
    EXPECT_EQ(Korvex_ZFromXY(c.document, c.x, c.y, &z), c.status);
    EXPECT_NEAR(z, c.z, 1e-9);
  }
  // Each request serves only its own kind of document.
  const int xy = Plot(KORVEX_XY, 1, 1, 2, {2}, {0, 1}, {0, 1});
  ASSERT_GT(xy, 0);
  double value = -99;
  EXPECT_EQ(Korvex_ZFromXY(xy, 0.5, 0.5, &value), -2);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(Korvex_YFromX(grid, 1, 0.5, &value), -2);
  // A number below 1 names no topic: the connection fails.
  EXPECT_EQ(Korvex_YFromX(0, 1, 0.5, &value), -5);
  EXPECT_EQ(Korvex_ZFromXY(-1, 0.5, 0.5, &value), -5);
}

// On a raw conversation: no point before SetX, and one stored point serves every later request; SetX clears Y.
TEST_F(ValuesTest, TheConversationsPointServesEveryRequestUntilTheNextPlot) {
  const int document = Plot(KORVEX_XY, 1, 1, 2, {2}, {0, 2}, {0, 8});
  ASSERT_GT(document, 0);
  DdeClient client;
  char topic[32];
  std::snprintf(topic, sizeof topic, "Doc<%d>", document);
  HCONV conversation = client.Connect(topic);
  ASSERT_NE(conversation, nullptr);
  auto request = [&](const char *name) {
    HSZ item = DdeCreateStringHandleA(client.instance(), name, CP_WINANSI);
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
    DdeFreeStringHandle(client.instance(), item);
    std::string text = "<no data>";
    if (data != nullptr) {
      DWORD size = 0;
      const char *bytes = reinterpret_cast<const char *>(DdeAccessData(data, &size));
      text.assign(bytes, strnlen(bytes, size));
      DdeUnaccessData(data);
      DdeFreeDataHandle(data);
    }
    return text;
  };
  auto execute = [&](const std::string &text) {
    return DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())),
                                static_cast<DWORD>(text.size() + 1), conversation, nullptr, 0, XTYP_EXECUTE, 5000,
                                nullptr) != nullptr;
  };
  EXPECT_EQ(request("YFromX"), "-3,0");
  EXPECT_EQ(request("ZFromXY"), "-2,0");
  ASSERT_TRUE(execute("[SetX(0.5)]"));
  EXPECT_EQ(request("YFromX"), "-1,0");  // no curve selected yet
  ASSERT_TRUE(execute("[SelectCurve(1)]"));
  EXPECT_EQ(request("YFromX"), "1,2");
  EXPECT_EQ(request("YFromX"), "1,2");
  ASSERT_TRUE(execute("[SetXY(1.5,7)][SetX(1.25)]"));
  EXPECT_EQ(request("YFromX"), "1,5");
  EXPECT_FALSE(execute("[SetX()]"));
  EXPECT_EQ(request("YFromX"), "1,5");
  DdeDisconnect(conversation);
}

}  // namespace
