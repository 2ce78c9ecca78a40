// The triangle plot options: one classification at most, the word rebuilt from the controls, the boundary colour,
// the font of the classification labels and Make defaults.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/color_picker.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"

namespace {

// Tests the triangle plot options dialog, where several boxes share one option word and the
// classification boxes exclude each other. Run registers the steps, presses the given button and
// returns the dialog's result, and the tests then read the document, the undo text or the settings
// file. The boundary colour comes from a colour picker control and the label font from a button,
// and both are checked for not disturbing unrelated values.
class TriangleOptionsTest : public ScaleDialogsTest {
 protected:
  void SetUp() override {
    ScaleDialogsTest::SetUp();
    // The window classes of the colour picker must exist before a dialog containing one is
    // created.
    RegisterColorPickerClasses();
    Doc().ScaleType = 14;
    Doc().TriangleClassColor = RGB(0, 0, 255);
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps, int button = IDOK) {
    DialogDriver driver;
    driver.When("TRIANGLEFLAGS", [&](DialogControls &d) {
      steps(d);
      d.Press(button);
      // If the button was refused, the dialog is still open and would keep the open call from
      // returning.
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    return Open("TRIANGLEFLAGS", kv_TriangleOptionsDlgProc);
  }
};

TEST_F(TriangleOptionsTest, TheWordIsRebuiltFromTheControls) {
  struct Case {
    const char *name;
    int32_t before;
    std::vector<int> shown;  // the boxes checked at opening
    std::function<void(DialogControls &)> steps;
    // Box 300 stands for 2, 301 for 4096, 302 for 1, 303 for 8 and 305 for 32. With 1 | 8 stored
    // only 302 shows, so OK writes 1.
    int32_t after;
  };
  const std::vector<Case> cases = {
      {"mafic replaces USDA",
       1 | 2,
       {300, 302},
       [](DialogControls &d) {
         d.Check(303, true);
         // These are check boxes, so checking one classification has to clear the other itself, at
         // once and not just on OK.
         EXPECT_FALSE(d.Checked(302));
       },
       8 | 2},
      {"the first classification only", 1 | 8, {302}, [](DialogControls &) {}, 1},
      {"bit 4 is dropped", 1 | 4, {302}, [](DialogControls &) {}, 1},
      {"unchecking leaves none, fractions on",
       32,
       {305},
       [](DialogControls &d) {
         d.Check(305, false);
         d.Check(301, true);
       },
       4096},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    kv_UndoPurgeFiles(1);
    Doc().TriangleOptions = c.before;
    EXPECT_EQ(Run([&c](DialogControls &d) {
                // Goes through all six boxes, so one that is checked unexpectedly fails as well.
                for (int id = 300; id <= 305; ++id)
                  EXPECT_EQ(d.Checked(id), std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end()) << id;
                c.steps(d);
              }),
              1);
    EXPECT_EQ(Doc().TriangleOptions, c.after);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Triangle Plot Options\tCtrl+Z");
  }
}

TEST_F(TriangleOptionsTest, PickedColourAndMakeDefaults) {
  Doc().TriangleOptions = 2;
  EXPECT_EQ(Run(
                [](DialogControls &d) {
                  SendMessageA(d.Item(500), kPickerSetColor, RGB(255, 0, 0), 0);
                  // Setting the colour by message does not tell the dialog, so the notification a
                  // choice would send is sent by hand.
                  SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(500, kPickerChosen),
                               reinterpret_cast<LPARAM>(d.Item(500)));
                  // 302 adds 1 to the stored 2, which gives the default "3".
                  d.Check(302, true);
                  d.Press(16);
                },
                IDCANCEL),
            0);
  EXPECT_EQ(Doc().TriangleOptions, 2);
  EXPECT_EQ(Doc().TriangleClassColor, RGB(0, 0, 255));
  EXPECT_EQ(DefaultWord("TriangleOptions"), "3");
  // A COLORREF keeps red in its lowest byte, so pure red reads 0x000000ff. The document keeps its
  // blue because Cancel follows.
  EXPECT_EQ(DefaultWord("TriangleClassColor"), "0x000000ff");
}

TEST_F(TriangleOptionsTest, TheLabelFontKeepsItsOwnColour) {
  Doc().FontColor[7] = RGB(0, 128, 0);
  EXPECT_EQ(Run([](DialogControls &d) { d.Press(24); }), 1);
  // Font 7 and the classification boundary have separate colours, and going through the font
  // button and OK must not copy one into the other.
  EXPECT_EQ(Doc().FontColor[7], RGB(0, 128, 0));
  EXPECT_EQ(Doc().TriangleClassColor, RGB(0, 0, 255));
}

}  // namespace
