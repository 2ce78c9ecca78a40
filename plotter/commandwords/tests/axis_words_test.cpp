// Axis extents, axis styles and switches set by command.
#include "commands/active_document.h"
#include "dde/added_points.h"
#include "documents/document_table.h"
#include "word_test.h"

namespace {

// Runs command texts against a plot document and checks the result word together with the fields
// the command leaves behind: extents and their manual copies, axis switches, the scale type and
// the pan fraction. Most tests hand a table to RunCases, where a row holds the text, the expected
// result, a check of the document and a setup applied before the command; the last two may be left
// out. An accepted command gives 0x8000 and a refused one 0. The other tests call Run themselves
// and read boxes_ or refreshed_, which collect what the commands showed and redrew.
class AxisWordsTest : public WordTest {};

// An automatically scaled XY document whose settled data extents run X 1..9, Y axis 1 -2..2 and Y axis 2 10..20.
void AutomaticData(PlotDocument &d) {
  d.ExtentsState = 1;
  d.DataXMin = 1;
  d.DataXMax = 9;
  d.Settled.YDataLow[1] = -2;
  d.Settled.YDataHigh[1] = 2;
  d.Settled.YDataLow[2] = 10;
  d.Settled.YDataHigh[2] = 20;
  // Y axis 2 gets drawn extents as well as data extents, so a command that names only X and Y axis
  // 1 can be shown to leave 10..20 alone.
  d.Settled.ExtentYLow[2] = 10;
  d.Settled.ExtentYHigh[2] = 20;
}

TEST_F(AxisWordsTest, ManualScaleFixesTheExtents) {
  RunCases({
      {"[ManualScale(0,-1.25,6.5,1.25)]", 0x8000,
       [](const PlotDocument &d) {
         // The arguments run low X, low Y, high X, high Y, so (0,-1.25,6.5,1.25) means X 0..6.5
         // and Y -1.25..1.25. Both the settled extents and the manual copies must take them.
         EXPECT_EQ(d.Settled.ExtentXLow, 0);
         EXPECT_EQ(d.Settled.ExtentXHigh, 6.5);
         EXPECT_EQ(d.Settled.ExtentYLow[1], -1.25);
         EXPECT_EQ(d.ManualYHigh[1], 1.25);
         EXPECT_EQ(d.ManualXHigh, 6.5);
         EXPECT_EQ(d.Settled.ExtentYLow[2], 10);  // Y axis 2 kept
         EXPECT_EQ(d.ManualScaleFlags, 255);
       },
       AutomaticData},
      {"[ManualScale(-30,,10,,)]", 0x8000,
       [](const PlotDocument &d) {
         // Only the X ends are given here. The omitted Y ends come from the data range -2..2,
         // because the document was still scaled automatically.
         EXPECT_EQ(d.Settled.ExtentXLow, -30);
         EXPECT_EQ(d.Settled.ExtentXHigh, 10);
         EXPECT_EQ(d.Settled.ExtentYLow[1], -2);  // the data's range
         EXPECT_EQ(d.Settled.ExtentYHigh[1], 2);
         EXPECT_EQ(d.WorkingYHigh[1], 2);
       },
       AutomaticData},
      {"[ManualScale(-30,,10,,)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.Settled.ExtentYLow[1], -5);  // an already manual document keeps its Y extents
         EXPECT_EQ(d.Settled.ExtentYHigh[1], 5);
       },
       [](PlotDocument &d) {
         AutomaticData(d);
         // The text is the same as in the row before; only this flag and the -5..5 extents differ.
         // An omitted end therefore falls back on the current extents once the document is manual,
         // not on the data's -2..2.
         d.ManualScaleFlags = 255;
         d.Settled.ExtentYLow[1] = -5;
         d.Settled.ExtentYHigh[1] = 5;
       }},
      {"[ManualScale()]", 0x8000,
       [](const PlotDocument &d) {
         // With no arguments the X ends come from DataXMin and DataXMax, 1..9, and the document
         // still becomes manual.
         EXPECT_EQ(d.Settled.ExtentXLow, 1);
         EXPECT_EQ(d.Settled.ExtentXHigh, 9);
         EXPECT_EQ(d.ManualScaleFlags, 255);
       },
       AutomaticData},
      {"[ManualScale(0,0,1,1,3,3)]", 0x8000,
       [](const PlotDocument &d) {
         // Equal ends are accepted for Y axis 2, although equal X ends (5 and 5) are refused
         // further down unless ScaleType is 8.
         EXPECT_EQ(d.Settled.ExtentYLow[2], 3);
         EXPECT_EQ(d.Settled.ExtentYHigh[2], 3);
       }},
      {"[ManualScale(0,0,1,1,3,3)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ManualScaleFlags, 0); },
       [](PlotDocument &d) { d.YAxisType = 2; }},
      {"[ManualScale(0,0,1,1,3,3)]", 0, nullptr, [](PlotDocument &d) { d.DocumentKind = kKindGrid; }},
      {"[ManualScale(0,0,1,1,3,4)]", 0x8000,
       [](const PlotDocument &d) {
         // In a grid document the fifth and sixth numbers set Z instead of Y axis 2, which stays
         // at 0. An equal pair such as 3,3 is refused there, as the row above shows.
         EXPECT_EQ(d.Settled.ExtentZLow, 3);
         EXPECT_EQ(d.ManualZHigh, 4);
         EXPECT_EQ(d.Settled.ExtentYLow[2], 0);
       },
       [](PlotDocument &d) { d.DocumentKind = kKindGrid; }},
      {"[ManualScale(5,0,5,1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ManualXLow, 0); }},
      {"[ManualScale(5,0,5,1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Settled.ExtentXLow, 5); },
       [](PlotDocument &d) { d.ScaleType = 8; }},
      {"[ManualScale(0,=1/0,1,1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ManualScaleFlags, 0); }},
      {"[ManualScale(0,a,1,1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ManualScaleFlags, 0); }},
      {"[ManualScale(0,0,1,1)", 0, nullptr},
  });
}

// Extents that cannot be drawn leave an automatically scaled document and a manually scaled one as they were.
TEST_F(AxisWordsTest, ExtentsPastTheDataRangeAreRefused) {
  auto manual = [](PlotDocument &d) {
    AutomaticData(d);
    d.ManualScaleFlags = 255;
  };
  // The rows put the excess in all axes, in X alone, in Y alone and in a grid's Z. The span of
  // -1e308..1e308 would itself overflow a double, so the ends have to be tested before they are
  // subtracted.
  RunRefusals({
      {"[ManualScale(-1e308,-1e308,1e308,1e308,-1e308,1e308)]", "ManualScale", AutomaticData},
      {"[ManualScale(0,0,1e151,1)]", "ManualScale", AutomaticData},
      {"[ManualScale(0,-1e200,1,1)]", "ManualScale", manual},
      {"[ManualScale(0,0,1,1,-1e300,1e300)]", "ManualScale", [](PlotDocument &d) { d.DocumentKind = kKindGrid; }},
  });
  boxes_.clear();
  ASSERT_EQ(Run("[ManualScale(0,0,1e151,1)]"), 0);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].text, "Extents must be numbers between -1e+150 and 1e+150.");
}

TEST_F(AxisWordsTest, EqualExtentsAreReportedUnderTheirOwnCaption) {
  // X runs 1..2 but Y runs 1..1. The specific message comes first and the interpreter's general
  // report second, so the order of the boxes matters.
  ASSERT_EQ(Run("[ManualScale(1,1,2,1)]"), 0);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].caption, "ManualScale command");
  EXPECT_EQ(boxes_[0].text, "Extents cannot be equal in ManualScale command.");
  EXPECT_EQ(boxes_[1].caption, "Error processing this command:");
}

TEST_F(AxisWordsTest, SimpleSettersStoreClampAndMark) {
  // Numbers out of range are clamped, not refused: axis type 9 becomes 4 and -1 becomes 0, while a
  // switch given 5 or 7 becomes 1 and -5 becomes 0. Colours are packed with red lowest, red + 256
  // * green + 65536 * blue, so (0,1,256) gives 256 + 16777216 = 16777472. PolarPlotStyle replaces
  // the whole value, 0x404 becoming 3. InvertAxis is accepted but changes nothing when ScaleType
  // is 8.
  RunCases({
      {"[AxisType(9)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.GridType, 4); }},
      {"[AxisType(-1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.GridType, 0); },
       [](PlotDocument &d) { d.GridType = 2; }},
      {"[AxisType()]", 0, nullptr},
      {"[AxisType(,)]", 0, nullptr},
      {"[AxisArrowheads(7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Arrowheads, 7); }},
      {"[AxisColor(255,0,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.AxisColor, 0xFF); }},
      {"[AxisColor(0,0,255)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.AxisColor, 0xFF0000); }},
      {"[AxisColor(0,1,256)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.AxisColor, 16777472); }},
      {"[AxisColor(0,1,256)", 0, nullptr},
      {"[NSEW(7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NSEW, 1); }},
      {"[NSEW(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NSEW, 0); }, [](PlotDocument &d) { d.NSEW = 1; }},
      {"[PolarPlotStyle(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.PolarOptions, 3); },
       [](PlotDocument &d) { d.PolarOptions = 0x404; }},
      {"[PolarPlotStyle(x)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.PolarOptions, 0); },
       [](PlotDocument &d) { d.PolarOptions = 0x404; }},
      {"[InvertAxis(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.InvertAxis, 3); }},
      {"[InvertAxis(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.InvertAxis, 0); },
       [](PlotDocument &d) { d.ScaleType = 8; }},
      {"[YAxisHorizontal(5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.HorzYAxis, 1); }},
      {"[Y2TopDown(-5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.TopDownY2, 0); },
       [](PlotDocument &d) { d.TopDownY2 = 1; }},
      {"[AutoScale()]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ManualScaleFlags, 0); },
       [](PlotDocument &d) { d.ManualScaleFlags = 255; }},
      {"[AutoSize()]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.UserSize, 0); },
       [](PlotDocument &d) { d.UserSize = 1; }},
  });
}

TEST_F(AxisWordsTest, SwitchesMarkTheDocumentOnlyWhenTheyChange) {
  // The rows depend on their order: each starts from the switch the previous one left, so the
  // repeated text is the one that must redraw nothing. The numbers are the documents expected to
  // be redrawn.
  struct {
    const char *text;
    std::vector<int> redrawn;
  } cases[] = {
      {"[YAxisHorizontal(1)]", {1}}, {"[YAxisHorizontal(1)]", {}},   {"[DeferMinMaxCheck(1)]", {1}},
      {"[DeferMinMaxCheck(1)]", {}}, {"[DeferMinMaxCheck(0)]", {1}}, {"[DeferMinMaxCheck(0)]", {}},
      {"[InvertAxis(1)]", {1}},
  };
  for (const auto &c : cases) {
    refreshed_.clear();
    EXPECT_EQ(Run(c.text), 0x8000) << c.text;
    EXPECT_EQ(refreshed_, c.redrawn) << c.text;
  }
  // The loop left the switch at 0, so this command is a real change, and it must also bring
  // ExtentsState from -1 to 0.
  Doc().ExtentsState = -1;
  ASSERT_EQ(Run("[DeferMinMaxCheck(1)]"), 0x8000);
  EXPECT_EQ(Doc().ExtentsState, 0);
  EXPECT_EQ(Doc().DeferMinMaxCheck, 1);
}

}  // namespace

namespace {

TEST_F(AxisWordsTest, ScaleChangesTheScaleTypeOrTheLogarithmicAxesOf3DData) {
  RunCases({
      {"[Scale(4)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ScaleType, 4); }},
      {"[Scale(8)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ScaleType, 8);
         EXPECT_EQ(d.PolarAngleUnit, 1);  // a polar document in degrees stays so
       },
       [](PlotDocument &d) {
         d.ScaleType = 8;
         d.PolarAngleUnit = 1;
       }},
      {"[Scale(17)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ScaleType, 1); }},
      {"[Scale()]", 0, nullptr},
      {"[Scale(x)]", 0, nullptr},
      {"[Scale(5)]", 0x8000,
       [](const PlotDocument &d) {
         // For a grid the argument holds bits for the logarithmic axes, stored one byte higher: 5
         // * 256 = 0x500. The scale type stays 1.
         EXPECT_EQ(d.LogFlags3D, 0x500);
         EXPECT_EQ(d.ScaleType, 1);
       },
       [](PlotDocument &d) {
         d.DocumentKind = kKindGrid;
         // All ranges run 1..10, since a logarithmic axis needs positive ends.
         d.GridXMin = d.GridYMin = 1;
         d.GridXMax = d.GridYMax = 10;
         d.Settled.ExtentXLow = d.Settled.ExtentYLow[1] = d.Settled.ExtentZLow = d.DataMin = 1;
         d.Settled.ExtentXHigh = d.Settled.ExtentYHigh[1] = d.Settled.ExtentZHigh = d.DataMax = 10;
       }},
  });
  // Cleared first, so that the 1 found afterwards can only come from the command.
  g_ActiveDocument = 0;
  ASSERT_EQ(Run("[Scale(1)]"), 0x8000);
  EXPECT_EQ(g_ActiveDocument, 1);  // the command's document became the active one
}

TEST_F(AxisWordsTest, PanFractionIsHeldToZeroToOneAndKeptWhenLeftOut) {
  struct {
    const char *text;
    uint16_t result;
    double fraction;  // from 0.25
  } cases[] = {
      {"[SetPanFraction(0.1)]", 0x8000, 0.1}, {"[SetPanFraction(2)]", 0x8000, 1}, {"[SetPanFraction(-0.5)]", 0x8000, 0},
      {"[SetPanFraction(,)]", 0x8000, 0.25},  {"[SetPanFraction(x)]", 0, 0.25},
  };
  for (const auto &c : cases) {
    // Set again for each row, so 0.25 after a blank or unreadable argument means the value was
    // kept. The fraction is a global and not part of the document, hence no redraw is expected.
    g_PanFraction = 0.25;
    refreshed_.clear();
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(g_PanFraction, c.fraction) << c.text;
    EXPECT_TRUE(refreshed_.empty()) << c.text;
  }
  // The global outlives this test, so the last row's value is not left for later ones.
  g_PanFraction = 0.5;
}

}  // namespace
