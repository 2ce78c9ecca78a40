// The contour and 3D words: what each stores, the clamps and the failures.
#include <cstdint>

#include "commandwords/contour_words.h"
#include "documents/document_table.h"
#include "word_test.h"

namespace {

// Runs the contour words against a document record. A case gives the text, the expected result
// (0x8000 beside stored values, 0 for a failure), a check and, listed last, an optional
// preparation of the document. A null check leaves just the result to compare.
class ContourWordsTest : public WordTest {
 protected:
  void SetUp() override {
    WordTest::SetUp();
    kv_InstallContourWords();
  }
};

TEST_F(ContourWordsTest, StyleAndViewIn3D) {
  // Method 1 and the 3D view exclude each other. The same text stores 0 when View3D is already 1
  // and stores 1 otherwise, so the preparation decides the outcome of the first two cases.
  RunCases({
      {"[ContourMethod(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourMethod, 0); },
       [](PlotDocument &d) { d.Settled.View3D = 1; }},
      {"[ContourMethod(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourMethod, 1); }},
      {"[ContourMethod(4)]", 0x8000,
       [](const PlotDocument &d) {
         // Method 4 leaves the document in 3D without a separate Contour3D, while method 6 below
         // ends with View3D at 0.
         EXPECT_EQ(d.ContourMethod, 4);
         EXPECT_EQ(d.Settled.View3D, 1);
       }},
      {"[ContourMethod(6)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Settled.View3D, 0); }},
      {"[ContourMethod()]", 0, nullptr},
      {"[ContourMethod(x)]", 0, nullptr},
      {"[ContourMethod(1)", 0, nullptr},
      {"[Contour3D(1)]", 0x8000,
       [](const PlotDocument &d) {
         // Entering 3D replaces a stored method 1 by 0, the same rule seen from the other word.
         // Leaving 3D, in the next case, does not touch the method.
         EXPECT_EQ(d.Settled.View3D, 1);
         EXPECT_EQ(d.ContourMethod, 0);
       },
       [](PlotDocument &d) { d.ContourMethod = 1; }},
      {"[Contour3D(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourMethod, 1); },
       [](PlotDocument &d) { d.ContourMethod = 1, d.Settled.View3D = 1; }},
  });
}

TEST_F(ContourWordsTest, PlainFields) {
  // The two-value words differ on failure. ContourDrawSides(1,x) fails but has already stored the
  // 1, whereas ContourLabelLines(3) fails and stores nothing. Label lines pack both values into
  // one number, the second in the high half: 3 + 2 * 65536 = 131075. A legend frequency of 3 is
  // held as 2.
  RunCases({
      {"[ContourColorScheme(2)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourColorScheme, 2); }},
      {"[ContourGrid(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourGrid, 3); }},
      {"[ContourAxes(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Contour3DAxes, 0); },
       [](PlotDocument &d) { d.Contour3DAxes = 1; }},
      {"[ContourResetExtents(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ResetExtents, 1); }},
      {"[ContourGrid(,)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourGrid, 2); },
       [](PlotDocument &d) { d.ContourGrid = 2; }},
      {"[ContourDrawSides(1,255)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.DrawSides, 1);
         EXPECT_EQ(d.ContourDrawSidesColor, 255);
       }},
      {"[ContourDrawSides(1,x)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.DrawSides, 1); }},
      {"[ContourLabelLines(3,2)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LabelLines, 3 + 2 * 65536); }},
      {"[ContourLabelLines(3)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.LabelLines, 0); }},
      {"[ContourLegendFrequency(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.LegendFreq, 2); }},
      {"[ContourLegend(1,2,1)]", 0x8000,
       [](const PlotDocument &d) {
         // The three values go to show, side and symbol in the order given.
         EXPECT_EQ(d.ShowLegend, 1);
         EXPECT_EQ(d.LegendSide, 2);
         EXPECT_EQ(d.ContourGreaterSymbol, 1);
       }},
      {"[ContourLegend(,2,1)]", 0x8000,
       [](const PlotDocument &d) {
         // An empty first value ends the reading without failing. The 2 and 1 after it are
         // dropped, so the prepared 5 and 3 survive and the symbol stays 0.
         EXPECT_EQ(d.ShowLegend, 5);
         EXPECT_EQ(d.LegendSide, 3);
         EXPECT_EQ(d.ContourGreaterSymbol, 0);
       },
       [](PlotDocument &d) { d.ShowLegend = 5, d.LegendSide = 3; }},
  });
}

TEST_F(ContourWordsTest, Levels) {
  RunCases({
      {"[ContourLevels(12,-1.5,3)]", 0x8000,
       [](const PlotDocument &d) {
         // Giving evenly described levels also switches the custom list off: CustomLevels goes
         // from 1 to 0, and the prepared high of 9 gives way to 3.
         EXPECT_EQ(d.NumLevels, 12);
         EXPECT_EQ(d.Settled.ContourLow, -1.5);
         EXPECT_EQ(d.Settled.ContourHigh, 3);
         EXPECT_EQ(d.CustomLevels, 0);
       },
       [](PlotDocument &d) { d.CustomLevels = 1, d.Settled.ContourHigh = 9; }},
      {"[ContourLevels(7)]", 0x8000,
       [](const PlotDocument &d) {
         // Limits left out keep the document's, so a count alone changes the 7 and not the 9.
         EXPECT_EQ(d.NumLevels, 7);
         EXPECT_EQ(d.Settled.ContourHigh, 9);
       },
       [](PlotDocument &d) { d.Settled.ContourHigh = 9; }},
      {"[ContourCustomLevels(5,1,3)]", 0x8000,
       [](const PlotDocument &d) {
         // Custom levels are stored from index 1 in the order given, without sorting. Low takes
         // the first value and high the last, so 5,1,3 yields a low of 5 above a high of 3.
         EXPECT_EQ(d.NumLevels, 3);
         EXPECT_EQ(d.ContourLevelValue[1], 5);
         EXPECT_EQ(d.ContourLevelValue[2], 1);
         EXPECT_EQ(d.ContourLevelValue[3], 3);
         EXPECT_EQ(d.Settled.ContourLow, 5);
         EXPECT_EQ(d.Settled.ContourHigh, 3);
         EXPECT_EQ(d.CustomLevels, 1);
       }},
      {"[ContourCustomLevels(5,,3)]", 0x8000,
       [](const PlotDocument &d) {
         // An empty value ends the list: only the 5 counts, which makes it the last level and
         // therefore the high. The 3 is never reached.
         EXPECT_EQ(d.NumLevels, 1);
         EXPECT_EQ(d.Settled.ContourHigh, 5);
       }},
      // A list that does not read leaves the levels the document could draw.
      {"[ContourCustomLevels(,,)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumLevels, 9); },
       [](PlotDocument &d) { d.NumLevels = 9; }},
      {"[ContourCustomLevels(1,a)]", 0,
       [](const PlotDocument &d) {
         // The 1 before the bad value reads well, yet the old 4 remains, so the values must not be
         // written to the document until the whole list has been read.
         EXPECT_EQ(d.NumLevels, 9);
         EXPECT_EQ(d.ContourLevelValue[1], 4);
       },
       [](PlotDocument &d) { d.NumLevels = 9, d.ContourLevelValue[1] = 4; }},
      {"[ContourLevels(256,-1E75,1E75)]", 0x8000,
       [](const PlotDocument &d) {
         // 256 is the largest count taken; 257 is refused in the range test below.
         EXPECT_EQ(d.NumLevels, 256);
         EXPECT_EQ(d.Settled.ContourHigh, 1e75);
       }},
      // An empty count keeps the document's, whatever it holds.
      {"[ContourLevels(,1,2)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumLevels, -1);
         // Unlike ContourLegend, this word reads on past an empty first value, so the high still
         // becomes 2.
         EXPECT_EQ(d.Settled.ContourHigh, 2);
       },
       [](PlotDocument &d) { d.NumLevels = -1; }},
  });
}

TEST_F(ContourWordsTest, ValuesOutsideTheirRangesAreRefused) {
  // Three levels whose low and high agree with the first and last entry, a consistent state that a
  // half-stored command would disturb.
  auto levels = [](PlotDocument &d) {
    d.NumLevels = 3, d.CustomLevels = 1, d.Settled.ContourLow = 1, d.Settled.ContourHigh = 3;
    d.ContourLevelValue[1] = 1, d.ContourLevelValue[2] = 2, d.ContourLevelValue[3] = 3;
  };
  auto view = [](PlotDocument &d) {
    d.Azimuth = 30, d.Elevation = 20, d.Perspective = 2, d.ContourMethod = 1;
    // The 7 is 1 + 2 + 4, one bit for each of X, Y and Z, which matches three factors that are not
    // zero.
    d.ScaleFactorX = 1, d.ScaleFactorY = 2, d.ScaleFactorZ = 3, d.FixedScaleFactors = 7;
  };
  // Values that do not read at all get the interpreter's own report.
  const std::string unread = "Error processing this command:";
  // The second string tells the two kinds of refusal apart. A number that reads but lies out of
  // range is reported under the word's own name, while one that cannot be read gets the general
  // text. So 1e308, which fits a double, belongs to the first kind and 1e999, which overflows it,
  // to the second.
  RunRefusals({
      {"[ContourLevels(0)]", "ContourLevels", levels},
      {"[ContourLevels(-5)]", "ContourLevels", levels},
      {"[ContourLevels(257)]", "ContourLevels", levels},
      {"[ContourLevels(100000)]", "ContourLevels", levels},
      {"[ContourLevels(2147483647)]", "ContourLevels", levels},
      {"[ContourLevels(10,1e308,-1e308)]", "ContourLevels", levels},
      {"[ContourLevels(10,0,1e999)]", unread, levels},
      {"[ContourLevels(10,=0/0)]", unread, levels},
      {"[ContourCustomLevels(nan,inf,-inf)]", unread, levels},
      {"[ContourCustomLevels(1,2,1e999)]", unread, levels},
      {"[ContourCustomLevels(1e308,-1e308)]", "ContourCustomLevels", levels},
      {"[ContourMethod(5)]", "ContourMethod", view},
      {"[ContourMethod(7)]", "ContourMethod", view},
      {"[ContourMethod(-1)]", "ContourMethod", view},
      {"[ContourView(2147483647,-2147483648,1e308)]", "ContourView", view},
      {"[ContourView(30,91)]", "ContourView", view},
      {"[ContourView(30,-91)]", "ContourView", view},
      {"[ContourView(30,20,1e7)]", "ContourView", view},
      {"[ContourView(30,20,=0/0)]", unread, view},
      {"[ContourScales(1e308,1e308,1e308)]", "ContourScales", view},
      {"[ContourScales(1,2,-1e13)]", "ContourScales", view},
      {"[ContourScales(=1/0)]", unread, view},
  });
}

TEST_F(ContourWordsTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
  RunCases({
      {"[ContourLevels(1)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NumLevels, 1); }},
      {"[ContourView(400,-90,-3)]", 0x8000,
       [](const PlotDocument &d) {
         // The azimuth is not reduced to a single turn by this word: 400 stays 400. Elevation is
         // the one with a hard limit, and -90 is still inside it.
         EXPECT_EQ(d.Azimuth, 400);
         EXPECT_EQ(d.Elevation, -90);
         EXPECT_EQ(d.Perspective, -3);
       }},
      {"[ContourView(0,90,1E6)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Perspective, 1e6); }},
      // An elevation left out keeps the document's, even one outside -90..90.
      {"[ContourView(10,,5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Elevation, 200); },
       [](PlotDocument &d) { d.Elevation = 200; }},
      {"[ContourScales(-1E12,1E12,0)]", 0x8000,
       [](const PlotDocument &d) {
         // The mask is 1 for X plus 2 for Y. A negative factor counts as fixed just like a
         // positive one, and the zero Z adds nothing.
         EXPECT_EQ(d.ScaleFactorX, -1e12);
         EXPECT_EQ(d.FixedScaleFactors, 3);
       }},
      {"[ContourMethod(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourMethod, 3); }},
  });
}

TEST_F(ContourWordsTest, CustomColours) {
  // Shared by the decimal and the hexadecimal spelling, which must give the same colours: 65280 is
  // 0x0000FF00 and 16711680 is 0x00FF0000. Colours start at index 0, whereas the custom levels
  // start at 1.
  auto three = [](const PlotDocument &d) {
    EXPECT_EQ(d.NumUserColors, 3);
    EXPECT_EQ(d.CustomColors[0], 255);
    EXPECT_EQ(d.CustomColors[1], 65280);
    EXPECT_EQ(d.CustomColors[2], 16711680);
  };
  // A hexadecimal colour needs a lower-case 0x and eight digits; six digits or 0X make the word
  // fail.
  RunCases({
      {"[ContourCustomColors(255,65280,16711680)]", 0x8000, three},
      {"[ContourCustomColors(0x000000FF,0x0000FF00,0x00FF0000)]", 0x8000, three},
      {"[ContourCustomColors(1,,3)]", 0x8000,
       [](const PlotDocument &d) {
         // Here an empty value skips its place instead of ending the list as in
         // ContourCustomLevels. The 77 stays and the 3 still lands at index 2.
         EXPECT_EQ(d.NumUserColors, 3);
         EXPECT_EQ(d.CustomColors[0], 1);
         EXPECT_EQ(d.CustomColors[1], 77);
         EXPECT_EQ(d.CustomColors[2], 3);
       },
       [](PlotDocument &d) { d.CustomColors[1] = 77; }},
      {"[ContourCustomColors(0x0000FF)]", 0, nullptr},
      {"[ContourCustomColors(0X000000FF)]", 0, nullptr},
      {"[ContourCustomColors(1,red)]", 0,
       [](const PlotDocument &d) {
         // A failure is not rolled back: the count already covers both values and the first colour
         // is stored, although the second did not read.
         EXPECT_EQ(d.NumUserColors, 2);
         EXPECT_EQ(d.CustomColors[0], 1);
       }},
      {"[ContourCustomColors()]", 0, nullptr},
  });
}

TEST_F(ContourWordsTest, AListOf300ColoursKeeps256) {
  std::string text = "[ContourCustomColors(";
  // Builds the values 1 to 300, the last one followed by the closing brackets instead of a comma.
  for (int k = 1; k <= 300; ++k) text += std::to_string(k) + (k < 300 ? "," : ")]");
  RunCases({{text, 0x8000, [](const PlotDocument &d) {
               // The surplus is dropped without failing. Since the list starts at 1 and the array
               // at 0, the last entry kept, index 255, holds 256.
               EXPECT_EQ(d.NumUserColors, 256);
               EXPECT_EQ(d.CustomColors[255], 256);
             }}});
}

TEST_F(ContourWordsTest, LightingViewScalesAndBars) {
  // ContourViewChange adds to the stored angles. An azimuth of 10 plus 350 makes 360 and wraps to
  // 0, but 10 minus 20 stays -10. An elevation of 30 plus 100 makes 130 and is cut to 90. When no
  // elevation change is given the stored one is not limited, so 200 survives.
  RunCases({
      {"[ContourBarWidth(1.5,-2)]", 0x8000,
       [](const PlotDocument &d) {
         // Widths are clamped to 0..1, so 1.5 becomes 1 and -2 becomes 0. They are stored from
         // index 1.
         EXPECT_EQ(d.ContourBarWidth[1], 1);
         EXPECT_EQ(d.ContourBarWidth[2], 0);
       }},
      {"[ContourBarWidth(0.5)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ContourBarWidth[2], 0.25); },
       [](PlotDocument &d) { d.ContourBarWidth[2] = 0.25; }},
      {"[ContourBarWidth(1)]", 0, nullptr},
      {"[ContourLighting(7,2)]", 0x8000,
       [](const PlotDocument &d) {
         // Both values come out lowered, 7 to 2 and 2 to 1, and the word still succeeds.
         EXPECT_EQ(d.Lighting, 2);
         EXPECT_EQ(d.LightingLevel, 1);
       }},
      {"[ContourLighting(1)]", 0, nullptr},
      {"[ContourView(30,20,1.5)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.Azimuth, 30);
         EXPECT_EQ(d.Elevation, 20);
         EXPECT_EQ(d.Perspective, 1.5);
       }},
      {"[ContourViewChange(-20)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Azimuth, -10); },
       [](PlotDocument &d) { d.Azimuth = 10; }},
      {"[ContourViewChange(350)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Azimuth, 0); },
       [](PlotDocument &d) { d.Azimuth = 10; }},
      {"[ContourViewChange(0,100)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Elevation, 90); },
       [](PlotDocument &d) { d.Elevation = 30; }},
      {"[ContourViewChange(30)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.Elevation, 200); },
       [](PlotDocument &d) { d.Elevation = 200; }},
      {"[ContourScales(0,2,0)]", 0x8000,
       [](const PlotDocument &d) {
         // The mask follows the factors the document ends up with, not just those in the text:
         // only Y is set here, giving 2. In the next case the text gives X alone, but the prepared
         // Z of 5 adds its 4.
         EXPECT_EQ(d.ScaleFactorY, 2);
         EXPECT_EQ(d.FixedScaleFactors, 2);
       }},
      {"[ContourScales(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.FixedScaleFactors, 1 + 4); },
       [](PlotDocument &d) { d.ScaleFactorZ = 5; }},
      {"[Preserve3DScaleFactor(0)]", 0x8000,
       [](const PlotDocument &d) {
         // Switching the preservation off also discards the scale that was being kept, here 3.
         EXPECT_EQ(d.PreserveScale, 0);
         EXPECT_EQ(d.Settled.PreservedScale, 0);
       },
       [](PlotDocument &d) { d.PreserveScale = 1, d.Settled.PreservedScale = 3; }},
      {"[Preserve3DScaleFactor()]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.PreserveScale, 1); }},
      {"[Preserve3DScaleFactor(2)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.PreserveScale, 1); }},
  });
}

}  // namespace
