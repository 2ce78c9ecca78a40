// The colour commands, the reading of a colour section with defaults, and the colour blend.
#include <cstring>
#include <fstream>
#include <string>

#include "colors/colors_commands.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/color_blend.h"
#include "documents/program_settings.h"
#include "files/color_table.h"
#include "support/command_mode.h"
#include "undo/undo.h"

namespace {

// Keeps g_PrintBW from before the test and puts it back, since it is program-wide and one test
// toggles it.
class ColorsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_CommandMode = 0;
    print_bw_ = g_PrintBW;
  }
  void TearDown() override {
    kv_UndoPurgeFiles(1);
    g_PrintBW = print_bw_;
    DocumentTest::TearDown();
  }
  PlotDocument &Doc() { return *g_DocTable[1]; }
  int32_t print_bw_ = 0;
};

TEST_F(ColorsTest, BlendKeepsTheBrightnessOfTheEndColours) {
  struct Case {
    int32_t c1, c2;
    double t;
    int32_t expected;
  };
  // Colours are COLORREFs, red in the low byte. A t of 1.5 gives the second colour as 1 would, and
  // two blacks stay black, having no brightness to scale up.
  const Case cases[] = {
      {0x0000FF, 0xFF0000, 0.5, 0xFF00FF},   // half-way red and blue scaled up to 255 each
      {0x0000FF, 0xFF0000, 0.25, 0x5500FF},  // 191.25 and 63.75 scaled by 255/191.25
      {0x0000FF, 0xFF0000, 0.75, 0xFF0055}, {0x0000FF, 0xFF0000, 0.0, 0x0000FF},
      {0x0000FF, 0xFF0000, 1.5, 0xFF0000},  {0x000000, 0x000000, 0.5, 0x000000},
  };
  for (const Case &c : cases) EXPECT_EQ(kv_BlendColors(c.c1, c.c2, c.t), c.expected) << c.t;
}

TEST_F(ColorsTest, ReadingWithDefaultsFillsTheMissingCurves) {
  const std::string file = home_ + "/colors.set";
  // Color002 is left out on purpose: the two readings below differ in what they do at that gap.
  std::ofstream(file) << "[Colors]\r\nColor001=0x000000ff\r\nColor003=0x0000ff00\r\n";
  for (int k = 1; k <= kMaxCurves; ++k) Doc().CurveColor[k] = 0x123456;
  Doc().GridColor = 0x00AA00;
  kv_ReadColors(*kv_Document(1), file.c_str(), 0);
  EXPECT_EQ(Doc().CurveColor[1], 0xFF);
  EXPECT_EQ(Doc().CurveColor[2], 0x123456);  // the first missing key ends the colours
  EXPECT_EQ(Doc().CurveColor[3], 0x123456);
  EXPECT_EQ(Doc().bkColor, -1);
  // The file names no grid colours, and the minor grid takes the document's grid colour.
  EXPECT_EQ(Doc().MinorGridColor, 0x00AA00);
  EXPECT_NE(Doc().Palette, 0u);
  kv_ReadColors(*kv_Document(1), file.c_str(), 1);
  // With 1 as the last argument the gap is filled from the default table and reading goes on, so
  // curve 3 now gets its colour from the file.
  EXPECT_EQ(Doc().CurveColor[2], g_DefaultColorTable[2]);
  EXPECT_EQ(Doc().CurveColor[3], 0xFF00);
  EXPECT_EQ(Doc().CurveColor[100], g_DefaultColorTable[100]);
}

TEST_F(ColorsTest, RestoreDefaultsCanBeUndone) {
  for (int k = 1; k <= kMaxCurves; ++k) Doc().CurveColor[k] = 0x101010;
  Doc().AxisColor = 0x0000FF;
  Doc().GridColor = 0x333333;
  // This command changes the document without a dialog to drive, yet must leave the same kind of
  // undo step.
  kv_ColorsDialog(1, nullptr, IDM_COLORS_DEFAULTS);
  EXPECT_EQ(Doc().CurveColor[17], g_DefaultColorTable[17]);
  EXPECT_EQ(Doc().AxisColor, 0);
  EXPECT_EQ(Doc().GridColor, 0xC0C0C0);
  EXPECT_EQ(Doc().Changed, 1);
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Colors\tCtrl+Z");
  kv_UndoStep(1);
  EXPECT_EQ(Doc().CurveColor[17], 0x101010);
  EXPECT_EQ(Doc().GridColor, 0x333333);
}

TEST_F(ColorsTest, PrintBlackAndWhiteToggles) {
  const int32_t before = g_PrintBW;
  // Toggled twice, so both directions are tested whichever value the flag began with.
  kv_ColorsDialog(1, nullptr, IDM_COLORS_BW);
  EXPECT_EQ(g_PrintBW, before != 0 ? 0 : 1);
  kv_ColorsDialog(1, nullptr, IDM_COLORS_BW);
  EXPECT_EQ(g_PrintBW, before != 0 ? 1 : 0);
}

}  // namespace
