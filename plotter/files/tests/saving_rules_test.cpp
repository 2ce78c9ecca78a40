// The changes saving makes to a document, checked on the record itself (the file tests check what is written).
#include <string>

#include "files/saving_rules.h"
#include "files_fixture.h"

namespace {

using SavingRulesTest = FilesTest;

TEST_F(SavingRulesTest, LineBreaksOfTheTextsThatAreWrittenBecomeEscapes) {
  struct Case {
    int kind, data_process, y_axes;
    const char *legend1, *legend2, *y_axis3;
  };
  const Case cases[] = {
      {kKindXY, 0, 2, "a\\nb", "c\\nd", "e\r\nf"},      // both legends; Y axis 3 beyond the axes in use
      {kKindXY, 1, 3, "a\\nb", "c\r\nd", "e\\nf"},      // data processing writes the first curve only
      {kKindOneD, 0, 2, "a\r\nb", "c\r\nd", "e\r\nf"},  // groups' legends are written as they are
  };
  for (const Case &c : cases) {
    PlotDocument &d = Doc();
    d.DocumentKind = c.kind;
    d.NumCurves = 2;
    d.DataProcessMode = c.data_process;
    d.NumYAxes = c.y_axes;
    SetText(d.Legend[1], "a\r\nb");
    SetText(d.Legend[2], "c\r\nd");
    SetText(d.YAxis[3], "e\r\nf");
    SetText(d.Title4, "g\nh");
    SetText(d.X2Axis, "i\r\nj");
    kv_ApplySavingRules(d, false);
    EXPECT_STREQ(d.Legend[1], c.legend1) << c.kind << "," << c.data_process;
    EXPECT_STREQ(d.Legend[2], c.legend2) << c.kind << "," << c.data_process;
    EXPECT_STREQ(d.YAxis[3], c.y_axis3) << c.y_axes;
    EXPECT_STREQ(d.Title4, "g\\nh");
    EXPECT_STREQ(d.X2Axis, "i\\nj");
  }
}

// A text that is one line break alone is kept by the commands, but a file line cannot hold it: it gets the escape.
TEST_F(SavingRulesTest, ALineBreakAloneBecomesAnEscapeToo) {
  struct Case {
    const char *text;
    bool padded;
    std::string saved;
  } cases[] = {
      {"\n", false, "\\n"}, {"\n", true, "\\n"}, {"\n  ", false, "\\n  "},
      {"\r", false, "\r"},  {"x", true, "x"},    {"", false, ""},
  };
  for (const Case &c : cases) {
    PlotDocument &d = Doc();
    d.NumCurves = 1;
    for (char *field : {d.Title1, d.YAxis[1], d.Legend[1]}) {
      const size_t size = field == d.Legend[1] ? sizeof d.Legend[1] : sizeof d.Title1;
      c.padded ? SetBlankPadded(field, size, c.text) : SetText(field, size, c.text);
    }
    kv_ApplySavingRules(d, false);
    for (const char *field : {d.Title1, d.YAxis[1], d.Legend[1]}) {
      const size_t size = field == d.Legend[1] ? sizeof d.Legend[1] : sizeof d.Title1;
      std::string text(field, size);
      text = c.padded ? text.substr(0, text.find_last_not_of(' ') + 1) : text.substr(0, text.find('\0'));
      EXPECT_EQ(text, c.saved) << c.text << (c.padded ? " padded" : "");
    }
  }
}

// Groups and data sets write their legends as they stand, but not a line break alone.
TEST_F(SavingRulesTest, LegendsWrittenAsTheyStandLoseALineBreakAlone) {
  for (int kind : {kKindOneD, kKindXYZSets, kKindXYZVSets}) {
    PlotDocument &d = Doc();
    d.DocumentKind = kind;
    d.NumCurves = 3;
    SetText(d.Legend[1], "\n");
    SetBlankPadded(d.Legend[2], "\n");
    SetText(d.Legend[3], "a\nb");
    kv_ApplySavingRules(d, false);
    EXPECT_STREQ(d.Legend[1], "\\n") << kind;
    EXPECT_EQ(std::string(d.Legend[2], 3), "\\n ") << kind;
    EXPECT_STREQ(d.Legend[3], "a\nb") << kind;
  }
}

TEST_F(SavingRulesTest, ErrorBarTypesOfXYCurvesInUseAreNormalised) {
  PlotDocument &d = Doc();
  d.NumCurves = 2;
  d.ErrorBarType[0][1] = 6;  // X type above 4 loses 4
  d.ErrorBarType[1][1] = 1;  // Y type gains 4
  d.ErrorBarType[1][2] = 0;  // no error bar stays none
  d.ErrorBarType[0][3] = 7;  // beyond the curves in use: untouched
  kv_ApplySavingRules(d, false);
  EXPECT_EQ(d.ErrorBarType[0][1], 2);
  EXPECT_EQ(d.ErrorBarType[1][1], 5);
  EXPECT_EQ(d.ErrorBarType[1][2], 0);
  EXPECT_EQ(d.ErrorBarType[0][3], 7);
  d.DocumentKind = kKindGrid;
  d.ErrorBarType[0][1] = 6;
  kv_ApplySavingRules(d, false);
  EXPECT_EQ(d.ErrorBarType[0][1], 6);  // not an XY document
}

TEST_F(SavingRulesTest, FlagsCountsAndExtentsAreSettled) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindXYZSets;
  d.Settled.View3D = 0;
  d.ContourColorScheme = 2;
  d.NumUserColors = 0;
  d.NumLevels = 900;
  d.ManualScaleFlags = 7;
  d.ManualZLow = d.ManualZHigh = 5.0;  // an empty Z range: manual extents are switched off
  d.FontSlot[3].lfHeight = 0;
  d.NumRefLines = 2;
  d.RefLines[1].RefLineFlags = 0xFF;  // no text
  SetText(d.RefLines[2].RefLineText, "limit");
  d.RefLines[2].RefLineFlags = 1;
  kv_ApplySavingRules(d, true);
  EXPECT_EQ(d.SavedCompressed, 1);
  EXPECT_EQ(d.Settled.View3D, 1);
  EXPECT_EQ(d.ContourColorScheme, 0);
  EXPECT_EQ(d.NumLevels, 256);
  EXPECT_EQ(d.ManualScaleFlags, 0);
  EXPECT_EQ(d.FontSlot[3].lfHeight, 12);
  EXPECT_EQ(d.RefLines[1].RefLineFlags, 0x99);
  EXPECT_EQ(d.RefLines[2].RefLineFlags, 3);
  kv_ApplySavingRules(d, false);
  EXPECT_EQ(d.SavedCompressed, 0);
}

TEST_F(SavingRulesTest, SecondYAxisWithAnEmptyManualRangeTakesTheDataRange) {
  PlotDocument &d = Doc();
  d.ManualScaleFlags = 2;
  d.YAxisType = 2;
  d.ManualYLow[2] = d.ManualYHigh[2] = 1.0;
  d.Settled.YDataLow[2] = -3.0;
  d.Settled.YDataHigh[2] = 9.0;
  kv_ApplySavingRules(d, false);
  EXPECT_EQ(d.ManualYLow[2], -3.0);
  EXPECT_EQ(d.ManualYHigh[2], 9.0);
  EXPECT_EQ(d.ManualScaleFlags, 2);
}

}  // namespace
