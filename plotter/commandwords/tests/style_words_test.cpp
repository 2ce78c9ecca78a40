// Colours, line widths and symbols set by command.
#include <cstdint>
#include <cstring>

#include <winport.h>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "documents/drawing_settings.h"
#include "preferences/general_options.h"
#include "word_test.h"

namespace {

// The screen is 1920 pixels over 508 mm.
class StyleWordsTest : public WordTest {};

// The first value is the target: 1 to 100 a curve, -1 all curves, 0 the grid, -2 the minor grid
// and the border. An empty target or one outside this range fails, and so does a component that is
// not a number.
TEST_F(StyleWordsTest, ColorSetsCurvesGridsAndBorder) {
  RunCases({
      {"[Color(1,0,0,255)]", 0x8000,
       [](const PlotDocument &d) {
         // Red is the lowest byte and blue the third, so (0,0,255) is stored as 0x00FF0000 and
         // (155,205,50) as 0x0032CD9B. Components are not limited to 255: a red of 256 is stored
         // as 0x100. Empty or missing ones count as 0, so (2,,7) gives 7*256.
         EXPECT_EQ(d.CurveColor[1], 0x00FF0000);
         EXPECT_EQ(d.CurveColor[2], 0);
         // Setting a curve's colour creates a palette; the grid case below leaves it at 0.
         EXPECT_NE(d.Palette, 0u);
       }},
      {"[Color(3,155,205,50)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[3], 0x0032CD9B); }},
      {"[Color(-1,255,0,0)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.CurveColor[1], 0xFF);
         EXPECT_EQ(d.CurveColor[100], 0xFF);  // beyond NumCurves and CurveCapacity too
       }},
      {"[Color(0,0,0,0)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.GridColor, 0);
         EXPECT_EQ(d.Palette, 0u);
       },
       [](PlotDocument &d) { d.GridColor = 0xC0C0C0; }},
      {"[Color(-2,255,0,0)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.MinorGridColor, 0xFF);
         EXPECT_EQ(d.BorderColor, 0xFF);
       }},
      {"[Color(1,256,0,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[1], 0x100); }},
      {"[Color(1,0x0A,0,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[1], 10); }},
      {"[Color(2,,7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[2], 7 * 256); }},
      {"[Color(-3,0,0,0)]", 0, nullptr},
      {"[Color(101,0,0,0)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[100], 0); }},
      {"[Color(1,red,0,0)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[1], 0); }},
      {"[Color()]", 0, nullptr},
      {"[Color(,1,2,3)]", 0, nullptr},
      {"[Color(1,0,0,255)", 0, nullptr},
  });
}

// The palette has one entry per curve, with curve k at entry k-1. It is rebuilt after a change of
// curve colours, and the document must hold a live handle after each rebuild.
TEST_F(StyleWordsTest, ColorReplacesTheCurvePaletteWithTheCurveColours) {
  ASSERT_EQ(Run("[Color(-1,1,2,3)][Color(5,10,20,30)]"), 0x8000);
  const uint32_t first = Doc().Palette;
  ASSERT_NE(first, 0u);
  PALETTEENTRY entries[100];
  // GetPaletteEntries returns 0 for an invalid handle, so the count of 100 also proves that the
  // palette exists.
  ASSERT_EQ(GetPaletteEntries(kv_HandleFrom<HPALETTE>(first), 0, 100, entries), 100u);
  // Entry 4 belongs to curve 5, whose own colour came after the one for all curves. Entry 99 still
  // has the green of 2 from the first command.
  EXPECT_EQ(entries[4].peRed, 10);
  EXPECT_EQ(entries[4].peBlue, 30);
  EXPECT_EQ(entries[99].peGreen, 2);
  EXPECT_EQ(entries[0].peFlags, PC_RESERVED);
  ASSERT_EQ(Run("[Color(2,0,0,0)]"), 0x8000);
  // GetObjectType returns 0 for a handle that is not a GDI object. Comparing with the first handle
  // would prove less, because Windows may reuse handle values.
  EXPECT_NE(GetObjectType(kv_HandleFrom<HPALETTE>(Doc().Palette)), 0u);
  // Two calls of Run give two refreshes, although the first call held two commands.
  EXPECT_EQ(refreshed_, (std::vector<int>{1, 1}));
}

// A width is a setting: its device width is the next drawing's, never the command's.
TEST_F(StyleWordsTest, LineWidthLeavesTheDrawnWidthsToTheDrawing) {
  // The 5 is planted so that a device width worked out by the command would show as a change.
  Doc().Drawn.LinePixelWidths[1 + 3] = 5;
  EXPECT_EQ(Run("[LineWidth(1,35)]"), 0x8000);
  EXPECT_EQ(Doc().LineWidth[1], 35.0);
  EXPECT_EQ(Doc().Drawn.LinePixelWidths[1 + 3], 5);
}

// The targets differ from those of Color: -2 is all curves, -1 the axes, 0 the major grid, -3 the
// minor grid and -4 the contour pen. Widths of 0 and -1 are accepted. Both target and width must
// be given, since an empty one fails instead of counting as 0.
TEST_F(StyleWordsTest, LineWidthSetsWidths) {
  RunCases({
      {"[LineWidth(-2,35)]", 0x8000,
       [](const PlotDocument &d) {
         // All curves means those up to CurveCapacity, which is 4 here, and not the 100 that Color
         // reaches.
         for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.LineWidth[k], 35.0) << k;
         EXPECT_EQ(d.LineWidth[5], 0.0);  // beyond CurveCapacity
       }},
      {"[LineWidth(2,70)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LineWidth[2], 70.0);
         EXPECT_EQ(d.LineWidth[1], 0.0);
       }},
      {"[LineWidth(-1,20)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.AxisLineWidth, 20.0); }},
      {"[LineWidth(0,16)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.MajorGridLineWidth, 16.0); }},
      {"[LineWidth(-3,6)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.MinorGridLineWidth, 6.0); }},
      {"[LineWidth(-4,10)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourWFPenWidth, 10.0); }},
      {"[LineWidth(1,0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LineWidth[1], 0.0); },
       [](PlotDocument &d) { d.LineWidth[1] = 9; }},
      {"[LineWidth(1,-1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LineWidth[1], -1.0); }},
      // A width no page can show is refused before any field changes.
      {"[LineWidth(1,3E116)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.LineWidth[1], 9.0); },
       [](PlotDocument &d) { d.LineWidth[1] = 9; }},
      {"[LineWidth(-5,10)]", 0, nullptr},
      {"[LineWidth(101,10)]", 0, nullptr},
      {"[LineWidth(1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.LineWidth[1], 0.0); }},
      {"[LineWidth(,5)]", 0, nullptr},
      {"[LineWidth(1,)]", 0, nullptr},
      {"[LineWidth()]", 0, nullptr},
  });
}

// Commands joined in one text run in order and cause a single refresh at the end, not one for each
// command.
TEST_F(StyleWordsTest, TheCalculatorsStylingRunsAsOneText) {
  // Curve 3 is the highest one the text styles, so the capacity just covers it.
  Doc().CurveCapacity = 3;
  EXPECT_EQ(Run("[Color(1,0,0,255)][Color(2,255,0,0)][Color(3,155,205,50)][LineWidth(2,70)][LineWidth(3,70)]"), 0x8000);
  EXPECT_EQ(Doc().CurveColor[2], 0xFF);
  EXPECT_EQ(Doc().LineWidth[3], 70.0);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

}  // namespace

namespace {

// The reach of -1 differs from word to word: LineType and SymbolCycleColors stop at CurveCapacity,
// SymbolOutlineColor at NumCurves, while SymbolOpacity and SymbolSize go on to curve 100. The
// switches SymbolClip, SymbolFillBackground, SymbolOutline and SymbolSizeUnits store 1 for a value
// above 1 and 0 for a negative one.
TEST_F(StyleWordsTest, LineTypesAndSymbolSettings) {
  RunCases({
      {"[ColorCycle(4)]", 0x8000,
       [](const PlotDocument &d) {
         // The first four colours repeat, so curve k takes the colour of curve (k-1)%4+1. Curve 9
         // gets colour 1, and curve 100 gets 99%4+1 = 4.
         EXPECT_EQ(d.CurveColor[5], 1);
         EXPECT_EQ(d.CurveColor[8], 4);
         EXPECT_EQ(d.CurveColor[9], 1);
         EXPECT_EQ(d.CurveColor[100], 4);
       },
       [](PlotDocument &d) {
         // Each curve's colour is its own number, so the result shows which curve it was copied
         // from. Cycles of 0 and 100 leave these numbers unchanged.
         for (int k = 1; k <= 100; ++k) d.CurveColor[k] = k;
       }},
      {"[ColorCycle(0)][ColorCycle(100)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.CurveColor[100], 100); },
       [](PlotDocument &d) {
         for (int k = 1; k <= 100; ++k) d.CurveColor[k] = k;
       }},
      {"[ColorCycle()]", 0, nullptr},
      {"[ColorBasis(2)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ColorBasis, 2); }},
      {"[LineType(2,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LineType[2], 3);
         EXPECT_EQ(d.LineType[1], 0);
       }},
      {"[LineType(-1,5)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LineType[4], 5);
         EXPECT_EQ(d.LineType[5], 0);  // beyond CurveCapacity
       }},
      {"[LineType(0,5)]", 0, nullptr},
      {"[LineType(2)]", 0, nullptr},
      {"[SymbolClip(5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolClip, 1); }},
      {"[SymbolCycleColors(-1,1)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.SymbolCycleColors[4], 1);
         EXPECT_EQ(d.SymbolCycleColors[5], 0);
       }},
      {"[SymbolCycleColors(5,1)]", 0, nullptr},
      {"[SymbolFrequency(3)]", 0x8000,
       [](const PlotDocument &d) {
         // A single value is the frequency for all curves; with two values the first is the curve.
         EXPECT_EQ(d.SymbolFrequency[1], 3);
         EXPECT_EQ(d.SymbolFrequency[100], 3);
       }},
      {"[SymbolFrequency(2,0)]", 0x8000,
       [](const PlotDocument &d) {
         // A frequency of 0 is raised to 1. Curve 0 in the next case is accepted but changes
         // nothing.
         EXPECT_EQ(d.SymbolFrequency[2], 1);
         EXPECT_EQ(d.SymbolFrequency[1], 0);
       }},
      {"[SymbolFrequency(0,5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolFrequency[1], 0); }},
      {"[SymbolFillBackground(7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.symbolfillbackground, 1); }},
      {"[SymbolOutline(-2)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.OutlineSymbols, 0); },
       [](PlotDocument &d) { d.OutlineSymbols = 1; }},
      {"[SymbolOutlineColor(-1,255)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.SymbolOutlineColors[2], 255);
         EXPECT_EQ(d.SymbolOutlineColors[3], 0);  // beyond NumCurves
         // Choosing an outline colour also switches the outlines on.
         EXPECT_EQ(d.OutlineSymbols, 1);
       }},
      {"[SymbolOutlineColor(3)]", 0, nullptr},
      {"[SymbolOutlineColor(0,1)]", 0, nullptr},
      {"[SymbolOutlineColor(3,1)]", 0, nullptr},
      {"[SymbolOpacity(-1,49.5)]", 0x8000,
       [](const PlotDocument &d) {
         // Opacity is rounded to a whole number, 49.5 to 50, and the cases below show it limited
         // to the range 0 to 100.
         EXPECT_EQ(d.SymbolOpacity[1], 50);
         EXPECT_EQ(d.SymbolOpacity[100], 50);
       }},
      {"[SymbolOpacity(1,150)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolOpacity[1], 100); }},
      {"[SymbolOpacity(1,-3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolOpacity[1], 0); },
       [](PlotDocument &d) { d.SymbolOpacity[1] = 100; }},
      {"[SymbolOpacity(0,50)]", 0, nullptr},
      {"[SymbolSize(2,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolSize[2], 0); },
       [](PlotDocument &d) { d.SymbolSize[2] = 80; }},
      {"[SymbolSize(-1,60)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolSize[100], 60); }},
      {"[SymbolSize(2)]", 0, nullptr},
      {"[SymbolSize(101,5)]", 0, nullptr},
      {"[SymbolType(2,7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolType[2], 7); }},
      {"[SymbolType(2)]", 0, nullptr},
      {"[SymbolSizeUnits(7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolUnits, 1); }},
      {"[SymbolSizeUnits(-7)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolUnits, 0); },
       [](PlotDocument &d) { d.SymbolUnits = 1; }},
      {"[BkColor(0x00FFFFFF)][BkPlotColor(255)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.bkColor, 0xFFFFFF);
         EXPECT_EQ(d.bkPlotColor, 255);
       }},
      {"[BkColor(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.bkColor, -1); },
       [](PlotDocument &d) { d.bkColor = -1; }},
      {"[ScatterPlotLines(3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LineSegmentFlags, 3);
         // Without the two width values the curves keep their widths; with them, the second value
         // goes to curve 1 and the third to curve 2.
         EXPECT_EQ(d.LineWidth[1], 9);
       },
       [](PlotDocument &d) { d.LineWidth[1] = 9; }},
      {"[ScatterPlotLines(1,20,10)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LineWidth[1], 20);
         EXPECT_EQ(d.LineWidth[2], 10);
       }},
  });
}

// A symbol size beyond any data value cannot be drawn in either unit: refused before any curve changes.
TEST_F(StyleWordsTest, SymbolSizesPastTheDataRangeAreRefused) {
  // Each pair gives the command and a text expected with its refusal. A size out of range is
  // reported under the word's name, while 0/0 fails earlier, as an expression, with the general
  // text.
  RunRefusals({
      {"[SymbolSize(1,1e308)]", "SymbolSize"},
      {"[SymbolSize(-1,-1e151)]", "SymbolSize"},
      {"[SymbolSize(1,=0/0)]", "Error processing this command:"},
  });
  // 1e150 itself is still accepted, so the limit lies between it and the refused 1e151, for
  // negative sizes too.
  RunCases({{"[SymbolSize(1,1e150)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.SymbolSize[1], 1e150); }}});
}

TEST_F(StyleWordsTest, SettingsThatTheNextPaintShowsDoNotRedraw) {
  // The switch is already off after a reset and a cycle of 0 changes no colour, but ColorBasis
  // does store a new value and still asks for no refresh.
  EXPECT_EQ(Run("[ColorBasis(1)][SymbolClip(0)][ColorCycle(0)]"), 0x8000);
  EXPECT_TRUE(refreshed_.empty());
  // This turns the switch from 0 to 1, and that change does refresh the document.
  EXPECT_EQ(Run("[SymbolClip(1)]"), 0x8000);
  EXPECT_EQ(refreshed_, std::vector<int>{1});
}

}  // namespace

namespace {

// The first value is a mask of the options to change and the second holds their new states; bit
// 1<<i belongs to options[i]. Mask 6 covers options 1 and 2, and the value 2 turns the first of
// them on and the other off.
TEST_F(StyleWordsTest, GeneralOptionsSwitchTheOptionsOfTheirMask) {
  const auto options = kv_GeneralOptions();
  int32_t saved[kGeneralOptions];
  // The pointers lead to the program's live settings, so their values are kept and written back at
  // the end.
  for (int i = 0; i < kGeneralOptions; ++i) saved[i] = *options[i];
  // All options start on, so one that is cleared outside the mask shows in the checks below.
  for (int32_t *option : options) *option = 1;
  *options[1] = 0;  // AllowUndo
  ASSERT_EQ(Run("[GeneralOptions(6,2)]"), 0x8000);
  EXPECT_EQ(*options[1], 1);  // AllowUndo on
  EXPECT_EQ(*options[2], 0);  // Maximized off
  // Options outside the mask keep their 1, although their bits in the second value are 0.
  for (int i = 3; i < kGeneralOptions; ++i) EXPECT_EQ(*options[i], 1) << i;
  EXPECT_EQ(*options[0], 1);
  ASSERT_EQ(Run("[GeneralOptions(32,32)]"), 0x8000);
  // The antialiasing option is held in two places: the word also updates the drawing settings,
  // which the next command clears together with the option.
  EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, 1);
  ASSERT_EQ(Run("[GeneralOptions(0x20,0)]"), 0x8000);
  EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, 0);
  EXPECT_EQ(*options[kAntiAliasOption - 1], 0);
  // Both mask and states are required, so a missing or unreadable second value fails.
  EXPECT_EQ(Run("[GeneralOptions(1)]"), 0);
  EXPECT_EQ(Run("[GeneralOptions(1,x)]"), 0);
  EXPECT_TRUE(refreshed_.empty());
  for (int i = 0; i < kGeneralOptions; ++i) *options[i] = saved[i];
  // This setting is not among the saved pointers, so it is put back separately.
  kv_ChangeDrawingSettings().AntiAliasPreference = 0;
}

}  // namespace
