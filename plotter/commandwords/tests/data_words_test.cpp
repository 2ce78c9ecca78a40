// The data words run through the interpreter on the program's own frame: points added to XY curves, nodes added to
// scattered documents, and the conversation's point for value requests.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dde/added_points.h"
#include "documents/data_blocks.h"
#include "meshedit/thin_triangles.h"
#include "documents/document_table.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"
#include "words_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);
constexpr char kFull[] =
    "Cannot add another data point. The currently selected curve already has the maximum number of points.";

struct Point {
  double x, y;
};

class DataWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    if (HasFatalFailure()) return;
    RecordRefreshes();
    Reset();
  }
  void TearDown() override {
    g_PanFraction = 0.5;
    WordsTest::TearDown();
  }

  // Document 1: an XY document of 2 curves of 8 points, curve 1 holding (1, 2), (2, 4), (3, 6); the conversation
  // on its first curve.
  void Reset() {
    PlotDocument &d = Document(1);
    d.DocumentKind = kKindXY;
    d.NumCurves = 0;
    int result = 0;
    kv_AllocateCurves(1, 2, 8, result);
    ASSERT_EQ(result, 1);
    FillCurve(1);
    std::fill(std::begin(d.NumPoints) + 2, std::end(d.NumPoints), 0);
    std::fill(std::begin(d.CurveHidden), std::end(d.CurveHidden), 0);
    d.XSorted[1] = d.EvenXSpacing[1] = 1;
    d.ManualScaleFlags = 0;
    d.DeferMinMaxCheck = 0;
    d.ExtentsState = -1;
    d.ScaleType = 1;
    d.YCutoff = 0;
    Slot().Curve = 0;
    Slot().RedrawPostponed = 0;
    refreshed_.clear();
    boxes_.clear();
  }
  static std::vector<Point> Curve(int k) {
    std::vector<Point> points;
    const PlotDocument &d = Document(1);
    for (int i = 1; i <= d.NumPoints[k]; ++i) points.push_back({kv_X(d, i, k), kv_Y(d, i, k)});
    return points;
  }
  static void ExpectCurve(int k, const std::vector<Point> &expected) {
    const std::vector<Point> points = Curve(k);
    ASSERT_EQ(points.size(), expected.size()) << "curve " << k;
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_DOUBLE_EQ(points[i].x, expected[i].x) << "point " << i + 1;
      EXPECT_DOUBLE_EQ(points[i].y, expected[i].y) << "point " << i + 1;
    }
  }
  bool Reported(const char *caption, const char *text) const {
    const std::string logs = Logs();
    return logs.find(caption) != std::string::npos && logs.find(text) != std::string::npos;
  }
};

const std::vector<Point> kThree = {{1, 2}, {2, 4}, {3, 6}};

std::vector<Point> With(std::vector<Point> points, std::initializer_list<Point> more) {
  points.insert(points.end(), more);
  return points;
}

TEST_F(DataWordsTest, PointWordsReadTheirValuesAndAppendOrInsert) {
  // A value text of 64 characters or more is read whole, not taken as 0.
  const std::string long_x = "[XY(" + std::string(70, '0') + "7,5)]";
  struct Case {
    const char *text;
    uint16_t result;
    std::vector<Point> curve;
  } cases[] = {
      {"[XY(1,2)]", kDone, With(kThree, {{1, 2}})},
      {"[XY(1 2)]", kFailed, kThree},  // the blank is dropped: xy(12)
      {"[XY(5)]", kFailed, kThree},
      {"[XY()]", kFailed, kThree},
      {"[XY(1,2)", kFailed, kThree},
      {"[XY(,5)]", kDone, With(kThree, {{0, 5}})},
      {"[XY(2*5)]", kDone, With(kThree, {{5, 5}})},
      {"[XY(12/31/2020,5)]", kDone, With(kThree, {{44196, 5}})},
      {"[XY(=2*3,1e1)]", kDone, With(kThree, {{6, 10}})},
      {"[XY(5/x/2020,5)]", kFailed, kThree},  // neither a date nor an expression
      {"[XY(4,8)][XY(5,10)]", kDone, With(kThree, {{4, 8}, {5, 10}})},
      {long_x.c_str(), kDone, With(kThree, {{7, 5}})},
      {"[XYXY(2,4,8,5,10)]", kDone, With(kThree, {{4, 8}, {5, 10}})},
      {"[XYXY(2,4,8,,10)]", kDone, With(kThree, {{4, 8}, {0, 10}})},
      {"[XYXY(0)]", kDone, kThree},
      {"[XYXY(2,4,8,5)]", kFailed, kThree},
      {"[XYXY(2,4,8,5,x)]", kFailed, kThree},
      {"[XYXY(-1)]", kFailed, kThree},
      {"[XYXY(1.5,4,8)]", kFailed, kThree},
      {"[InsertXY(1,0,0)]", kDone, {{0, 0}, {1, 2}, {2, 4}, {3, 6}}},
      {"[InsertXY(3,2.5,5)]", kDone, {{1, 2}, {2, 4}, {2.5, 5}, {3, 6}}},
      {"[InsertXY(99,9,9)]", kDone, With(kThree, {{9, 9}})},
      {"[InsertXY(0,9,9)]", kFailed, kThree},
      {"[InsertXY(1,9)]", kFailed, kThree},
      {"[InsertXY(1,,9)]", kFailed, kThree},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Reset();
    Slot().RedrawPostponed = 1;  // no drawing works the order flags out again
    EXPECT_EQ(Run(c.text), c.result);
    ExpectCurve(1, c.curve);
    if (c.result == kDone && c.curve.size() != kThree.size()) {
      EXPECT_EQ(Document(1).XSorted[1], -1);
      EXPECT_EQ(Document(1).EvenXSpacing[1], -1);
      EXPECT_EQ(Document(1).ExtentsState, 0);
    }
  }
}

// Points added that the scale type cannot show make it give way to its fall-back with the reason, as a change of
// scale type does; points it shows keep it, and a document that defers its checks keeps it too.
TEST_F(DataWordsTest, PointsTheScaleCannotShowMakeItGiveWayWithTheReason) {
  const char *const kNegative = "You cannot plot negative values on a log scale.";
  struct Case {
    const char *text;
    int32_t defer;
    int scale;  // after the words
    bool told;
  } cases[] = {
      {"[XY(4,-5)]", 0, 1, true}, {"[XYXY(2,4,8,5,-5)]", 0, 1, true}, {"[InsertXY(2,1.5,-5)]", 0, 1, true},
      {"[XY(4,5)]", 0, 2, false}, {"[XY(4,-5)]", 1, 2, false},
  };
  // The reason, shown in a box or written to the log.
  auto times_told = [this, kNegative] {
    const std::string logs = Logs();
    size_t count = static_cast<size_t>(std::count(boxes_.begin(), boxes_.end(), kNegative));
    for (size_t at = logs.find(kNegative); at != std::string::npos; at = logs.find(kNegative, at + 1)) ++count;
    return count;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Reset();
    Document(1).ScaleType = 2;  // log Y
    Document(1).DeferMinMaxCheck = c.defer;
    const size_t before = times_told();
    EXPECT_EQ(Run(c.text), kDone);
    EXPECT_EQ(Document(1).ScaleType, c.scale);
    EXPECT_EQ(times_told() - before, c.told ? 1u : 0u);
  }
}

// Places 4 and 5 of curve 1 still hold the points (40, 41) and (50, 51) of an earlier use: a value that XYXY leaves
// out (empty, after a slash, or an empty repeat) keeps what its place holds.
TEST_F(DataWordsTest, ValuesLeftOutOfXYXYKeepWhatTheirPlacesHold) {
  struct Case {
    const char *text;
    std::vector<Point> added;
  } cases[] = {
      {"[XYXY(2,9,,/)]", {{9, 41}, {50, 51}}},
      {"[XYXY(2,2*,5,6)]", {{40, 41}, {5, 6}}},
      {"[XYXY(2,4,8,,10)]", {{4, 8}, {50, 10}}},
      {"[XYXY(2,,,,,)]", {{40, 41}, {50, 51}}},
      {"[XYXY(2,4*)]", {{40, 41}, {50, 51}}},
      {"[XYXY(2,1,2/)]", {{1, 2}, {50, 51}}},
      {"[XYXY(1,,7)]", {{40, 7}}},
      {"[XYXY(2,2*3,/)]", {{3, 3}, {50, 51}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Reset();
    PlotDocument &d = Document(1);
    kv_X(d, 4, 1) = 40;
    kv_Y(d, 4, 1) = 41;
    kv_X(d, 5, 1) = 50;
    kv_Y(d, 5, 1) = 51;
    EXPECT_EQ(Run(c.text), kDone);
    std::vector<Point> curve = kThree;
    curve.insert(curve.end(), c.added.begin(), c.added.end());
    ExpectCurve(1, curve);
  }
}

TEST_F(DataWordsTest, TextVariablesAreReplacedInXYLists) {
  EXPECT_EQ(Run("[XY(1,$=(2+3))][XYXY(1,$=(4*2),1)]"), kDone);
  ExpectCurve(1, With(kThree, {{1, 5}, {8, 1}}));
}

TEST_F(DataWordsTest, AFullCurveIsReportedUnderEachWordsCaptionAndEndsTheText) {
  for (const char *word : {"XY", "XYXY", "InsertXY"}) {
    SCOPED_TRACE(word);
    Reset();
    const std::string caption = std::string(word) + " command";
    const std::string add = std::string(word) == "XY"     ? "[XY(4,8)]"
                            : std::string(word) == "XYXY" ? "[XYXY(6,1,1,2,2,3,3,4,4,5,5,6,6)]"
                                                          : "[InsertXY(1,4,8)]";
    Document(1).NumPoints[1] = std::string(word) == "XYXY" ? 3 : 8;
    const std::vector<Point> before = Curve(1);
    EXPECT_EQ(Run(add + "[XY(9,9)]"), kFailed);
    ExpectCurve(1, before);
    EXPECT_TRUE(Reported(caption.c_str(), kFull)) << Logs();
    EXPECT_TRUE(refreshed_.empty());
  }
  // Five more points still fit a curve of three.
  Reset();
  EXPECT_EQ(Run("[XYXY(5,1,1,2,2,3,3,4,4,5,5)]"), kDone);
  EXPECT_EQ(Document(1).NumPoints[1], 8);
}

TEST_F(DataWordsTest, TheConversationsCurveTakesThePointsAndGrowsTheBlocksWhenBeyondThem) {
  Slot().Curve = 3;
  EXPECT_EQ(Run("[XY(7,8)]"), kDone);
  PlotDocument &d = Document(1);
  EXPECT_EQ(d.NumCurves, 3);
  EXPECT_GE(d.CurveCapacity, 3);
  EXPECT_EQ(d.NumPoints[2], 0);
  ExpectCurve(1, kThree);  // the curve in use kept its values
  ExpectCurve(3, {{7, 8}});
  EXPECT_EQ(refreshed_, std::vector<int>{1});  // a curve's first point is never drawn on its own

  Reset();
  Slot().Curve = 2;
  EXPECT_EQ(Run("[InsertXY(1,7,8)]"), kDone);
  EXPECT_EQ(d.NumCurves, 1);
  ExpectCurve(2, {{7, 8}});

  Reset();
  Slot().Curve = 2;
  EXPECT_EQ(Run("[XYXY(1,7,8)]"), kDone);
  EXPECT_EQ(d.NumCurves, 2);

  Reset();
  Slot().Curve = 101;
  EXPECT_EQ(Run("[XY(7,8)]"), kFailed);
  EXPECT_EQ(d.NumCurves, 1);
}

TEST_F(DataWordsTest, AHiddenCurveStoresThePointAndDrawsNothing) {
  Document(1).CurveHidden[1] = 1;
  EXPECT_EQ(Run("[XY(4,8)]"), kDone);
  ExpectCurve(1, With(kThree, {{4, 8}}));
  EXPECT_TRUE(refreshed_.empty());
  EXPECT_EQ(Document(1).ExtentsState, -1);
}

// A point inside the extents of a linear plot is drawn straight onto the window, without a redraw; one outside
// them redraws the document at the end of the run.
TEST_F(DataWordsTest, PointsInsideTheExtentsAreDrawnAtOnce) {
  PlotDocument &d = Document(1);
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 10;
  // x 0..10 to pixels 20..220, y 0..10 to pixels 220..20.
  d.Drawn.PlotRect[0] = 20, d.Drawn.PlotRect[1] = 220, d.Drawn.PlotRect[2] = 220, d.Drawn.PlotRect[3] = 20;
  d.CurveColor[1] = static_cast<int32_t>(kRed);
  d.LineType[1] = 1;
  d.SymbolType[1] = 0;
  d.Drawn.LinePixelWidths[1 + 3] = 1;
  HWND window = g_DocumentWindows[1];
  ValidateRect(window, nullptr);
  HDC dc = GetDC(window);
  const RECT all{0, 0, 400, 400};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);
  auto red_near = [&](int x, int y) {
    HDC c = GetDC(window);
    bool red = false;
    for (int dy = -1; dy <= 1; ++dy) red = red || GetPixel(c, x, y + dy) == kRed;
    ReleaseDC(window, c);
    return red;
  };
  ASSERT_EQ(Run("[XY(5,10)]"), kDone);  // (3, 6) to (5, 10): pixels (80, 100) to (120, 20)
  EXPECT_TRUE(refreshed_.empty());
  EXPECT_TRUE(red_near(100, 60));
  EXPECT_TRUE(red_near(90, 80));
  {
    HDC c = GetDC(window);
    EXPECT_EQ(GetPixel(c, 150, 150), kWhite);
    ReleaseDC(window, c);
  }

  ASSERT_EQ(Run("[XY(6,11)]"), kDone);  // above the Y extent
  EXPECT_EQ(refreshed_, std::vector<int>{1});

  refreshed_.clear();
  d.Settled.ExtentYHigh[1] = 20;
  ASSERT_EQ(Run("[XYXY(2,7,12,8,14)]"), kDone);  // automatic extents: always redrawn
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

// With manual extents, points beyond the X extent move it on by the pan fraction; the Extents command draws the
// document again.
TEST_F(DataWordsTest, ManualExtentsPanWhenPointsPassTheirEnd) {
  PlotDocument &d = Document(1);
  g_PanFraction = 0.5;
  struct Case {
    const char *text;
    double low, high;
  } cases[] = {
      {"[XY(22,5)]", 15, 25},  // 1.2 widths beyond: three shifts of half a width
      {"[XY(10,5)]", 0, 10},
      {"[XYXY(2,11,5,12,5)]", 5, 15},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Reset();
    d.ManualScaleFlags = 1;
    d.Settled.ExtentXLow = d.ManualXLow = 0, d.Settled.ExtentXHigh = d.ManualXHigh = 10;
    d.Settled.ExtentYLow[1] = d.ManualYLow[1] = 0, d.Settled.ExtentYHigh[1] = d.ManualYHigh[1] = 10;
    EXPECT_EQ(Run(c.text), kDone);
    EXPECT_DOUBLE_EQ(d.Settled.ExtentXLow, c.low);
    EXPECT_DOUBLE_EQ(d.Settled.ExtentXHigh, c.high);
  }
  // Extents of no width cannot pan: the point is drawn again with the document.
  Reset();
  d.ManualScaleFlags = 1;
  d.Settled.ExtentXLow = d.Settled.ExtentXHigh = d.ManualXLow = d.ManualXHigh = 10;
  EXPECT_EQ(Run("[XY(22,5)]"), kDone);
  EXPECT_DOUBLE_EQ(d.ManualXHigh, 10);
}

TEST_F(DataWordsTest, SetXAndSetXYStoreTheConversationsPoint) {
  DdeConversationSlot &s = Slot();
  EXPECT_EQ(s.PointSet, 0);
  EXPECT_EQ(Run("[SetXY(1,2)]"), kDone);
  EXPECT_EQ(s.PointSet, 1);
  EXPECT_DOUBLE_EQ(s.PointX, 1);
  EXPECT_DOUBLE_EQ(s.PointY, 2);
  EXPECT_EQ(Run("[SetX(2.5)]"), kDone);
  EXPECT_DOUBLE_EQ(s.PointX, 2.5);
  EXPECT_DOUBLE_EQ(s.PointY, 0);
  EXPECT_EQ(Run("[SetX(,)]"), kDone);  // left out: X keeps its value
  EXPECT_DOUBLE_EQ(s.PointX, 2.5);
  EXPECT_EQ(Run("[SetX()]"), kFailed);
  EXPECT_EQ(Run("[SetXY(4)]"), kFailed);
  EXPECT_DOUBLE_EQ(s.PointX, 4);  // read before the list failed
  s.PointSet = 0;
  EXPECT_EQ(Run("[SetXY(5,abc)]"), kFailed);
  EXPECT_DOUBLE_EQ(s.PointX, 5);
  EXPECT_EQ(s.PointSet, 0);
  EXPECT_EQ(Run("[SetX(abc)]"), kFailed);
  EXPECT_EQ(s.PointSet, 0);
  EXPECT_TRUE(refreshed_.empty());
}

class NodeWordsTest : public DataWordsTest {
 protected:
  void SetUp() override {
    DataWordsTest::SetUp();
    if (HasFatalFailure()) return;
    MakeScattered();
  }
  // Document 1 a scattered document without nodes.
  static void MakeScattered() {
    PlotDocument &d = Document(1);
    d.DocumentKind = kKindScattered;
    d.NumNodes = d.NumUniqueNodes = d.NumTriangles = d.NumCurves = 0;
    int result = 0;
    kv_AllocPointArray(1, 1, result);
    d.ExtentsState = -1;
    d.ScaleType = 2;
    d.NumLevels = 0;
    refreshed_.clear();
  }
};

TEST_F(NodeWordsTest, XYZAppendsNodesAndTriangulatesThem) {
  struct Case {
    const char *text;
    uint16_t result;
    int nodes, curves, triangles;
    bool redrawn;
  } cases[] = {
      {"[XYZ(4,0,0,1,1,0,2,0,1,3,1,1,4)]", kDone, 4, 1, 2, true},
      {"[XYZ(2,0,0,1,1,0,2)]", kDone, 2, 0, 0, true},        // too few nodes: no mesh
      {"[XYZ(3,0,0,1,0,0,5,1,1,1)]", kDone, 2, 0, 0, true},  // equal X and Y merge
      {"[XYZ(3,0,0,1,1,1)]", kFailed, 3, 0, 0, false},       // the node not read stays 0, 0, 0
      {"[XYZEx(0,4,0,0,1,1,0,2,0,1,3,1,1,4)]", kDone, 4, 0, 0, false},
      {"[XYZEx(1,4,0,0,1,1,0,2,0,1,3,1,1,4)]", kDone, 4, 1, 2, true},
      {"[XYZEx(1,3,0,0,1,1,1,2,2,2,3)]", kFailed, 3, 0, 0, false},  // collinear
      {"[XYZEx(0,4,0,0,1,1,0,2,0,1,3,1,1,4)][XYZRegen()]", kDone, 4, 1, 2, true},
      {"[XYZRegen()]", kFailed, 0, 0, 0, false},
      {"[XYZ(-1)]", kFailed, 0, 0, 0, false},
      {"[XYZ(2,0,0,1,1,0,2)][XYZ(2,0,1,3,1,1,4)]", kDone, 4, 1, 2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    MakeScattered();
    EXPECT_EQ(Run(c.text), c.result);
    const PlotDocument &d = Document(1);
    EXPECT_EQ(d.NumNodes, c.nodes);
    EXPECT_EQ(d.NumCurves, c.curves);
    EXPECT_EQ(d.NumTriangles, c.triangles);
    EXPECT_EQ(refreshed_.size(), c.redrawn ? 1u : 0u);
    if (c.curves == 1) {
      EXPECT_EQ(d.ScaleType, 1);
      EXPECT_GT(d.NumLevels, 0);  // chosen afresh by the drawing
    }
  }
  MakeScattered();
  boxes_.clear();
  EXPECT_EQ(Run("[XYZEx(1,3,0,0,1,1,1,2,2,2,3)]"), kFailed);
  EXPECT_TRUE(Reported("XYZEx command", "Error triangulating")) << Logs();
  EXPECT_EQ(Run("[XYZRegen()]"), kFailed);
  EXPECT_TRUE(Reported("XYZRegen command", "Error triangulating"));
}

// DeleteThinTriangles(angle) thins the mesh at that angle for the one call: a sliver 2.3 degrees thin on the edge of
// a square goes at 5 degrees, stays at 1, and an empty angle takes the interactive command's 5; a document that is not
// scattered is left alone without its argument being read. A thinned mesh is drawn at once and again at the end of
// the run.
TEST_F(NodeWordsTest, DeleteThinTrianglesTakesItsAngleForOneCall) {
  struct Case {
    const char *text;
    bool scattered;
    uint16_t result;
    int triangles;
    bool redrawn;
  } cases[] = {
      {"[DeleteThinTriangles(5)]", true, kDone, 2, true},      {"[DeleteThinTriangles(1)]", true, kDone, 3, false},
      {"[DeleteThinTriangles(,)]", true, kDone, 2, true},      {"[DeleteThinTriangles(5)]", false, kDone, 3, false},
      {"[DeleteThinTriangles(five)]", false, kDone, 3, false}, {"[DeleteThinTriangles(five)]", true, kFailed, 3, false},
      {"[DeleteThinTriangles()]", true, kFailed, 3, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    MakeScattered();
    ASSERT_EQ(Run("[XYZ(5,0,0,0,10,0,0,10,10,0,0,10,0,5,-0.2,0)]"), kDone);
    PlotDocument &d = Document(1);
    ASSERT_EQ(d.NumTriangles, 3);
    // The triangulation has no sliver: the mesh is laid over the nodes by hand, the square then the sliver.
    const double nodes[5][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, -0.2, 0}};
    std::copy(&nodes[0][0], &nodes[0][0] + 15, d.PointData.get());
    const MeshTriangle mesh[3] = {{{1, 2, 3}}, {{1, 3, 4}}, {{1, 5, 2}}};
    std::copy(mesh, mesh + 3, d.TriangleData.get());
    if (!c.scattered) d.DocumentKind = kKindXYZV;
    d.MeshEdited = 0;
    refreshed_.clear();
    EXPECT_EQ(Run(c.text), c.result);
    EXPECT_EQ(d.NumTriangles, c.triangles);
    EXPECT_EQ(d.MeshEdited, c.redrawn ? 1 : 0);
    const std::vector<int> redraws = c.redrawn ? std::vector<int>{1, 1} : std::vector<int>{};
    EXPECT_EQ(refreshed_, redraws);
  }
}

TEST_F(NodeWordsTest, NodesAddedToNodesKeepTheOldOnes) {
  ASSERT_EQ(Run("[XYZ(3,0,0,1,2,0,2,0,2,3)]"), kDone);
  ASSERT_EQ(Run("[XYZ(1,2,2,4)]"), kDone);
  const PlotDocument &d = Document(1);
  ASSERT_EQ(d.NumNodes, 4);
  double z_sum = 0;
  for (int i = 0; i < 4; ++i) z_sum += d.PointData[3 * i + 2];
  EXPECT_DOUBLE_EQ(z_sum, 10);
  EXPECT_EQ(d.NumTriangles, 2);
}

// A list that fails leaves the new nodes read before the failure in place, and those it did not reach at 0, 0, 0.
TEST_F(NodeWordsTest, NodesReadBeforeAFailureKeepTheirValues) {
  struct Case {
    const char *text;
    std::vector<double> nodes;
  } cases[] = {
      {"[XYZ(2,5,6,7,8,x)]", {5, 6, 7, 8, 0, 0}},
      {"[XYZ(3,0,0,1,1,1)]", {0, 0, 1, 1, 1, 0, 0, 0, 0}},
      {"[XYZEx(1,2,5,6,7,8,9)]", {5, 6, 7, 8, 9, 0}},
      {"[XYZ(2,1.5,x)]", {1.5, 0, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    MakeScattered();
    EXPECT_EQ(Run(c.text), kFailed);
    const PlotDocument &d = Document(1);
    ASSERT_EQ(3 * static_cast<size_t>(d.NumNodes), c.nodes.size());
    EXPECT_EQ(std::vector<double>(d.PointData.get(), d.PointData + c.nodes.size()), c.nodes);
  }
}

// Nodes beyond the data range are refused before the document takes any of them.
TEST_F(NodeWordsTest, NodesThatCannotBeDrawnAreRefused) {
  for (const char *text : {"[XYZ(1,1e308,-1e308,0)]", "[XYZ(3,0,0,0,1,0,0,0,1,1e151)]", "[XYZEx(1,1,0,-1e151,0)]"}) {
    SCOPED_TRACE(text);
    MakeScattered();
    ASSERT_EQ(Run("[XYZ(3,0,0,1,1,0,2,0,1,3)]"), kDone);
    const PlotDocument &d = Document(1);
    const std::vector<double> before(d.PointData.get(), d.PointData + 9);
    boxes_.clear();
    EXPECT_EQ(Run(text), kFailed);
    EXPECT_EQ(d.NumNodes, 3);
    EXPECT_EQ(d.NumTriangles, 1);
    EXPECT_EQ(std::vector<double>(d.PointData.get(), d.PointData + 9), before);
    const std::string word(text + 1, std::string(text).find('('));
    EXPECT_TRUE(Reported((word.substr(0, word.size() - 1) + " command").c_str(),
                         "Node coordinates must be numbers between -1e+150 and 1e+150."))
        << Logs();
  }
}

TEST_F(NodeWordsTest, NodeWordsNeedAScatteredDocument) {
  Document(1).DocumentKind = kKindXY;
  for (const char *text : {"[XYZ(1,1,1,1)]", "[XYZEx(1,1,1,1,1)]", "[XYZRegen()]"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Run(text), kFailed);
    const std::string word(text + 1, std::string(text).find('('));
    const std::string caption = word.substr(0, word.size() - 1) + " command";
    EXPECT_TRUE(Reported(caption.c_str(), "Wrong data type")) << Logs();
    EXPECT_EQ(Document(1).NumNodes, 0);
  }
}

}  // namespace
