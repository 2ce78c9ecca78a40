// The options of one-dimensional documents and of the statistics report set by command.
#include "commandwords/stat_words.h"
#include "preferences/preference_values.h"
#include "word_test.h"

namespace {

class StatWordsTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    // Adds the statistics words to the command table after the base class has done its setup; the
    // tests below run them by name.
    kv_InstallStatWords();
  }
};

// Fills both pairs of limits with different values, so a test can see which pair a command wrote
// and which it left alone.
void Percentages(PlotDocument &d) {
  d.BoxLimitPercent = 50;
  d.WhiskerLimitPercent = 100;
  d.BoxLimitSE = 1;
  d.WhiskerLimitSD = 1.5;
}

// Values are assigned by position. An empty one keeps the field, so BoxColor stays 9, but a list
// that ends too early fails. Cases with nullptr check only the result: a missing value, a missing
// bracket, too few values and a misspelt word all return 0.
TEST_F(StatWordsTest, OptionWordsReadTheirFields) {
  RunCases({
      {"[stat_PlotType(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.stat_plottype, 1); }},
      {"[stat_plottype()]", 0, nullptr},
      {"[stat_PlotType(1)", 0, nullptr},
      {"[stat_Box(1,255,300,10,65280)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.DrawBox, 1);
         EXPECT_EQ(d.BoxColor, 255);
         EXPECT_EQ(d.BoxWidth, 300);
         EXPECT_EQ(d.BoxBorderWidth, 10);
         EXPECT_EQ(d.BoxBorderColor, 65280);
       }},
      {"[stat_Box(1,,300,10,7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.BoxColor, 9); },
       [](PlotDocument &d) { d.BoxColor = 9; }},
      {"[stat_Box(1,2,3)]", 0, nullptr},  // too few values
      {"[stat_Whiskers(1,2,20,255)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.WhiskerLimitKind, 1);
         EXPECT_EQ(d.WhiskerStyle, 2);
         EXPECT_EQ(d.WhiskerWidth, 20);
         EXPECT_EQ(d.WhiskerColor, 255);
       }},
      {"[stat_MeanFormat(1,2,30,262,100,255)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.MeanAsLine, 1);
         // The symbol is the fourth value and the colour the last, so these checks would catch
         // values shifted by one place.
         EXPECT_EQ(d.MeanSymbol, 262);
         EXPECT_EQ(d.MeanColor, 255);
       }},
      {"[stat_Outliers(2,266,1,3,2)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.OutlierFlags, 2);
         EXPECT_EQ(d.ExtremeColor, 2);
       }},
      {"[stat_DotOptions(0,261,40,255,1.96,2,10,3,100,65280)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.DotGrouping, 0);
         EXPECT_EQ(d.DotSymbolSize, 40);
         EXPECT_DOUBLE_EQ(d.DotVariability, 1.96);
         EXPECT_EQ(d.CLColor, 65280);
       }},
      {"[stat_DrawLegend(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.stat_drawlegend, 0); },
       [](PlotDocument &d) { d.stat_drawlegend = 1; }},
      {"[stat_Draw_Legend(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.stat_drawlegend, 1); }},
      {"[stat_GroupInfo(15,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.GroupInfo, 15);
         EXPECT_EQ(d.GroupInfoDigits, 3);
       }},
      {"[stat_LimitsAsCL(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.stat_LimitsAsCL, 1); }},
      {"[stat_Rotated(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.stat_rotated, 1); }},
      {"[stat_Rotatd(1)]", 0, nullptr},
  });
}

// The fourth and fifth values are the box and whisker limits. In the first case 2 and 3 go to
// BoxLimitSE and WhiskerLimitSD; in the second 60 and 90 go to the percentages. The last two
// values are the outlier and extreme limits in either case.
TEST_F(StatWordsTest, BoxAndWhiskerLimitsGoToThePairOfTheBasis) {
  RunCases({
      {"[stat_BWOptions(1,1,1,2,3,4,5)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.BoxBasis, 1);
         EXPECT_EQ(d.LimitFunction, 1);
         EXPECT_EQ(d.BoxLimitSE, 2);
         EXPECT_EQ(d.WhiskerLimitSD, 3);
         EXPECT_EQ(d.BoxLimitPercent, 50);  // the percentages stay
         EXPECT_EQ(d.WhiskerLimitPercent, 100);
         EXPECT_EQ(d.OutlierLimit, 4);
         EXPECT_EQ(d.ExtremeLimit, 5);
       },
       Percentages},
      {"[stat_BWOptions(0,1,0,60,90,1.5,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.BoxLimitPercent, 60);
         EXPECT_EQ(d.WhiskerLimitPercent, 90);
         // The other pair is left alone here too, and in the last case an empty limit keeps the 50
         // already stored.
         EXPECT_EQ(d.BoxLimitSE, 1);
       },
       Percentages},
      {"[stat_BWOptions(0,1,0,,,1.5,3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.BoxLimitPercent, 50); },
       Percentages},
  });
}

// With only one comma the colour is set to 0, even if the document had another; with two commas
// the third value is stored.
TEST_F(StatWordsTest, GrandMeanColourWithTwoCommasOnly) {
  RunCases({
      {"[stat_GrandMean(1,20)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.GrandMeanFlags, 1);
         EXPECT_EQ(d.GrandMeanWidth, 20);
         // The setup put 77 here, so the 0 comes from the command.
         EXPECT_EQ(d.stat_grandmeancolor, 0);
       },
       [](PlotDocument &d) { d.stat_grandmeancolor = 77; }},
      {"[stat_GrandMean(1,20,255)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.stat_grandmeancolor, 255); }},
  });
}

// Both cases send the same command. The first finds another scale, stores the new one, resets
// ExtentsState from -1 to 0 and refreshes. The second finds scale 1 already set and leaves
// ExtentsState at -1 without a refresh.
TEST_F(StatWordsTest, ScalingRedrawsOnlyOnAChange) {
  RunCases({
      {"[stat_Scaling(1)]", 0x8000,
       [&](const PlotDocument &d) {
         EXPECT_EQ(d.Settled.stat_logscale, 1);
         EXPECT_EQ(d.ExtentsState, 0);
         EXPECT_FALSE(refreshed_.empty());
       },
       [](PlotDocument &d) { d.ExtentsState = -1; }},
      {"[stat_Scaling(1)]", 0x8000,
       [&](const PlotDocument &d) {
         EXPECT_EQ(d.ExtentsState, -1);
         EXPECT_TRUE(refreshed_.empty());
       },
       [](PlotDocument &d) {
         d.Settled.stat_logscale = 1;
         d.ExtentsState = -1;
       }},
  });
}

// This word writes to the program's preferences and not to a document, which is why the test sets
// and reads g_Preferences. A call without a value fails and keeps the 513 stored before.
TEST_F(StatWordsTest, ListPeaksOptionsSetsTheReportsLines) {
  g_Preferences.PeakOptions = 0;
  EXPECT_EQ(Run("[ListPeaksOptions(513)]"), 0x8000);
  EXPECT_EQ(g_Preferences.PeakOptions, 513);
  EXPECT_EQ(Run("[ListPeaksOptions()]"), 0);
  EXPECT_EQ(g_Preferences.PeakOptions, 513);
}

}  // namespace
