// The scatter options dialog driven headless: its 4D wording, the colour basis and custom-levels rules, the count
// limits, clicks on the direction dial, and what OK stores.
#include <cstring>
#include <string>
#include <vector>

#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/scatter_options_dialog.h"
#include "options_dialog_fixture.h"

namespace {

class ScatterOptionsTest : public OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    Doc().DocumentKind = kKindXYZSets;
    Doc().NumLevels = 10;
    Doc().Settled.ContourHigh = 100;
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps) {
    return Open("SCATTER", kv_ScatterOptionsDlgProc, steps);
  }
};

// The dial's centre and radius as the dialog lays it out over its picture.
void DialGeometry(DialogControls &d, POINT &centre, int &radius) {
  RECT r;
  GetClientRect(d.Item(IDC_OPT_SCATTER_DIAL), &r);
  MapWindowPoints(d.Item(IDC_OPT_SCATTER_DIAL), d.window(), reinterpret_cast<POINT *>(&r), 2);
  r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  centre = {(3 * r.right + r.left) / 4, (r.top + r.bottom) / 2};
  radius = (r.bottom - r.top) / 2 - 1;
}

// The range beside "Minimum"/"Maximum" is that of the coloured values: Z of XYZ sets, the fourth values of XYZV
// sets, whatever the Z range of the sets is; the view's captions keep their own texts.
TEST_F(ScatterOptionsTest, XyzvSetsAreWordedAsAmplitudesWithTheirRange) {
  for (const int32_t kind : {kKindXYZSets, kKindXYZVSets}) {
    SCOPED_TRACE(kind);
    Doc().DocumentKind = kind;
    Doc().DataMin = 0;
    Doc().DataMax = 20;
    Doc().DataZMin = -1.14;
    Doc().DataZMax = 4.215751;
    std::string caption, basis, low, range_low, range_high, azimuth;
    Run([&](DialogControls &d) {
      caption = d.Caption();
      basis = d.Text(IDC_SCATTER_BASIS);
      low = d.Text(IDC_OPT_RANGE_LOW_CAPTION);
      range_low = d.Text(IDC_OPT_RANGE_LOW);
      range_high = d.Text(IDC_OPT_RANGE_HIGH);
      azimuth = d.Text(IDC_SCATTER_AZIMUTH_CAPTION);
      d.Press(IDCANCEL);
    });
    const bool four = kind == kKindXYZVSets;
    EXPECT_EQ(caption, four ? "4D Scatter Plot Options" : "3D Scatter Plot Options");
    EXPECT_EQ(basis, four ? "Amplitude" : "Z value");
    EXPECT_EQ(low, four ? "Minimum A:" : "Minimum Z:");
    EXPECT_EQ(range_low, "0");
    EXPECT_EQ(range_high, "20");
    EXPECT_EQ(azimuth, "Azimuth:");
  }
}

TEST_F(ScatterOptionsTest, TheColourBasisAndCustomLevelsGreyTheLevelControls) {
  struct Case {
    const char *name;
    int custom;
    std::vector<int> clicks;
    bool count, key, levels_button, custom_shown;
  };
  const std::vector<Case> cases = {
      {"by value, automatic", 0, {}, true, true, false, false},
      {"by data set", 1, {49}, false, false, false, true},
      {"back to value with custom levels", 1, {49, 48}, false, true, true, true},
      {"custom switched off", 1, {IDC_OPT_CUSTOM}, true, true, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().CustomLevels = c.custom;
    bool count = false, key = false, button = false, shown = false;
    Run([&](DialogControls &d) {
      for (const int id : c.clicks) d.Press(id);
      count = d.Enabled(IDC_OPT_COUNT);
      key = d.Enabled(IDC_OPT_KEY);
      button = d.Enabled(IDC_OPT_LEVELS);
      shown = d.Checked(IDC_OPT_CUSTOM);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(button, c.levels_button);
    EXPECT_EQ(shown, c.custom_shown);
  }
}

TEST_F(ScatterOptionsTest, TheCountStaysWithin255) {
  for (const auto &[typed, shown] : std::vector<std::pair<std::string, std::string>>{{"300", "255"}, {"0", "1"}}) {
    std::string text;
    Run([&](DialogControls &d) {
      d.SetText(IDC_OPT_COUNT, typed);
      text = d.Text(IDC_OPT_COUNT);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(text, shown) << typed;
  }
}

// Whether a shown colour grid hangs below the picker.
bool GridShownBelow(HWND picker) {
  struct Search {
    RECT below;
    bool found = false;
  } search;
  GetWindowRect(picker, &search.below);
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM context) -> BOOL {
        auto &s = *reinterpret_cast<Search *>(context);
        char name[32] = "";
        GetClassNameA(window, name, sizeof name);
        RECT r;
        GetWindowRect(window, &r);
        if (std::strcmp(name, "KorvexColorGrid") == 0 && IsWindowVisible(window) && r.left == s.below.left &&
            r.top == s.below.bottom)
          s.found = true;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Commands 21 and 24 drop down the colour grid of the axis colour and of the window colour, and no other.
TEST_F(ScatterOptionsTest, TwoCommandsDropDownTheAxisAndWindowColourGrids) {
  const int pickers[] = {IDC_OPT_AXIS_COLOR, IDC_OPT_WINDOW_COLOR, IDC_OPT_PLOT_COLOR};
  for (const auto &[command, dropped] : {std::pair{21, IDC_OPT_AXIS_COLOR}, std::pair{24, IDC_OPT_WINDOW_COLOR}}) {
    SCOPED_TRACE(command);
    std::vector<int> shown;
    Run([&](DialogControls &d) {
      SendMessageA(d.window(), WM_COMMAND, static_cast<WPARAM>(command), 0);
      for (const int picker : pickers)
        if (GridShownBelow(d.Item(picker))) shown.push_back(picker);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(shown, std::vector<int>{dropped});
  }
}

TEST_F(ScatterOptionsTest, AClickOnTheDialSetsTheDirection) {
  struct Case {
    const char *name;
    int dx, dy;  // from the centre, in parts of the radius (2 = the whole)
    std::string azimuth, elevation;
  };
  const std::vector<Case> cases = {
      {"centre looks down", 0, 0, "0", "90"},
      {"half right", 1, 0, "0", "45"},
      {"half above", 0, -1, "90", "45"},
      {"rim left", -2, 0, "180", "0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().Azimuth = 33;
    Doc().Elevation = 33;
    std::string azimuth, elevation;
    Run([&](DialogControls &d) {
      POINT centre;
      int radius = 0;
      DialGeometry(d, centre, radius);
      ASSERT_EQ(radius % 2, 0);  // the halves land on whole pixels
      SendMessageA(d.window(), WM_LBUTTONDOWN, 0,
                   MAKELPARAM(centre.x + c.dx * radius / 2, centre.y + c.dy * radius / 2));
      azimuth = d.Text(IDC_OPT_AZIMUTH);
      elevation = d.Text(IDC_OPT_ELEVATION);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(azimuth, c.azimuth);
    EXPECT_EQ(elevation, c.elevation);
  }
}

// A stored azimuth past a whole turn is shown as the turn the view takes.
TEST_F(ScatterOptionsTest, AnAzimuthPastAWholeTurnIsShownAsItsTurn) {
  Doc().Azimuth = -320;
  std::string field;
  Run([&field](DialogControls &d) {
    field = d.Text(IDC_OPT_AZIMUTH);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(field, "40");
}

TEST_F(ScatterOptionsTest, OkStoresTheViewAndEndsWithZeroOnlyWhenNothingDiffers) {
  EXPECT_EQ(Run([](DialogControls &d) { d.Press(IDOK); }), 1);  // the record is set to the 3D scatter style
  EXPECT_EQ(Doc().ContourMethod, 5);
  EXPECT_EQ(Doc().Settled.View3D, 1);
  EXPECT_EQ(Doc().FixedScaleFactors, 7);
  EXPECT_EQ(Run([](DialogControls &d) { d.Press(IDOK); }), 0);
  const INT_PTR result = Run([](DialogControls &d) {
    d.SetText(IDC_OPT_AZIMUTH, "-5");
    d.SetText(IDC_OPT_KEY_EVERY, "3");
    d.SetText(IDC_OPT_FACTOR_Z, "0");
    d.Press(IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Doc().Azimuth, 0);
  EXPECT_EQ(Doc().LegendFreq, 2);
  EXPECT_EQ(Doc().FixedScaleFactors, 3);
}

}  // namespace
