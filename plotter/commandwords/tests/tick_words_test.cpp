// Ticks, grids, number formats and date pictures set by command.
#include <cmath>
#include <cstring>
#include <numbers>

#include "word_test.h"

namespace {

class TickWordsTest : public WordTest {};

// Fills the entries with numbers that differ both from the zeros of a reset document and from the
// values the command texts store there, so a kept entry can be told from a written one.
// TickInterval[3] is left at 0.
void Counts(PlotDocument &d) {
  d.Settled.NumTicks[1] = d.Settled.NumTicks[2] = d.Settled.NumTicks[3] = 7;
  d.Settled.TickInterval[1] = d.Settled.TickInterval[2] = 3;
}

// A failing word is not rolled back: NumTicks(1,x) gives 0, yet TickMethod is already 1, because
// the handler stores the method before it reads the counts. In polar scale (ScaleType 8) mode 2
// turns 45 degrees into pi/4, while mode 1 stores 45 as it is.
TEST_F(TickWordsTest, TickSpacingByCountOrInterval) {
  RunCases({
      {"[NumTicks(1,5,,,,)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.TickMethod, 1);
         EXPECT_EQ(d.Settled.NumTicks[1], 5);
         // The empty Y and Z counts keep the prepared 7, and the surplus commas after them do no
         // harm.
         EXPECT_EQ(d.Settled.NumTicks[2], 7);
         EXPECT_EQ(d.Settled.NumTicks[3], 7);
       },
       Counts},
      {"[NumTicks(0,5)]", 0x8000,
       [](const PlotDocument &d) {
         // TickMethod starts at 2, so the 0 must come from the word. With a first value of 0 the
         // counts are not read, which is why 5 does not replace 7.
         EXPECT_EQ(d.TickMethod, 0);
         EXPECT_EQ(d.Settled.NumTicks[1], 7);
       },
       [](PlotDocument &d) {
         Counts(d);
         d.TickMethod = 2;
       }},
      {"[NumTicks(1,4,3,2)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Settled.NumTicks[3], 2); }, Counts},
      {"[NumTicks(1,x)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.TickMethod, 1); }, Counts},
      {"[NumTicks()]", 0, nullptr},
      {"[NumTicks(1,5", 0, nullptr},
      {"[TickInterval(1,0.5,0.25)]", 0x8000,
       [](const PlotDocument &d) {
         // Mode 1 ends as method 2 as well: method 1 stands for fixed counts and method 2 for
         // fixed intervals.
         EXPECT_EQ(d.TickMethod, 2);
         EXPECT_EQ(d.Settled.TickInterval[1], 0.5);
         EXPECT_EQ(d.Settled.TickInterval[2], 0.25);
         EXPECT_EQ(d.Settled.TickInterval[3], 1);  // a Z interval of 0 becomes 1
       }},
      {"[TickInterval(2,45)]", 0x8000,
       [](const PlotDocument &d) { EXPECT_DOUBLE_EQ(d.Settled.TickInterval[1], std::numbers::pi / 4); },
       [](PlotDocument &d) { d.ScaleType = 8; }},
      {"[TickInterval(1,45)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Settled.TickInterval[1], 45); },
       [](PlotDocument &d) { d.ScaleType = 8; }},
      {"[TickInterval(0)]", 0x8000,
       [](const PlotDocument &d) {
         // Mode 0 changes the method alone, and the prepared interval of 3 stays in the field.
         EXPECT_EQ(d.TickMethod, 0);
         EXPECT_EQ(d.Settled.TickInterval[1], 3);
       },
       [](PlotDocument &d) {
         Counts(d);
         d.TickMethod = 2;
       }},
      {"[TickInterval(1)]", 0x8000,
       [](const PlotDocument &d) {
         // A nonzero mode with no interval after it succeeds without touching the method or the
         // intervals, so method 1 from the setup remains.
         EXPECT_EQ(d.TickMethod, 1);
         EXPECT_EQ(d.Settled.TickInterval[1], 3);
       },
       [](PlotDocument &d) {
         Counts(d);
         d.TickMethod = 1;
       }},
      {"[TickInterval(1,,9)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.Settled.TickInterval[1], 3);
         EXPECT_EQ(d.Settled.TickInterval[2], 9);
       },
       Counts},
      {"[TickInterval(1,a)]", 0, nullptr},
      {"[TickMarks(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.TickOptions, 1); }},
      {"[TickMarks(7,80,40)]", 0x8000,
       [](const PlotDocument &d) {
         // Placement is held to 1..3, so 7 is stored as 3.
         EXPECT_EQ(d.TickOptions, 3);
         EXPECT_EQ(d.TickLength, 80);
         EXPECT_EQ(d.MinorTickLength, 40);
       }},
      {"[TickMarks(2,,30)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.TickLength, 60);
         EXPECT_EQ(d.MinorTickLength, 30);
       },
       [](PlotDocument &d) { d.TickLength = 60; }},
  });
}

// Some of these words hold a value to a range and others store it as given: LogTicks 9 becomes 3,
// DecimalDigits 20 and -5 become 12 and -1, but GridLinesOnTop keeps 5. GridLineType(1,9) succeeds
// without storing, so the prepared type 1 must survive. Slot 1 of DecimalDigits lands in
// decimalplaces[2], one above its number.
TEST_F(TickWordsTest, GridAndTickSettersClampAndStore) {
  RunCases({
      {"[LogTicks(9)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LogTicks, 3); }},
      {"[LogTicks(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LogTicks, 2); },
       [](PlotDocument &d) { d.LogTicks = 2; }},
      {"[LogTicks()]", 0, nullptr},
      {"[GridLinesOnTop(5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.GridLinesOnTop, 5); }},
      {"[ShowDate(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Date, 1); }},
      {"[ShowDate(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Date, 0); },
       [](PlotDocument &d) { d.Date = 40000; }},
      {"[IndependentTicks(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.IndependentTicks, 1); }},
      {"[SplitDateTime(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SplitDateTime, 1); }},
      {"[DecimalDigits(1,20)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.decimalplaces[2], 12); }},
      {"[DecimalDigits(1,-5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.decimalplaces[2], -1); }},
      {"[DecimalDigits(1)]", 0, nullptr},
      {"[DecimalDigits(4,2)]", 0, nullptr},
      {"[GridLineType(3,2)]", 0, nullptr},
      {"[GridLineType(1,9)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.MajorGridLineType, 1); },
       [](PlotDocument &d) { d.MajorGridLineType = 1; }},
      {"[GridLineType(2,5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.MinorGridLineType, 5); }},
      {"[GridLineType(2)]", 0, nullptr},
      {"[DenseGridLines(1)]", 0x8000,
       [](const PlotDocument &d) {
         // A lone 1 is read as a switch and becomes density 4 on both axes.
         EXPECT_EQ(d.MinorGridLines[1], 4);
         EXPECT_EQ(d.MinorGridLines[2], 4);
       }},
      {"[DenseGridLines(1,1)]", 0x8000,
       [](const PlotDocument &d) {
         // With a comma in the list both numbers are densities, so 1 stays 1.
         EXPECT_EQ(d.MinorGridLines[1], 1);
         EXPECT_EQ(d.MinorGridLines[2], 1);
       }},
      {"[DenseGridLines(2.5)]", 0, nullptr},
      {"[GridLines(9)]", 0x8000, nullptr},
      {"[GridLines()]", 0, nullptr},
  });
}

// Slots 0 to 3 write to array index slot + 1. NumberFormat(2,1,x) fails at the decimals but leaves
// the code 1 it has already stored.
TEST_F(TickWordsTest, NumberFormatsOfEachSlot) {
  RunCases({
      {"[NumberFormat(0,12)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumberFormatX, 12);
         // The list ends after the code, so the decimals keep the prepared 2.
         EXPECT_EQ(d.decimalplaces[1], 2);
       },
       [](PlotDocument &d) { d.decimalplaces[1] = 2; }},
      {"[NumberFormat(3,5,2,1,2)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumberFormatY2, 5);
         EXPECT_EQ(d.decimalplaces[4], 2);
         EXPECT_EQ(d.ThousandsSeparators[4], 1);
         EXPECT_EQ(d.LabelDir[4], 2);
       }},
      {"[NumberFormat(1,,3)]", 0x8000,
       [](const PlotDocument &d) {
         // The empty code ends the reading: the old code 4 is kept, and the 3 behind it never
         // reaches decimalplaces[2].
         EXPECT_EQ(d.NumberFormatY, 4);
         EXPECT_EQ(d.decimalplaces[2], 0);
       },
       [](PlotDocument &d) { d.NumberFormatY = 4; }},
      {"[NumberFormat(2,1,2,3,x)]", 0x8000,
       [](const PlotDocument &d) {
         // Direction is the last field, and an unreadable value there is tolerated: the word
         // succeeds and the separators read before it stay stored.
         EXPECT_EQ(d.ThousandsSeparators[3], 3);
         EXPECT_EQ(d.LabelDir[3], 0);
       }},
      {"[NumberFormat(1,3,40)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.decimalplaces[2], 12); }},
      {"[NumberFormat(1,3,-9)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.decimalplaces[2], -1); }},
      {"[NumberFormat(2,1,x)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumberFormatZ, 1); }},
      {"[NumberFormat(4,0)]", 0, nullptr},
      {"[NumberFormat(-1,0)]", 0, nullptr},
      {"[NumberFormat()]", 0, nullptr},
  });
}

TEST_F(TickWordsTest, ADateFormatThatDoesNotFitTheDataFallsBack) {
  // An X range this large does not fit date format 6, so the check after the store sets the format
  // back to 0 although the word itself succeeds.
  Doc().CurveXMin[0] = 1e9;
  Doc().CurveXMax[0] = 2e9;
  ASSERT_EQ(Run("[NumberFormat(0,6)]"), 0x8000);
  EXPECT_EQ(Doc().NumberFormatX, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Number Formats");
  // With ErrorMode 0 the format is still reset, but no further box appears, so the count stays at
  // the one from the first run.
  Slot().ErrorMode = 0;
  ASSERT_EQ(Run("[NumberFormat(0,6)]"), 0x8000);
  EXPECT_EQ(Doc().NumberFormatX, 0);
  EXPECT_EQ(boxes_.size(), 1u);
}

// The fields hold 32 characters with the NUL: 31 letters fit whole and 40 are cut to 31. An empty
// picture clears the old one, and a picture without its closing quote fails.
TEST_F(TickWordsTest, DateAndTimePictures) {
  RunCases({
      {"[DateFormat(\"dd MMM yyyy\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_STREQ(d.DateFormat, "dd MMM yyyy"); }},
      {"[DateFormat(\"\")]", 0x8000, [](const PlotDocument &d) { EXPECT_STREQ(d.DateFormat, ""); },
       [](PlotDocument &d) { std::strcpy(d.DateFormat, "yyyy"); }},
      {"[TimeFormat(\"" + std::string(31, 'h') + "\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(std::string(d.TimeFormat), std::string(31, 'h')); }},
      {"[TimeFormat(\"" + std::string(40, 'h') + "\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(std::string(d.TimeFormat), std::string(31, 'h')); }},
      {"[DateFormat(\"dd)]", 0, nullptr},
  });
}

}  // namespace
