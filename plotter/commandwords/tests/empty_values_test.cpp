// Values left out of an argument list (empty, after a slash, or an empty repeat) keep the fields the words read
// them straight into, whichever reader the word uses.
#include "commandwords/data_words.h"
#include "word_test.h"

namespace {

// Registers the data words on top of what WordTest prepares, so the tests below can run words that
// write document fields and words that write the conversation's point from one fixture.
class EmptyValuesTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    // Comes after the base SetUp, which has to succeed in preparing the fixture first; SetX and
    // SetXY in the second test depend on this registration.
    kv_InstallDataWords();
  }
};

// Each case seeds its fields with nonzero values before the word runs, so a blank wrongly read as
// 0 would show up as a changed field. The result must still be 0x8000, the DDE acknowledgement:
// leaving a value out is not an error.
TEST_F(EmptyValuesTest, ValuesLeftOutKeepTheirFields) {
  RunCases({
      {"[ShowDate(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Date, 777); },
       [](PlotDocument &d) { d.Date = 777; }},
      {"[LogTicks(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LogTicks, 2); },
       [](PlotDocument &d) { d.LogTicks = 2; }},
      {"[GridLinesOnTop(/)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.GridLinesOnTop, 5); },
       [](PlotDocument &d) { d.GridLinesOnTop = 5; }},
      {"[InvertAxis(1*)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.InvertAxis, 2); },
       [](PlotDocument &d) { d.InvertAxis = 2; }},
      {"[NumTicks(1,,6)]", 0x8000,
       [](const PlotDocument &d) {
         // The blank leaves entry 1 at its seeded 7 but still uses up a position, so 6 lands in
         // entry 2. The list ends there, and entry 3 keeps 9.
         EXPECT_EQ(d.Settled.NumTicks[1], 7);
         EXPECT_EQ(d.Settled.NumTicks[2], 6);
         EXPECT_EQ(d.Settled.NumTicks[3], 9);
       },
       [](PlotDocument &d) { d.Settled.NumTicks[1] = 7, d.Settled.NumTicks[3] = 9; }},
      {"[TickInterval(1,,0.5)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.Settled.TickInterval[1], 3);
         EXPECT_EQ(d.Settled.TickInterval[2], 0.5);
         EXPECT_EQ(d.Settled.TickInterval[3], 4);
       },
       [](PlotDocument &d) { d.Settled.TickInterval[1] = 3, d.Settled.TickInterval[3] = 4; }},
      {"[TickMarks(2,,30)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.TickLength, 80);
         EXPECT_EQ(d.MinorTickLength, 30);
       },
       [](PlotDocument &d) { d.TickLength = 80; }},
      {"[DenseGridLines(,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.MinorGridLines[1], 5);
         EXPECT_EQ(d.MinorGridLines[2], 3);
       },
       [](PlotDocument &d) { d.MinorGridLines[1] = 5; }},
      {"[DenseGridLines(6,/)]", 0x8000,
       [](const PlotDocument &d) {
         // The slash ends the list after 6 has been stored, so entry 2 keeps its 2.
         EXPECT_EQ(d.MinorGridLines[1], 6);
         EXPECT_EQ(d.MinorGridLines[2], 2);
       },
       [](PlotDocument &d) { d.MinorGridLines[2] = 2; }},
      {"[NumberFormat(1,,5)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumberFormatY, 3);
         EXPECT_EQ(d.decimalplaces[2], 2);
       },
       [](PlotDocument &d) { d.NumberFormatY = 3, d.decimalplaces[2] = 2; }},
      {"[LegendParams(,4,,,,0.75)]", 0x8000,
       [](const PlotDocument &d) {
         // The list has six positions: the first is blank, 4 goes to MaxLegendRows, positions
         // three to five are blank, and 0.75 reaches LegendLocation[1]. The line length, the flags
         // and LegendLocation[0] therefore keep their seeds.
         EXPECT_EQ(d.LegendLineLength, 0.5);
         EXPECT_EQ(d.MaxLegendRows, 4);
         EXPECT_EQ(d.LegendFlags, 3);
         EXPECT_EQ(d.LegendLocation[0], 0.25);
         EXPECT_EQ(d.LegendLocation[1], 0.75);
       },
       [](PlotDocument &d) { d.LegendLineLength = 0.5, d.LegendFlags = 3, d.LegendLocation[0] = 0.25; }},
      {"[LabelDirection(,1)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LabelDir[1], 2);
         EXPECT_EQ(d.LabelDir[2], 1);
       },
       [](PlotDocument &d) { d.LabelDir[1] = 2; }},
      {"[LabelDirection(2*,1)]", 0x8000,
       [](const PlotDocument &d) {
         // The empty repeat 2* counts as two blanks and so covers both directions.
         EXPECT_EQ(d.LabelDir[1], 2);
         EXPECT_EQ(d.LabelDir[2], 1);
       },
       [](PlotDocument &d) { d.LabelDir[1] = 2, d.LabelDir[2] = 1; }},
      {"[LabelDirection(1/,0)]", 0x8000,
       [](const PlotDocument &d) {
         // The slash stops reading after 1, so the 0 behind it never replaces the seeded 2.
         EXPECT_EQ(d.LabelDir[1], 1);
         EXPECT_EQ(d.LabelDir[2], 2);
       },
       [](PlotDocument &d) { d.LabelDir[2] = 2; }},
      {"[TextFont(1,,700)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.FontSlot[1].lfHeight, 14);
         EXPECT_EQ(d.FontSlot[1].lfWeight, 700);
       },
       [](PlotDocument &d) { d.FontSlot[1].lfHeight = 14; }},
      {"[ColorBasis(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ColorBasis, 3); },
       [](PlotDocument &d) { d.ColorBasis = 3; }},
      {"[SymbolSizeUnits(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolUnits, 1); },
       [](PlotDocument &d) { d.SymbolUnits = 1; }},
      {"[BkColor(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.bkColor, 0x123456); },
       [](PlotDocument &d) { d.bkColor = 0x123456; }},
      {"[ScatterPlotLines(,,2.5)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LineSegmentFlags, 3);
         EXPECT_EQ(d.LineWidth[1], 1.5);
         EXPECT_EQ(d.LineWidth[2], 2.5);
       },
       [](PlotDocument &d) { d.LineSegmentFlags = 3, d.LineWidth[1] = 1.5; }},
      {"[ManualScale(,,5,6)]", 0x8000,
       [](const PlotDocument &d) {
         // Values are taken in the order X low, Y low, X high, Y high: two blanks keep 1 and 2,
         // then 5 and 6 replace the seeded highs 3 and 4.
         EXPECT_EQ(d.Settled.ExtentXLow, 1);
         EXPECT_EQ(d.Settled.ExtentYLow[1], 2);
         EXPECT_EQ(d.Settled.ExtentXHigh, 5);
         EXPECT_EQ(d.Settled.ExtentYHigh[1], 6);
       },
       [](PlotDocument &d) {
         d.ManualScaleFlags = 255;
         d.Settled.ExtentXLow = 1, d.Settled.ExtentYLow[1] = 2, d.Settled.ExtentXHigh = 3, d.Settled.ExtentYHigh[1] = 4;
         d.Settled.ExtentYLow[2] = 0, d.Settled.ExtentYHigh[2] = 1;
       }},
  });
}

// SetX has no Y value to read and sets PointY to 0, so its case expects 0 rather than the seeded
// 4. SetXY keeps either coordinate that is left out: 7/ stores X and keeps Y, and 2* keeps both.
TEST_F(EmptyValuesTest, ValuesLeftOutKeepTheConversationsPoint) {
  struct Case {
    const char *text;
    double x, y;
  } cases[] = {
      {"[SetX(,)]", 3, 0},
      {"[SetXY(,5)]", 3, 5},
      {"[SetXY(7/)]", 7, 4},
      {"[SetXY(2*)]", 3, 4},
  };
  for (const Case &c : cases) {
    // Seeded again for each case, since the words write to the same slot and would pass their
    // values on to the next case.
    Slot().PointX = 3;
    Slot().PointY = 4;
    // Cleared so that the check for 1 below proves this run marked the point as set, even when the
    // list supplied no value at all.
    Slot().PointSet = 0;
    EXPECT_EQ(Run(c.text), 0x8000) << c.text;
    EXPECT_EQ(Slot().PointX, c.x) << c.text;
    EXPECT_EQ(Slot().PointY, c.y) << c.text;
    EXPECT_EQ(Slot().PointSet, 1) << c.text;
  }
}

}  // namespace
