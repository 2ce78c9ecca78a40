// Error bars, fills, bar charts, bubbles, vectors, open-high-low-close charts and reference lines set by command.
#include <cstring>
#include <string>

#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "documents/reference_lines.h"
#include "word_test.h"

namespace {

using PlotStyleWordsTest = WordTest;

// Reads a fixed-width field that may be padded with blanks and need not end in a null: strnlen
// stops at the field's size. For a field of blanks only, find_last_not_of gives npos, and npos + 1
// wraps to 0, so the result is an empty string.
std::string Field(const char *text, size_t size) {
  const std::string s(text, strnlen(text, size));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Gives the OHLC rows curves 1 to 4 to link; curve 5 is then the first one refused.
void FourCurves(PlotDocument &d) { d.NumCurves = 4; }

// The values are curve, type, method and two amounts, then an optional colour and frequency. The
// method decides which array receives the amounts. Methods 0 to 3 write to the set with first
// index 0, methods 4 and 5 to the set with index 1. Curve 7 is accepted, yet its type stays 0.
TEST_F(PlotStyleWordsTest, ErrorBarStoresTheAmountOfItsKind) {
  // Each row gives the text, the result, a check of the document and, where needed, a function
  // that prepares the document before the run.
  RunCases({
      {"[ErrorBar(2,3,0,0.5,0)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ErrorBarType[0][2], 3);
         EXPECT_EQ(d.ErrorBarMethod[0][2], 0);
         EXPECT_DOUBLE_EQ(d.ErrorBarFixed[0][2], 0.5);
         // Colour and frequency were prepared as 255 and 4. Leaving them out resets both to 0
         // instead of keeping them.
         EXPECT_EQ(d.ErrorBarColor[2], 0);
         EXPECT_EQ(d.ErrorBarFrequency[2], 0);
       },
       [](PlotDocument &d) { d.ErrorBarColor[2] = 255, d.ErrorBarFrequency[2] = 4; }},
      {"[ErrorBar(2,3,1,10,0)]", 0x8000,
       [](const PlotDocument &d) {
         // Method 1 puts its 10 in the percent array, and the fixed amount stays 0.
         EXPECT_DOUBLE_EQ(d.ErrorBarPercent[0][2], 10);
         EXPECT_DOUBLE_EQ(d.ErrorBarFixed[0][2], 0);
       }},
      {"[ErrorBar(2,3,2,1,0.5)]", 0x8000,
       [](const PlotDocument &d) {
         // Method 2 uses both amounts, the first for plus and the second for minus.
         EXPECT_DOUBLE_EQ(d.ErrorBarPlus[0][2], 1);
         EXPECT_DOUBLE_EQ(d.ErrorBarMinus[0][2], 0.5);
       }},
      {"[ErrorBar(2,3,3,3.5,-1.5)]", 0x8000,
       [](const PlotDocument &d) {
         // Method 3 reads the amounts as curve numbers, rounded and not cut off: 3.5 gives 4 and
         // -1.5 gives -2. The sign is kept.
         EXPECT_EQ(d.ErrorBarSourceCurves[0][1][2], 4);
         EXPECT_EQ(d.ErrorBarSourceCurves[0][2][2], -2);
       }},
      {"[ErrorBar(2,3,4,0.5,0)]", 0x8000,
       [](const PlotDocument &d) {
         // The method is stored as 4, not renumbered from 0 within the second set, and the first
         // set's type for the same curve stays 0.
         EXPECT_EQ(d.ErrorBarType[1][2], 3);
         EXPECT_EQ(d.ErrorBarMethod[1][2], 4);
         EXPECT_DOUBLE_EQ(d.ErrorBarFixed[1][2], 0.5);
         EXPECT_EQ(d.ErrorBarType[0][2], 0);
       }},
      {"[ErrorBar(2,3,5,10,0)]", 0x8000,
       [](const PlotDocument &d) {
         // Unlike method 1, method 5 keeps its 10 in the fixed array; the percent array of this
         // set stays 0.
         EXPECT_EQ(d.ErrorBarMethod[1][2], 5);
         EXPECT_DOUBLE_EQ(d.ErrorBarFixed[1][2], 10);
         EXPECT_DOUBLE_EQ(d.ErrorBarPercent[1][2], 0);
       }},
      {"[ErrorBar(1,1,0,2,0,0x0000FF,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ErrorBarColor[1], 255);
         EXPECT_EQ(d.ErrorBarFrequency[1], 3);
       }},
      {"[ErrorBar(7,3,0,1,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ErrorBarType[0][7], 0); }},
      {"[ErrorBar()]", 0, nullptr},
      {"[ErrorBar(2,3,0,0.5)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ErrorBarType[0][2], 0); }},
      {"[ErrorBar(2,3,0,x,0)]", 0, nullptr},
      {"[ErrorBar(2,3,0,1,0,red)]", 0, nullptr},
  });
}

// The value goes straight into the document's field. One that cannot be read fails the word and
// leaves the earlier width, here 250.
TEST_F(PlotStyleWordsTest, ErrorBarSizesAreReadStraightIn) {
  RunCases({
      {"[ErrorBarWidth(300)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ErrorBarWidth, 300); }},
      {"[ErrorBarPenWidth(35)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ErrorBarPenWidth, 35); }},
      {"[ErrorBarWidth()]", 0, nullptr},
      {"[ErrorBarPenWidth()]", 0, nullptr},
      {"[ErrorBarWidth(wide)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ErrorBarWidth, 250); },
       [](PlotDocument &d) { d.ErrorBarWidth = 250; }},
  });
}

TEST_F(PlotStyleWordsTest, FillBetweenAppendsAFillRecord) {
  // Fill records are numbered from 1 to 100: from 99 the word still adds one, from 100 it fails. A
  // failure does not undo what was stored before it: the row with four values leaves the second
  // curve at 2, and the row with commas inside its label leaves the count at 1.
  RunCases({
      {"[FillBetween(1,2,-1,255,0,0)]", 0x8000,
       [](const PlotDocument &d) {
         ASSERT_EQ(d.NumFillRegions, 1);
         const FillRegion &f = d.FillRegions[1];
         EXPECT_EQ(f.FirstCurve, 1);
         EXPECT_EQ(f.SecondCurve, 2);
         // A third value of -1 gives brush style 0. The rows below give 2 and 3, which are stored
         // as the hatch style.
         EXPECT_EQ(f.BrushStyle, 0);
         // The three colour values are red, green and blue with red in the lowest byte: 255,0,0
         // gives 0xFF, 0,255,0 gives 0xFF00 and 0,0,255 gives 0xFF0000.
         EXPECT_EQ(f.FillColor, 0xFF);
         EXPECT_EQ(f.ColorBelow, 7);  // kept
       },
       [](PlotDocument &d) { d.FillRegions[1].ColorBelow = 7; }},
      {"[FillBetween(1,0,2,0,255,0)]", 0x8000,
       [](const PlotDocument &d) {
         const FillRegion &f = d.FillRegions[1];
         EXPECT_EQ(f.SecondCurve, 0);
         EXPECT_EQ(f.BrushStyle, 2);
         EXPECT_EQ(f.HatchStyle, 2);
         EXPECT_EQ(f.FillColor, 0xFF00);
       }},
      {"[FillBetween(1,-2,3,0,0,255,0.5,255,0,0,0,\"Gain\",\"Loss\")]", 0x8000,
       [](const PlotDocument &d) {
         // The long form goes on after the first colour with the reference value 0.5, a second
         // colour, the combine value and two labels. A negative second curve is stored with its
         // sign.
         const FillRegion &f = d.FillRegions[1];
         EXPECT_EQ(f.SecondCurve, -2);
         EXPECT_EQ(f.HatchStyle, 3);
         EXPECT_EQ(f.FillColor, 0xFF0000);
         EXPECT_DOUBLE_EQ(f.YRef, 0.5);
         EXPECT_EQ(f.ColorBelow, 0xFF);
         // Prepared as 1, so the 0 here comes from the command.
         EXPECT_EQ(f.FillCombine, 0);
         EXPECT_EQ(Field(d.FillLabel[1][1], 80), "Gain");
         EXPECT_EQ(Field(d.FillLabel[1][2], 80), "Loss");
       },
       [](PlotDocument &d) { d.FillRegions[1].FillCombine = 1; }},
      {"[FillBetween(1,-2,3,0,0,255,0.5,255,0,0,\"Gain\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.FillRegions[1].FillCombine, 1);  // a quote after the colours keeps the combine
         EXPECT_EQ(Field(d.FillLabel[1][1], 80), "Gain");
       },
       [](PlotDocument &d) { d.FillRegions[1].FillCombine = 1; }},
      {"[FillBetween(2,1,-1,0,0,255,\"Area\")]", 0x8000,
       [](const PlotDocument &d) {
         // A quoted text right after the first colour is taken as the first label, without the
         // values between; the second label keeps its old text.
         EXPECT_EQ(Field(d.FillLabel[1][1], 80), "Area");
         EXPECT_EQ(Field(d.FillLabel[1][2], 80), "old");
       },
       [](PlotDocument &d) { kv_StoreFieldText(d.FillLabel[1][2], 80, "old", 3); }},
      {"[FillBetween(1,2,-1,255,0,0,\"a,b,c,d\")]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumFillRegions, 1); }},
      {"[FillBetween(1,2,-1,255,0,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NumFillRegions, 100); },
       [](PlotDocument &d) { d.NumFillRegions = 99; }},
      {"[FillBetween(1,2,-1,255,0,0)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumFillRegions, 100); },
       [](PlotDocument &d) { d.NumFillRegions = 100; }},
      {"[FillBetween(1,2,-1,255)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.FillRegions[1].SecondCurve, 2); }},
  });
}

TEST_F(PlotStyleWordsTest, FillStyleAndBarChartStyle) {
  // FillStyle accepts curves 1 to 4, or -1 for all four, and refuses 0 and 5. BarChartStyle needs
  // something between its brackets: a lone comma counts as 0 and replaces the old options, while
  // empty brackets fail.
  RunCases({
      {"[FillStyle(3,5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.FillStyle[3], 5); }},
      {"[FillStyle(-1,2)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.FillStyle[1], 2);
         EXPECT_EQ(d.FillStyle[4], 2);
         // Entry 5 lies just past the four that -1 covers and must stay untouched.
         EXPECT_EQ(d.FillStyle[5], 0);
       }},
      {"[FillStyle(0,1)]", 0, nullptr},
      {"[FillStyle(5,1)]", 0, nullptr},
      {"[FillStyle(1)]", 0, nullptr},
      {"[BarChartStyle(3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.BarChartOptions, 3);
         // Style 3 turns on fill style 1 for the first two curves and leaves the third alone;
         // style 2 below clears the first curve's fill from 4 to 0.
         EXPECT_EQ(d.FillStyle[1], 1);
         EXPECT_EQ(d.FillStyle[2], 1);
         EXPECT_EQ(d.FillStyle[3], 0);
         // Prepared as -1, so the word itself must have brought it to 0.
         EXPECT_EQ(d.ExtentsState, 0);
       },
       [](PlotDocument &d) { d.ExtentsState = -1; }},
      {"[BarChartStyle(2)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.BarChartOptions, 2);
         EXPECT_EQ(d.FillStyle[1], 0);
       },
       [](PlotDocument &d) { d.FillStyle[1] = 4; }},
      {"[BarChartStyle(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.BarChartOptions, 0); },
       [](PlotDocument &d) { d.BarChartOptions = 0x1000; }},
      {"[BarChartStyle()]", 0, nullptr},
  });
}

TEST_F(PlotStyleWordsTest, BarWidthFormsAndLimits) {
  // Starting widths inside the limits, so that a kept value can be told from a limited one.
  const auto widths = [](PlotDocument &d) { d.BarWidth = 0.3, d.BarGroupWidth = 0.7; };
  // Builds the check for one row. The inner function captures the two numbers by value because it
  // is called after this one has returned.
  const auto check = [](double bar, double group) {
    return [bar, group](const PlotDocument &d) {
      EXPECT_DOUBLE_EQ(d.BarWidth, bar);
      EXPECT_DOUBLE_EQ(d.BarGroupWidth, group);
    };
  };
  // Both widths are held between 0.01 and 1: 0 and -1 become 0.01, 2 and 5 become 1. An empty
  // place keeps its value, but a comma after the first width still brings the group width within
  // the limits: (0.4,,) turns 7 into 1, while (-1) without a comma leaves the 7.
  RunCases({
      {"[BarWidth(0.5)]", 0x8000, check(0.5, 0.7), widths},
      {"[BarWidth(,2)]", 0x8000, check(0.3, 1), widths},
      {"[BarWidth(0,0.25)]", 0x8000, check(0.01, 0.25), widths},
      {"[BarWidth(5,0.5)]", 0x8000, check(1, 0.5), widths},
      {"[BarWidth(0.4,,)]", 0x8000, check(0.4, 1), [](PlotDocument &d) { d.BarGroupWidth = 7; }},
      {"[BarWidth(-1)]", 0x8000, check(0.01, 7), [](PlotDocument &d) { d.BarGroupWidth = 7; }},
      {"[BarWidth()]", 0, check(0.3, 0.7), widths},
      {"[BarWidth(wide)]", 0, check(0.3, 0.7), widths},
  });
}

TEST_F(PlotStyleWordsTest, BubblesReadTheRecordInFileOrder) {
  // The first value picks the record and must lie in 1 to 100; 0 and 101 are refused. The rest
  // fill the record from its start, and a shorter list is accepted if it gives at least the symbol
  // and amplitude curve.
  RunCases({
      {"[Bubbles(1,5,2,50,300)]", 0x8000,
       [](const PlotDocument &d) {
         const BubbleSettings &b = d.Bubbles[1];
         EXPECT_EQ(b.Symbol, 5);
         EXPECT_EQ(b.AmplitudeCurve, 2);
         EXPECT_DOUBLE_EQ(b.SizeLow, 50);
         EXPECT_DOUBLE_EQ(b.SizeHigh, 300);
         // The short list ends before these, so the prepared 9 and 8 stay. The flags do not: left
         // out, they go from 6 to 1.
         EXPECT_EQ(b.ColorLow, 9);
         EXPECT_DOUBLE_EQ(b.LimitHigh, 8);
         EXPECT_EQ(b.Flags, 1);
         // The mark belongs to the curve that supplies the amplitudes, 2, and not to the curve
         // drawn as bubbles.
         EXPECT_EQ(d.HoldsBubbleValues[2], 1);
       },
       [](PlotDocument &d) { d.Bubbles[1].ColorLow = 9, d.Bubbles[1].LimitHigh = 8, d.Bubbles[1].Flags = 6; }},
      {"[Bubbles(1,5,2,50,300,255,65280,0,10,6)]", 0x8000,
       [](const PlotDocument &d) {
         const BubbleSettings &b = d.Bubbles[1];
         EXPECT_EQ(b.ColorHigh, 65280);
         EXPECT_DOUBLE_EQ(b.LimitHigh, 10);
         // Flags given as the last value are stored as they are.
         EXPECT_EQ(b.Flags, 6);
       }},
      {"[Bubbles(1,5,200)]", 0x8000,
       [](const PlotDocument &d) {
         // An amplitude curve of 200 is out of range: the word still succeeds, but symbol and
         // curve are both set to 0.
         EXPECT_EQ(d.Bubbles[1].Symbol, 0);
         EXPECT_EQ(d.Bubbles[1].AmplitudeCurve, 0);
       }},
      {"[Bubbles(1,5,0)]", 0x8000,
       [](const PlotDocument &d) {
         // Amplitude curve 0 is allowed and keeps the symbol; no mark is set for entry 0.
         EXPECT_EQ(d.Bubbles[1].Symbol, 5);
         EXPECT_EQ(d.HoldsBubbleValues[0], 0);
       }},
      {"[Bubbles(0,5,2)]", 0, nullptr},
      {"[Bubbles(101,5,2)]", 0, nullptr},
      {"[Bubbles(1)]", 0, nullptr},
      {"[Bubbles(1,5,2,big)]", 0, nullptr},
  });
}

TEST_F(PlotStyleWordsTest, VectorWordsSetTheCurveRecordAndOptions) {
  // VectorPlot and VectorPlotColors accept records 1 and 2 and refuse 3. The number of colours may
  // not be 1 or 9.
  RunCases({
      {"[VectorPlot(1,2,3)]", 0x8000,
       [](const PlotDocument &d) {
         const VectorSettings &v = d.Vectors[1];
         EXPECT_EQ(v.AngleCurve, 2);
         EXPECT_EQ(v.MagnitudeCurve, 3);
         // What the short form leaves out gets defaults: colours -1, lengths 250 and 500, two
         // colours and a zero magnitude, replacing the prepared 5 and 3. Only the heading keeps
         // its old text.
         EXPECT_EQ(v.Colors[0], -1);
         EXPECT_EQ(v.Colors[1], -1);
         EXPECT_EQ(v.LengthLow, 250);
         EXPECT_EQ(v.LengthHigh, 500);
         EXPECT_EQ(v.NumColors, 2);
         EXPECT_DOUBLE_EQ(v.Magnitudes[1], 0);
         // The marks are set on the curves that supply the angles and magnitudes, 2 and 3, not on
         // the plotted curve 1.
         EXPECT_EQ(d.HoldsVectorAngles[2], 1);
         EXPECT_EQ(d.HoldsVectorMagnitudes[3], 1);
         EXPECT_EQ(Field(v.Heading, 80), "Old");
       },
       [](PlotDocument &d) {
         d.Vectors[1].NumColors = 5, d.Vectors[1].Magnitudes[1] = 3;
         kv_StoreFieldText(d.Vectors[1].Heading, 80, "Old", 3);
       }},
      {"[VectorPlot(2,3,4,255,65280,100,900,\"Speed\")]", 0x8000,
       [](const PlotDocument &d) {
         const VectorSettings &v = d.Vectors[2];
         EXPECT_EQ(v.Colors[1], 65280);
         EXPECT_EQ(v.LengthHigh, 900);
         // Compared without Field: the heading must end in a null right after the text, with no
         // blanks behind it.
         EXPECT_STREQ(v.Heading, "Speed");
       }},
      {"[VectorPlot(3,2,3)]", 0, nullptr},
      {"[VectorPlot()]", 0, nullptr},
      {"[VectorPlotColors(1,3,255,65280,16711680,0,5,10)]", 0x8000,
       [](const PlotDocument &d) {
         const VectorSettings &v = d.Vectors[1];
         // The count comes first, then that many colours, then that many magnitudes: with 3, the
         // colours are 255, 65280 and 16711680 and the magnitudes 0, 5 and 10. If the list ends
         // after the colours, the old magnitudes stay, as the next row shows with 4.
         EXPECT_EQ(v.NumColors, 3);
         EXPECT_EQ(v.Colors[2], 16711680);
         EXPECT_DOUBLE_EQ(v.Magnitudes[1], 5);
         EXPECT_DOUBLE_EQ(v.Magnitudes[2], 10);
       }},
      {"[VectorPlotColors(1,2,1,2)]", 0x8000,
       [](const PlotDocument &d) { EXPECT_DOUBLE_EQ(d.Vectors[1].Magnitudes[0], 4); },
       [](PlotDocument &d) { d.Vectors[1].Magnitudes[0] = 4; }},
      {"[VectorPlotColors(1,9)]", 0, nullptr},
      {"[VectorPlotColors(1,1)]", 0, nullptr},
      {"[VectorPlotColors(3,2,1,2)]", 0, nullptr},
      {"[VectorPlotOptions(0x13,100,20)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.VectorPlotOptions, 0x13);
         EXPECT_EQ(d.VectorArrowHeight, 100);
         EXPECT_EQ(d.VectorLineWidth, 20);
       }},
      {"[VectorPlotOptions()]", 0, nullptr},
  });
}

TEST_F(PlotStyleWordsTest, OhlcLinksItsCurves) {
  RunCases({
      {"[OHLC(1,2,3,4,17,65280,255)]", 0x8000,
       [](const PlotDocument &d) {
         const OhlcSettings &s = d.OHLCGroup[1];
         EXPECT_EQ(s.HighCurve, 2);
         EXPECT_EQ(s.CloseCurve, 4);
         EXPECT_EQ(s.Flags, 17);
         EXPECT_EQ(s.UpColor, 65280);
         EXPECT_EQ(s.DownColor, 255);
         // The curve that owns the group gets role 1, and the curves linked to it get role 2.
         EXPECT_EQ(d.OHLCRole[1], 1);
         EXPECT_EQ(d.OHLCRole[2], 2);
         EXPECT_EQ(d.OHLCRole[4], 2);
       },
       FourCurves},
      {"[OHLC(1,2,3,4,0,0,0)][OHLC(1,3,0,0,0,0,0)]", 0x8000,
       [](const PlotDocument &d) {
         // The second command links only curve 3, so the roles left on curves 2 and 4 by the first
         // must be cleared. With the other links at 0, curve 1 does not keep its role 1 either.
         EXPECT_EQ(d.OHLCRole[1], 0);
         EXPECT_EQ(d.OHLCRole[2], 0);
         EXPECT_EQ(d.OHLCRole[3], 2);
         EXPECT_EQ(d.OHLCRole[4], 0);
       },
       FourCurves},
      {"[OHLC(5,2,3,4,0,0,0)]", 0, nullptr, FourCurves},
      {"[OHLC()]", 0, nullptr},
      {"[OHLC(1,2,x)]", 0, nullptr},
  });
}

TEST_F(PlotStyleWordsTest, ReferenceLinesAreAddedAndDeleted) {
  // Puts every entry in its initial state, with width 30 and flags 0, which the rows on left-out
  // values and on deleting compare with.
  const auto reset = [](PlotDocument &d) {
    for (ReferenceLine &line : d.RefLines) kv_InitRefLine(line);
  };
  // A line needs five values, and with 100 lines present another is refused. The quoted text is
  // optional and is looked for only within its own command: the "x" of the XAxisLabel that follows
  // does not become the line's text.
  RunCases({
      {"[RefLine(1,1,255,20,0.5,\"Limit\")]", 0x8000,
       [](const PlotDocument &d) {
         ASSERT_EQ(d.NumRefLines, 1);
         const ReferenceLine &r = d.RefLines[1];
         // The second value changes bit 0x02 of the flags: 1 sets it, so 1 becomes 3, and 2 clears
         // it, so 0x17 becomes 0x15. Flags of 0x88 stay as given even with a 1.
         EXPECT_EQ(r.RefLineFlags, 3);
         EXPECT_EQ(r.RefLineColor, 255);
         EXPECT_EQ(r.RefLineWidth, 20);
         EXPECT_DOUBLE_EQ(r.RefLineValue, 0.5);
         EXPECT_EQ(Field(r.RefLineText, 80), "Limit");
       },
       reset},
      {"[RefLine(0x17,2,0,,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.RefLines[1].RefLineFlags, 0x15);
         // The width's place is empty, so the initial 30 remains.
         EXPECT_EQ(d.RefLines[1].RefLineWidth, 30);
         EXPECT_EQ(Field(d.RefLines[1].RefLineText, 80), "");
       },
       reset},
      {"[RefLine(0x88,1,0,30,2)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.RefLines[1].RefLineFlags, 0x88); },
       reset},
      {"[RefLine(1,1,255,20,0.5)][XAxisLabel(\"x\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(Field(d.RefLines[1].RefLineText, 80), ""); }, reset},
      {"[RefLine(1,1)]", 0, nullptr},
      {"[RefLine(1,1,red,20,0.5)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumRefLines, 0); }, reset},
      {"[RefLine(1,1,255,20,0.5)]", 0, nullptr, [](PlotDocument &d) { d.NumRefLines = 100; }},
      {"[RefLine(1,1,255,20,0.5,\"L\")][DeleteRefLine(1)]", 0x8000,
       [](const PlotDocument &d) {
         // Deleting the last line also returns its entry to the initial state.
         EXPECT_EQ(d.NumRefLines, 0);
         EXPECT_EQ(d.RefLines[1].RefLineFlags, 0);
         EXPECT_EQ(d.RefLines[1].RefLineWidth, 30);
       },
       reset},
      {"[RefLine(1,1,1,20,1)][RefLine(1,1,2,20,2)][RefLine(1,1,3,20,3)][DeleteRefLine(2)]", 0x8000,
       [](const PlotDocument &d) {
         ASSERT_EQ(d.NumRefLines, 2);
         EXPECT_EQ(d.RefLines[1].RefLineColor, 1);
         EXPECT_EQ(d.RefLines[2].RefLineColor, 3);
         EXPECT_EQ(d.RefLines[3].RefLineColor, 0);
       },
       reset},
      {"[RefLine(1,1,1,20,1)][RefLine(1,1,2,20,2)][DeleteRefLine(0)]", 0x8000,
       [](const PlotDocument &d) {
         // An index of 0 deletes the last line. With no lines it does nothing and still succeeds,
         // as does an index past the end.
         ASSERT_EQ(d.NumRefLines, 1);
         EXPECT_EQ(d.RefLines[1].RefLineColor, 1);
       },
       reset},
      {"[RefLine(1,1,1,20,1)][RefLine(1,1,2,20,2)][DeleteRefLine(-1)]", 0x8000,
       [](const PlotDocument &d) {
         // An index of -1 deletes all lines and initialises their entries.
         EXPECT_EQ(d.NumRefLines, 0);
         EXPECT_EQ(d.RefLines[2].RefLineColor, 0);
       },
       reset},
      {"[DeleteRefLine(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NumRefLines, 0); }},
      {"[DeleteRefLine(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NumRefLines, 2); },
       [](PlotDocument &d) { d.NumRefLines = 2; }},
      {"[DeleteRefLine()]", 0, nullptr},
  });
}

TEST_F(PlotStyleWordsTest, ShadowsNeedsAllThreeValues) {
  RunCases({
      {"[Shadows(1,2,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ShadowParams[0], 1);
         EXPECT_EQ(d.ShadowParams[2], 3);
       }},
      {"[Shadows(1,2)]", 0,
       [](const PlotDocument &d) {
         // The values are stored as they are read, so the failing word has already changed the
         // second one; the third keeps its 0.
         EXPECT_EQ(d.ShadowParams[1], 2);
         EXPECT_EQ(d.ShadowParams[2], 0);
       }},
      {"[Shadows()]", 0, nullptr},
      {"[Shadows(1,x,3)]", 0, nullptr},
  });
}

TEST_F(PlotStyleWordsTest, ShadowsDoesNotRedraw) {
  ASSERT_EQ(Run("[Shadows(1,0,0)]"), 0x8000);
  EXPECT_TRUE(refreshed_.empty());
  // BarWidth is the counterpart: it does record a refresh, which shows that the empty list after
  // Shadows means no redraw and not a recorder that never fills.
  ASSERT_EQ(Run("[BarWidth(0.5)]"), 0x8000);
  EXPECT_FALSE(refreshed_.empty());
}

}  // namespace
