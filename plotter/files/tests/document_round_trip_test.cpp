// A document with its settings away from their defaults, saved twice: the second file equals the first byte for
// byte, the record is left as the first save left it, and every entry that the settings call for is in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "files_fixture.h"

namespace {

// Each method adds one group of settings to document 1, and a case stacks several of them. They
// are public because the case table outside the class takes their addresses.
class DocumentRoundTripTest : public FilesTest {
 public:
  // Four curves over the same x values. XYSettings relies on all four: the error bars of curve 2
  // take curves 3 and 4 as their sources, and curve 4 is the one hidden.
  void XYCurves() {
    PlotDocument &d = Doc();
    AllocCurves(8);
    SetCurve(1, {0, 1, 2, 3}, {1, 2, 3, 4});
    SetCurve(2, {0, 1, 2, 3}, {5, 6, 7, 8});
    SetCurve(3, {0, 1, 2, 3}, {2, 2, 2, 2});
    SetCurve(4, {0, 1, 2, 3}, {1, 3, 1, 3});
    SetText(d.Legend[1], "one\r\ntwo");
    SetText(d.Title1, "Title\r\nsecond");
    SetText(d.XAxis, "X");
    d.LineType[2] = 3;
    d.SymbolType[2] = 4;
  }
  // Settings of every group of the keyword section that XY documents write.
  void XYSettings() {
    PlotDocument &d = Doc();
    d.bkColor = 0x102030;
    d.bkPlotColor = 0x405060;
    d.AxisLineWidth = 20.5;
    d.ContourMethod = 4;
    d.ContourBarWidth[1] = 0.5;
    d.ContourBarWidth[2] = 0.75;
    d.LegendSide = 2;
    d.NumLevels = 500;
    d.OHLCRole[1] = 1;
    d.OHLCRole[2] = d.OHLCRole[3] = d.OHLCRole[4] = 2;
    d.OHLCGroup[1] = OhlcSettings{2, 3, 4, 0x10, 0xFF, 0xFF00, 0};
    d.Date = 1;
    d.Caption = 1;
    d.NumberFormatX = 13;
    d.NumberFormatY = 17;
    d.NumberFormatY2 = 14;
    d.NumberFormatZ = 6;
    SetText(d.DateFormat, "dd.MM.yyyy");
    SetText(d.TimeFormat, "HH:mm");
    d.SplitDateTime = 1;
    d.HexSize = 2;
    d.HexPrefix = 1;
    d.NSEW = 1;
    d.ThousandsSeparators[2] = 1;
    d.MinorGridLines[1] = 5;
    d.Arrowheads = 0;
    d.AxesAtZero = 1;
    // The second index is the curve. Curve 1 gets bars under first index 0 and curve 2 under first
    // index 1, which is why ErrorBar is expected twice.
    d.ErrorBarType[0][1] = 7;
    d.ErrorBarMethod[0][1] = 2;
    d.ErrorBarPlus[0][1] = 0.5;
    d.ErrorBarMinus[0][1] = 0.25;
    d.ErrorBarType[1][2] = 2;
    d.ErrorBarMethod[1][2] = 3;
    d.ErrorBarSourceCurves[1][1][2] = 3;
    d.ErrorBarSourceCurves[1][2][2] = 4;
    d.ErrorBarFrequency[1] = d.ErrorBarFrequency[2] = 2;
    d.ErrorBarPenWidth = 30;
    d.ErrorBarWidth = 100;
    d.Bubbles[3] = BubbleSettings{5, 4, 10, 200, 0xFF, 0xFF0000, 0, 9, 6};
    // Gives the curves four different colors, 0x010101 up to 0x040404, so a mix-up between curves
    // would change the file.
    for (int k = 1; k <= 4; ++k) d.CurveColor[k] = 0x010101 * k;
    // The count must agree with the entries filled below. The label set for region 1 is expected
    // between the two FillRegion entries, before region 2 begins.
    d.NumFillRegions = 2;
    d.FillRegions[1] = FillRegion{1, -6, 3, 0, 0xFF, 1, {1, 2, 4, 8, 16, 32, 64, 128}, 1.5, 0};
    d.FillRegions[2] = FillRegion{2, 3, 2, 4, 0xFF00, 0, {}, 0, 0};
    SetText(d.FillLabel[1][2], "below ");
    d.FillIntersections = 1;
    d.AxisColor = 0x111111;
    d.GridColor = 0;
    d.MinorGridColor = 0x222222;
    d.MajorGridLineType = 3;
    d.GridLinesOnTop = 2;
    // Zero is a real setting here, since SetUp makes the grid color 0xC0C0C0.
    d.FontColor[3] = 0xFF;
    d.MajorGridLineWidth = 12;
    d.MinorGridLineWidth = 8;
    d.GridType = 2;
    d.LineWidth[3] = 40;
    // This field is padded with blanks and has no closing null, unlike the titles, so it needs the
    // other helper.
    SetBlankPadded(d.Lname, "Legend title");
    d.CurveHidden[4] = 1;
    d.MaxLegendRows = 5;
    // SetUp gives 3, binary 11; 2 clears the lowest bit, and NoLegendFrame is expected in the file
    // for it.
    d.LegendFlags = 2;
    d.LegendLineLength = 0.75;
    d.NumLegendSymbols = 3;
    d.Legend_bkColor = 0xFFFFFF;
    // The flags are bits: 3 is 1 + 2 and calls for the x and y scales, while the 7 in Grid adds 4
    // for z.
    d.ManualScaleFlags = 3;
    d.ManualXLow = -1;
    d.ManualXHigh = 4;
    d.ManualYLow[1] = 0;
    d.ManualYHigh[1] = 9;
    d.Settled.YDataLow[2] = -2;
    d.Settled.YDataHigh[2] = 2;
    d.YAxisType = 2;
    // Puts curve 2 on the second y axis. That axis has its range in Settled, -2 to 2, and accounts
    // for the second ManualScaleY entry.
    d.AxisNum[2] = 2;
    d.XAxisMode = 1;
    d.IndependentTicks = 1;
    d.InvertAxis = 1;
    d.UserSize = 1;
    d.PlotWidth = 6.5;
    d.PlotHeight = 4;
    // Method 2 goes with the TickInterval entry; Grid uses method 1, which goes with NumTicks
    // instead.
    d.TickMethod = 2;
    d.Settled.TickInterval[1] = 0.5;
    d.Settled.TickInterval[2] = 2;
    d.LabelDir[2] = 2;
    d.UseMargins = 1;
    for (int i = 1; i <= 4; ++i) d.Margins[i] = 0.25 * i;
    // The text holds a backslash and an n as typed characters and also a real line break, the two
    // things that look alike once written. Both must come out the same in the second save. The
    // returned reference stays good because AddNote leaves the block locked.
    NoteRecord &note = AddNote("first\\nsecond\r\n", kNoteHasText | kNoteArrow);
    note.PosX = 0.5;
    SetText(note.ButtonText, "Press");
  }
  // Runs after XYSettings and turns the same four curves into bars, so the entries of both groups
  // have to find their places in one file.
  void BarChart() {
    PlotDocument &d = Doc();
    d.ScaleType = 9;
    d.BarChartOptions = 2 | 4;
    d.BarWidth = 0.8;
    d.BarGroupWidth = 0.9;
    d.FillStyle[2] = 3;
    d.BarLabelFmt = 1;
  }
  void GrainSizes() {
    PlotDocument &d = Doc();
    d.ScaleType = 7;
    d.GrainSizeOpts = 1 | 8;
    d.GrainSizeOther = 4;
    d.GrainSizeOptsEx = 2 | 8;
    d.UserGrainSizes[2].Size = 0.125;
    SetBlankPadded(d.UserGrainSizes[2].Description, "fine");
    d.UserGrainSizes[4].Size = 3;
  }
  void DataProcessing() {
    PlotDocument &d = Doc();
    d.DataProcessMode = 1;
    d.DataProcessParam1 = 2;
    d.CalibrationValue = 1.5;
    d.KORVEXLabels = 1;
    d.DataProcessCoefA[1] = 0.0004;
    d.KV_units[3] = 2;
    d.KV_timeunits = 1;
  }
  // Stands alone, without XYCurves: the values are in GridData and no curve arrays are made. The
  // grid's size is set before its array is allocated.
  void Grid() {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindGrid;
    d.NumCurves = 1;
    d.GridNx = 1;
    d.GridNy = 1;
    d.GridXMax = d.GridYMax = 1;
    int result = -9;
    kv_AllocGridArray(1, result);
    ASSERT_EQ(result, 0);
    // One interval each way has two nodes each way, so there are 2 * 2 = 4 values: 0, 0.5, 1 and
    // 1.5.
    for (int i = 0; i < 4; ++i) d.GridData[i] = i * 0.5;
    d.LogFlags3D = 3;
    d.ContourColorScheme = 2;
    d.NumUserColors = 2;
    d.CustomColors[1] = 0xFF;
    d.Lighting = 2;
    d.LightingLevel = 0.5;
    d.Settled.View3D = 1;
    d.Perspective = 3;
    d.ContourMethod = 6;
    d.CustomLevels = 1;
    // Must match the number of levels given below. The second, 1e-5, is small enough to try the
    // writing of very small numbers.
    d.NumLevels = 2;
    d.ContourLevelValue[1] = 0.25;
    d.ContourLevelValue[2] = 1e-5;
    d.SymbolType[1] = 2;
    d.ShowXYZKey = 1;
    d.BorderColor = 0x333333;
    d.LineWidth[1] = 15;
    d.NumberFormatZ = 14;
    d.ManualScaleFlags = 7;
    d.ManualXHigh = d.ManualYHigh[1] = d.ManualZHigh = 1;
    d.TickMethod = 1;
    d.Settled.NumTicks[1] = d.Settled.NumTicks[2] = d.Settled.NumTicks[3] = 4;
    d.LabelDir[3] = 1;
    NoteRecord &note = AddNote("3D note", kNoteHasText);
    note.PosZ = 0.5;
  }
  // The two groups differ in length, 3 and 2 points, so the data section has to cope with curves
  // of unequal size.
  void Groups() {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindOneD;
    AllocCurves(8);
    SetCurve(1, {1, 1, 1}, {1, 2, 4});
    SetCurve(2, {1, 1}, {3, 5});
    SetBlankPadded(d.Legend[1], "g1");
    d.Settled.stat_logscale = 1;
    d.stat_plottype = 1;
    d.DotGrouping = 1;
    d.DotVariability = 1.96;
    d.GroupInfo = 15;
    d.stat_rotated = 1;
  }
};

using Settings = void (DocumentRoundTripTest::*)();
using T = DocumentRoundTripTest;

// The name becomes both the file name and the test's name, so it may hold only letters, digits and
// underscores. The keywords need not be complete: other entries may stand between them.
struct Case {
  const char *name;
  std::vector<Settings> settings;
  std::vector<std::string> keywords;  // keyword lines the file must hold, in this order
};

// A keyword listed several times must occur that often, one after another. The bars case asks for
// FillStyle four times, once for each curve, though only curve 2 has a style of its own.
const Case kCases[] = {
    {"xy",
     {&T::XYCurves, &T::XYSettings},
     {"bkColor",
      "bkPlotColor",
      "AxisLineWidth",
      "ContourLegendSide",
      "ContourLevels",
      "ContourBarWidth",
      "OHLC",
      "Date",
      "Caption",
      "Date Format",
      "SplitDateTime",
      "Time Format",
      "Hex Format",
      "NSEW",
      "1000Separators",
      "MinorGridLines",
      "NoArrowheads",
      "AxesAtZero",
      "ErrorBar",
      "ErrorBar",
      "ErrorBarPenWidth",
      "ErrorBarWidth",
      "BubblesEx",
      "ColorsEx",
      "FillRegion",
      "FillLabel",
      "FillRegionCombine",
      "FillRegion",
      "FillIntersections",
      "AxisColor",
      "GridColor",
      "MinorGridColor",
      "GridLineType",
      "GridLinesOnTop",
      "FontColor",
      "GridLineWidth",
      "GridLineWidthThin",
      "Grid Type",
      "LineWidths",
      "Lname",
      "Hide",
      "MaxLegendRows",
      "NoLegendFrame",
      "LegendLineLength",
      "NumLegendSymbols",
      "Legend_bkColor",
      "ManualScaleX",
      "ManualScaleY",
      "ManualScaleY",
      "Invert Axis",
      "Manual Size",
      "TickInterval",
      "LabelDir",
      "Margins",
      "Multiple Axes",
      "IndependentTicks",
      "NoteV3",
      "NoteButtonEx",
      "NoteArrows",
      "NumberFormats",
      "NumberFormatX2",
      "NumberFormatY2",
      "Stop"}},
    {"bars",
     {&T::XYCurves, &T::XYSettings, &T::BarChart},
     {"ContourMethod", "BubblesEx", "BarChartOptions", "BarWidth", "BarGroupWidth", "FillStyle", "FillStyle",
      "FillStyle", "FillStyle", "BarLabelFmt", "ColorsEx", "Stop"}},
    {"grain",
     {&T::XYCurves, &T::XYSettings, &T::GrainSizes},
     {"FontColor", "Grain Flags", "Grain Flags Other", "Grain FlagsEx", "GridLineWidth", "Stop"}},
    {"processing",
     {&T::XYCurves, &T::XYSettings, &T::DataProcessing},
     {"Cal", "ContourLevels", "DataProcess", "KV_units", "KV_timeunits", "Date", "Stop"}},
    {"grid", {&T::Grid}, {"Lighting",      "ContourColor",        "ContourUserColors", "Contour3DScale",
                          "Contour3D",     "ContourPerspective2", "Contour3DAxes",     "ContourGreaterSymbol",
                          "ContourGrid",   "ContourLabels",       "ContourLevelsEx",   "ContourSymbols",
                          "ContourXYZKey", "BorderColor",         "LineWidth",         "ManualScaleX",
                          "ManualScaleY",  "ManualScaleZ",        "NumTicks",          "LabelDir",
                          "Note3D",        "NumberFormats",       "NumberFormatZ",     "Stop"}},
    {"groups",
     {&T::Groups},
     {"stat_logscale", "stat_plottype", "stat_meanformat", "stat_drawlegend", "stat_groupinfo", "stat_grandmean",
      "stat_grandmeancolor", "stat_rotated", "stat_LimitsAsCL", "stat_dotoptions", "1000Separators", "Stop"}},
};

class SecondSaveTest : public DocumentRoundTripTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SecondSaveTest, EqualsTheFirstAndHoldsTheEntries) {
  const Case &c = GetParam();
  // The order counts: arrays must exist before settings refer to their curves, and a later group
  // overrides an earlier one.
  for (Settings set : c.settings) (this->*set)();
  const std::string name = std::string(c.name) + ".grf";
  ASSERT_EQ(Save(name), 1);
  const std::string first = ReadFileText(PathOf(name));
  // The copy is taken after the first save because that one may still change the record, for
  // instance by clearing Changed. It covers the bytes of PlotDocument only: for arrays and notes
  // that means their pointers and handles, not their contents.
  std::vector<char> record(sizeof(PlotDocument));
  std::memcpy(record.data(), &Doc(), record.size());
  // Saved under the same name, so that a different file name cannot make the record differ.
  ASSERT_EQ(Save(name), 1);
  EXPECT_EQ(ReadFileText(PathOf(name)), first);
  EXPECT_EQ(std::memcmp(record.data(), &Doc(), record.size()), 0);
  size_t at = 0;
  for (const std::string &keyword : c.keywords) {
    const std::string line = "\r\n" + keyword + "\r\n";
    const size_t found = first.find(line, at);
    ASSERT_NE(found, std::string::npos) << keyword << " missing or out of order";
    // Steps back over the closing line end, which may also open the next keyword's line. For
    // bkColor found at 100 the line is 2 + 7 + 2 = 11 long, and the search goes on at 109, where
    // that "\r\n" starts. Never going back further is what enforces the order.
    at = found + line.size() - 2;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SecondSaveTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

}  // namespace
