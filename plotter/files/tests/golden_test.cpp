// Whole document files of each kind compared byte for byte with expected files written from the format's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "documents/data_blocks.h"

#include "files_fixture.h"

namespace {

// Each test fills document 1, saves it under the name of an expected file and compares every byte.
// The save also writes back into the document, so several tests read fields after it to check what
// it settled.
class GoldenTest : public FilesTest {
 protected:
  // Saves the document under the name and compares the file with the expected file of that name.
  void ExpectGolden(const std::string &name) {
    // A fatal check ends only this helper, not the test that called it, so the field checks after
    // ExpectGolden still run when the save fails.
    ASSERT_EQ(Save(name), 1);
    EXPECT_EQ(ReadFileText(PathOf(name)), Golden(name));
  }
  // A point document of the kind: sets data sets of nodes points each, the point block allocated.
  PlotDocument &PointDocument(int kind, int sets, int nodes) {
    PlotDocument &d = Doc();
    // The node count is no argument of kv_AllocPointArray, so the document's own counts have to be
    // in place before the call.
    d.DocumentKind = kind;
    d.NumCurves = sets;
    d.NumNodes = nodes;
    // Starts at a value other than 0, so a call that leaves the result untouched fails the check.
    int result = -9;
    kv_AllocPointArray(1, sets, result);
    EXPECT_EQ(result, 0);
    return d;
  }
};

TEST_F(GoldenTest, XYCurvesWithLegendsNotesAndLabels) {
  PlotDocument &d = Doc();
  AllocCurves(16);
  // The Y values put zero, a fraction, a negative number and the magnitudes 1e-5 and 2.5e20
  // through the number form.
  SetCurve(1, {0, 1, 2, 3, 4}, {0, 1.5, -2, 0.00001, 2.5e20});
  std::vector<double> x, y;
  for (int i = 1; i <= 12; ++i) {
    x.push_back(i);
    y.push_back(i * 0.5);
  }
  SetCurve(2, x, y);
  d.EvenXSpacing[1] = d.EvenXSpacing[2] = 1;
  d.LineType[2] = 2;
  d.SymbolType[2] = 5;
  // The save turns this CR LF into the two characters backslash and n in the document itself, as
  // the last check of the test shows.
  SetText(d.Legend[1], "First\r\nline two");
  SetText(d.CurveLabel[1], "c1");
  SetText(d.Title1, "Test plot");
  SetText(d.XAxis, "X");
  SetText(d.YAxis[1], "Y");
  SetText(d.Title4, "Fourth");
  d.LegendLocation[0] = 0.5;
  d.LegendLocation[1] = 0.25;
  d.LegendAlignment = 1;
  d.ErrorBarType[0][2] = 3;
  d.ErrorBarMethod[0][2] = 1;
  d.ErrorBarPercent[0][2] = 5;
  d.ErrorBarType[1][2] = 5;
  d.ErrorBarFixed[1][2] = 0.25;
  d.ErrorBarColor[2] = 255;
  d.ErrorBarFrequency[2] = 1;
  d.ErrorBarPenWidth = 30;
  d.CurveColor[1] = 255;
  d.CurveColor[2] = 0xFF00;
  d.NumFillRegions = 1;
  d.FillRegions[1] = FillRegion{1, -2, 0, 0, 255, 0, {}, 0.5, -1};
  SetText(d.FillLabel[1][1], "above");
  d.FontColor[8] = 255;
  d.FontSlot[2].lfCharSet = 238;
  d.GridType = 1;
  d.LineWidth[2] = 30;
  SetBlankPadded(d.Lname, "Curves");
  d.UserSize = 1;
  d.PlotWidth = 6;
  d.PlotHeight = 4.5;
  NoteRecord &first = AddNote("ab\r\ncd", kNoteHasText | kNoteArrow);
  first.PosX = 0.25;
  first.PosY = 0.75;
  first.ArrowX = 1.5;
  first.ArrowY = 2;
  NoteRecord &second = AddNote("single", kNoteHasText);
  second.PosX = 0.1;
  second.PosY = 0.2;
  second.Anchor = 4;
  second.CurveLink = 2;
  SetText(second.ButtonText, "Go");
  AllocLabels(4);
  d.NumPointLabels = 1;
  // LabelData is filled from index 0, while the reference lines, axis text labels and curves of
  // this test start at 1.
  d.LabelData[0].Curve = 1;
  d.LabelData[0].Point = 2;
  d.LabelData[0].PositionX = 1.5;
  d.LabelData[0].PositionY = 2.25;
  d.LabelData[0].Flags = 4;
  d.LabelData[0].Background = -1;
  SetBlankPadded(d.LabelData[0].Template, "peak");
  d.NumRefLines = 1;
  // Bits 1, 2 and 0x20 make 35; because the text below is blank, the save brings the flags down to
  // 1.
  d.RefLines[1].RefLineFlags = 1 | 2 | 0x20;
  d.RefLines[1].RefLineType = 2;
  d.RefLines[1].RefLineColor = 255;
  d.RefLines[1].RefLineWidth = 10;
  d.RefLines[1].RefLineValue = 0.5;
  SetBlankPadded(d.RefLines[1].RefLineText, "");
  d.SymbolSize[2] = 2.5;
  d.NumAxisTextLabels = 1;
  d.AxisTextLabels[1].Value = 2.5;
  SetText(d.AxisTextLabels[1].Text, "mid");
  d.Zoomed = 1;
  d.ZoomState = 1;
  d.Zooms.XHigh[1] = 4;
  d.Zooms.YLow[1][1] = -1;
  d.Zooms.YHigh[1][1] = 1;
  // Set so that the check after the save can tell that the save cleared it.
  d.Changed = 1;

  ExpectGolden("xy.grf");
  EXPECT_EQ(d.Changed, 0);
  EXPECT_EQ(d.RefLines[1].RefLineFlags, 1);  // label bits cleared: the line has no text
  // The test sets no font heights; 10 and 18 are what the slots must hold once the document is
  // saved.
  EXPECT_EQ(d.FontSlot[1].lfHeight, 10);
  EXPECT_EQ(d.FontSlot[2].lfHeight, 18);
  EXPECT_STREQ(d.Legend[1], "First\\nline two");
}

TEST_F(GoldenTest, GridZ) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindGrid;
  d.NumCurves = 1;
  // These count intervals, not nodes: 2 by 6 gives 3 by 7 nodes, the 21 values filled below.
  d.GridNx = 2;
  d.GridNy = 6;
  d.GridXMin = 0;
  d.GridYMin = -1;
  d.GridXMax = 1;
  d.GridYMax = 2;
  int result = -9;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  // X runs fastest. Each value encodes its node as 10 * i + j, so i = 3, j = 2 puts 32 at index 5,
  // and swapped or shifted rows would show in the file.
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 3; ++i) d.GridData[(j - 1) * 3 + (i - 1)] = 10 * i + j;
  SetText(d.Title1, "Grid");
  SetText(d.YAxis[2], "Z axis");
  d.LogFlags3D = 0x100;
  d.Lighting = 1;
  d.LightingLevel = 0.25;
  d.ContourColorScheme = 2;
  d.NumUserColors = 3;
  d.CustomColors[0] = 0x0000FF;
  d.CustomColors[1] = 0x00FF00;
  d.CustomColors[2] = 0xFF0000;
  d.ScaleFactorZ = 0.5;
  d.Settled.View3D = 1;
  d.Azimuth = 30;
  d.Elevation = 20;
  d.ContourMethod = 1;
  d.LabelLines = 0x10001;
  d.ShowLegend = 1;
  d.CustomLevels = 1;
  d.NumLevels = 3;
  d.ContourLevelValue[1] = 0.5;
  d.ContourLevelValue[2] = 1;
  d.ContourLevelValue[3] = 1.5;
  d.DrawSides = 1;
  d.SymbolType[1] = 1;
  d.ShowXYZKey = 1;
  d.BorderColor = 0x808080;
  d.LineWidth[1] = 10;
  d.LineWidth[2] = 5;
  d.TickMethod = 1;
  d.Settled.NumTicks[1] = 5;
  d.Settled.NumTicks[2] = 4;
  d.Settled.NumTicks[3] = 3;
  d.SymbolSize[1] = 1.5;
  ExpectGolden("grid.grf");
}

TEST_F(GoldenTest, ScatteredPoints) {
  PlotDocument &d = PointDocument(kKindScattered, 1, 3);
  int result = -9;
  // Three values a point: (0, 0, 1), (1, 0, 2) and (0.5, 1, 0.00001).
  const double points[] = {0, 0, 1, 1, 0, 2, 0.5, 1, 0.00001};
  std::copy(std::begin(points), std::end(points), d.PointData.get());
  SetText(d.Title1, "Scattered");
  // Both counts go in before kv_AllocTriangleArrays, which is given only the document number and
  // the result.
  d.NumTriangles = 2;
  d.NumHullSegments = 3;
  d.MeshEdited = 1;
  kv_AllocTriangleArrays(1, result);
  ASSERT_EQ(result, 0);
  // Triangles and hull segments name the points by number, 1 to 3, not by array index.
  d.TriangleData[0] = MeshTriangle{{1, 2, 3}};
  d.TriangleData[1] = MeshTriangle{{2, 3, 1}};
  d.HullData[0] = HullSegment{{1, 2, 0}};
  d.HullData[1] = HullSegment{{2, 3, 0}};
  d.HullData[2] = HullSegment{{3, 1, 0}};
  d.NumBorderPoints = 2;
  kv_AllocBorderArray(1, result);
  ASSERT_EQ(result, 0);
  const double border[] = {0, 0, 0.00001, 2.5};
  std::copy(std::begin(border), std::end(border), d.BorderData.get());
  d.LegendSide = 2;
  d.LegendFreq = 1;
  // More levels than the save keeps: 300 becomes 256.
  d.NumLevels = 300;
  d.Settled.ContourHigh = 10;
  // All eight low bits are set while the two Z limits below are equal at 5; after the save the
  // flags are 0.
  d.ManualScaleFlags = 0xFF;
  d.ManualXHigh = 1;
  d.ManualYHigh[1] = 1;
  d.ManualZLow = d.ManualZHigh = 5;
  AllocLabels(2);
  d.NumPointLabels = 1;
  PointLabel &label = d.LabelData[0];
  label.Point = 2;
  label.LocationX = 1;
  label.PositionX = 0.1;
  label.PositionY = 0.2;
  label.Flags = 0x10;
  label.Background = -1;
  ExpectGolden("scattered.grf");
  EXPECT_EQ(d.NumLevels, 256);
  EXPECT_EQ(d.ManualScaleFlags, 0);
}

TEST_F(GoldenTest, XYZDataSets) {
  PlotDocument &d = PointDocument(kKindXYZSets, 2, 3);
  // The numbers 1 to 18 run through the block, so a value in the file tells the slot it came from:
  // i = 2, v = 1 stores 8 at index 7.
  for (int i = 0; i < 6; ++i)
    for (int v = 0; v < 3; ++v) d.PointData[i * 3 + v] = i * 3 + v + 1;
  // Set 1 uses two of its three places, so the sets have different lengths although the block
  // gives them equal room.
  d.NumPoints[1] = 2;
  d.NumPoints[2] = 3;
  d.SymbolType[1] = 1;
  SetText(d.Legend[1], "set one");
  SetText(d.Title1, "Sets");
  d.ColorBasis = 1;
  d.LineSegmentFlags = 3;
  d.LineWidth[1] = 10;
  d.LineWidth[2] = 5;
  d.ContourColorScheme = 1;
  d.Azimuth = 45;
  d.Elevation = 30;
  d.Perspective = 2.5;
  d.NumLevels = 10;
  d.Settled.ContourHigh = 1;
  ExpectGolden("sets.grf");
  EXPECT_EQ(d.Settled.View3D, 1);
}

TEST_F(GoldenTest, XYZVPoints) {
  PlotDocument &d = PointDocument(kKindXYZV, 1, 2);
  int result = -9;
  // Four values a point here: (1, 2, 3, 4) and (5, 6, 7, 0.5).
  const double points[] = {1, 2, 3, 4, 5, 6, 7, 0.5};
  std::copy(std::begin(points), std::end(points), d.PointData.get());
  d.NumBorderPoints = 1;
  kv_AllocBorderArray(1, result);
  ASSERT_EQ(result, 0);
  d.BorderData[0] = 0.25;
  d.BorderData[1] = 0.75;
  SetText(d.Title1, "Four");
  SetText(d.YAxis[3], "Amplitude");
  d.SymbolSize[1] = 2;
  ExpectGolden("xyzv.grf");
}

TEST_F(GoldenTest, OneDimensionalGroups) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindOneD;
  AllocCurves(8);
  SetCurve(1, {1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7});
  SetCurve(3, {1}, {-0.5});  // curve 2 stays empty and is dropped
  SetText(d.Legend[1], "g1");
  SetText(d.Legend[3], "g2");
  SetText(d.Title1, "Groups");
  d.Settled.stat_logscale = 1;
  d.MeanAsLine = 1;
  d.MeanLineType = 1;
  d.MeanLineWidth = 20;
  d.MeanSymbolSize = 100;
  d.stat_drawlegend = 1;
  d.GroupInfo = 3;
  d.GroupInfoDigits = 4;
  d.GrandMeanWidth = 20;
  d.stat_grandmeancolor = 255;
  d.BoxBasis = 1;
  d.DrawWhiskers = 1;
  d.BoxLimitPercent = 25;
  d.WhiskerLimitPercent = 10;
  d.BoxLimitSE = 1;
  d.WhiskerLimitSD = 2;
  d.OutlierLimit = 3;
  d.ExtremeLimit = 1.5;
  d.DrawBox = 1;
  d.BoxColor = 0xFFFFFF;
  d.BoxWidth = 250;
  d.BoxBorderWidth = 20;
  d.WhiskerStyle = 1;
  d.WhiskerWidth = 20;
  d.OutlierFlags = 3;
  d.OutlierSymbol = 5;
  d.OutlierColor = 255;
  d.ExtremeSymbol = 6;
  d.ExtremeColor = 0xFF00;
  d.TickMethod = 1;
  d.Settled.NumTicks[1] = 5;
  d.Settled.NumTicks[2] = 4;
  ExpectGolden("groups.grf");
  // Filling curve 3 had raised the count to 3; with the empty curve gone, the third curve's legend
  // stands in place 2.
  EXPECT_EQ(d.NumCurves, 2);
  EXPECT_STREQ(d.Legend[2], "g2");
}

}  // namespace
