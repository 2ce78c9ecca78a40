// Settings files written and read back into a new document give the same fields, one group of fields a case.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/settings_file.h"
#include "files_fixture.h"
#include "support/command_mode.h"
#include "support/number_text.h"
#include "support/status_bar.h"

namespace {

// The values of a group of fields as texts, so that groups of any types compare as one list.
class Values {
 public:
  // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
  // values. For example, 0.1 becomes 0.10000000000000001, and a result one bit away gives another
  // text.
  Values &operator()(double value) { return Add(kv_FormatC("%.17g", value)); }
  Values &operator()(int32_t value) { return Add(std::to_string(value)); }
  // Takes exactly size bytes, including blanks and zero bytes, so the padding of a fixed-size
  // field is compared along with its visible text.
  Values &Text(const char *field, size_t size) { return Add(std::string(field, size)); }
  // Deduces the size from the array itself, so the whole field is taken and not just the part
  // before a terminator. A plain pointer has no size to deduce and needs the overload above.
  template <size_t N>
  Values &Text(const char (&field)[N]) {
    return Text(field, N);
  }
  std::vector<std::string> list;

 private:
  // Returns the object so that calls can be chained. Values are matched by position later, so the
  // order of the calls decides which texts are compared.
  Values &Add(std::string text) {
    list.push_back(std::move(text));
    return *this;
  }
};

// One test case. The test calls set once on the source document, then values three times: on the
// source after saving, and on the target before and after reading. A field that set changes but
// values leaves out is not checked.
struct Group {
  const char *name;
  std::function<void(PlotDocument &)> set;                     // gives the group values a new document does not have
  std::function<void(const PlotDocument &, Values &)> values;  // the group's fields, with the program-wide ones
};

// Fills curves 1 to 3, matching the NumCurves of 3 that the test gives both documents. The values
// depend on k so that a mix-up of curves shows: k = 2 gives line type 3, symbol type 0x102, width
// 25, opacity 42 and size 77.
void Styles(PlotDocument &d) {
  for (int k = 1; k <= 3; ++k) {
    d.LineType[k] = k + 1;
    d.SymbolType[k] = 0x100 + k;
    d.LineWidth[k] = 12.5 * k;
    d.SymbolOpacity[k] = 40 + k;
    d.SymbolSize[k] = 75 + k;
  }
  d.MinorGridLineWidth = 3.5;
  d.MajorGridLineWidth = 7.25;
  d.AxisLineWidth = 30;
  d.SymbolClip = 1;
  d.OutlineSymbols = 2;
  d.SymbolUnits = 1;
  d.MajorGridLineType = 4;
  d.MinorGridLineType = 5;
  d.symbolfillbackground = 1;
  d.TickLength = 90;
  d.MinorTickLength = 45;
  d.TickOptions = 3;
  d.PointLabelLeader[0] = 11;
  d.PointLabelLeader[1] = 12;
  d.PointLabelLeader[2] = 13;
  d.NoteArrowHeadWidth = 21;
  d.NoteArrowHeadHeight = 22;
  d.NoteArrowLineWidth = 23;
}

void StyleValues(const PlotDocument &d, Values &v) {
  for (int k = 1; k <= 3; ++k) v(d.LineType[k])(d.SymbolType[k])(d.LineWidth[k])(d.SymbolOpacity[k])(d.SymbolSize[k]);
  v(d.MinorGridLineWidth)(d.MajorGridLineWidth)(d.AxisLineWidth)(d.SymbolClip)(d.OutlineSymbols)(d.SymbolUnits);
  v(d.MajorGridLineType)(d.MinorGridLineType)(d.symbolfillbackground)(d.TickLength)(d.MinorTickLength)(d.TickOptions);
  v(d.PointLabelLeader[0])(d.PointLabelLeader[1])(d.PointLabelLeader[2]);
  v(d.NoteArrowHeadWidth)(d.NoteArrowHeadHeight)(d.NoteArrowLineWidth);
}

// The texts are blank padded because LabelValues compares these arrays over their full length.
void Labels(PlotDocument &d) {
  SetBlankPadded(d.Title1, "First {\\u2} title");
  SetBlankPadded(d.Title2, "Second");
  SetBlankPadded(d.Title3, "Third");
  SetBlankPadded(d.Title4, "Fourth");
  SetBlankPadded(d.XAxis, "Time (s)");
  SetBlankPadded(d.YAxis[1], "Level");
  SetBlankPadded(d.YAxis[2], "Other level");
  SetBlankPadded(d.Lname, "Legend title");
  SetBlankPadded(d.Legend[1], "curve one");
  // Slots 100 here and 7 below lie beyond the three curves of the document, so these texts have to
  // survive whatever the curve count is.
  SetBlankPadded(d.Legend[100], "curve hundred");
  SetBlankPadded(d.CurveLabel[7], "C7");
  d.NumAxisTextLabels = 3;
  d.AxisTextLabels[1] = AxisTextLabel{2.5, "low", 2, 10};
  d.AxisTextLabels[2] = AxisTextLabel{0, "", 0, 0};  // an empty label is left out, the others close up
  d.AxisTextLabels[3] = AxisTextLabel{7.5, "high", 0, 20};
}

// Skips axis labels without text, so a source with a gap and a target whose labels have closed up
// give the same list. Three slots with an empty middle one and two filled slots both yield two
// labels and a final count of 2.
void LabelValues(const PlotDocument &d, Values &v) {
  v.Text(d.Title1).Text(d.Title2).Text(d.Title3).Text(d.Title4).Text(d.XAxis).Text(d.YAxis[1]).Text(d.YAxis[2]);
  v.Text(d.Lname).Text(d.Legend[1]).Text(d.Legend[100]).Text(d.CurveLabel[7]);
  int shown = 0;
  for (int i = 1; i <= d.NumAxisTextLabels; ++i) {
    const AxisTextLabel &label = d.AxisTextLabels[i];
    if (label.Text[0] == '\0') continue;
    ++shown;
    // Only the characters before the terminator are taken, so leftover bytes behind a label's text
    // do not matter here.
    v(label.Value)(label.Axis)(label.Offset).Text(label.Text, strlen(label.Text));
  }
  // Adds the number of labels with text instead of NumAxisTextLabels, which still counts the empty
  // slot in the source.
  v(shown);
}

void Format(PlotDocument &d) {
  d.ScaleType = 8;
  d.PolarAngleUnit = 1;
  d.PolarOptions = 3;
  d.Settled.UnitConversion1 = 2.54;
  d.Settled.UnitConversion2 = 0.5;
  SetBlankPadded(d.Settled.UnitLabel1, "cm");
  SetBlankPadded(d.Settled.UnitLabel2, "in");
  d.GridType = 2;
  d.UserSize = 1;
  d.PlotWidth = 6.125;
  d.PlotHeight = 4.75;
  d.TickMethod = 2;
  d.Settled.TickInterval[1] = 0.25;
  // Eleven significant digits, compared at full double precision, so a file that stored this
  // number with fewer digits would fail the case.
  d.Settled.TickInterval[2] = 1234.5678901;
  d.Settled.TickInterval[3] = 3;
  d.Settled.NumTicks[1] = 7;
  d.Settled.NumTicks[2] = 8;
  d.Settled.NumTicks[3] = 9;
  d.YAxisType = 2;
  d.YPoly1 = 1.5;
  d.YPoly2 = -2.25;
  d.AxisNum[1] = 1;
  d.AxisNum[2] = 2;
  d.AxisNum[3] = 8;
  d.UseMargins = 1;
  d.Margins[1] = 0.5;
  d.Margins[2] = 0.75;
  d.Margins[3] = 1;
  d.Margins[4] = 1.25;
  d.ManualScaleFlags = 5;
  d.Settled.ExtentXLow = -1.5;
  d.Settled.ExtentXHigh = 10.125;
  // Each axis gets its own pair, for example -3 and 300 for axis 3, so extents that land on the
  // wrong axis are noticed.
  for (int axis = 1; axis <= 4; ++axis) {
    d.Settled.ExtentYLow[axis] = -axis;
    d.Settled.ExtentYHigh[axis] = 100.0 * axis;
  }
  d.Settled.ExtentZLow = 3;
  d.Settled.ExtentZHigh = 4.5;
  d.MinorGridLines[1] = 4;
  d.MinorGridLines[2] = 5;
  d.Arrowheads = 0;
  d.NumberFormatX = 2;
  d.NumberFormatY = 3;
  d.NumberFormatZ = 4;
  d.NumberFormatY2 = 5;
  d.SplitDateTime = 0;
  // strcpy leaves the bytes behind the terminator as they were, while FormatValues compares the
  // whole array. Those bytes must therefore agree in both documents too.
  std::strcpy(d.TimeFormat, "hh:mm");
  std::strcpy(d.DateFormat, "yyyy-mm-dd");
  // The remainder gives label directions 1, 2, 0, 1 for i = 1 to 4, so zero is covered as well as
  // the other values.
  for (int i = 1; i <= 4; ++i) {
    d.decimalplaces[i] = i;
    d.LabelDir[i] = i % 3;
  }
  d.FillStyle[1] = 3;
  d.FillStyle[2] = 4;
}

void FormatValues(const PlotDocument &d, Values &v) {
  // The braces make an int32_t and reject a narrowing conversion, so the integer overload of
  // operator() is the one chosen.
  v(int32_t{d.ScaleType})(int32_t{d.PolarAngleUnit})(d.PolarOptions)(d.Settled.UnitConversion1)(
      d.Settled.UnitConversion2);
  v.Text(d.Settled.UnitLabel1)
      .Text(d.Settled.UnitLabel2)(d.GridType)(d.UserSize)(d.PlotWidth)(d.PlotHeight)(d.TickMethod);
  for (int axis = 1; axis <= 3; ++axis) v(d.Settled.TickInterval[axis])(d.Settled.NumTicks[axis]);
  v(d.YAxisType)(d.YPoly1)(d.YPoly2)(d.AxisNum[1])(d.AxisNum[2])(d.AxisNum[3])(d.UseMargins);
  for (int i = 1; i <= 4; ++i) v(d.Margins[i]);
  v(d.ManualScaleFlags)(d.Settled.ExtentXLow)(d.Settled.ExtentXHigh);
  for (int axis = 1; axis <= 4; ++axis) v(d.Settled.ExtentYLow[axis])(d.Settled.ExtentYHigh[axis]);
  v(d.Settled.ExtentZLow)(d.Settled.ExtentZHigh)(d.MinorGridLines[1])(d.MinorGridLines[2])(d.Arrowheads);
  v(d.NumberFormatX)(d.NumberFormatY)(d.NumberFormatZ)(d.NumberFormatY2)(d.SplitDateTime);
  v.Text(d.TimeFormat).Text(d.DateFormat);
  for (int i = 1; i <= 4; ++i) v(d.decimalplaces[i])(d.LabelDir[i]);
  v(d.FillStyle[1])(d.FillStyle[2]);
}

void BarChart(PlotDocument &d) {
  d.ScaleType = 9;
  d.BarChartOptions = 6;
  d.BarWidth = 0.75;
  d.BarGroupWidth = 0.5;
}

void BarChartValues(const PlotDocument &d, Values &v) {
  v(int32_t{d.ScaleType})(d.BarChartOptions)(d.BarWidth)(d.BarGroupWidth);
}

// Sets document fields and also entries of the global g_UserGrainSizes, which belong to no single
// document. Entries 1 and 4 are used with a gap between them, so an entry must come back under its
// own index.
void GrainSize(PlotDocument &d) {
  d.ScaleType = 7;
  d.GrainSizeOpts = 3;
  d.GrainSizeOther = 1;
  d.GrainSizeOptsEx = 2;
  g_UserGrainSizes[1].Size = 62;
  SetBlankPadded(g_UserGrainSizes[1].Description, "Fine");
  g_UserGrainSizes[4].Size = 2000;
  SetBlankPadded(g_UserGrainSizes[4].Description, "Gravel");
}

void GrainSizeValues(const PlotDocument &d, Values &v) {
  v(int32_t{d.ScaleType})(d.GrainSizeOpts)(d.GrainSizeOther)(d.GrainSizeOptsEx);
  for (int k : {1, 4}) v(g_UserGrainSizes[k].Size).Text(g_UserGrainSizes[k].Description);
}

void OtherScales(PlotDocument &d) {
  d.ScaleType = 14;
  d.TriangleOptions = 9;
  // The three bytes differ, so a swapped byte order would change the value.
  d.TriangleClassColor = 0x123456;
}

void OtherScaleValues(const PlotDocument &d, Values &v) { v(d.TriangleOptions)(d.TriangleClassColor); }

void Colors(PlotDocument &d) {
  d.bkColor = 0x102030;
  d.bkPlotColor = 0x405060;
  // Colours every curve slot up to kMaxCurves, not just the three curves in use, and ColorValues
  // checks all of them. Each slot has its own value, such as 0x020202 for k = 2.
  for (int k = 1; k <= kMaxCurves; ++k) d.CurveColor[k] = 0x010101 * k;
  d.GridColor = 0xC0C0C0;
  d.AxisColor = 0x0000FF;
  d.MinorGridColor = 0x00FF00;
  d.BorderColor = 0xFF0000;
  // Multiples of 0x111111 fit in three bytes up to slot 15, which gives 0xFFFFFF.
  for (int slot = 1; slot <= kFontSlots; ++slot) d.FontColor[slot] = 0x111111 * slot;
}

void ColorValues(const PlotDocument &d, Values &v) {
  v(d.bkColor)(d.bkPlotColor)(d.GridColor)(d.AxisColor)(d.MinorGridColor)(d.BorderColor);
  for (int k = 1; k <= kMaxCurves; ++k) v(d.CurveColor[k]);
  for (int slot = 1; slot <= kFontSlots; ++slot) v(d.FontColor[slot]);
}

void Fonts(PlotDocument &d) {
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    LOGFONTA &font = d.FontSlot[slot];
    // Clears the whole structure first, because FontValues compares its raw bytes. Without this,
    // old bytes behind the end of the face name or in fields not set below would take part in the
    // comparison.
    font = LOGFONTA{};
    font.lfHeight = 8 + slot;
    // Odd slots get weight 700 and even slots 400, so neighbouring slots differ in more than
    // height.
    font.lfWeight = slot % 2 ? 700 : 400;
    font.lfItalic = 1;
    font.lfCharSet = 2;
    font.lfPitchAndFamily = 0x22;
    // Slot 3 has a byte outside ASCII in its name, which must come back unchanged. The space after
    // \xE9 ends the hex escape; a hex digit there would be read as part of it.
    std::strcpy(font.lfFaceName, slot == 3 ? "Caf\xE9 Sans" : "Times New Roman");
  }
  d.HorzYAxis = 1;
  d.TopDownY2 = 1;
}

void FontValues(const PlotDocument &d, Values &v) {
  // Compares each LOGFONTA as a block of bytes, so fields left at zero by Fonts are checked too.
  for (int slot = 1; slot <= kFontSlots; ++slot)
    v.Text(reinterpret_cast<const char *>(&d.FontSlot[slot]), sizeof(LOGFONTA));
  v(d.HorzYAxis)(d.TopDownY2);
}

void Legend(PlotDocument &d) {
  d.LegendLineLength = 0.625;
  d.MaxLegendRows = 12;
  d.LegendFlags = 5;
  d.NumLegendSymbols = 3;
  d.Legend_bkColor = 0x00FFFF;
  // This array is used from index 0, unlike the curve, axis and font arrays, which start at 1.
  d.LegendLocation[0] = 0.25;
  d.LegendLocation[1] = 0.875;
  d.LegendAlignment = 2;
}

void LegendValues(const PlotDocument &d, Values &v) {
  v(d.LegendLineLength)(d.MaxLegendRows)(d.LegendFlags)(d.NumLegendSymbols)(d.Legend_bkColor);
  v(d.LegendLocation[0])(d.LegendLocation[1])(d.LegendAlignment);
}

// Mixes one document field with program-wide state: the status bar, the print flag and the
// toolbar. FlagValues has to read the same globals whichever document it is given.
void FlagsAndToolbar(PlotDocument &d) {
  d.Date = 1;
  kv_StatusBar().StatusBarShown = 0;
  g_PrintBW = 1;
  g_Toolbar = ToolbarState{0, 1, 0, 300, 40, 3};
}

void FlagValues(const PlotDocument &d, Values &v) {
  v(d.Date)(kv_StatusBar().StatusBarShown)(g_PrintBW)(g_Toolbar.Visible)(g_Toolbar.Style)(g_Toolbar.X)(g_Toolbar.Y);
  v(g_Toolbar.Columns);
}

void Contour(PlotDocument &d) {
  d.ContourMethod = 3;
  d.NumLevels = 24;
  d.ShowLegend = 0;
  d.ContourGrid = 1;
  d.Contour3DAxes = 0;
  d.ContourColorScheme = 2;
  d.DrawSides = 1;
  d.LabelLines = 3;
  d.LegendSide = 2;
  // The count goes with the three entries set below, CustomColors[0] to [2]; a new colour here
  // needs the count raised too.
  d.NumUserColors = 3;
  d.CustomColors[0] = 0x0000FF;
  d.CustomColors[1] = 0x00FF00;
  d.CustomColors[2] = 0xABCDEF;
  d.LegendFreq = 2;
  d.Settled.View3D = 1;
  d.Azimuth = 45;
  d.Elevation = 20;
  d.ResetExtents = 1;
  d.Lighting = 2;
  d.LightingLevel = 0.375;
  d.Settled.ContourLow = -5;
  d.Settled.ContourHigh = 15.5;
  d.ShowXYZKey = 1;
  d.ContourGreaterSymbol = 1;
}

void ContourValues(const PlotDocument &d, Values &v) {
  v(d.ContourMethod)(d.NumLevels)(d.ShowLegend)(d.ContourGrid)(d.Contour3DAxes)(d.ContourColorScheme)(d.DrawSides);
  v(d.LabelLines)(d.LegendSide)(d.NumUserColors)(d.CustomColors[0])(d.CustomColors[1])(d.CustomColors[2]);
  v(d.LegendFreq)(d.Settled.View3D)(d.Azimuth)(d.Elevation)(d.ResetExtents)(d.Lighting)(d.LightingLevel)(
      d.Settled.ContourLow);
  v(d.Settled.ContourHigh)(d.ShowXYZKey)(d.ContourGreaterSymbol);
}

void BoxWhisker(PlotDocument &d) {
  // Changes the kind of the source document, which is why the test copies DocumentKind to the
  // target again after calling set. DotGraph relies on the same step.
  d.DocumentKind = kKindOneD;
  d.stat_plottype = 0;
  d.MeanAsLine = 1, d.MeanLineType = 2, d.MeanLineWidth = 3, d.MeanSymbol = 4, d.MeanSymbolSize = 5;
  d.MeanColor = 6;
  d.GrandMeanFlags = 1, d.GrandMeanWidth = 30, d.stat_grandmeancolor = 0xFF;
  d.stat_drawlegend = 0, d.GroupInfo = 2, d.GroupInfoDigits = 3, d.stat_rotated = 1;
  d.BoxBasis = 1, d.DrawWhiskers = 1, d.LimitFunction = 2;
  d.BoxLimitPercent = 25, d.BoxLimitSE = 1.5, d.WhiskerLimitPercent = 5, d.WhiskerLimitSD = 2.5;
  d.OutlierLimit = 1.5, d.ExtremeLimit = 3;
  d.DrawBox = 1, d.BoxColor = 7, d.BoxWidth = 8, d.BoxBorderWidth = 9, d.BoxBorderColor = 10;
  d.WhiskerLimitKind = 1, d.WhiskerStyle = 2, d.WhiskerWidth = 3, d.WhiskerColor = 4;
  d.OutlierFlags = 1, d.OutlierSymbol = 2, d.OutlierColor = 3, d.ExtremeSymbol = 4, d.ExtremeColor = 5;
}

void BoxWhiskerValues(const PlotDocument &d, Values &v) {
  v(d.stat_plottype)(d.MeanAsLine)(d.MeanLineType)(d.MeanLineWidth)(d.MeanSymbol)(d.MeanSymbolSize)(d.MeanColor);
  v(d.GrandMeanFlags)(d.GrandMeanWidth)(d.stat_grandmeancolor)(d.stat_drawlegend)(d.GroupInfo)(d.GroupInfoDigits);
  v(d.stat_rotated)(d.BoxBasis)(d.DrawWhiskers)(d.LimitFunction)(d.BoxLimitPercent)(d.BoxLimitSE);
  v(d.WhiskerLimitPercent)(d.WhiskerLimitSD)(d.OutlierLimit)(d.ExtremeLimit)(d.DrawBox)(d.BoxColor)(d.BoxWidth);
  v(d.BoxBorderWidth)(d.BoxBorderColor)(d.WhiskerLimitKind)(d.WhiskerStyle)(d.WhiskerWidth)(d.WhiskerColor);
  v(d.OutlierFlags)(d.OutlierSymbol)(d.OutlierColor)(d.ExtremeSymbol)(d.ExtremeColor);
}

void DotGraph(PlotDocument &d) {
  d.DocumentKind = kKindOneD;
  // Shares its document kind with BoxWhisker and differs from it in stat_plottype, 1 here and 0
  // there.
  d.stat_plottype = 1;
  d.DotGrouping = 1, d.DotSymbol = 2, d.DotSymbolSize = 3, d.DotColor = 4, d.DotVariability = 0.125;
  d.CLLineType = 5, d.CLLineWidth = 6, d.CLSymbol = 7, d.CLSymbolSize = 8, d.CLColor = 9;
}

void DotGraphValues(const PlotDocument &d, Values &v) {
  v(d.stat_plottype)(d.DotGrouping)(d.DotSymbol)(d.DotSymbolSize)(d.DotColor)(d.DotVariability)(d.CLLineType);
  v(d.CLLineWidth)(d.CLSymbol)(d.CLSymbolSize)(d.CLColor);
}

// Ignores the document, since these values are all globals. The check that the group differs
// before reading can therefore only hold if resetting g_ProgramSettings changes them back.
void PrintLayout(PlotDocument &) {
  g_PrintLayoutCount = 3;
  // The numbers 4, 2, 9 are not in sorted order, so the case also shows that the sequence is kept.
  g_MultiPrintDocs[1] = 4;
  g_MultiPrintDocs[2] = 2;
  g_MultiPrintDocs[3] = 9;
  g_PrintArrangement = 2;
  g_PrintSpacing = 0.125;
  g_PrintOrientation = 2;
}

void PrintLayoutValues(const PlotDocument &, Values &v) {
  v(g_PrintLayoutCount)(g_MultiPrintDocs[1])(g_MultiPrintDocs[2])(g_MultiPrintDocs[3])(g_PrintArrangement);
  v(g_PrintSpacing)(g_PrintOrientation);
}

void RefLines(PlotDocument &d) {
  d.NumRefLines = 2;
  // The empty braces zero the last two members; the text is filled in afterwards by
  // SetBlankPadded, because RefLineValues compares the full array, padding included.
  d.RefLines[1] = ReferenceLine{0x23, 2, 0xFF, 15, 2.5, {}, {}};
  SetBlankPadded(d.RefLines[1].RefLineText, "limit");
  d.RefLines[2] = ReferenceLine{0x01, 1, 0, 10, -7.25, {}, {}};
  SetBlankPadded(d.RefLines[2].RefLineText, "");
}

void RefLineValues(const PlotDocument &d, Values &v) {
  v(d.NumRefLines);
  // Runs over a fixed two lines and not NumRefLines, so the list has the same length for a
  // document that has no reference lines yet.
  for (int i = 1; i <= 2; ++i) {
    const ReferenceLine &line = d.RefLines[i];
    v(line.RefLineFlags)(line.RefLineType)(line.RefLineColor)(line.RefLineWidth)(line.RefLineValue);
    v.Text(line.RefLineText);
  }
}

// To add a group, supply a setter that changes at least one listed value and a name that stays
// unique once its non-alphanumeric characters become underscores, since the names become test
// names.
const Group kGroups[] = {
    {"styles", Styles, StyleValues},
    {"labels", Labels, LabelValues},
    {"format", Format, FormatValues},
    {"bar chart", BarChart, BarChartValues},
    {"grain size", GrainSize, GrainSizeValues},
    {"triangle", OtherScales, OtherScaleValues},
    {"colours", Colors, ColorValues},
    {"fonts", Fonts, FontValues},
    {"legend", Legend, LegendValues},
    {"flags and toolbar", FlagsAndToolbar, FlagValues},
    {"contour", Contour, ContourValues},
    {"box and whisker", BoxWhisker, BoxWhiskerValues},
    {"dot graph", DotGraph, DotGraphValues},
    {"print layout", PrintLayout, PrintLayoutValues},
    {"reference lines", RefLines, RefLineValues},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Group. Without it,
// a failing case would print its parameter as raw bytes.
void PrintTo(const Group &group, std::ostream *out) { *out << group.name; }

class SettingsRoundTripTest : public FilesTest, public ::testing::WithParamInterface<Group> {};

// Starts from an empty list on each call, so the lists from different documents and moments can be
// compared index by index.
std::vector<std::string> ValuesOf(const Group &group, const PlotDocument &doc) {
  Values values;
  group.values(doc, values);
  return values.list;
}

// Fills document 1, saves it, resets the program-wide settings, reads the file into document 2 and
// compares the two lists. The order matters because some groups keep their values in globals that
// both documents share.
TEST_P(SettingsRoundTripTest, GroupReadsBackIntoANewDocument) {
  const Group &group = GetParam();
  const ProgramSettings program_before = g_ProgramSettings;
  Doc().NumCurves = 3;
  // Must succeed before going on, since slot 2 of the table is dereferenced next.
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument &target = *g_DocTable[2];
  target.NumCurves = 3;
  target.DocumentKind = Doc().DocumentKind;

  group.set(Doc());
  const std::string file = PathOf("group.set");
  ASSERT_EQ(kv_SaveSettingsFile(1, file.c_str()), 1);
  // Taken before the program-wide settings are reset, because the list may include globals that
  // the reset would change.
  const std::vector<std::string> written = ValuesOf(group, Doc());

  // Puts the shared settings back so that only the file can supply the group's values again.
  // Otherwise a group held in globals would match without anything being read.
  g_ProgramSettings = program_before;
  target.DocumentKind = Doc().DocumentKind;
  // Guards against an empty success: if the target already had these values, the comparison below
  // would pass even when reading did nothing. One differing value is enough to satisfy it.
  EXPECT_NE(ValuesOf(group, target), written) << "the group must differ before reading";
  ASSERT_EQ(kv_ReadSettingsFile(2, file.c_str()), 1);
  const std::vector<std::string> read = ValuesOf(group, target);
  // Stops on a length mismatch, so the loop below never indexes past the end of written.
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], written[i]) << "value " << i;
  EXPECT_TRUE(boxes_.empty());
  // Keeps this group's shared settings from reaching the next case, which would otherwise take
  // them as its own starting state.
  g_ProgramSettings = program_before;
}

INSTANTIATE_TEST_SUITE_P(Groups, SettingsRoundTripTest, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<Group> &info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "bar chart" becomes "bar_chart". The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
