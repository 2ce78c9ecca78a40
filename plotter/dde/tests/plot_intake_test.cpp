// Plot records turned into documents: every data format and header version, the text and caption rules, the
// trailing commands, and the records that are refused.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "commands/command_run.h"
#include "commands/command_table.h"
#include "commands/conversation_slots.h"
#include "dde/plot_intake.h"
#include "dde/dde_names.h"
#include "scalechecks/plot_option_checks.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "plot_record_builder.h"
#include "server_fixture.h"

namespace {

HWND test_frame = nullptr;  // the frame window these tests stand in

}  // namespace

namespace {

constexpr uint32_t kConversation = 0x77;

// Stand-ins of the words that set a field of the conversation's document to their argument: SetX(x) the X axis
// format, ProbabilityFlags(f) and TriangleFlags(f) the fraction options.
template <int32_t PlotDocument::*Field>
CommandOutcome SetField(CommandRun &run, const CommandWord &word) {
  // The field is a template argument, so each word gets its own plain function that fits the
  // handler table. An argument that cannot be read ends the word as failed, with the document
  // untouched.
  double x = 0.0;
  int32_t close = 0;
  if (!kv_ReadArgumentList(run, word, {x}, close)) return CommandOutcome::kFailed;
  // The target is the document the conversation's slot is bound to at that moment. The intake must
  // therefore bind the slot to the new document before it runs the trailing commands.
  kv_Document(run.slot->Document)->*Field = static_cast<int32_t>(x);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}
constexpr const char *kStandIns[] = {"SetX", "ProbabilityFlags", "TriangleFlags"};

// A test describes a record as a PlotRecordShape, Take turns it into bytes and hands it to the
// intake, and the accessors read back the document. Conversation slot 1 starts out bound to
// document 1, which is empty. Setting NumCurves to 0 makes document 1 count as empty again, so
// that the next record fills it instead of opening document 2.
class PlotIntakeTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    kv_StartConversationSlot(g_ConversationSlots[1], kConversation, 1);
    ASSERT_TRUE(kv_SetCommandHandler("SetX", SetField<&PlotDocument::NumberFormatX>));
    ASSERT_TRUE(kv_SetCommandHandler("ProbabilityFlags", SetField<&PlotDocument::ProbabilityFlags>));
    ASSERT_TRUE(kv_SetCommandHandler("TriangleFlags", SetField<&PlotDocument::TriangleOptions>));
  }
  void TearDown() override {
    for (const char *name : kStandIns) kv_SetCommandHandler(name, kv_UnavailableCommand);
    kv_StartConversationSlot(g_ConversationSlots[1], 0, 0);
    DdeServerTest::TearDown();
  }

  uint16_t Take(const PlotRecordShape &shape) {
    const std::vector<uint8_t> bytes = BuildPlotRecord(shape);
    // Precision and version are passed beside the bytes as well as shaping them, so a test can
    // call the intake directly to make the two disagree.
    return kv_TakePlotRecord(kConversation, bytes.data(), bytes.size(), shape.doubles ? 1 : 0, shape.version);
  }
  PlotDocument &Doc(int n = 1) { return *g_DocTable[n]; }
  static std::string Field(const char *text, size_t length) { return std::string(text, length); }
  // Points and curves count from 1. The length comes from NumPoints, so comparing the whole vector
  // checks the point count as well as the values.
  std::vector<double> X(int c, int n = 1) {
    std::vector<double> out;
    for (int j = 1; j <= Doc(n).NumPoints[c]; ++j) out.push_back(kv_X(Doc(n), j, c));
    return out;
  }
  std::vector<double> Y(int c, int n = 1) {
    std::vector<double> out;
    for (int j = 1; j <= Doc(n).NumPoints[c]; ++j) out.push_back(kv_Y(Doc(n), j, c));
    return out;
  }
  // Reads the storage as it lies, including the unused rows between point sets that X and Y would
  // not show.
  std::vector<double> Points(size_t count, int n = 1) {
    return std::vector<double>(Doc(n).PointData.get(), Doc(n).PointData + count);
  }
};

PlotRecordShape TwoCurves() {
  PlotRecordShape s;
  s.num_curves = 2;
  s.np = {3, 4};
  // All X columns come first, then all Y columns: 3 X of curve 1, 4 X of curve 2, 3 Y of curve 1
  // and 4 Y of curve 2, 14 values in all.
  s.values = {1, 2, 3, 10, 20, 30, 40, 5, 6, 7, 50, 60, 70, 80};
  return s;
}

TEST_F(PlotIntakeTest, CurvesWithTheirOwnXFillTheEmptyActiveDocument) {
  EXPECT_EQ(Take(TwoCurves()), kResultDone);
  EXPECT_EQ(g_ActiveDocument, 1);
  EXPECT_EQ(kv_Document(2), nullptr);
  EXPECT_EQ(Doc().DocumentKind, kKindXY);
  EXPECT_EQ(Doc().NumCurves, 2);
  EXPECT_EQ(X(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(X(2), (std::vector<double>{10, 20, 30, 40}));
  EXPECT_EQ(Y(1), (std::vector<double>{5, 6, 7}));
  EXPECT_EQ(Y(2), (std::vector<double>{50, 60, 70, 80}));
  // The X of curve 2 is in fact even and rising, but curves that bring their own X get -1 in both
  // arrays. Format 1 with a step other than 0 gives 1.
  EXPECT_EQ(Doc().EvenXSpacing[2], -1);
  EXPECT_EQ(Doc().XSorted[2], -1);
  EXPECT_EQ(Doc().LegendLocation[0], 0.5);
  EXPECT_STREQ(Doc().FileTitle, "Client data");
  EXPECT_EQ(g_ConversationSlots[1].Document, 1);
  EXPECT_NE(kv_Dde().TopicHandles[1 + 2], 0u);
}

// Records large enough for a memory-file handle, poked as the server receives them: every value arrives, in
// doubles and in singles, and the handle is freed.
TEST_F(PlotIntakeTest, ALargeRecordInADataHandleArrivesWhole) {
  // Two curves of 70000 points make 280000 values, 2240000 bytes in doubles and half that in
  // singles.
  constexpr int kPoints = 70000;
  for (const bool doubles : {true, false}) {
    PlotRecordShape s;
    s.version = 4;
    s.num_curves = 2;
    s.max_curves = 2;
    s.max_points = kPoints;
    s.np = {kPoints, kPoints};
    s.doubles = doubles;
    // Multiples of a quarter below 70000 are exact in a single too, so both passes can compare
    // with plain equality.
    for (int v = 0; v < 4 * kPoints; ++v) s.values.push_back(v * 0.25 - 1000);
    const std::vector<uint8_t> bytes = BuildPlotRecord(s);
    HDDEDATA data = DdeCreateDataHandle(kv_Dde().Instance, const_cast<uint8_t *>(bytes.data()),
                                        static_cast<DWORD>(bytes.size()), 0, nullptr, 0, 0);
    ASSERT_NE(data, nullptr);
    uint16_t result = 0;
    // The poke handler takes the data handle over, so the test does not free it on the normal
    // path.
    kv_PokePlotData(reinterpret_cast<HCONV>(uintptr_t{kConversation}), data, result, doubles ? 1 : 0);
    ASSERT_EQ(result, kResultDone) << doubles;
    // Freeing fails because the handler has already freed the handle.
    EXPECT_FALSE(DdeFreeDataHandle(data));
    // The first pass leaves document 1 filled, so the second pass lands in another document. The
    // active one is read instead of assuming number 1.
    const int n = g_ActiveDocument;
    const std::vector<double> x2 = X(2, n), y1 = Y(1, n);
    ASSERT_EQ(x2.size(), static_cast<size_t>(kPoints));
    ASSERT_EQ(y1.size(), static_cast<size_t>(kPoints));
    for (int j = 0; j < kPoints; ++j) {
      // The X of curve 2 follows the 70000 X of curve 1, so point j is value kPoints + j. The Y of
      // curve 1 follows both X columns, hence 2 * kPoints + j below.
      ASSERT_EQ(x2[static_cast<size_t>(j)], (kPoints + j) * 0.25 - 1000) << j;
      ASSERT_EQ(y1[static_cast<size_t>(j)], (2 * kPoints + j) * 0.25 - 1000) << j;
    }
  }
}

TEST_F(PlotIntakeTest, FailingCommandsCloseTheNewDocumentAndLeaveTheOthers) {
  ASSERT_EQ(Take(TwoCurves()), kResultDone);
  PlotRecordShape s = TwoCurves();
  // Marks this record: if it were written over document 1, the first X there would read 99 instead
  // of 1.
  s.values[0] = 99;
  s.commands = "[NoSuchWord()]";
  EXPECT_EQ(Take(s), kResultNotDone | kResultCommandFailed);
  EXPECT_EQ(kv_Document(2), nullptr);
  EXPECT_EQ(X(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(g_ConversationSlots[1].Document, 0);  // not left bound to the closed document
  s.commands = "[SetX(3)]";
  // The same conversation can plot again after the failure, although its slot was bound to no
  // document, and number 2 is free for reuse.
  EXPECT_EQ(Take(s), kResultDone);
  ASSERT_NE(kv_Document(2), nullptr);
  EXPECT_EQ(g_ActiveDocument, 2);
  EXPECT_EQ(Doc(2).NumberFormatX, 3);  // the commands ran on the new document
  EXPECT_EQ(g_ConversationSlots[1].Document, 2);
}

TEST_F(PlotIntakeTest, EvenlySpacedAndSharedXGiveEveryCurveTheSameX) {
  PlotRecordShape s;
  s.format = 1;
  s.num_curves = 2;
  s.np = {3};
  // Format 1 sends the step and the first X, then the Y columns. Step 0.5 from 10 gives 10, 10.5
  // and 11, and the single point count serves both curves.
  s.values = {0.5, 10, 1, 2, 3, 4, 5, 6};
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(X(2), (std::vector<double>{10, 10.5, 11}));
  EXPECT_EQ(Y(2), (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(Doc().EvenXSpacing[1], 1);
  EXPECT_EQ(Doc().XSorted[2], 1);

  // A step of 0 is accepted and puts every point at X = 10, but such a curve is not marked as
  // evenly spaced.
  s.values[0] = 0;
  Doc().NumCurves = 0;
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(X(1), (std::vector<double>{10, 10, 10}));
  EXPECT_EQ(Doc().EvenXSpacing[2], -1);

  s.format = 2;
  // Format 2 sends one X column, 7 8 9, followed by the Y column of each curve.
  s.values = {7, 8, 9, 1, 2, 3, 4, 5, 6};
  Doc().NumCurves = 0;
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(X(2), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(Y(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Doc().NumPoints[2], 3);
}

TEST_F(PlotIntakeTest, AGridTakesItsNodesAndItsScaleFactors) {
  PlotRecordShape s;
  s.format = 3;
  // For a grid MaxCurves and MaxPoints carry the number of cells, so 2 by 1 cells mean 3 by 2
  // nodes and six values after the four extents XMin, YMin, XMax and YMax.
  s.max_curves = 2;
  s.max_points = 1;
  s.values = {0, 0, 10, 2, 0, 1, 2, 3, 4, 5};  // nodes (1,1) (1,2) (2,1) (2,2) (3,1) (3,2)
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(Doc().DocumentKind, kKindGrid);
  EXPECT_EQ(Doc().GridNx, 2);
  EXPECT_EQ(Doc().GridNy, 1);
  EXPECT_EQ(Doc().GridXMax, 10);
  EXPECT_EQ(Doc().GridYMax, 2);
  // Values arrive column by column and are stored row by row: the pairs (0,1) (2,3) (4,5) become
  // the rows 0 2 4 and 1 3 5.
  EXPECT_EQ(std::vector<double>(Doc().GridData.get(), Doc().GridData + 6), (std::vector<double>{0, 2, 4, 1, 3, 5}));
  EXPECT_EQ(Doc().ScaleFactorX, 1);
  // The shorter axis is stretched to the longer: X spans 10 and Y spans 2, so Y gets 10 / 2 = 5
  // and X keeps 1. Z gets 0.5 * 10 / (5 - 0) = 1.
  EXPECT_EQ(Doc().ScaleFactorY, 5);
  EXPECT_EQ(Doc().ScaleFactorZ, 1);
  EXPECT_EQ(Doc().GridColor, static_cast<int32_t>(RGB(192, 192, 192)));

  // Now Y is the longer axis, so X gets 9 / 3 = 3. All nodes are equal, which leaves no Z range to
  // divide by, and the Z factor stays 1.
  s.values = {0, 0, 3, 9, 2, 2, 2, 2, 2, 2};
  Doc().NumCurves = 0;
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(Doc().ScaleFactorX, 3);
  EXPECT_EQ(Doc().ScaleFactorY, 1);
  EXPECT_EQ(Doc().ScaleFactorZ, 1);
}

// A grid wider than the columns copied at once: every node lands in its row, and the Z scale factor follows the
// range of the values that are numbers (none when the first is NaN).
TEST_F(PlotIntakeTest, AWideGridIsCopiedRowByRow) {
  struct Case {
    const char *name;
    size_t nan_at;  // the node holding NaN
    double z_factor;
  } cases[] = {{"NaN inside", 17, 0.1}, {"NaN first", 0, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    PlotRecordShape s;
    s.format = 3;
    s.max_curves = 10;  // 11 columns
    s.max_points = 2;   // 3 rows
    s.values = {0, 0, 10, 2};
    // The peak of 50 is value 20, column 6 and row 2 counted from 0. It lies after the NaN at 17,
    // so the range is right only if the search goes on past the NaN.
    for (int k = 0; k < 33; ++k) s.values.push_back(k == 20 ? 50 : k);  // column by column
    s.values[4 + c.nan_at] = NAN;
    Doc().NumCurves = 0;
    ASSERT_EQ(Take(s), kResultDone);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 11; ++i) {
        // The sent value of column i and row j is at i * 3 + j behind the four extents, while the
        // document keeps it at j * 11 + i.
        const double expected = s.values[4 + static_cast<size_t>(i) * 3 + j];
        const double got = Doc().GridData[j * 11 + i];
        // NaN never equals itself, so the node holding it needs its own test.
        EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected))) << i << "," << j;
      }
    EXPECT_EQ(Doc().ScaleFactorX, 1);
    EXPECT_EQ(Doc().ScaleFactorY, 5);
    EXPECT_EQ(Doc().ScaleFactorZ, c.z_factor);  // 0.5 * 10 / (50 - 0), to four digits
  }
}

TEST_F(PlotIntakeTest, GroupsAreSortedAndPointSetsKeepTheirRows) {
  PlotRecordShape s;
  s.format = 6;
  s.num_curves = 2;
  s.np = {3, 2};
  // Group 1 is 3 1 2 and group 2 is 9 8. Each is sorted within itself, and no value moves to the
  // other group.
  s.values = {3, 1, 2, 9, 8};
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(Doc().DocumentKind, kKindOneD);
  EXPECT_EQ(Y(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Y(2), (std::vector<double>{8, 9}));

  PlotRecordShape sets;
  sets.version = 3;
  sets.format = 9;
  sets.doubles = false;
  sets.num_curves = 2;
  sets.np = {1, 2};
  // Format 9 has four values a point. One point and two points make three rows, exactly these 12
  // singles.
  sets.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Doc().NumCurves = 0;
  ASSERT_EQ(Take(sets), kResultDone);
  EXPECT_EQ(Doc().DocumentKind, kKindXYZVSets);
  // Each set gets the same room of NumNodes rows, so set k starts at row (k - 1) * NumNodes + 1
  // however few points the sets before it have.
  EXPECT_EQ(Doc().NumNodes, 2);
  // set 1 has one point, row 2 of set 1 is left as allocated; set 2 starts at row 3
  EXPECT_EQ(Points(12), (std::vector<double>{1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8}));

  sets.format = 7;
  sets.version = 4;
  // Format 7 has three values a point, so the same three points need only 9 values.
  sets.values.resize(9);
  Doc().NumCurves = 0;
  // A leftover value is planted here so that the 0 checked below shows the intake resetting it.
  Doc().NumLevels = 12;
  ASSERT_EQ(Take(sets), kResultDone);
  EXPECT_EQ(Doc().DocumentKind, kKindXYZSets);
  EXPECT_EQ(Doc().NumLevels, 0);
  EXPECT_EQ(Points(9), (std::vector<double>{1, 2, 3, 0, 0, 0, 4, 5, 6}));
}

TEST_F(PlotIntakeTest, ScatteredPointsAreMergedAndTriangulated) {
  PlotRecordShape s;
  s.format = 8;
  s.max_points = 5;
  // Five points of X, Y, Z and a fourth value. The last two both lie at (1, 1), which is why only
  // four nodes remain.
  s.values = {0, 0, 1, 100, 1, 0, 2, 101, 0, 1, 3, 102, 1, 1, 4, 103, 1, 1, 9, 104};
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(Doc().DocumentKind, kKindXYZV);
  EXPECT_EQ(Doc().NumNodes, 4);
  EXPECT_GT(Doc().NumTriangles, 0);
  // The merged node 4 holds Z = 9 from the later of the two points, not the 4 of the earlier.
  EXPECT_EQ(Doc().PointData[3 * 4 + 2], 9);

  s.format = 4;
  s.num_curves = 2;
  Doc().NumCurves = 0;
  EXPECT_EQ(Take(s), kResultNotDone | kResultBadCurveCount);  // scattered points come as one set
}

TEST_F(PlotIntakeTest, HeaderTextsFollowTheFieldWidthsOfTheirVersion) {
  // The filler shows how far the intake writes: it pads the 40 bytes of the header field with
  // blanks and leaves the rest of Lname alone.
  std::memset(Doc().Lname, 'x', sizeof Doc().Lname);
  PlotRecordShape s = TwoCurves();
  // Each text is given with its byte offset in the header. ABCDE fills its five-byte label without
  // a terminator, and the next label starts right behind it at 1125.
  s.texts = {{280, std::string("Head") + '\0'},
             {1120, "ABCDE"},
             {1125, std::string("F") + '\0'},
             {320, std::string("one\ntwo") + '\0'},
             {1220, std::string(80, 't')}};
  ASSERT_EQ(Take(s), kResultDone);
  EXPECT_EQ(Field(Doc().Lname, 80), "Head" + std::string(36, ' ') + std::string(40, 'x'));
  EXPECT_EQ(Field(Doc().CurveLabel[1], 5), "ABCDE");
  EXPECT_EQ(Field(Doc().CurveLabel[2], 2), "F ");
  // The line feed becomes the two characters backslash and n, so the seven sent characters take
  // eight places in the legend.
  EXPECT_EQ(Field(Doc().Legend[1], 9), "one\\ntwo ");
  EXPECT_EQ(Field(Doc().Title1, 81), std::string(80, 't') + ' ');

  PlotRecordShape v4 = TwoCurves();
  v4.version = 4;
  std::strcpy(Doc(1).FileTitle, "Kept");
  // Version 4 puts its texts at other offsets and has wider fields: a title of 200 characters
  // arrives whole.
  v4.texts = {{13920, std::string(200, 'f')}, {14320, std::string("Y") + '\0'}};
  Doc().NumCurves = 0;
  ASSERT_EQ(Take(v4), kResultDone);
  EXPECT_EQ(Field(Doc().Title4, 200), std::string(200, 'f'));
  EXPECT_EQ(Field(Doc().YAxis[1], 3), "Y  ");
  EXPECT_STREQ(Doc().FileTitle, "Kept");  // versions 3 and 4 without a window keep the caption
}

// A record whose MaxCurves and MaxPoints ask for more values than a document may hold is refused for want of room,
// and the plot after it is made: the refused sizes stay with no document.
TEST_F(PlotIntakeTest, APlotRefusedForRoomLeavesTheNextItsRoom) {
  ASSERT_EQ(Take(TwoCurves()), kResultDone);
  PlotRecordShape endless = TwoCurves();
  // The points sent still fit the record. Only the room asked for through MaxPoints is beyond
  // bounds, so the refusal comes from the allocation and not from a short record.
  endless.max_points = INT_MAX;
  EXPECT_EQ(Take(endless), kResultNotDone | kResultNoMemory);
  EXPECT_NE(
      ReadFileText(home_ + "/errlog.txt").find("Plot refused: no room for the curves and points the record asks for"),
      std::string::npos);
  EXPECT_EQ(Take(TwoCurves()), kResultDone);
  EXPECT_EQ(Doc().NumCurves, 2);
}

TEST_F(PlotIntakeTest, TheHidePrefixIsTakenOffTheCommands) {
  struct Case {
    bool hide;
    std::string commands;
    uint16_t result;
    int32_t format;
  } cases[] = {
      {true, "[SetX(20)]", kResultDone, 20},
      {true, "", kResultDone, 0},  // a hidden plot without commands is made
      {false, "[korvexlib_hide][SetX(5)]", kResultNotDone | kResultCommandFailed, 0},
  };
  for (const Case &c : cases) {
    PlotRecordShape s = TwoCurves();
    s.hide = c.hide;
    s.commands = c.commands;
    Doc().NumCurves = 0;
    // Document 1 is refilled in every case, so what an earlier case set must be cleared or it
    // would pass for the result of this one.
    Doc().ProbabilityFlags = Doc().TriangleOptions = 0;  // a new document keeps these
    Doc().NumberFormatX = 0;
    EXPECT_EQ(Take(s), c.result) << c.commands;
    EXPECT_EQ(Doc().NumberFormatX, c.format) << c.commands;
  }
}

TEST_F(PlotIntakeTest, APlotRestoresAMinimisedFrameUnlessItIsHidden) {
  // A real window is needed, since the checks ask Windows itself whether the frame is minimised.
  test_frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ConnectTestFrame(test_frame);
  ASSERT_NE(test_frame, nullptr);
  struct Case {
    bool hide;
    int32_t no_bring_to_top;
    // Only hiding keeps the frame minimised. With g_NoBringToTop set, a plot that is not hidden
    // still restores it.
    bool restored;
  } cases[] = {{true, 0, false}, {false, 1, true}, {false, 0, true}};
  for (const Case &c : cases) {
    ShowWindow(test_frame, SW_MINIMIZE);
    g_NoBringToTop = c.no_bring_to_top;
    PlotRecordShape s = TwoCurves();
    s.hide = c.hide;
    Doc().NumCurves = 0;
    EXPECT_EQ(Take(s), kResultDone);
    EXPECT_EQ(!IsIconic(test_frame), c.restored) << c.hide << c.no_bring_to_top;
  }
  g_NoBringToTop = 0;
  DestroyWindow(test_frame);
  test_frame = nullptr;
  // Passes on the null handle, so that nothing after this test works with the destroyed window.
  ConnectTestFrame(test_frame);
}

TEST_F(PlotIntakeTest, AConversationWithoutASlotStillGetsItsPlot) {
  const std::vector<uint8_t> bytes = BuildPlotRecord(TwoCurves());
  // Conversation 0x999 has no slot. Its plot goes to the active document, slot 1 keeps its own
  // conversation, and no slot is made for the newcomer.
  EXPECT_EQ(kv_TakePlotRecord(0x999, bytes.data(), bytes.size(), 1, 2), kResultDone);
  EXPECT_EQ(Doc().NumCurves, 2);
  EXPECT_EQ(g_ConversationSlots[1].Conversation, kConversation);
  EXPECT_EQ(kv_FindConversationSlot(0x999), 0);
}

TEST_F(PlotIntakeTest, TimesOfDayRunOnPastMidnight) {
  PlotRecordShape s;
  s.np = {3};
  s.values = {0.9, 0.95, 0.05, 1, 2, 3};
  // The X format is set by the record's own command, so the correction of the times has to come
  // after the commands have run.
  s.commands = "[SetX(20)]";
  ASSERT_EQ(Take(s), kResultDone);
  const std::vector<double> x = X(1);
  EXPECT_EQ(x[0], 0.9);
  EXPECT_EQ(x[1], 0.95);
  // 0.05 is less than the 0.95 before it, so it is taken as the next day and one whole day is
  // added. The sum is rounded, hence the looser comparison.
  EXPECT_DOUBLE_EQ(x[2], 1.05);
}

// Curves the record's scale type cannot show make it give way to its fall-back, as a change of scale type does:
// nobody is asked, the reason goes to the error log and into the low byte of the answer, and the plot is made on
// the fall-back scale. Curves the scale shows keep it.
TEST_F(PlotIntakeTest, DataTheScaleCannotShowGiveTheFallBackScaleWithTheReason) {
  struct Case {
    const char *what;
    int32_t scale;
    std::vector<double> values;  // three points of one curve: X, then Y
    ScaleRefusal refusal;
    int fallback;
    const char *logged;
    std::string commands = "[SetX(3)]";  // run after the check of the record's options, and checked after too
  };
  // The two cases with their own commands pass the first check as percentages and fail the second:
  // 50 is over 1 once probabilities are fractions, and 10 + 15 = 25 is over 1 for the triangle.
  const Case cases[] = {
      {"negative Y on a log Y axis",
       2,
       {1, 2, 3, 10, -1, 100},
       ScaleRefusal::kNegativeOnLog,
       1,
       "You cannot plot negative values on a log scale."},
      {"negative X on log-log axes",
       4,
       {-1, 2, 3, 10, 1, 100},
       ScaleRefusal::kNegativeOnLog,
       1,
       "You cannot plot negative values on a log scale."},
      {"probability 0", 6, {1, 2, 3, 0, 50, 90}, ScaleRefusal::kProbabilityNotPositive, 1, "Probabilities must be > 0"},
      {"probability 100",
       6,
       {1, 2, 3, 10, 50, 100},
       ScaleRefusal::kProbabilityOver100,
       1,
       "Probabilities must be less than 100"},
      {"probability X of 100",
       11,
       {10, 50, 100, 1, 2, 3},
       ScaleRefusal::kProbabilityXOutside100,
       1,
       "Probabilities must be greater than 0 and less than 100"},
      {"triangle sum 130",
       14,
       {10, 60, 20, 10, 70, 20},
       ScaleRefusal::kTriangleSumOver100,
       1,
       "Point 2 of curve 1 has X+Y=130. All X and Y values for a triangle plot must have a sum less than or equal "
       "to 100."},
      {"longitude 400",
       16,
       {0, 10, 400, 10, 20, 30},
       ScaleRefusal::kMercatorLongitudes,
       1,
       "For a Mercator Projection, x values (longitudes) must be between +/- 360 degrees."},
      {"grain size over 100",
       7,
       {1, 2, 3, 10, 50, 101},
       ScaleRefusal::kAmplitudeRange,
       1,
       "Amplitudes must be in the range 0 < Y < 100, inclusive."},
      {"X going back on a bar chart",
       9,
       {1990, 2020, 1990, 10, 20, 30},
       ScaleRefusal::kBarsNotIncreasing,
       1,
       "The abscissa on a bar chart must monotonically increase."},
      {"percent probabilities made fractions by the record's commands",
       6,
       {1, 2, 3, 1, 50, 99},
       ScaleRefusal::kProbabilityOver1,
       1,
       "Probabilities must be less than 1",
       "[ProbabilityFlags(4)][SetX(3)]"},
      {"percent triangle values made fractions by the record's commands",
       14,
       {10, 20, 30, 15, 30, 40},
       ScaleRefusal::kTriangleSumOver1,
       1,
       "Point 1 of curve 1 has X+Y=25. All X and Y values for a triangle plot must have a sum less than or equal to "
       "1.",
       "[SetX(3)][TriangleFlags(4096)]"},
      {"log Y that shows", 2, {1, 2, 3, 10, 1, 100}, ScaleRefusal::kNone, 2, nullptr},
      {"probabilities that show", 6, {1, 2, 3, 10, 50, 99.9}, ScaleRefusal::kNone, 6, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotRecordShape s;
    s.np = {3};
    s.scale = c.scale;
    s.values = c.values;
    s.commands = c.commands;
    Doc().NumCurves = 0;
    // With the fraction option left over from an earlier case, the last case's probabilities 10,
    // 50 and 99.9 would be refused.
    Doc().ProbabilityFlags = Doc().TriangleOptions = 0;  // a new document keeps these
    // The reason is added to the scale-replaced flag, and the answer still says done, because a
    // plot was made.
    const uint16_t note =
        c.refusal == ScaleRefusal::kNone ? 0 : kResultScaleReplaced + static_cast<uint16_t>(c.refusal);
    EXPECT_EQ(Take(s), kResultDone | note);
    EXPECT_EQ(Doc().ScaleType, c.fallback);
    EXPECT_EQ(Doc().NumCurves, 1);
    // Only the scale gives way: the Y values the scale could not show are kept as they were sent.
    EXPECT_EQ(Y(1), (std::vector<double>(c.values.begin() + 3, c.values.end())));
    EXPECT_EQ(Doc().NumberFormatX, 3);
    const std::string log = ReadFileText(home_ + "/errlog.txt");
    if (c.logged != nullptr) { EXPECT_NE(log.find(c.logged), std::string::npos) << log; }
  }
  EXPECT_EQ(boxes_, std::vector<std::string>{});
}

TEST_F(PlotIntakeTest, UnsoundRecordsAreRefusedWithNothingChanged) {
  // Document 1 is filled first, so an accepted record would show up as document 2 and an
  // overwritten one in the X values of curve 1.
  ASSERT_EQ(Take(TwoCurves()), kResultDone);
  const auto bytes = BuildPlotRecord(TwoCurves());
  struct Case {
    const char *what;
    PlotRecordShape shape;
    size_t cut;       // bytes taken off the end
    uint16_t reason;  // the answer's low byte, which the client turns into words
  };
  std::vector<Case> cases;
  // Every case starts from a sound record and changes as little as it can, so the reason returned
  // belongs to that change.
  auto add = [&](const char *what, uint16_t reason, auto change, size_t cut = 0) {
    PlotRecordShape s = TwoCurves();
    change(s);
    cases.push_back({what, s, cut, reason});
  };
  // Eight bytes are one double.
  add(
      "one value short", kResultShortRecord, [](PlotRecordShape &) {}, 8);
  // With no values the record is the header alone, and the byte cut off makes the header itself
  // incomplete.
  add(
      "header short", kResultShortRecord, [](PlotRecordShape &s) { s.values.clear(); }, 1);
  add("version 5", kResultBadVersion, [](PlotRecordShape &s) { s.version = 5; });
  add("format 5", kResultBadFormat, [](PlotRecordShape &s) { s.format = 5; });
  add("format 10", kResultBadFormat, [](PlotRecordShape &s) { s.format = 10; });
  add("points above MaxPoints", kResultBadPointCount, [](PlotRecordShape &s) { s.max_points = 3; });
  add("curves above MaxCurves", kResultBadCurveCount, [](PlotRecordShape &s) { s.max_curves = 1; });
  // MaxCurves is raised to 30 so that the record does not already fail for having more curves than
  // it announces.
  add("21 curves in version 2", kResultBadCurveCount, [](PlotRecordShape &s) {
    s.num_curves = 21;
    s.max_curves = 30;
  });
  // Both sides have 2^31 nodes, together 2^62. At 8 bytes each that is 2^65, more than 64 bits
  // hold, so a size check that wraps around could let the record through.
  add("a grid too large to be sent", kResultShortRecord, [](PlotRecordShape &s) {
    s.format = 3;
    s.num_curves = 1;
    s.max_curves = INT_MAX;
    s.max_points = INT_MAX;
  });
  add("points past the end", kResultShortRecord, [](PlotRecordShape &s) {
    s.format = 4;
    s.num_curves = 1;
    s.max_points = INT_MAX;
  });
  add("negative set", kResultBadPointCount, [](PlotRecordShape &s) {
    s.format = 7;
    s.np = {INT_MIN, 4};
  });
  // Added in 32 bits the two counts would wrap to -2 and seem to fit the data. The true sum is
  // 4294967294.
  add("sets whose sum passes the data", kResultShortRecord, [](PlotRecordShape &s) {
    s.format = 9;
    s.np = {INT_MAX, INT_MAX};
  });
  for (const Case &c : cases) {
    std::vector<uint8_t> record = BuildPlotRecord(c.shape);
    record.resize(record.size() - c.cut);
    EXPECT_EQ(kv_TakePlotRecord(kConversation, record.data(), record.size(), 1, c.shape.version),
              kResultNotDone | c.reason)
        << c.what;
    EXPECT_EQ(kv_Document(2), nullptr) << c.what;
    EXPECT_EQ(X(1), (std::vector<double>{1, 2, 3})) << c.what;
  }
  // The bytes are those of a version 2 record but are announced as version 3, and the mismatch
  // alone is enough to refuse them.
  EXPECT_EQ(kv_TakePlotRecord(kConversation, bytes.data(), bytes.size(), 1, 3), kResultNotDone | kResultBadVersion);
}

// Records that no document could draw are refused before a document takes them: the answer carries the reason in
// its low byte, the error log a line, and the documents are left byte for byte as they were.
TEST_F(PlotIntakeTest, ValuesThatCannotBeDrawnAreRefusedWithTheirReason) {
  ASSERT_EQ(Take(TwoCurves()), kResultDone);
  std::vector<uint8_t> before(sizeof(PlotDocument));
  // The comparison covers the document structure itself, including the pointers to its arrays, so
  // replacing an array would show as a change too.
  std::memcpy(before.data(), &Doc(), before.size());
  const double inf = HUGE_VAL, nan = std::nan("");
  auto grid = [](int32_t nx, int32_t ny, std::vector<double> values) {
    PlotRecordShape s;
    s.format = 3;
    s.max_curves = nx;
    s.max_points = ny;
    s.values = std::move(values);
    return s;
  };
  auto points = [](int32_t format, std::vector<double> values) {
    PlotRecordShape s;
    s.format = format;
    // Format 4 has three values a point and format 8 has four, so the point count follows from the
    // list.
    s.max_points = static_cast<int32_t>(values.size() / (format == 4 ? 3 : 4));
    s.values = std::move(values);
    return s;
  };
  auto groups = [](std::vector<int32_t> np, std::vector<double> values) {
    PlotRecordShape s;
    s.format = 6;
    s.num_curves = static_cast<int32_t>(np.size());
    s.np = std::move(np);
    s.values = std::move(values);
    return s;
  };
  PlotRecordShape empty_curve = TwoCurves();
  empty_curve.np = {0, 4};
  // Eleven values remain where the counts 0 and 4 need eight. The record is therefore not short,
  // and the empty curve is what gets it refused.
  empty_curve.values.erase(empty_curve.values.begin(), empty_curve.values.begin() + 3);
  PlotRecordShape sets;
  sets.format = 7;
  sets.np = {2};
  sets.values = {0, 0, 1, nan, 1, 2};
  // Long runs of values, a refused one far into them.
  std::vector<double> wide_grid{0, 0, 1, 1};
  // 39 by 49 cells have 40 * 50 = 2000 nodes. All but the last hold -1e300, which counts as a hole
  // and is allowed, so only the final 1e151 can cause the refusal.
  for (int k = 0; k < 40 * 50; ++k) wide_grid.push_back(k == 40 * 50 - 1 ? 1e151 : -1e300);
  PlotRecordShape long_group = groups({3000}, std::vector<double>(3000, 1.5));
  // MaxPoints may not be less than a group's count, or the record would be refused for that
  // instead.
  long_group.max_points = 3000;
  long_group.values[2500] = inf;
  const struct {
    const char *what;
    PlotRecordShape shape;
    uint16_t reason;
  } cases[] = {
      {"1 x 1 grid", grid(0, 0, {0, 0, 1, 1, 5}), kResultGridTooSmall},
      {"1 x N grid", grid(0, 3, {0, 0, 1, 1, 1, 2, 3, 4}), kResultGridTooSmall},
      {"N x 1 grid", grid(2, 0, {0, 0, 1, 1, 1, 2, 3}), kResultGridTooSmall},
      {"YMax infinite", grid(1, 1, {0, 0, 1, inf, 1, 2, 3, 4}), kResultBadGridExtents},
      {"XMin NaN", grid(1, 1, {nan, 0, 1, 1, 1, 2, 3, 4}), kResultBadGridExtents},
      {"XMax past the data range", grid(1, 1, {0, 0, 1e151, 1, 1, 2, 3, 4}), kResultBadGridExtents},
      {"Xlo = Xhi", grid(1, 1, {1, 0, 1, 1, 1, 2, 3, 4}), kResultBadGridExtents},
      {"grid value infinite", grid(1, 1, {0, 0, 1, 1, 1, inf, 3, 4}), kResultValueOutOfRange},
      {"the last of 2000 grid values past the data range", grid(39, 49, wide_grid), kResultValueOutOfRange},
      {"scattered NaN", points(4, {0, 0, 1, nan, 1, 2, 0, 1, 3}), kResultValueOutOfRange},
      {"scattered infinite", points(4, {0, 0, 1, 1, 0, 2, 0, inf, 3}), kResultValueOutOfRange},
      {"scattered 1e308", points(4, {0, 0, 1, 1e308, 0, 2, 0, 1, 3}), kResultValueOutOfRange},
      {"XYZV infinite", points(8, {0, 0, 1, 1, 1, 0, 2, -inf, 0, 1, 3, 1}), kResultValueOutOfRange},
      {"data set NaN", sets, kResultValueOutOfRange},
      {"group DBL_MAX", groups({2}, {1, DBL_MAX}), kResultValueOutOfRange},
      {"group NaN", groups({3}, {1, nan, 2}), kResultValueOutOfRange},
      {"the 2501st of 3000 group values infinite", long_group, kResultValueOutOfRange},
      {"empty group", groups({2, 0}, {1, 2}), kResultEmptyCurve},
      {"empty curve", empty_curve, kResultEmptyCurve},
      {"collinear points", points(4, {0, 0, 1, 1, 1, 2, 2, 2, 3}), kResultNotTriangulated},
      {"points of NaN X", points(4, {nan, 0, 1, nan, 1, 2, 0, 1, 3}), kResultValueOutOfRange},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Take(c.shape), kResultNotDone | c.reason);
    EXPECT_EQ(kv_Document(2), nullptr);
    // No window may be left behind either: the refusal comes before a second document is opened.
    EXPECT_EQ(g_DocumentWindows[2], nullptr);
    EXPECT_EQ(std::memcmp(before.data(), &Doc(), before.size()), 0) << "document 1 changed";
  }
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("Plot refused: a grid needs at least two nodes"),
            std::string::npos);
}

// Holes in a grid (NaN and values at or below -1e37) are data, not refused.
TEST_F(PlotIntakeTest, GridHolesAreTaken) {
  PlotRecordShape s;
  s.format = 3;
  s.max_curves = 1;
  s.max_points = 1;
  // Three of the four nodes are holes: NaN, a huge negative number and minus infinity. Plus
  // infinity in a grid is refused, as the test before shows.
  s.values = {0, 0, 1, 1, std::nan(""), -1e300, -HUGE_VAL, 4};
  ASSERT_EQ(Take(s), kResultDone);
  // The one real value is the last node in both the sent and the stored order, so it stays at
  // index 3.
  EXPECT_EQ(Doc().GridData[3], 4);
}

}  // namespace
