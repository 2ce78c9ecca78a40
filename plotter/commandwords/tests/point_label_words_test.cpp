// Point labels made, deleted and given leaders by command.
#include <cstring>
#include <string>

#include "commandwords/point_label_words.h"
#include "documents/data_blocks.h"
#include "word_test.h"

namespace {

// Y of point i of curve k in the prepared documents: curve 1 peaks at point 6, its lowest is point 9.
double YOf(int i, int k) { return k == 1 ? (i == 6 ? 50 : i == 9 ? -5 : i) : 100 + i; }

// Document 1 as an XY document of 2 curves of 10 points, X(i) = i (point 8 of curve 1 at 7.4, as near 7.2 as
// point 7).
void TwoCurves(PlotDocument &d) {
  int status = 0;
  // The room is made by document number and not through d, so d has to be document 1 for the
  // writes below to have their place.
  kv_AllocateCurves(1, 2, 10, status);
  d.NumCurves = 2;
  for (int k = 1; k <= 2; ++k) {
    // Points and curves count from 1. Curve 1 gets Y 1, 2, 3, 4, 5, 50, 7, 8, -5, 10 and curve 2
    // gets 101 to 110, so neither the peak nor the low of curve 1 lies at an end.
    for (int i = 1; i <= 10; ++i) kv_X(d, i, k) = i, kv_Y(d, i, k) = YOf(i, k);
    d.NumPoints[k] = 10;
  }
  // Has to follow the loop, which puts 8 here. With points 7 and 8 both 0.2 away from 7.2, the
  // test below expects the earlier one.
  kv_X(d, 8, 1) = 7.4;
}

void Grid(PlotDocument &d) {
  int status = 0;
  d.DocumentKind = kKindGrid;
  d.GridNx = 2, d.GridNy = 3;
  d.GridXMin = 0, d.GridXMax = 10, d.GridYMin = 0, d.GridYMax = 30;
  // The call is given no sizes, just the document's number, so the grid's sizes are set before it.
  kv_AllocGridArray(1, status);
  // 2 by 3 cells have 3 * 4 = 12 nodes, stored with X running fastest. Node (i, j), counted from
  // 1, is element 3 * (j - 1) + i - 1, so k = 7 is node (2, 3) and k = 4 is node (2, 2).
  for (int k = 0; k < 12; ++k) d.GridData[k] = k == 7 ? 99 : k == 4 ? -2 : k;
}

// Takes the field at its full size: a text that fills it has no terminator, and the blanks behind
// a shorter one are part of what is checked.
std::string Template(const PointLabel &label) { return std::string(label.Template, sizeof label.Template); }
// The text may have at most 64 characters; with more, the unsigned count of blanks would wrap
// round.
std::string Padded(const std::string &text) { return text + std::string(64 - text.size(), ' '); }

class PointLabelWordsTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    kv_InstallPointLabelWords();
    // TextPointLabel takes its curve from the slot, not from the command. EveryPointOfEveryCurve
    // sets -1 here for every curve and 2 for the second alone.
    Slot().Curve = 1;
  }
};

TEST_F(PointLabelWordsTest, LabelsOfXYPoints) {
  // A case holds the command, the expected result (0x8000 when accepted, 0 when refused), a check
  // of the document or nullptr, and the function that prepares the document.
  RunCases({
      {"[TextPointLabel(2.5,0.1,0.2,1,0,\"p\")]", 0x8000,
       [](const PlotDocument &d) {
         // Asserted, so that LabelData[0] is not read when no label was made.
         ASSERT_EQ(d.NumPointLabels, 1);
         const PointLabel &l = d.LabelData[0];
         EXPECT_EQ(l.Curve, 1);
         // Without option 1 the first argument is a point number, and 2.5 rounds up to 3. With
         // option 1, as in the 7.2 case, it is an X value and the nearest point is taken.
         EXPECT_EQ(l.Point, 3);
         // The fourth argument sets 0x4; the fifth sets 0x2, as the next case shows.
         EXPECT_EQ(l.Flags, 0x4);
         EXPECT_EQ(kv_PackedValue(l.PositionX), 0.1);
         EXPECT_EQ(kv_PackedValue(l.PositionY), 0.2);
         // No background was given after the text options, which leaves -1; the case with 2000,7
         // stores 7.
         EXPECT_EQ(l.Background, -1);
         EXPECT_EQ(l.BoxLeft, -1);
         EXPECT_EQ(Template(l), Padded("p"));
         EXPECT_EQ(d.PointLabelCapacity, 128);
       },
       TwoCurves},
      {"[TextPointLabel(0,0.1,0.1,0,1,6,\"max\")]", 0x8000,
       [](const PlotDocument &d) {
         // Options 2 + 4 choose the largest Y, 50 at point 6, whatever point number was given.
         // Option 4 alone, in the next case, chooses the smallest, -5 at point 9.
         EXPECT_EQ(d.LabelData[0].Point, 6);
         EXPECT_EQ(d.LabelData[0].Flags, 0x2);
       },
       TwoCurves},
      {"[TextPointLabel(0,0,0,0,0,4,\"min\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(d.LabelData[0].Point, 9); }, TwoCurves},
      {"[TextPointLabel(7.2,0,0,0,0,1,\"x\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(d.LabelData[0].Point, 7); }, TwoCurves},
      {"[TextPointLabel(-0.4,0,0,0,0,\"z\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(d.LabelData[0].Point, 0); }, TwoCurves},
      // A point number beyond the integers is held to them: one label, not a label of every point.
      {"[TextPointLabel(3e9,0,0,0,0,\"far\")]", 0x8000,
       [](const PlotDocument &d) {
         ASSERT_EQ(d.NumPointLabels, 1);
         EXPECT_EQ(d.LabelData[0].Point, INT32_MAX);
       },
       TwoCurves},
      {"[TextPointLabel(1,0,0,0,0,2000,7,\"\")]", 0x8000,
       [](const PlotDocument &d) {
         // 2000 is 1024 + 512 + 256 + 128 + 64 + 16. The four options that hold account for four
         // of the flags; 0x1 goes with the empty text, as it does in EveryPointOfEveryCurve.
         const PointLabel &l = d.LabelData[0];
         EXPECT_EQ(l.Flags, 0x1 | 0x8 | 0x20 | 0x40 | 0x100);  // 16, 64, 128, 512; 256 and 1024 give way
         EXPECT_EQ(l.Template[0], '\0');
         EXPECT_EQ(l.Background, 7);
       },
       TwoCurves},
      {"[TextPointLabel(1,0,0,0,0,\"" + std::string(70, 'T') + "\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(Template(d.LabelData[0]), std::string(64, 'T')); }, TwoCurves},
      {"[TextPointLabel(1,0,0,0,0\"t\")]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumPointLabels, 0); }, TwoCurves},
      {"[TextPointLabel(1,0,0,0,0,\"open)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumPointLabels, 0); },
       TwoCurves},
      {"[TextPointLabel(1,a,0,0,0,\"t\")]", 0, nullptr, TwoCurves},
      {"[TextPointLabel(,\"t\")]", 0, nullptr, TwoCurves},
      {"[TextPointLabel(20,0,0,0,0,8,\"off the curve\")]", 0,
       [](const PlotDocument &d) { EXPECT_EQ(d.NumPointLabels, 0); }, TwoCurves},
  });
}

TEST_F(PointLabelWordsTest, DataOffsetsStayForTheNextLabel) {
  TwoCurves(Doc());
  // Option 8 measures the offsets in data units from the point: point 3 lies at (3, 3), so 0.5
  // gives 3.5. The second label leaves its offsets out and takes over the finished position 3.5,
  // not the offset 0.5, although it belongs to point 4.
  ASSERT_EQ(Run("[TextPointLabel(3,0.5,0.5,0,0,8,\"o\")][TextPointLabel(4,,,0,0,\"q\")]"), 0x8000);
  ASSERT_EQ(Doc().NumPointLabels, 2);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(kv_PackedValue(Doc().LabelData[n].PositionX), 3.5);
    EXPECT_EQ(kv_PackedValue(Doc().LabelData[n].PositionY), 3.5);
  }
  EXPECT_EQ(Doc().LabelData[1].Point, 4);
}

TEST_F(PointLabelWordsTest, EveryPointOfEveryCurve) {
  TwoCurves(Doc());
  // This label must be gone after the next command: point -1 replaces the labels there are, giving
  // 20 and not 21.
  ASSERT_EQ(Run("[TextPointLabel(1,0,0,0,0,\"old\")]"), 0x8000);
  Slot().Curve = -1;
  ASSERT_EQ(Run("[TextPointLabel(-1,0.25,0,0,0,8,\"\")]"), 0x8000);
  ASSERT_EQ(Doc().NumPointLabels, 20);
  // Labelling every point sizes the block to the count itself, unlike single labels, which get
  // room in steps of 128.
  EXPECT_EQ(Doc().PointLabelCapacity, 20);
  for (int n = 0; n < 20; ++n) {
    const PointLabel &l = Doc().LabelData[n];
    // Labels run curve by curve: n = 13 is curve 2, point 4.
    EXPECT_EQ(l.Curve, n / 10 + 1);
    EXPECT_EQ(l.Point, n % 10 + 1);
    EXPECT_EQ(l.Flags, 0x1);
    EXPECT_EQ(kv_PackedValue(l.PositionX), kv_X(Doc(), l.Point, l.Curve) + 0.25);
    EXPECT_EQ(kv_PackedValue(l.PositionY), YOf(l.Point, l.Curve));
  }
  // One curve alone also replaces everything, so the 20 labels shrink to the 10 of curve 2.
  Slot().Curve = 2;
  ASSERT_EQ(Run("[TextPointLabel(-1,0,0,0,0,\"$Y\")]"), 0x8000);
  EXPECT_EQ(Doc().NumPointLabels, 10);
  EXPECT_EQ(Doc().LabelData[9].Curve, 2);
}

TEST_F(PointLabelWordsTest, TheBlockGrowsBy128) {
  TwoCurves(Doc());
  std::string text;
  // The 129th label is the first that does not fit a block of 128, which takes the capacity to
  // 256.
  for (int n = 0; n < 129; ++n) text += "[TextPointLabel(1,0,0,0,0,\"n\")]";
  ASSERT_EQ(Run(text), 0x8000);
  EXPECT_EQ(Doc().NumPointLabels, 129);
  EXPECT_EQ(Doc().PointLabelCapacity, 256);
}

TEST_F(PointLabelWordsTest, WrongDocumentKindsAreReported) {
  const struct {
    std::string text;
    int kind;
    const char *caption, *message;
  } cases[] = {
      {"[TextPointLabel(1,0,0,0,0,\"a\")]", kKindGrid, "TextPointLabel",
       "TextPointLabel is only valid for XY and 1D plots. For 3D plots use TextPointLabel3D."},
      {"[TextPointLabel(1,0,0,0,0,1,\"a\")]", kKindOneD, "TextPointLabel",
       "Options 1 and 8 are not valid for 1D plots."},
      {"[TextPointLabel(1,0,0,0,0,8,\"a\")]", kKindOneD, "TextPointLabel",
       "Options 1 and 8 are not valid for 1D plots."},
      {"[TextPointLabel3D(0,1,2,0,0,0,0,\"a\")]", kKindXY, "TextPointLabel3D",
       "TextPointLabel3D is only valid for 3D/4D plots. For XY plots use TextPointLabel."},
  };
  for (const auto &c : cases) {
    ResetDocument();
    TwoCurves(Doc());
    // Only the kind is changed and the curves stay, so the refusal comes from the kind and not
    // from a lack of data.
    Doc().DocumentKind = c.kind;
    // Reports pile up from case to case; without this, boxes_[0] would be the first case's message
    // each time.
    boxes_.clear();
    EXPECT_EQ(Run(c.text), 0) << c.text;
    EXPECT_EQ(Doc().NumPointLabels, 0);
    ASSERT_FALSE(boxes_.empty()) << c.text;
    EXPECT_EQ(boxes_[0].caption, c.caption);
    EXPECT_EQ(boxes_[0].text, c.message);
  }
}

TEST_F(PointLabelWordsTest, LabelsOf3DData) {
  RunCases({
      {"[TextPointLabel3D(9,1,2,0.5,0.25,1,1,\"a\")]", 0x8000,
       [](const PlotDocument &d) {
         ASSERT_EQ(d.NumPointLabels, 1);
         const PointLabel &l = d.LabelData[0];
         // The first argument is kept as given. The next two become the location, the two after
         // them the position, and the last two set 0x4 and 0x2 together as 0x6.
         EXPECT_EQ(l.CommandValue, 9);
         EXPECT_EQ(l.Curve, 0);
         EXPECT_EQ(l.Point, 0);
         EXPECT_EQ(kv_PackedValue(l.LocationX), 1);
         EXPECT_EQ(kv_PackedValue(l.LocationY), 2);
         EXPECT_EQ(kv_PackedValue(l.PositionX), 0.5);
         EXPECT_EQ(kv_PackedValue(l.PositionY), 0.25);
         EXPECT_EQ(l.Flags, 0x6);
       },
       Grid},
      // Node (2, 3) holds 99, the largest; node (2, 2) holds -2, the smallest.
      {"[TextPointLabel3D(0,0,0,0,0,0,0,6,\"max\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LabelData[0].Curve, 2);
         EXPECT_EQ(d.LabelData[0].Point, 3);
         // The location comes from the node and not from the zeros in the command: X is 0 + (2 -
         // 1) * 10 / 2 = 5 and Y is 0 + (3 - 1) * 30 / 3 = 20.
         EXPECT_EQ(kv_PackedValue(d.LabelData[0].LocationX), 5);
         EXPECT_EQ(kv_PackedValue(d.LabelData[0].LocationY), 20);
       },
       Grid},
      {"[TextPointLabel3D(0,0,0,0,0,0,0,4,\"min\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LabelData[0].Curve, 2);
         EXPECT_EQ(d.LabelData[0].Point, 2);
       },
       Grid},
      {"[TextPointLabel3D(0,0,0,0,0,0,0,4,\"open)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumPointLabels, 0); },
       Grid},
  });
}

TEST_F(PointLabelWordsTest, LeaderSizes) {
  auto preset = [](PlotDocument &d) {
    // Three different values, so that an entry left alone can be told from one that was written.
    d.PointLabelLeader[0] = 1, d.PointLabelLeader[1] = 2, d.PointLabelLeader[2] = 3;
  };
  RunCases({
      {"[TextPointLabelLeader(200,100,10)]", 0x8000,
       [](const PlotDocument &d) {
         // The arguments go to entries 1, 2 and 0, in that order.
         EXPECT_EQ(d.PointLabelLeader[1], 200);
         EXPECT_EQ(d.PointLabelLeader[2], 100);
         EXPECT_EQ(d.PointLabelLeader[0], 10);
       },
       preset},
      {"[TextPointLabelLeader(150)]", 0x8000,
       [](const PlotDocument &d) {
         // Arguments left out keep the old values. A lone -1 is refused, yet the same -1 followed
         // by two empty arguments is stored.
         EXPECT_EQ(d.PointLabelLeader[1], 150);
         EXPECT_EQ(d.PointLabelLeader[2], 3);
       },
       preset},
      {"[TextPointLabelLeader(-1,,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.PointLabelLeader[1], -1); },
       preset},
      {"[TextPointLabelLeader(-1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.PointLabelLeader[1], 2); }, preset},
  });
}

TEST_F(PointLabelWordsTest, DeleteLabel) {
  const struct {
    const char *text;
    uint16_t result;
    std::string left;  // the templates' first characters of the labels left
  } cases[] = {
      {"[DeleteLabel(2)]", 0x8000, "ac"},  {"[DeleteLabel(1)]", 0x8000, "bc"},  {"[DeleteLabel(3)]", 0x8000, "ab"},
      {"[DeleteLabel(9)]", 0x8000, "abc"}, {"[DeleteLabel(0)]", 0x8000, "abc"}, {"[DeleteLabel(-1)]", 0x8000, ""},
      {"[DeleteLabel()]", 0, "abc"},       {"[DeleteLabel(x)]", 0, "abc"},
  };
  for (const auto &c : cases) {
    ResetDocument();
    TwoCurves(Doc());
    ASSERT_EQ(
        Run("[TextPointLabel(1,0,0,0,0,\"a\")][TextPointLabel(2,0,0,0,0,\"b\")][TextPointLabel(3,0,0,0,0,\"c\")]"),
        0x8000);
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    ASSERT_EQ(Doc().NumPointLabels, static_cast<int>(c.left.size())) << c.text;
    for (size_t n = 0; n < c.left.size(); ++n) EXPECT_EQ(Doc().LabelData[n].Template[0], c.left[n]) << c.text;
    // Later labels move down, and the slot behind the last one left is blanked: deleting 1 from
    // "abc" leaves "bc" and clears slot 2. With three labels left no slot was vacated.
    if (c.left.size() < 3) { EXPECT_EQ(Template(Doc().LabelData[c.left.size()]), std::string(64, ' ')) << c.text; }
  }
}

}  // namespace
