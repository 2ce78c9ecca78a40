// Points appended to existing documents: XY curves with and without X values, new curves, fixed X extents that
// move on, groups, scattered nodes and data sets, and the records that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/added_points.h"
#include "dde/dde_names.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "scalechecks/plot_option_checks.h"
#include "server_fixture.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"

namespace {

HWND test_frame = nullptr;  // the frame window these tests stand in

}  // namespace

namespace {

std::vector<int> refreshed;
void RecordRefresh(int document) { refreshed.push_back(document); }

// The frame's menu commands as a hidden stand-in frame gets them: the id, the command mode and the active document.
struct FrameCommand {
  WPARAM id;
  int mode, document;
  bool operator==(const FrameCommand &o) const { return id == o.id && mode == o.mode && document == o.document; }
};
std::vector<FrameCommand> frame_commands;
LRESULT CALLBACK StandInFrame(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND) frame_commands.push_back({wparam, g_CommandMode, g_ActiveDocument});
  return DefWindowProcA(window, message, wparam, lparam);
}

// A poke of doubles (precision 1) or floats (precision 0).
std::string Record(int32_t document, int32_t type, int32_t curve, int32_t count, const std::vector<double> &values,
                   int precision = 1) {
  const AddDataHeader h{document, type, curve, count};
  std::string bytes(reinterpret_cast<const char *>(&h), sizeof h);
  for (double v : values) {
    if (precision != 0) {
      bytes.append(reinterpret_cast<const char *>(&v), 8);
    } else {
      const float f = static_cast<float>(v);
      bytes.append(reinterpret_cast<const char *>(&f), 4);
    }
  }
  return bytes;
}

uint16_t Poke(const std::string &bytes, int precision = 1) {
  return kv_TakeAddedPoints(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), precision);
}

class AddedPointsTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    refreshed.clear();
    frame_commands.clear();
    g_RefreshDocumentRoutine = RecordRefresh;
    g_PanFraction = 0.5;
    WNDCLASSA wc{};
    wc.lpfnWndProc = StandInFrame;
    wc.lpszClassName = "AddedPointsFrame";
    RegisterClassA(&wc);
    test_frame = CreateWindowExA(0, "AddedPointsFrame", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ConnectTestFrame(test_frame);
    ASSERT_NE(test_frame, nullptr);
  }
  void TearDown() override {
    DestroyWindow(test_frame);
    test_frame = nullptr;
    ConnectTestFrame(test_frame);
    g_RefreshDocumentRoutine = nullptr;
    DdeServerTest::TearDown();
  }
  // Document 1 as an XY document of `curves` curves holding `points` points each (X = i - 1, Y = 10 k + i - 1).
  static PlotDocument &XYDocument(int curves, int points, int capacity = 4, int per_curve = 16) {
    PlotDocument &doc = *g_DocTable[1];
    doc.DocumentKind = kKindXY;
    int result = 0;
    kv_AllocateCurves(1, capacity, per_curve, result);
    EXPECT_EQ(result, 1);
    doc.NumCurves = curves;
    for (int k = 1; k <= curves; ++k) {
      doc.NumPoints[k] = points;
      for (int i = 1; i <= points; ++i) {
        kv_X(doc, i, k) = i - 1;
        kv_Y(doc, i, k) = 10 * k + i - 1;
      }
    }
    return doc;
  }
  static PlotDocument &PointDocument(int32_t kind, int sets, const std::vector<int> &rows,
                                     const std::vector<double> &values) {
    PlotDocument &doc = *g_DocTable[1];
    doc.DocumentKind = kind;
    doc.NumCurves = sets;
    doc.NumNodes = 0;
    for (int s = 1; s <= sets; ++s) {
      doc.NumPoints[s] = rows[s - 1];
      doc.NumNodes = std::max(doc.NumNodes, rows[s - 1]);
    }
    if (sets == 0) doc.NumNodes = static_cast<int32_t>(values.size() / 3);
    int result = 0;
    kv_AllocPointArray(1, std::max(sets, 1), result);
    EXPECT_EQ(result, 0);
    std::copy(values.begin(), values.end(), doc.PointData.get());
    return doc;
  }
};

TEST_F(AddedPointsTest, XYPointsWithAndWithoutXAreAppended) {
  PlotDocument &doc = XYDocument(1, 10);
  doc.ExtentsState = -1;
  EXPECT_EQ(Poke(Record(1, 0, 1, 3, {20, 21, 22, 5, 6, 7}, 0), 0), 0x8000);
  ASSERT_EQ(doc.NumPoints[1], 13);
  EXPECT_EQ(kv_X(doc, 11, 1), 20);
  EXPECT_EQ(kv_Y(doc, 13, 1), 7);
  EXPECT_EQ(doc.ExtentsState, 0);
  EXPECT_EQ(kv_Dde().AddDataActive, 1);
  // Y values only: X is the position counted from 0.
  EXPECT_EQ(Poke(Record(1, 0, 1, 3, {8, 9, 10})), 0x8000);
  ASSERT_EQ(doc.NumPoints[1], 16);
  EXPECT_EQ(kv_X(doc, 14, 1), 13);
  EXPECT_EQ(kv_X(doc, 16, 1), 15);
  EXPECT_EQ(kv_Y(doc, 16, 1), 10);
  // Beyond the block's 16 points a curve grows, keeping its values.
  EXPECT_EQ(Poke(Record(1, 0, 1, 2, {100, 101, 1, 2})), 0x8000);
  ASSERT_EQ(doc.NumPoints[1], 18);
  EXPECT_EQ(kv_Y(doc, 3, 1), 12);
  EXPECT_EQ(kv_X(doc, 18, 1), 101);
}

// Points the scale type cannot show make it give way to its fall-back, as they would in a new plot: the reason goes
// into the accepted answer's low byte and the error log, and the document is drawn again. A document that defers
// its checks keeps its scale type.
TEST_F(AddedPointsTest, PointsTheScaleCannotShowMakeItGiveWayWithTheReason) {
  const uint16_t negative = kResultScaleReplaced + static_cast<uint16_t>(ScaleRefusal::kNegativeOnLog);
  struct Case {
    const char *what;
    int32_t scale, defer;
    std::vector<double> added;  // X then Y of one point
    uint16_t answer;
    int scale_after;
  } cases[] = {
      {"negative Y on log Y", 2, 0, {4, -5}, static_cast<uint16_t>(0x8000 | negative), 1},
      {"negative X on log X", 3, 0, {-4, 5}, static_cast<uint16_t>(0x8000 | negative), 1},
      {"a Y log Y shows", 2, 0, {4, 5}, 0x8000, 2},
      {"checks deferred", 2, 1, {4, -5}, 0x8000, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &doc = XYDocument(1, 3);
    doc.ScaleType = static_cast<uint8_t>(c.scale);
    doc.DeferMinMaxCheck = c.defer;
    refreshed.clear();
    const size_t logged = ReadFileText(home_ + "/errlog.txt").size();
    EXPECT_EQ(Poke(Record(1, 0, 1, 1, c.added)), c.answer);
    EXPECT_EQ(doc.NumPoints[1], 4);
    EXPECT_EQ(doc.ScaleType, c.scale_after);
    const bool told =
        ReadFileText(home_ + "/errlog.txt").find("You cannot plot negative values on a log scale.", logged) !=
        std::string::npos;
    EXPECT_EQ(told, c.answer != 0x8000);
    if (c.answer != 0x8000) { EXPECT_EQ(refreshed, std::vector<int>{1}); }
  }
  EXPECT_EQ(boxes_, std::vector<std::string>{});
}

TEST_F(AddedPointsTest, CurveZeroMakesANewCurveAndNumbersBeyondTheNextAreRefused) {
  PlotDocument &doc = XYDocument(2, 3, 2);
  EXPECT_EQ(Poke(Record(1, 0, 4, 1, {1, 1})), 0);
  EXPECT_EQ(doc.NumCurves, 2);
  EXPECT_EQ(Poke(Record(1, 0, 0, 2, {1, 2, 3, 4})), 0x8000);
  ASSERT_EQ(doc.NumCurves, 3);
  EXPECT_EQ(doc.NumPoints[3], 2);
  EXPECT_EQ(kv_Y(doc, 2, 3), 4);
  EXPECT_EQ(kv_Y(doc, 3, 2), 22);  // the other curves kept through the growth
  PlotDocument &full = XYDocument(100, 1, 100, 2);
  EXPECT_EQ(Poke(Record(1, 0, 0, 1, {1, 1})), 0);
  EXPECT_EQ(full.NumCurves, 100);
}

// The extents move by whole pan steps; the frame's Extents command then runs in command mode on the document. A
// step lost to rounding next to large extents, or a point far beyond them, moves them in one go, never hanging.
TEST_F(AddedPointsTest, FixedXExtentsMoveOnByThePanFraction) {
  struct Case {
    double newest, low, high, fraction, want_low, want_high;
  };
  const double big = 1e17;  // 8 added to it rounds back to it
  const Case cases[] = {
      {12.1, 0, 10, 0.25, 2.5, 12.5},
      {14, 0, 10, 0.25, 5, 15},
      {9, 0, 10, 0.25, 0, 10},
      {12, 5, 5, 0.25, 5, 5},
      {12, 0, 10, 0, 0, 10},
      {1e300, 0, 1, 0.5, 1e300, 1e300},
      {big + 16, big - 16, big, 0.5, big, big + 16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.newest);
    PlotDocument &doc = XYDocument(1, 2);
    doc.ManualScaleFlags = 1;
    doc.Settled.ExtentXLow = c.low;
    doc.Settled.ExtentXHigh = c.high;
    g_PanFraction = c.fraction;
    g_ActiveDocument = 0;
    refreshed.clear();
    frame_commands.clear();
    EXPECT_EQ(Poke(Record(1, 0, 1, 1, {c.newest, 1})), 0x8000);
    EXPECT_DOUBLE_EQ(doc.Settled.ExtentXLow, c.want_low);
    EXPECT_DOUBLE_EQ(doc.Settled.ExtentXHigh, c.want_high);
    EXPECT_TRUE(refreshed.empty());
    if (c.want_high != c.high) {
      EXPECT_EQ(frame_commands, (std::vector<FrameCommand>{{4239, 1, 1}}));
    } else {
      EXPECT_TRUE(frame_commands.empty());
    }
    EXPECT_EQ(g_CommandMode, 0);
  }
}

TEST_F(AddedPointsTest, BadRecordsAreRefusedAndChangeNothing) {
  PlotDocument &doc = XYDocument(1, 2);
  const std::string good = Record(1, 0, 1, 2, {1, 2, 3, 4});
  struct Case {
    const char *name;
    std::string bytes;
  };
  const Case cases[] = {
      {"header cut", good.substr(0, 15)},
      {"no values", good.substr(0, 16)},
      {"one value short of Y only", good.substr(0, 16 + 8)},
      {"document 0", Record(0, 0, 1, 2, {1, 2})},
      {"document without a window", Record(7, 0, 1, 2, {1, 2})},
      {"document 33", Record(33, 0, 1, 2, {1, 2})},
      {"no points", Record(1, 0, 1, 0, {})},
      {"negative points", Record(1, 0, 1, -2, {1, 2})},
      {"data type 5", Record(1, 5, 1, 2, {1, 2})},
      {"scattered nodes for an XY document", Record(1, 4, 0, 1, {1, 2, 3})},
      {"negative curve", Record(1, 0, -1, 1, {1})},
      {"huge count", Record(1, 0, 1, 0x7FFFFFFF, {1, 2})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Poke(c.bytes), 0);
    EXPECT_EQ(doc.NumPoints[1], 2);
    EXPECT_EQ(doc.NumCurves, 1);
  }
  EXPECT_TRUE(refreshed.empty());
}

TEST_F(AddedPointsTest, GroupsStayInAscendingOrder) {
  PlotDocument &doc = XYDocument(1, 3);
  doc.DocumentKind = kKindOneD;  // values 10, 11, 12
  EXPECT_EQ(Poke(Record(1, 6, 1, 3, {11.5, 0, 20})), 0x8000);
  ASSERT_EQ(doc.NumPoints[1], 6);
  const std::vector<double> want = {0, 10, 11, 11.5, 12, 20};
  EXPECT_EQ(std::vector<double>(&kv_Y(doc, 1, 1), &kv_Y(doc, 1, 1) + 6), want);
  EXPECT_EQ(Poke(Record(1, 6, 0, 1, {5})), 0x8000);
  EXPECT_EQ(doc.NumCurves, 2);
  EXPECT_EQ(refreshed, (std::vector<int>{1, 1}));
}

// Groups, nodes and sets that no document can draw are refused whole, with the reason in the answer's low byte.
TEST_F(AddedPointsTest, ValuesThatCannotBeDrawnAreRefused) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  const struct {
    const char *name;
    int32_t kind;
    std::string bytes;
    int precision = 1;
  } cases[] = {
      {"group NaN", kKindOneD, Record(1, 6, 1, 2, {1, nan})},
      {"group infinite in floats", kKindOneD, Record(1, 6, 1, 1, {inf}, 0), 0},
      {"group past the data range", kKindOneD, Record(1, 6, 1, 1, {1e151})},
      {"node NaN", kKindScattered, Record(1, 4, 0, 1, {1, nan, 1})},
      {"node 1e308", kKindScattered, Record(1, 4, 0, 1, {1e308, 0, 1})},
      {"set point infinite", kKindXYZSets, Record(1, 7, 1, 1, {0, 0, -inf})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    PlotDocument &doc = c.kind == kKindOneD ? XYDocument(1, 3) : PointDocument(c.kind, 1, {2}, {0, 0, 1, 10, 0, 2});
    doc.DocumentKind = c.kind;
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t *>(&doc), reinterpret_cast<uint8_t *>(&doc + 1));
    EXPECT_EQ(Poke(c.bytes, c.precision), kResultNotDone | kResultValueOutOfRange);
    EXPECT_EQ(std::memcmp(before.data(), &doc, before.size()), 0);
  }
  EXPECT_TRUE(refreshed.empty());
}

TEST_F(AddedPointsTest, ScatteredNodesAreTriangulatedAgain) {
  PlotDocument &doc = PointDocument(kKindScattered, 0, {}, {0, 0, 1, 10, 0, 2});
  EXPECT_EQ(Poke(Record(1, 4, 0, 5, {10, 10, 3, 0, 10, 4, 5, 5, 5, 2, 8, 6, 8, 2, 7})), 0x8000);
  EXPECT_EQ(doc.NumNodes, 7);
  EXPECT_EQ(doc.NumCurves, 1);
  EXPECT_GT(doc.NumTriangles, 0);
  PlotDocument &one = PointDocument(kKindScattered, 0, {}, {0, 0, 1});
  EXPECT_EQ(Poke(Record(1, 4, 0, 1, {1, 1, 1})), 0x8000);
  EXPECT_EQ(one.NumNodes, 2);
  EXPECT_EQ(one.NumCurves, 0);
  EXPECT_EQ(one.NumTriangles, 0);
}

TEST_F(AddedPointsTest, DataSetsGrowOrAreAdded) {
  PlotDocument &doc = PointDocument(kKindXYZSets, 1, {2}, {1, 1, 1, 2, 2, 2});
  EXPECT_EQ(Poke(Record(1, 7, 2, 1, {7, 7, 7})), 0x8000);
  ASSERT_EQ(doc.NumCurves, 2);
  EXPECT_EQ(doc.NumNodes, 2);
  EXPECT_EQ(doc.PointData[3], 2);  // set 1 row 2 kept
  EXPECT_EQ(doc.PointData[6], 7);  // set 2 row 1
  // Set 1 becomes the longest: the rows grow and both sets keep theirs.
  EXPECT_EQ(Poke(Record(1, 7, 1, 2, {3, 3, 3, 4, 4, 4})), 0x8000);
  ASSERT_EQ(doc.NumNodes, 4);
  EXPECT_EQ(doc.NumPoints[1], 4);
  const std::vector<double> set1 = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  EXPECT_EQ(std::vector<double>(doc.PointData.get(), doc.PointData + 12), set1);
  EXPECT_EQ(doc.PointData[12], 7);
  EXPECT_EQ(Poke(Record(1, 7, -1, 1, {1, 1, 1})), 0);
}

}  // namespace
