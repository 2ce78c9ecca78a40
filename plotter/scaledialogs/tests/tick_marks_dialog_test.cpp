// The tick marks dialog: lengths and placement into the record, Apply then Cancel, and the preview's pixels.
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "dialog_driver.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"
#include "undo/undo.h"

namespace {

// Tests the tick marks dialog and, separately, the function that draws its preview. The dialog
// tests script the controls through DialogDriver and read lengths and placement back from the
// record. Lengths are shown in a program-wide unit that the tests change, so the fixture saves it
// in SetUp and restores it in TearDown. The drawing test needs no dialog: it paints into a memory
// bitmap and samples single pixels.
class TickMarksTest : public ScaleDialogsTest {
 protected:
  void SetUp() override {
    ScaleDialogsTest::SetUp();
    unit_ = g_LengthUnit;
    Doc().TickLength = 80;
    Doc().MinorTickLength = 40;
    Doc().TickOptions = 1;
  }
  void TearDown() override {
    g_LengthUnit = unit_;
    ScaleDialogsTest::TearDown();
  }
  int32_t unit_ = 0;
};

TEST_F(TickMarksTest, LengthsAndPlacementReachTheRecord) {
  struct Case {
    int32_t unit;
    // Lengths are stored in thousandths of an inch: 80 shows as 2.032 mm or 5.76 pt. "1 mm" is
    // 39.37 and stored as 39, "-2 pt" is -27.8 and stored as -28, and an empty field gives 0. A
    // unit typed with the number wins over the current one, so "0.1in" gives 100 under points.
    const char *shown, *major, *minor;
    // Radios 48, 49 and 50 store placements 1, 2 and 3.
    int radio;
    int32_t tick, minor_tick, options;
  };
  const std::vector<Case> cases = {
      {kLengthMillimeters, "2.032 mm", "1 mm", "", 50, 39, 0, 3},
      {kLengthPoints, "5.76 pt", "0.1in", "-2 pt", 49, 100, -28, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shown);
    kv_UndoPurgeFiles(1);
    g_LengthUnit = c.unit;
    Doc().TickLength = 80;
    Doc().TickOptions = 1;
    // Cleared so that the check after OK proves this row set it.
    Doc().Changed = 0;
    DialogDriver driver;
    driver.When("TICKMARKS", [&c](DialogControls &d) {
      EXPECT_EQ(d.Text(144), c.shown);
      EXPECT_TRUE(d.Checked(48));
      d.SetText(144, c.major);
      d.SetText(145, c.minor);
      d.Check(c.radio, true);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open("TICKMARKS", kv_TickMarksDlgProc), 1);
    EXPECT_EQ(Doc().TickLength, c.tick);
    EXPECT_EQ(Doc().MinorTickLength, c.minor_tick);
    EXPECT_EQ(Doc().TickOptions, c.options);
    EXPECT_EQ(Doc().Changed, 1);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Tick marks\tCtrl+Z");
  }
}

TEST_F(TickMarksTest, ApplyThenCancelLeavesTheDocumentAsItWas) {
  DialogDriver driver;
  driver.When("TICKMARKS", [](DialogControls &d) {
    d.Check(49, true);
    // Button 16 is Apply in this dialog: the record changes while the dialog stays open.
    d.Press(16);
    EXPECT_EQ(Doc().TickOptions, 2);
    EXPECT_FALSE(d.Ended());
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open("TICKMARKS", kv_TickMarksDlgProc), 0);
  EXPECT_EQ(Doc().TickOptions, 1);
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
}

// Ink on the major tick at the left end, above and below the axis line, by placement.
TEST_F(TickMarksTest, PreviewDrawsTicksOnTheirSide) {
  struct Case {
    int32_t options;
    bool above, below;
  };
  const RECT r{0, 0, 200, 60};
  for (const Case &c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    SCOPED_TRACE(c.options);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 60);
    HGDIOBJ old = SelectObject(dc, bitmap);
    kv_DrawTickPreview(dc, r, 8, 4, c.options);
    const COLORREF black = RGB(0, 0, 0);
    // The axis line runs at half the height, 30. Six pixels away lies within the major length of 8
    // but beyond the minor length of 4.
    EXPECT_EQ(GetPixel(dc, 10, 30 - 6) == black, c.above);
    EXPECT_EQ(GetPixel(dc, 10, 30 + 6) == black, c.below);
    EXPECT_EQ(GetPixel(dc, 50, 30), black);              // the axis line
    EXPECT_EQ(GetPixel(dc, 5, 20), RGB(255, 255, 255));  // the white ground
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
}

}  // namespace
