// Groups, values and reference lines of one-dimensional documents set by command, and the Interpolate tool opened
// by command, on the program's own frame.
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "documents/data_blocks.h"
#include "statistics/scan_points_dialog.h"
#include "support/frame_state.h"
#include "words_fixture.h"

namespace {

class StatGroupWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this check keeps the
    // lines below from using a document that was not set up.
    if (HasFatalFailure()) return;
    // Document 1: an empty XY document with room for 2 curves of 8 points.
    PlotDocument &d = Document(1);
    d.DocumentKind = kKindXY;
    d.NumCurves = 0;
    int result = 0;
    // The room is small on purpose: several tests add a third group or more than 8 points to make
    // the command enlarge the arrays.
    kv_AllocateCurves(1, 2, 8, result);
    ASSERT_EQ(result, 1);
    d.NumRefLines = 0;
    Slot().Curve = 0;
  }
  // Copies the values of group k in stored order, which lets a test check sorting and count at
  // once. Points are numbered from 1, and a group without points gives an empty vector.
  static std::vector<double> Group(int k) {
    const PlotDocument &d = Document(1);
    std::vector<double> values;
    for (int i = 1; i <= d.NumPoints[k]; ++i) values.push_back(kv_Y(d, i, k));
    return values;
  }
  // The legend is a field of 80 characters padded with blanks, so the length is given explicitly.
  // Names shorter than six characters come back with blanks at the end, as in "Alpha ".
  static std::string Name(int k) { return std::string(Document(1).Legend[k], 80).substr(0, 6); }
};

// The number after the name says how many values to take, and the group is stored in ascending
// order: 3, 1, 2 becomes 1, 2, 3. The first group also turns the empty XY document into a
// one-dimensional one.
TEST_F(StatGroupWordsTest, AddGroupMakesASortedGroupOfAOneDimensionalDocument) {
  ASSERT_EQ(Run("[stat_AddGroup(\"Alpha\",3,3,1,2)]"), kDone);
  const PlotDocument &d = Document(1);
  EXPECT_EQ(d.DocumentKind, kKindOneD);
  EXPECT_EQ(d.NumCurves, 1);
  EXPECT_EQ(Group(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Name(1), "Alpha ");
  ASSERT_EQ(Run("[stat_AddGroup(\"Beta\",4,9,8,7,6,5)]"), kDone);  // the fifth value is not used
  EXPECT_EQ(Group(2), (std::vector<double>{6, 7, 8, 9}));
  ASSERT_EQ(Run("[stat_AddGroup(\"Empty\",0)]"), kDone);
  EXPECT_EQ(Document(1).NumCurves, 3);  // beyond the two curves allocated
  EXPECT_EQ(Document(1).NumPoints[3], 0);
  // Adding the third group needed more curves than were allocated, and the first group's values
  // must survive that.
  EXPECT_EQ(Group(1), (std::vector<double>{1, 2, 3}));
  ASSERT_EQ(Run("[stat_AddGroup(\"Up\r\nDown\",1,4)]"), kDone);  // a line break becomes the two characters \n
  // The nine characters are Up, the backslash, the n, Down and one blank of the padding.
  EXPECT_EQ(std::string(Document(1).Legend[4], 9), "Up\\nDown ");
}

TEST_F(StatGroupWordsTest, AddGroupGrowsThePointsAndKeepsTheGroups) {
  ASSERT_EQ(Run("[stat_AddGroup(\"a\",2,5,4)]"), kDone);
  // Ten values do not fit the 8 points allocated for a curve, so the arrays have to grow while
  // group 1 already holds data.
  ASSERT_EQ(Run("[stat_AddGroup(\"b\",10,10,9,8,7,6,5,4,3,2,1)]"), kDone);
  EXPECT_GE(Document(1).CurvePoints, 10);
  EXPECT_EQ(Group(1), (std::vector<double>{4, 5}));
  EXPECT_EQ(Group(2), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// "n*v" stands for n values v, in the count's list as in any other.
TEST_F(StatGroupWordsTest, RepeatedValuesFillAGroup) {
  // 99 times 1.5 and one 0 make up the count of 100. Sorting puts the 0, given last, in front.
  ASSERT_EQ(Run("[stat_AddGroup(\"r\",100,99*1.5,0)]"), kDone);
  std::vector<double> want(100, 1.5);
  want[0] = 0;
  EXPECT_EQ(Group(1), want);
  // The count 3 is met by 4, 4 and -1, which takes the group from 100 to 103 values, with the new
  // smallest value at the front and the largest at the back.
  ASSERT_EQ(Run("[stat_AddData(3,2*4,-1)]"), kDone);
  EXPECT_EQ(Group(1).size(), 103u);
  EXPECT_EQ(Group(1).front(), -1);
  EXPECT_EQ(Group(1).back(), 4);
}

TEST_F(StatGroupWordsTest, BadGroupsFail) {
  const struct {
    const char *text;
    int kind, curves;  // of document 1 before the command
  } cases[] = {
      {"[stat_AddGroup(\"a\",4,1,2,3)]", kKindXY, 0},       // fewer values than the count
      {"[stat_AddGroup(\"a\",3,1,,3)]", kKindXY, 0},        // an empty value
      {"[stat_AddGroup(\"a\",2,1,x)]", kKindXY, 0},         // a bad value
      {"[stat_AddGroup(\"a\",-1)]", kKindXY, 0},            // a negative count
      {"[stat_AddGroup(\"a\",2000000000,1)]", kKindXY, 0},  // a count far beyond the values given
      {"[stat_AddGroup(\"a\",3,2*)]", kKindXY, 0},          // empty values give none
      {"[stat_AddGroup(\"a,1,2]", kKindXY, 0},              // no closing quote
      {"[stat_AddGroup(\"a\",1,2]", kKindXY, 0},            // no ")"
      {"[stat_AddGroup(\"a\",1,2)]", kKindXY, 1},           // an XY document with a curve
      {"[stat_AddData(1,2)]", kKindXY, 1},
      {"[stat_AddData(x)]", kKindOneD, 1},
  };
  // Kind and number of curves are set anew for every case, so the outcome does not depend on the
  // cases before it.
  for (const auto &c : cases) {
    Document(1).DocumentKind = c.kind;
    Document(1).NumCurves = c.curves;
    Document(1).NumPoints[1] = 0;
    EXPECT_EQ(Run(c.text), kFailed) << c.text;
    // A command that fails must not leave a new group behind.
    EXPECT_EQ(Document(1).NumCurves, c.curves) << c.text;
  }
}

TEST_F(StatGroupWordsTest, AddDataAppendsToTheConversationsGroup) {
  ASSERT_EQ(Run("[stat_AddGroup(\"a\",3,3,1,2)]"), kDone);
  ASSERT_EQ(Run("[stat_AddData(2,0,5)]"), kDone);  // curve 0 stands for group 1
  // The appended 0 and 5 are merged into the sorted order and not left at the end.
  EXPECT_EQ(Group(1), (std::vector<double>{0, 1, 2, 3, 5}));
  ASSERT_EQ(Run("[stat_AddGroup(\"b\",1,7)]"), kDone);
  Slot().Curve = 2;
  ASSERT_EQ(Run("[stat_AddData(9,9,8,7,6,5,4,3,2,1)]"), kDone);  // beyond the 8 points allocated
  // One old value and nine new ones make ten. The 7 occurs in both and is kept twice.
  EXPECT_EQ(Group(2), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 7, 8, 9}));
  EXPECT_EQ(Group(1), (std::vector<double>{0, 1, 2, 3, 5}));
  // Only two groups exist, so curve 3 names none and the command fails.
  Slot().Curve = 3;
  EXPECT_EQ(Run("[stat_AddData(1,4)]"), kFailed);
  Slot().Curve = 1;
  EXPECT_EQ(Run("[stat_AddData(2,4)]"), kFailed);  // fewer values than the count
  // The one value that was given is not appended when the count asks for two.
  EXPECT_EQ(Group(1).size(), 5u);
}

// With no curve in the document the command does what stat_AddGroup does: it creates group 1 and
// changes the document's kind.
TEST_F(StatGroupWordsTest, AddDataStartsTheFirstGroupOfAnEmptyDocument) {
  ASSERT_EQ(Run("[stat_AddData(2,4,-1)]"), kDone);
  EXPECT_EQ(Document(1).DocumentKind, kKindOneD);
  EXPECT_EQ(Document(1).NumCurves, 1);
  EXPECT_EQ(Group(1), (std::vector<double>{-1, 4}));
}

// The record after the last line is filled, and the first value decides whether it is counted.
// With 2 lines and a 0, record 3 is filled and the count stays 2. At 100 lines record 100 is
// overwritten. A label adds 2 to the flags, so they are 3 with text and 1 without. With the
// closing quote missing the command fails, but value and count are already written.
TEST_F(StatGroupWordsTest, RefLineFillsTheNextRecord) {
  const struct {
    const char *text;
    int before;  // lines in the document
    uint16_t result;
    int after, record, flags;
    double value;
    const char *label;  // its first characters
  } cases[] = {
      {"[stat_RefLine(1,2.5,2,10,255,\"Limit\")]", 0, kDone, 1, 1, 3, 2.5, "Limit "},
      {"[stat_RefLine(1,-4,1,0,0,\"\")]", 3, kDone, 4, 4, 1, -4, "      "},
      {"[stat_RefLine(0,7,1,0,0,\"Gone\")]", 2, kDone, 2, 3, 3, 7, "Gone  "},
      {"[stat_RefLine(1,8,1,0,0,\"Last\")]", 100, kDone, 100, 100, 3, 8, "Last  "},
      {"[stat_RefLine(\"x\")]", 0, kFailed, 0, 1, 0, 0, "      "},
      {"[stat_RefLine(1,2,1,0,0,\"x)]", 0, kFailed, 1, 1, 0, 2, "      "},
  };
  for (const auto &c : cases) {
    PlotDocument &d = Document(1);
    d.NumRefLines = c.before;
    d.RefLines[c.record] = ReferenceLine{};
    // The label is compared as six plain characters, so it must start as blanks for an untouched
    // or empty one to match.
    std::fill(std::begin(d.RefLines[c.record].RefLineText), std::end(d.RefLines[c.record].RefLineText), ' ');
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    const ReferenceLine &line = d.RefLines[c.record];
    EXPECT_EQ(d.NumRefLines, c.after) << c.text;
    EXPECT_EQ(line.RefLineFlags, c.flags) << c.text;
    EXPECT_EQ(kv_PackedValue(line.RefLineValue), c.value) << c.text;
    EXPECT_EQ(std::string(line.RefLineText, 6), c.label) << c.text;
  }
  EXPECT_EQ(Document(1).RefLines[1].RefLineColor, 0);
  ASSERT_EQ(Run("[stat_RefLine(1,1,3,20,65280,\"c\")]"), kDone);
  // The last case left one line in the document, so this command fills record 2, and the count is
  // read afterwards to find it.
  const ReferenceLine &line = Document(1).RefLines[Document(1).NumRefLines];
  EXPECT_EQ(line.RefLineType, 3);
  EXPECT_EQ(line.RefLineWidth, 20);
  EXPECT_EQ(line.RefLineColor, 65280);
}

// OK in the input dialog leads to a second dialog with the result, while Cancel ends after the
// first. The command reports success in both cases.
TEST_F(StatGroupWordsTest, InfoInterpolateSucceedsWhateverTheUserDoes) {
  FillCurve(1);
  const struct {
    int button;
    std::vector<std::string> dialogs;
  } cases[] = {{IDOK, {"EDIT_REAL 1", "READONLY 1"}}, {IDCANCEL, {"EDIT_REAL 0"}}};
  for (const auto &c : cases) {
    // A new driver for each case starts with an empty list of dialogs.
    DialogDriver driver;
    std::string report;
    driver.When("EDIT_REAL", [&c](DialogControls &d) {
      d.SetText(144, "1.5");
      d.Press(c.button);
    });
    driver.When("READONLY", [&report](DialogControls &d) {
      report = d.Text(144);
      d.Press(IDOK);
    });
    EXPECT_EQ(Run("[InfoInterpolate()]"), kDone);
    EXPECT_EQ(driver.Results(), c.dialogs);
    // After Cancel the report stays empty, so the digit must be found exactly when OK was pressed.
    EXPECT_EQ(report.find("3") != std::string::npos, c.button == IDOK) << report;  // Y at 1.5 is 3
  }
}

// Curve numbers 0 and -1 in the conversation both lead to curve 1, just as 1 does.
TEST_F(StatGroupWordsTest, InfoScanOpensTheScanToolOnTheConversationsCurve) {
  FillCurve(1);
  const struct {
    int32_t slot_curve;
    int button;
    std::string result;
  } cases[] = {{0, IDCANCEL, "SCANPOINTS 0"}, {-1, IDOK, "SCANPOINTS 1"}, {1, IDOK, "SCANPOINTS 1"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.slot_curve);
    g_ConversationSlots[1].Curve = c.slot_curve;
    DialogDriver driver;
    // Starts at a value that is not expected, so a dialog that did not open cannot pass.
    int help = -1;
    std::string shown;
    driver.When("SCANPOINTS", [&](DialogControls &d) {
      // The help context is set only while the dialog is open, so it has to be read inside the
      // handler; after the command it is 0 again.
      help = g_HelpContext;
      shown = d.Text(96);  // the point shown, set once the curve opened
      // SendMessageA returns only after the dialog's window procedure has handled the message.
      SendMessageA(d.window(), WM_COMMAND, static_cast<WPARAM>(c.button), 0);  // Done, or Esc
    });
    EXPECT_EQ(Run("[InfoScan()]"), kDone);
    EXPECT_EQ(driver.Results(), std::vector<std::string>{c.result});
    EXPECT_EQ(shown, "1");  // curve 1, the only one with points
    EXPECT_EQ(help, 21252);
    EXPECT_EQ(g_HelpContext, 0);
  }
}

}  // namespace
