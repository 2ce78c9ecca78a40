// Custom axis labels set by command.
#include <cstring>
#include <string>

#include "word_test.h"

namespace {

// Runs the words that put custom labels on the axes and checks the records they leave in the
// document's AxisTextLabels. A word first chooses a record, by matching an existing label or
// taking a free one, and then fills in its text. A record is free when its text starts with a zero
// byte, which is the state SetUp gives to all of them. The checks read records from index 1.
class LabelWordsTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    FreeAll(Doc());
  }
  // The blanks behind the zero byte make a missing terminator visible: a stored "T" compares equal
  // only if the word ends the text itself. NumAxisTextLabels is left as it is.
  static void FreeAll(PlotDocument &d) {
    for (AxisTextLabel &l : d.AxisTextLabels) {
      std::memset(l.Text, ' ', sizeof l.Text);
      l.Text[0] = '\0';
    }
  }
};

TEST_F(LabelWordsTest, StageLabelsFillOneRecordEach) {
  ASSERT_EQ(Run("[XYLabel(0,0,0,\"LNA\")][XYLabel(1,0,0,\"Mixer\")][NumTicks(1,1,,,,)]"), 0x8000);
  EXPECT_EQ(Doc().NumAxisTextLabels, 2);
  EXPECT_STREQ(Doc().AxisTextLabels[1].Text, "LNA");
  EXPECT_STREQ(Doc().AxisTextLabels[2].Text, "Mixer");
  EXPECT_EQ(Doc().AxisTextLabels[2].Value, 1);
  EXPECT_EQ(Doc().TickMethod, 1);
}

TEST_F(LabelWordsTest, RecordsAreReusedByValueLocationAndOffset) {
  // Value, axis and offset together identify a label, so the second command overwrites the text of
  // the first and the count stays 1.
  ASSERT_EQ(Run("[XYLabel(1,0,0,\"A\")][XYLabel(1,0,0,\"B\")]"), 0x8000);
  EXPECT_STREQ(Doc().AxisTextLabels[1].Text, "B");
  EXPECT_EQ(Doc().NumAxisTextLabels, 1);
  ASSERT_EQ(Run("[XYLabel(1,3,0,\"C\")]"), 0x8000);
  EXPECT_EQ(Doc().AxisTextLabels[2].Axis, 3);
  ASSERT_EQ(Run("[XYLabel(1,0,0,\"\")]"), 0x8000);  // frees record 1
  EXPECT_EQ(Doc().AxisTextLabels[1].Text[0], '\0');
  // Freeing record 1 does not lower the count, because record 2 is still in use behind it.
  EXPECT_EQ(Doc().NumAxisTextLabels, 2);
  // Nothing matches 7,2,5, so the label goes into the first free record, which is 1, and not into
  // a new third one.
  ASSERT_EQ(Run("[XYLabel(7,2,5,\"D\")]"), 0x8000);
  EXPECT_STREQ(Doc().AxisTextLabels[1].Text, "D");
  EXPECT_EQ(Doc().AxisTextLabels[1].Offset, 5);
}

TEST_F(LabelWordsTest, TheHundredAndFirstLabelIsReported) {
  for (int k = 1; k <= 100; ++k) {
    Doc().AxisTextLabels[k].Value = k;
    std::strcpy(Doc().AxisTextLabels[k].Text, "x");
  }
  ASSERT_EQ(Run("[XYLabel(500,0,0,\"new\")]"), 0);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].caption, "XYLabel");
  EXPECT_EQ(boxes_[0].text, "Too many X/Y labels. Max is 100");
  // A full table refuses only new labels; this one matches record 5 and replaces its text.
  EXPECT_EQ(Run("[XYLabel(5,0,0,\"again\")]"), 0x8000);
  EXPECT_STREQ(Doc().AxisTextLabels[5].Text, "again");
}

TEST_F(LabelWordsTest, ValuesTextsAndFailures) {
  RunCases({
      {"[XYLabel(,\"T\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_STREQ(d.AxisTextLabels[1].Text, "T");
         // A blank value counts as 0, and the axis and offset may be left out before the text.
         EXPECT_EQ(d.AxisTextLabels[1].Value, 0);
       },
       FreeAll},
      {"[XYLabel(2.5,1,30,\"" + std::string(90, 'L') + "\")]", 0x8000,
       [](const PlotDocument &d) {
         // A text of 90 characters is cut to 80, compared by length so that the check needs no
         // terminator.
         EXPECT_EQ(std::string(d.AxisTextLabels[1].Text, 80), std::string(80, 'L'));
         EXPECT_EQ(d.AxisTextLabels[1].Value, 2.5);
         EXPECT_EQ(d.AxisTextLabels[1].Offset, 30);
       },
       FreeAll},
      {"[XYLabel(1,0,0)]", 0, nullptr, FreeAll},
      {"[XYLabel(a,0,0,\"x\")]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumAxisTextLabels, 0); }, FreeAll},
      {"[XYLabel(3,0,0,\"open)]", 0,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumAxisTextLabels, 1);  // the record was chosen before the text was found missing
         EXPECT_EQ(d.AxisTextLabels[1].Text[0], '\0');
       },
       FreeAll},
      {"[XLabel(,\"T\")]", 0, nullptr, FreeAll},
      {"[XLabel(,5,\"T\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_STREQ(d.AxisTextLabels[1].Text, "T");
         EXPECT_EQ(d.AxisTextLabels[1].Value, 0);
       },
       FreeAll},
      {"[XLabel(x,\"T\")]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumAxisTextLabels, 0); }, FreeAll},
      {"[XLabel(5,\"X\")]", 0x8000,
       [](const PlotDocument &d) {
         // XLabel finds the record by its value 5 although the record prepared below has axis 2,
         // then sets the axis to 0.
         EXPECT_STREQ(d.AxisTextLabels[1].Text, "X");
         EXPECT_EQ(d.AxisTextLabels[1].Axis, 0);
         EXPECT_EQ(d.AxisTextLabels[1].Offset, 0);
       },
       [](PlotDocument &d) {
         FreeAll(d);
         d.AxisTextLabels[1].Value = 5;
         d.AxisTextLabels[1].Axis = 2;
         std::strcpy(d.AxisTextLabels[1].Text, "Y");
         d.NumAxisTextLabels = 1;
       }},
  });
}

}  // namespace
