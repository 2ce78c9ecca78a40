// The contour options dialog driven headless: what it shows and greys on opening, the live fields, the checks and
// the reading of OK and Apply, the remembered styles of the 3D switch, and the results text and dial rules.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/contour_options_dialog.h"
#include "contourdialogs/dialog_parts.h"
#include "contourdialogs/direction_dial.h"
#include "contourdialogs/option_fields.h"
#include "options_dialog_fixture.h"
#include "undo/undo.h"

namespace {

class ContourOptionsTest : public OptionsDialogTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the values below are laid over the document it prepares: ten
    // intervals from 0 to 100 and scale factors of 1.
    OptionsDialogTest::SetUp();
    Doc().DocumentKind = 3;
    Doc().NumLevels = 10;
    Doc().Settled.ContourHigh = 100;
    Doc().ScaleFactorX = Doc().ScaleFactorY = Doc().ScaleFactorZ = 1;
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps) {
    return Open("CONTOUR", kv_ContourOptionsDlgProc, steps);
  }
};

// Returns a list and not a single id, so that a test also notices when no radio or more than one
// is checked. The loop relies on the style ids being consecutive from bands to bars.
std::vector<int> CheckedStyles(DialogControls &d) {
  std::vector<int> on;
  for (int id = IDC_OPT_STYLE_BANDS; id <= IDC_OPT_STYLE_BARS; ++id)
    if (d.Checked(id)) on.push_back(id);
  return on;
}

// A stored style that the view cannot draw opens as bands: 2 when flat, 1 in 3D, and 4 in 3D for
// document kind 4. Style 3 is the exception, keeping its radio checked in a flat view although
// that radio is greyed.
TEST_F(ContourOptionsTest, OpeningChecksTheStoredStyleAndGreysWhatCannotApply) {
  struct Case {
    const char *name;
    int kind, view3d, style;
    int checked;
    std::vector<std::pair<int, bool>> enabled;
  };
  const std::vector<Case> cases = {
      {"flat waterfall opens as bands",
       3,
       0,
       2,
       IDC_OPT_STYLE_BANDS,
       {{IDC_OPT_STYLE_WATERFALL, false},
        {IDC_OPT_STYLE_LINES, true},
        {IDC_OPT_AZIMUTH, false},
        {IDC_OPT_COUNT, true}}},
      {"flat wireframe stays checked though greyed",
       3,
       0,
       3,
       IDC_OPT_STYLE_WIREFRAME,
       {{IDC_OPT_STYLE_WIREFRAME, false}, {IDC_OPT_COUNT, false}, {IDC_OPT_KEY, false}, {IDC_OPT_GRID, true}}},
      {"scattered points in 3D cannot be bars",
       4,
       1,
       4,
       IDC_OPT_STYLE_BANDS,
       {{IDC_OPT_STYLE_WATERFALL, false},
        {IDC_OPT_STYLE_BARS, false},
        {IDC_OPT_STYLE_WIREFRAME, true},
        {IDC_OPT_AZIMUTH, true},
        {IDC_OPT_SIDES, true}}},
      {"lines in 3D open as bands",
       3,
       1,
       1,
       IDC_OPT_STYLE_BANDS,
       {{IDC_OPT_STYLE_LINES, false}, {IDC_OPT_STYLE_BOTH, false}}},
      {"3D bars",
       3,
       1,
       4,
       IDC_OPT_STYLE_BARS,
       {{IDC_OPT_BAR_X, true},
        {IDC_OPT_FACTOR_Z, true},
        {IDC_OPT_GRID, false},
        {IDC_OPT_POINTS, false},
        {IDC_OPT_MAJOR_WIDTH, false},
        {IDC_OPT_SIDES, false},
        {IDC_OPT_COUNT, true}}},
      {"3D waterfall",
       3,
       1,
       2,
       IDC_OPT_STYLE_WATERFALL,
       {{IDC_OPT_COUNT, false},
        {IDC_OPT_BORDERS, false},
        {IDC_OPT_KEY, false},
        {IDC_OPT_BAR_X, false},
        {IDC_OPT_AZIMUTH, true}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().DocumentKind = c.kind;
    Doc().Settled.View3D = c.view3d;
    Doc().ContourMethod = c.style;
    std::vector<int> checked;
    std::vector<std::pair<int, bool>> enabled;
    // The states are copied out while the dialog is open, since its controls are gone once Run
    // returns. They are read in the order of the case's own list, so the two vectors can be
    // compared whole.
    Run([&](DialogControls &d) {
      checked = CheckedStyles(d);
      for (const auto &[id, on] : c.enabled) enabled.emplace_back(id, d.Enabled(id));
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(checked, std::vector<int>{c.checked});
    EXPECT_EQ(enabled, c.enabled);
  }
}

// Displayed limits grey the low field but leave the count open. Custom levels grey both and are
// the one case here that enables the levels button.
TEST_F(ContourOptionsTest, CustomLevelsAndDisplayedLimitsGreyTheLevelFields) {
  struct Case {
    const char *name;
    int custom, displayed;
    bool count, low, levels_button;
  };
  const std::vector<Case> cases = {
      {"automatic", 0, 0, true, true, false},
      {"displayed limits", 0, 1, true, false, false},
      {"custom", 1, 0, false, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().CustomLevels = c.custom;
    Doc().ResetExtents = c.displayed;
    bool count = false, low = false, button = false;
    Run([&](DialogControls &d) {
      count = d.Enabled(IDC_OPT_COUNT);
      low = d.Enabled(IDC_OPT_LOW);
      button = d.Enabled(IDC_OPT_LEVELS);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(button, c.levels_button);
  }
}

// Setting the text makes the dialog correct it at once, so reading it back gives the corrected
// number: 0 and an empty field become 1, and 999 becomes 256. The stricter minimum of 2 for bands
// is left to OK, because lines may have one interval.
TEST_F(ContourOptionsTest, TheIntervalCountIsKeptWithinItsRangeWhileTyping) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"0", "1"}, {"", "1"}, {"999", "256"}, {"12", "12"}};
  for (const auto &[typed, shown] : cases) {
    SCOPED_TRACE(typed);
    std::string text;
    Run([&](DialogControls &d) {
      d.SetText(IDC_OPT_COUNT, typed);
      text = d.Text(IDC_OPT_COUNT);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(text, shown);
  }
}

TEST_F(ContourOptionsTest, OrdinalSuffixesFollowTheNumbersTyped) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"1", "st"},  {"2", "nd"},  {"3", "rd"}, {"4", "th"},
                                                                  {"11", "th"}, {"21", "th"}, {"0", "th"}};
  for (const auto &[typed, suffix] : cases) {
    SCOPED_TRACE(typed);
    std::string line, interval;
    Run([&](DialogControls &d) {
      // The two fields get the same number, but each has its own label: the first drives the line
      // suffix and the second the interval suffix, so 2 gives "nd line" and "nd interval".
      d.SetText(IDC_OPT_MAJOR_EVERY, typed);
      d.SetText(IDC_OPT_KEY_EVERY, typed);
      line = d.Text(IDC_OPT_LINE_SUFFIX);
      interval = d.Text(IDC_OPT_KEY_SUFFIX);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(line, suffix + " line");
    EXPECT_EQ(interval, suffix + " interval");
  }
}

// The checks depend on the style: bands need at least two intervals and a low that differs from
// the high, while lines take one interval and equal limits. Limits in the wrong order are no
// error; 10 and 5 are stored as 5 and 10.
TEST_F(ContourOptionsTest, OkChecksTheCountAndTheLimitsOfTheStyle) {
  struct Case {
    const char *name;
    int style;
    const char *count, *low, *high;
    INT_PTR result;
    std::vector<std::string> boxes;
    double stored_low, stored_high;
  };
  const std::vector<Case> cases = {
      {"bands need two intervals",
       0,
       "1",
       "0",
       "100",
       -2,
       {"The number of intervals MUST be greater than or equal to 2 and less than 256."},
       0,
       100},
      {"lines take one", 1, "1", "0", "100", 1, {}, 0, 100},
      {"limits put in order", 1, "5", "10", "5", 1, {}, 5, 10},
      {"equal limits refused for bands",
       0,
       "5",
       "7",
       "7",
       -2,
       {"Low and high contour values cannot be equal for \"shaded bands\""},
       0,
       100},
      {"equal limits taken for lines", 1, "5", "7", "7", 1, {}, 7, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().ContourMethod = c.style;
    // An accepted case stores its limits, so they are set back here. A refused case then proves
    // that nothing was written by still showing 0 and 100.
    Doc().Settled.ContourLow = 0;
    Doc().Settled.ContourHigh = 100;
    boxes_.clear();
    bool stayed = false;
    const INT_PTR result = Run([&](DialogControls &d) {
      d.SetText(IDC_OPT_COUNT, c.count);
      d.SetText(IDC_OPT_LOW, c.low);
      d.SetText(IDC_OPT_HIGH, c.high);
      d.Press(IDOK);
      // A refused OK leaves the dialog open, and Cancel must then end it or the run would not
      // return. Cancel's own result would hide the refusal, so the comparison below puts -2 in its
      // place.
      stayed = !d.Ended();
      if (stayed) d.Press(IDCANCEL);
    });
    EXPECT_EQ(stayed ? -2 : result, c.result);
    EXPECT_EQ(boxes_, c.boxes);
    EXPECT_DOUBLE_EQ(Doc().Settled.ContourLow, c.stored_low);
    EXPECT_DOUBLE_EQ(Doc().Settled.ContourHigh, c.stored_high);
  }
}

// Switching the view puts aside a style the new view cannot draw, and switching back returns it:
// lines become bands in 3D and are lines again when flat. Clicking a style radio in between drops
// the one put aside, so the third case stays on bands.
TEST_F(ContourOptionsTest, TheViewSwitchGivesBackTheStylePutAside) {
  struct Case {
    const char *name;
    int view3d, style;
    std::vector<int> clicks;  // 0 the 3D switch, else a style radio
    std::vector<int> checked_after_each;
  };
  const std::vector<Case> cases = {
      {"lines, 3D on and off", 0, 1, {0, 0}, {IDC_OPT_STYLE_BANDS, IDC_OPT_STYLE_LINES}},
      {"wireframe, 3D off and on", 1, 3, {0, 0}, {IDC_OPT_STYLE_BANDS, IDC_OPT_STYLE_WIREFRAME}},
      {"a style click forgets",
       0,
       1,
       {0, IDC_OPT_STYLE_BANDS, 0},
       {IDC_OPT_STYLE_BANDS, IDC_OPT_STYLE_BANDS, IDC_OPT_STYLE_BANDS}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().Settled.View3D = c.view3d;
    Doc().ContourMethod = c.style;
    std::vector<int> checked;
    Run([&](DialogControls &d) {
      for (const int click : c.clicks) {
        if (click == 0)
          d.Check(IDC_OPT_VIEW3D, !d.Checked(IDC_OPT_VIEW3D));
        else
          d.Press(click);
        const std::vector<int> on = CheckedStyles(d);
        // The -1 matches no expected id, so a step that leaves no radio or several radios checked
        // fails the comparison.
        checked.push_back(on.size() == 1 ? on[0] : -1);
      }
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(checked, c.checked_after_each);
  }
}

// A stored azimuth past a whole turn is shown, and stored by OK, as the turn the view takes.
TEST_F(ContourOptionsTest, AnAzimuthPastAWholeTurnIsShownAsItsTurn) {
  // Whole turns are taken off or added until the angle lies within one turn: 760 - 2 * 360 = 40
  // and -30 + 360 = 330. OK returns 1 although nothing was typed, because the number read back
  // differs from the stored one.
  for (const auto &[stored, shown] : {std::pair{760, 40}, std::pair{-30, 330}}) {
    SCOPED_TRACE(stored);
    Doc().Azimuth = stored;
    std::string field;
    EXPECT_EQ(Run([&field](DialogControls &d) {
                field = d.Text(IDC_OPT_AZIMUTH);
                d.Press(IDOK);
              }),
              1);
    EXPECT_EQ(field, std::to_string(shown));
    EXPECT_EQ(Doc().Azimuth, shown);
  }
}

TEST_F(ContourOptionsTest, OkReadsTheFieldsIntoTheDocument) {
  const INT_PTR result = Run([](DialogControls &d) {
    // Typed numbers out of range are cut to the nearest end, unlike a stored azimuth, which is
    // wrapped: 400 becomes 359, not 40. Likewise an elevation of -120 becomes -90, an ambient
    // level of 1.5 becomes 1 and a bar width of -2 becomes 0.
    d.SetText(IDC_OPT_AZIMUTH, "400");
    d.SetText(IDC_OPT_ELEVATION, "-120");
    d.SetText(IDC_OPT_AMBIENT, "1.5");
    d.SetText(IDC_OPT_BAR_X, "-2");
    // The fixture sets inches as the length unit, and widths are stored in thousandths of an inch,
    // so 0.02 becomes 20. The empty field below reads as 0.
    d.SetText(IDC_OPT_MAJOR_WIDTH, "0.02");
    d.SetText(IDC_OPT_MINOR_WIDTH, "");
    d.SetText(IDC_OPT_MAJOR_EVERY, "3");
    d.SetText(IDC_OPT_KEY_EVERY, "4");
    d.Check(IDC_OPT_LABEL_MAJOR, true);
    d.Check(IDC_OPT_LABEL_HORIZONTAL, true);
    d.Check(IDC_OPT_GRID, true);
    d.Check(IDC_OPT_POINTS, true);
    d.SetText(IDC_OPT_FACTOR_Y, "0");
    d.Press(IDOK);
  });
  EXPECT_EQ(result, 1);
  const PlotDocument &doc = Doc();
  EXPECT_EQ(doc.Azimuth, 359);
  EXPECT_EQ(doc.Elevation, -90);
  EXPECT_DOUBLE_EQ(doc.LightingLevel, 1);
  EXPECT_DOUBLE_EQ(doc.ContourBarWidth[1], 0);
  EXPECT_DOUBLE_EQ(doc.LineWidth[1], 20);
  EXPECT_DOUBLE_EQ(doc.LineWidth[2], 0);
  // The flags and the line interval share one number: 1 for labelled major lines, 8 for horizontal
  // labels, and the typed 3 in the upper 16 bits, 196617 in total.
  EXPECT_EQ(doc.LabelLines, 1 + 8 + 3 * 65536);
  // The key interval is stored as one less than the number typed, so 4 becomes 3.
  EXPECT_EQ(doc.LegendFreq, 3);
  EXPECT_EQ(doc.ContourGrid, 2);
  EXPECT_EQ(doc.SymbolType[1], 1);
  // An axis with a factor other than 0 adds its bit. X adds 1 and Z adds 4 from their factors of
  // 1, while the 0 typed for Y leaves out its 2.
  EXPECT_EQ(doc.FixedScaleFactors, 1 + 4);
}

TEST_F(ContourOptionsTest, OkWithoutChangeEndsWithZeroAndApplyThenCancelRestores) {
  Doc().ContourMethod = 0;
  Doc().LabelLines = 65536;  // as the dialog shows and reads them back
  // Both backgrounds start as -1, the stored form of no colour of their own, so that OK has
  // nothing to rewrite and the byte comparison holds.
  Doc().bkColor = Doc().bkPlotColor = -1;
  const PlotDocument before = Doc();
  EXPECT_EQ(Run([](DialogControls &d) { d.Press(IDOK); }), 0);
  EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0);
  bool enabled = false;
  // OK records an undo step even when its result is 0.
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Contour options\tCtrl+Z");

  // Drops the step of the first run, so that the menu text checked at the end depends on the
  // second run alone.
  kv_UndoPurgeFiles(1);
  Run([](DialogControls &d) {
    d.SetText(IDC_OPT_COUNT, "20");
    d.Press(IDC_OPT_APPLY);
    d.Press(IDCANCEL);
  });
  // Apply had written 20, so the 10 shows that Cancel restores the document as it was before the
  // dialog opened. The bare redo text shows that the cancelled change is not offered again.
  EXPECT_EQ(Doc().NumLevels, 10);
  EXPECT_EQ(kv_RedoMenuText(1, enabled), "&Redo\tCtrl+Y");
}

// The text starts at the high limit and goes down by one step per line, for at most five values.
// Ten bands and eleven lines over 0 to 100 both give a step of 10, because lines have one gap
// fewer than their count; three lines give 100 / 2 = 50.
TEST(ContourResults, HighestLevelsFromTheTop) {
  struct Case {
    const char *name;
    int style, count, custom;
    double low, high;
    std::vector<double> levels;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"bands", 0, 10, 0, 0, 100, {}, "Results:\r100\r90\r80\r70\r60\r"},
      {"lines", 1, 11, 0, 0, 100, {}, "Results:\r100\r90\r80\r70\r60\r"},
      {"three lines", 1, 3, 0, 0, 100, {}, "Results:\r100\r50\r0\r"},
      {"near zero shows 0", 1, 3, 0, -100, 100.0000001, {}, "Results:\r100\r0\r-100\r"},
      {"custom from the top", 0, 3, 1, 0, 0, {1, 2, 3}, "Results:\r3\r2\r1\r"},
      {"no levels", 0, 0, 0, 0, 100, {}, "Results:\r"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    PlotDocument doc;
    std::memset(&doc, 0, sizeof doc);
    doc.ContourMethod = c.style;
    doc.NumLevels = c.count;
    doc.CustomLevels = c.custom;
    doc.Settled.ContourLow = c.low;
    doc.Settled.ContourHigh = c.high;
    // Custom levels go in from slot 1. Their case leaves both limits at 0, which shows that the
    // text comes from the list and not from the limits.
    for (size_t i = 0; i < c.levels.size(); ++i) doc.ContourLevelValue[i + 1] = c.levels[i];
    EXPECT_EQ(kv_ContourResults(doc), c.text);
  }
}

// The centre looks straight down at 90 degrees and the rim lies at 0, falling evenly with
// distance: 20 of 40 pixels out gives 90 * (1 - 20 / 40) = 45. Azimuth 0 is to the right and 90 is
// above the centre, where y is smaller.
TEST(DirectionDial, APointGivesTheViewFromThere) {
  DirectionDial dial;
  dial.cx = 100;
  dial.cy = 50;
  dial.r = 40;
  struct Case {
    int x, y;
    bool inside;
    int azimuth, elevation;
  };
  const std::vector<Case> cases = {
      {100, 50, true, 0, 90}, {120, 50, true, 0, 45},   {140, 50, true, 0, 0},  {100, 10, true, 90, 0},
      {60, 50, true, 180, 0}, {100, 70, true, 270, 45}, {130, 20, false, 0, 0}, {141, 50, false, 0, 0},
  };
  for (const Case &c : cases) {
    ViewDirection view;
    // The rim itself counts as inside, so (140, 50) is taken and (141, 50) is not. The point (130,
    // 20) is about 42.4 pixels from the centre and falls outside the circle, though not outside
    // its bounding square.
    EXPECT_EQ(kv_DialDirection(dial, c.x, c.y, view), c.inside) << c.x << "," << c.y;
    // Outside the dial there is no direction to compare.
    if (!c.inside) continue;
    EXPECT_EQ(view.azimuth, c.azimuth) << c.x << "," << c.y;
    EXPECT_EQ(view.elevation, c.elevation) << c.x << "," << c.y;
  }
}

TEST(Backgrounds, TheSystemWindowColourAndACopyOfTheWindowAreStoredAsNone) {
  // Asked at run time, because the window colour depends on the user's settings.
  const auto system = static_cast<int32_t>(GetSysColor(COLOR_WINDOW));
  struct Case {
    int32_t window, plot, stored_window, stored_plot;
  };
  // The window colour becomes -1 when it equals the system's. The plot colour becomes -1 when it
  // equals the system's or the window's, so two equal reds keep the window red and store -1 for
  // the plot.
  const std::vector<Case> cases = {
      {system, 0x00FF00, -1, 0x00FF00},         {system, system, -1, -1}, {0x0000FF, 0x0000FF, 0x0000FF, -1},
      {0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00}, {-1, system, -1, -1},
  };
  for (const Case &c : cases) {
    // The function changes its arguments in place, so it gets copies and the constant case stays
    // as written.
    int32_t window = c.window, plot = c.plot;
    kv_StoreBackgrounds(window, plot);
    EXPECT_EQ(window, c.stored_window);
    EXPECT_EQ(plot, c.stored_plot);
  }
}

}  // namespace
