// The colour scheme dialog driven headless: the rows it shows, the count, the components, the pickers, scrolling,
// OK with Make defaults, and Cancel.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "contour_dialog_fixture.h"
#include "contourdialogs/color_scheme_dialog.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "dialog_driver.h"
#include "dialogs/color_picker.h"
#include "support/program_setup.h"

namespace {

// Runs the colour scheme dialog on a scratch document whose colours tell their own index: entry k
// is RGB(k, 255 - k, 7), so colour 2, at index 1, is (1, 254, 7). A test that finds a wrong colour
// can see from it which entry was taken.
class ColorSchemeDialogTest : public ContourDialogTest {
 protected:
  void SetUp() override {
    ContourDialogTest::SetUp();
    for (int k = 0; k < kMaxUserColors; ++k) Scratch().CustomColors[k] = static_cast<int32_t>(RGB(k, 255 - k, 7));
    Scratch().NumUserColors = 6;
  }
  // Registers the steps for the CCOLOR dialog, then runs it and returns its result. The steps must
  // finish by pressing OK or Cancel, because the modal run lasts until the dialog ends.
  INT_PTR Open(const std::function<void(DialogControls &)> &steps) {
    DialogDriver driver;
    driver.When("CCOLOR", steps);
    return Run("CCOLOR", kv_ColorSchemeDlgProc);
  }
  // Gives the row labels from top to bottom, with "-" after a row whose first edit is disabled.
  // Each row owns three edits in the order red, green, blue, so row 2 has offsets 6, 7 and 8.
  static std::vector<std::string> Labels(DialogControls &d) {
    std::vector<std::string> labels;
    for (int i = 0; i < IDC_COLOR_ROWS; ++i)
      labels.push_back(d.Text(IDC_COLOR_LABEL + i) + (d.Enabled(IDC_COLOR_EDIT + 3 * i) ? "" : "-"));
    return labels;
  }
  // Sends what the scroll bar would send; the position counts for the thumb codes and is left at 0
  // for the others.
  static void ScrollBy(DialogControls &d, int code, int position = 0) {
    SendMessageA(d.window(), WM_VSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(d.Item(IDC_COLOR_SCROLL)));
  }
};

// The first colour is labelled Low and the last High, with numbers between; rows past the count
// still show their number but are disabled.
TEST_F(ColorSchemeDialogTest, RowsAndCount) {
  struct Case {
    const char *name;
    int count_before;
    std::function<void(DialogControls &)> steps;
    std::vector<std::string> labels;
    int count, beeps;
  };
  const std::vector<Case> cases = {
      {"six colours", 6, [](DialogControls &) {}, {"Low", "2", "3", "4", "5", "High", "7-", "8-", "9-", "10-"}, 6, 0},
      {"a count out of range opens as six",
       300,
       [](DialogControls &) {},
       {"Low", "2", "3", "4", "5", "High", "7-", "8-", "9-", "10-"},
       6,
       0},
      {"one colour", 1, [](DialogControls &) {}, {"Low", "2-", "3-", "4-", "5-", "6-", "7-", "8-", "9-", "10-"}, 1, 0},
      {"typed count",
       6,
       [](DialogControls &d) { d.SetText(IDC_COLOR_COUNT, "3"); },
       {"Low", "2", "High", "4-", "5-", "6-", "7-", "8-", "9-", "10-"},
       3,
       0},
      {"zero beeps",
       6,
       [](DialogControls &d) { d.SetText(IDC_COLOR_COUNT, "0"); },
       {"Low", "2", "3", "4", "5", "High", "7-", "8-", "9-", "10-"},
       6,
       1},
      {"257 beeps",
       6,
       [](DialogControls &d) { d.SetText(IDC_COLOR_COUNT, "257"); },
       {"Low", "2", "3", "4", "5", "High", "7-", "8-", "9-", "10-"},
       6,
       1},
      {"letters beep",
       6,
       [](DialogControls &d) { d.SetText(IDC_COLOR_COUNT, "ab"); },
       {"Low", "2", "3", "4", "5", "High", "7-", "8-", "9-", "10-"},
       6,
       1},
      {"scrolled to the bottom",
       256,
       [](DialogControls &d) { ScrollBy(d, SB_BOTTOM); },
       {"247", "248", "249", "250", "251", "252", "253", "254", "255", "High"},
       256,
       0},
      {"line down at the bottom stays",
       256,
       [](DialogControls &d) {
         // With 256 colours and ten rows the furthest top row is index 246, labelled 247, and one
         // more line down must not move it.
         ScrollBy(d, SB_BOTTOM);
         ScrollBy(d, SB_LINEDOWN);
       },
       {"247", "248", "249", "250", "251", "252", "253", "254", "255", "High"},
       256,
       0},
      {"page down then line up",
       12,
       [](DialogControls &d) {
         // A page is ten rows: the top goes from index 0 to 10, then back to 9, which is labelled
         // 10. Scrolling runs past the 12 colours in use, so seven disabled rows appear.
         ScrollBy(d, SB_PAGEDOWN);
         ScrollBy(d, SB_LINEUP);
       },
       {"10", "11", "High", "13-", "14-", "15-", "16-", "17-", "18-", "19-"},
       12,
       0},
      {"thumb position",
       30,
       [](DialogControls &d) { ScrollBy(d, SB_THUMBPOSITION, 20); },
       {"21", "22", "23", "24", "25", "26", "27", "28", "29", "High"},
       30,
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The scratch document and the beep counter outlast a case, so both are set afresh.
    Scratch().NumUserColors = c.count_before;
    beeps_ = 0;
    std::vector<std::string> labels;
    std::string shown;
    Open([&](DialogControls &d) {
      c.steps(d);
      // Controls are read before Cancel, while the dialog still exists.
      labels = Labels(d);
      shown = d.Text(IDC_COLOR_COUNT);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(labels, c.labels);
    // Holds although the dialog was cancelled: a typed 3 is stored at once, and an opening count
    // of 300 is itself corrected to 6 in the scratch copy.
    EXPECT_EQ(Scratch().NumUserColors, c.count);
    EXPECT_EQ(shown, std::to_string(c.count));
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(ColorSchemeDialogTest, ComponentsAndPickersReachTheScratchCopyAtOnce) {
  COLORREF picker_after_typing = 0;
  std::string red, green, blue;
  const INT_PTR result = Open([&](DialogControls &d) {
    d.SetText(IDC_COLOR_EDIT + 3 * 1 + 0, "10");  // colour 2: red
    d.SetText(IDC_COLOR_EDIT + 3 * 1 + 2, "30");  // colour 2: blue
    picker_after_typing = static_cast<COLORREF>(SendMessageA(d.Item(IDC_COLOR_PICKER + 1), kPickerGetColor, 0, 0));
    SendMessageA(d.Item(IDC_COLOR_PICKER + 2), kPickerSetColor, RGB(200, 100, 50), 0);
    // Setting the picker's colour and then sending the chosen notification imitates a user's pick,
    // which must fill the three edits of that row.
    SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(IDC_COLOR_PICKER + 2, kPickerChosen),
                 reinterpret_cast<LPARAM>(d.Item(IDC_COLOR_PICKER + 2)));
    red = d.Text(IDC_COLOR_EDIT + 6);
    green = d.Text(IDC_COLOR_EDIT + 7);
    blue = d.Text(IDC_COLOR_EDIT + 8);
    ScrollBy(d, SB_LINEDOWN);  // colour 2 now in row 0
    d.SetText(IDC_COLOR_EDIT + 1, "40");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  // Green was not typed and keeps its starting value, 254.
  EXPECT_EQ(picker_after_typing, RGB(10, 254, 30));
  // Red and blue were typed in row 1 and green in row 0 after scrolling, so this fails if a row
  // writes to the wrong colour.
  EXPECT_EQ(Scratch().CustomColors[1], static_cast<int32_t>(RGB(10, 40, 30)));
  EXPECT_EQ(Scratch().CustomColors[2], static_cast<int32_t>(RGB(200, 100, 50)));
  EXPECT_EQ(red + "," + green + "," + blue, "200,100,50");
  // Never edited, though scrolling brought it into a visible row; refilling rows must leave
  // colours as they were.
  EXPECT_EQ(Scratch().CustomColors[3], static_cast<int32_t>(RGB(3, 252, 7)));
}

TEST_F(ColorSchemeDialogTest, MakeDefaultsWritesTheContourSection) {
  // Sends the defaults to a file in the test's own folder, which the checks below read back.
  ChangeSetup([&](ProgramSetup &s) {
    std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s/default.set", home_.c_str());
  });
  struct Case {
    bool make_defaults;
    std::string colours;
  };
  // The case without defaults must come first, since the other one leaves its keys in the file.
  // Colours are written as eight hex digits with red lowest: RGB(2, 253, 7), the third starting
  // colour, gives 0007fd02.
  for (const Case &c : {Case{false, ""}, Case{true, "0000ff00,0001fe01,0007fd02"}}) {
    SCOPED_TRACE(c.make_defaults);
    Scratch().CustomColors[0] = static_cast<int32_t>(RGB(0, 255, 0));
    Scratch().CustomColors[1] = static_cast<int32_t>(RGB(1, 254, 1));
    EXPECT_EQ(Open([&](DialogControls &d) {
                d.SetText(IDC_COLOR_COUNT, "3");
                d.Check(IDC_COLOR_MAKE_DEFAULTS, c.make_defaults);
                d.Press(IDOK);
              }),
              1);
    char text[4096] = "";
    GetPrivateProfileStringA("Contour", "CustomColors", "", text, sizeof text, kv_Setup().DefaultSettingsPath);
    EXPECT_EQ(text, c.colours);
    // A missing key reads as 0, which shows that OK alone wrote nothing.
    EXPECT_EQ(GetPrivateProfileIntA("Contour", "NumUserColors", 0, kv_Setup().DefaultSettingsPath),
              c.make_defaults ? 3 : 0);
    // 2 is the custom scheme, the same number that the scatter dialog uses to enable its colours
    // button.
    EXPECT_EQ(GetPrivateProfileIntA("Contour", "ColorScheme", 0, kv_Setup().DefaultSettingsPath),
              c.make_defaults ? 2 : 0);
  }
}

}  // namespace
