// Text tables read into scattered-point and data-set documents.
#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "tables/text_table_options.h"
#include "tables/text_to_nodes.h"

namespace {

// Each test pastes text into document 1 of g_DocTable and then reads that document's fields. The
// nodes stay there after the call, so a test that pastes several texts sets NumNodes to 0 where
// the next count must come from the new text alone.
class TextToNodesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Field strips only blanks, so any other filler byte left in a title would count as text and
    // the comparison with "" would not hold.
    std::memset(doc().XAxis, ' ', sizeof doc().XAxis);
    for (auto &axis : doc().YAxis) std::memset(axis, ' ', sizeof axis);
  }
  void TearDown() override {
    // The options outlive the test, so the switch that one test turns on is put back here and
    // cannot change how the next one reads labels.
    kv_TextTableOptions().CsvLabels = 0;
    DocumentTest::TearDown();
  }
  static PlotDocument &doc() { return *g_DocTable[1]; }
  // Takes exactly a 200-byte title, which need not end in NUL. In an all-blank title
  // find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is erased.
  static std::string Field(const char (&field)[200]) {
    std::string text(field, sizeof field);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  static int Points(const std::string &text) {
    return kv_PasteTextToXyzPoints(text.c_str(), static_cast<int>(text.size()), 1);
  }
  // Copies the values node by node, so a result can be held and compared after a later paste.
  std::vector<double> Nodes() const {
    const int k = doc().DocumentKind == kKindXYZV ? 4 : 3;
    return std::vector<double>(doc().PointData.get(), doc().PointData + doc().NumNodes * k);
  }
};

TEST_F(TextToNodesTest, AHeaderLineGivesTheAxisTitlesOfScatteredNodes) {
  ASSERT_EQ(Points("X,Y,Z\r\n0,0,1\r\n1,0,2\r\n0,1,3\r\n"), kPasteDone);
  EXPECT_EQ(doc().DocumentKind, kKindScattered);
  EXPECT_EQ(doc().NumNodes, 3);
  EXPECT_EQ(doc().NumCurves, 1);
  EXPECT_EQ(Field(doc().XAxis), "X");
  EXPECT_EQ(Field(doc().YAxis[1]), "Y");
  EXPECT_EQ(Field(doc().YAxis[2]), "Z");
  EXPECT_EQ(Nodes(), (std::vector<double>{0, 0, 1, 0, 1, 3, 1, 0, 2}));  // sorted by X, then Y
}

TEST_F(TextToNodesTest, RowsWithoutAHeaderInAnyLayout) {
  // The last layout puts one value on each line and ends with a full row: nine values are taken in
  // threes across line ends and make the same three nodes.
  for (const char *text :
       {"0 0 1\r\n1 0 2\r\n0 1 3\r\n", "0\t0\t1\r\n1\t0\t2\r\n0\t1\t3", "0\r\n0\r\n1\r\n1\r\n0\r\n2\r\n0 1 3"}) {
    SCOPED_TRACE(text);
    doc().NumNodes = 0;
    ASSERT_EQ(Points(text), kPasteDone);
    EXPECT_EQ(doc().NumNodes, 3);
    EXPECT_EQ(Field(doc().XAxis), "");
  }
}

TEST_F(TextToNodesTest, ExponentLettersAndHeaderRegions) {
  ASSERT_EQ(Points("1.5E3,0,1\r\n0,0,1\r\n1,0,2\r\n0,1,3"), kPasteDone);
  EXPECT_EQ(doc().NumNodes, 4);  // E is no letter of a header
  doc().NumNodes = 0;
  ASSERT_EQ(Points("1.5D3,0,1\r\n0,0,1\r\n1,0,2\r\n0,1,3"), kPasteDone);
  EXPECT_EQ(doc().NumNodes, 3);  // D is: that row is the header
  doc().NumNodes = 0;
  ASSERT_EQ(Points("5,6,7\r\nA,B,C\r\n0,0,1\r\n1,0,2\r\n0,1,3"), kPasteDone);
  EXPECT_EQ(doc().NumNodes, 3);
}

TEST_F(TextToNodesTest, OverlayingNodesMerge) {
  // Two rows share X 0 and Y 0; they become one node, and the later Z, 5, replaces 1.
  ASSERT_EQ(Points("0,0,1\r\n0,0,5\r\n1,0,2\r\n0,1,3"), kPasteDone);
  EXPECT_EQ(doc().NumNodes, 3);
  EXPECT_EQ(Nodes()[2], 5.0);
  doc().NumNodes = 0;
  // Rows are counted after merging: three rows leave two nodes, which is too few, and here the
  // document does show the 2.
  EXPECT_EQ(Points("0,0,1\r\n0,0,5\r\n1,0,2"), kPasteTooFewNodes);
  EXPECT_EQ(doc().NumNodes, 2);
  EXPECT_EQ(doc().NumCurves, 0);
}

TEST_F(TextToNodesTest, FailuresKeepTheCountsOfTheBlock) {
  ASSERT_EQ(Points("0,0,1\r\n1,0,2\r\n0,1,3"), kPasteDone);
  const std::vector<double> before = Nodes();
  // Two rows are too few, and a word among the values is unreadable: the nodes and their count stay.
  EXPECT_EQ(Points("0,0,1\r\n1,0,2"), kPasteTooFewNodes);
  EXPECT_EQ(doc().NumNodes, 3);
  EXPECT_EQ(Points("0,0,1\r\n1,0,2\r\n0,1,3\r\n4,x4,5"), kPasteUnreadableNumber);
  EXPECT_EQ(doc().NumNodes, 3);
  EXPECT_EQ(Nodes(), before);
  // This has the shape of a date, but 99 is neither a month nor a day.
  EXPECT_EQ(Points("0,0,1\r\n1,0,2\r\n0,1,3\r\n1/99/2014,0,0"), kPasteUnreadableNumber);
  // Numbers no document can draw are no values either.
  for (const char *row : {"1e308,-1e308,0", "1e999,0,0", "0,0,-1e151"}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Points(std::string("0,0,1\r\n1,0,2\r\n0,1,3\r\n") + row), kPasteUnreadableNumber);
    EXPECT_EQ(Nodes(), before);
  }
}

TEST_F(TextToNodesTest, DatesAndTimesOfTheFirstRowSetFormats) {
  ASSERT_EQ(Points("12:30,0,1\r\n1,0,2\r\n0,1,3"), kPasteDone);
  // Only the first row holds a time; the plain numbers in the X of later rows do not undo its
  // format.
  EXPECT_EQ(doc().NumberFormatX, 20);
  EXPECT_NEAR(Nodes()[3], 12.5 / 24, 1e-12);  // between the X of 0 and of 1
  EXPECT_EQ(doc().NumberFormatY, 0);
}

TEST_F(TextToNodesTest, PointLabelsAfterTheValues) {
  kv_TextTableOptions().CsvLabels = 1;
  // The quoted fourth field becomes a label. The bare word after the blank in row 2 makes none,
  // yet does not spoil the row's values.
  ASSERT_EQ(Points("X,Y,Z\r\n0,0,1,\"peak\"\r\n1,0,2 low\r\n0,1,3"), kPasteDone);
  ASSERT_EQ(doc().NumPointLabels, 1);
  EXPECT_EQ(std::string(doc().LabelData[0].Template, 4), "peak");
  EXPECT_EQ(kv_PackedValue(doc().LabelData[0].LocationX), 0.0);
  EXPECT_EQ(doc().LabelData[0].Curve, 0);
}

TEST_F(TextToNodesTest, DataSetsPartAtBlankLines) {
  const std::string text = "1 1 1\r\n2 2 2\r\n\r\n3 3 3\r\n";
  int first = 0;
  ASSERT_EQ(kv_PasteTextToXyzSets(text.c_str(), static_cast<int>(text.size()), 1, first), kPasteDone);
  EXPECT_EQ(doc().DocumentKind, kKindXYZSets);
  EXPECT_EQ(doc().NumCurves, 2);
  // NumNodes is the row count of the longest set and the distance between sets: set 2 starts at 2
  // rows * 3 values = index 6, though it has one row.
  EXPECT_EQ(doc().NumNodes, 2);
  EXPECT_EQ(doc().NumPoints[1], 2);
  EXPECT_EQ(doc().NumPoints[2], 1);
  EXPECT_EQ(doc().Settled.View3D, 1);
  EXPECT_EQ(doc().PointData[2 * 3], 3.0);  // set 2, row 1

  // Appended to a document of one set of 4 rows: that set keeps its rows.
  const std::string four = "1 1 1\r\n2 2 2\r\n3 3 3\r\n4 4 4";
  std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
  first = 0;
  ASSERT_EQ(kv_PasteTextToXyzSets(four.c_str(), static_cast<int>(four.size()), 1, first), kPasteDone);
  first = 0;
  ASSERT_EQ(kv_PasteTextToXyzSets(text.c_str(), static_cast<int>(text.size()), 1, first), kPasteDone);
  // The longest set now has 4 rows, so each set takes 12 values: row 4 of set 1 starts at 9 and
  // set 2 starts at 12.
  EXPECT_EQ(doc().NumNodes, 4);
  EXPECT_EQ(doc().NumCurves, 3);
  EXPECT_EQ(doc().NumPoints[1], 4);
  EXPECT_EQ(doc().PointData[3 * 3], 4.0);
  EXPECT_EQ(doc().PointData[4 * 3 + 3], 2.0);  // set 2, row 2

  // A link's set that the document no longer has is refused, and so is a 101st set.
  first = 7;
  EXPECT_EQ(kv_PasteTextToXyzSets(text.c_str(), static_cast<int>(text.size()), 1, first), kPasteUnreadableNumber);
  EXPECT_EQ(doc().NumCurves, 3);
}

TEST_F(TextToNodesTest, FourValueSetsAndTitles) {
  // The header has five names over rows of four values, and the third Y title takes the last name.
  const std::string text = "X,Y,Z,T1,T2\r\n1,2,3,4\r\n5,6,7,8\r\n\r\n9,10,11,12";
  ASSERT_EQ(kv_PasteTextToXyzvSet(text.c_str(), static_cast<int>(text.size()), 1, 0), kPasteDone);
  EXPECT_EQ(doc().DocumentKind, kKindXYZVSets);
  EXPECT_EQ(doc().NumCurves, 1);
  EXPECT_EQ(doc().NumPoints[1], 3);  // one set, blank lines or not
  EXPECT_EQ(Field(doc().YAxis[3]), "T2");
}

TEST_F(TextToNodesTest, TextWithoutNulStopsAtItsLength) {
  // The array has no NUL, and a lone carriage return ends a line. The length 17 stops just before
  // the 9.
  const char text[] = {'0', ',', '0', ',', '1', '\r', '1', ',', '0', ',', '2', '\r', '0', ',', '1', ',', '3', '9'};
  ASSERT_EQ(kv_PasteTextToXyzPoints(text, 17, 1), kPasteDone);
  EXPECT_EQ(Nodes()[5], 3.0);  // not 39
}

}  // namespace
